// The derived boxes of self-employment pages 1 and 2 as formulas over their amount boxes, which
// the pages' rules run (over the window's boxes, and over the stored rows after every writer, the
// self-employment wizard's transfer among them). Pages 3 and 4,
// which work their boxes out from figures of the earlier pages as well, have theirs as rules over
// a row of boxes with those figures given (pages/main/rework.h applies them to the stored rows).
//   page 1: 3.13 = 3.11 - 3.12
//   page 2: 3.36 = 3.16 - 3.33 - 3.34 - 3.35; 3.51 = 3.38 + ... + 3.50; 3.52 = 3.36 + 3.37 - 3.51;
//           3.53 = 3.17 + ... + 3.32; 3.55 = 3.53 + 3.54; 3.57 = 3.52 + 3.55 - 3.56
#pragma once

#include "pages/main/boxrow.h"
#include "pages/main/boxsums.h"
#include "shell/core/taxyear.h"
#include "vb/variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>

namespace selfemp {

// Over the mtxAmount boxes of pages 1 and 2.
std::span<const pages::Formula> page1Formulas();
std::span<const pages::Formula> page2Formulas();

// The box tables of pages 3 and 4.
std::span<const pages::BoxDef> page3Boxes();
std::span<const pages::BoxDef> page4Boxes();

// Page 3's derived boxes from its own boxes and the profits of page 1 (3.13) and page 2 (3.57) of
// the business, each in whole pounds (page 1's wins unless it is 0). The Yes tick of "Did your
// business start before 6 April 1994?" chooses the section the profit goes into.
void applyPage3Rules(pages::BoxRow& row, std::int64_t page1Profit, std::int64_t page2Profit);

// Whether the person's count of businesses (PERSONS.SE_NUM) is one; a missing count is not.
bool oneBusiness(const vb::Variant& count);
// Whether page 4 works its Class 4 contributions 3.92 out: one business, exception or deferment
// (3.90) not ticked.
bool class4WorkedOut(const pages::BoxRow& row, bool single);
// Page 4's derived boxes from its own boxes and page 3's taxable profits 3.89 in whole pounds.
void applyPage4Rules(pages::BoxRow& row, std::int64_t taxableProfit, bool single);

// Class 4 National Insurance of the year for one business: its percentage of the taxable profits
// less the adjustment above the lower limit, in whole pounds (a half to the even pound), at most the
// percentage of the band up to the upper limit (in 1996-97: 6% above £6,860, at most £1,008). Never
// below 0.
std::int64_t class4Contributions(std::int64_t taxableProfit, std::int64_t adjustment,
                                 const kelbase::TaxYear& year = kelbase::ReturnYear);

// Before a tick clears boxes that hold figures (their numbers, "3.71"): asks whether to clear them
// (Yes/No, default No). True when none holds a figure or the user says Yes.
bool clearingAgreed(const QStringList& held);

// A box's text as a decimal number, 0 when it is none ("14,999.5" gives 14999.5).
double decimalValue(const QString& text);
// The turnover warning of pages 1 and 2 (title "Self Employment", exclamation icon).
void warnTurnover(const QString& text);

} // namespace selfemp
