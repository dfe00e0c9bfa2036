// The self-employment wizard's transfer: one business's items in WIZ_SEMP into page 1 or page 2 of
// that business. The turnover tick chooses the page:
//  - clear: page 1's 3.11 (turnover), 3.12 (allowable expenses) and 3.13 (3.11 less 3.12); page 2's
//    turnover and its 32 expense boxes become 0;
//  - ticked: page 1's three boxes become 0; page 2's 3.16 takes the turnover and each expense box of
//    3.33 to 3.35 and 3.38 to 3.50 the total of its items, the box beside it (3.17 to 3.32) the
//    disallowable part of them.
// Items of every date count. Boxes take whole pounds, halves to the even pound; an empty amount
// counts 0. Both pages' derived boxes are then worked out by the pages' own rules, and pages 3 and 4
// of the business follow the new profit (the rework of the wizard's Finish, pages/main/rework.h), whichever
// page, or the menu, opened the wizard.
// A copy without a page row gets nothing on that page. It runs inside the caller's transaction and raises TransferFailure to fail.
#pragma once

#include "pages/wizard/transfer.h"

#include <cstdint>

namespace selfemp {

// The income item and the range of expense items of the wizard, compared as text.
inline constexpr char IncomeItem[] = "3_16";
inline constexpr char FirstExpenseItem[] = "3_17";
inline constexpr char LastExpenseItem[] = "3_50";

// The copy's income of all dates, and whether it makes a turnover of £15,000 or more.
vb::Currency copyTurnover(const jet::Database& db, std::int32_t person, std::int16_t copy);
bool fullAccounts(vb::Currency turnover);

wizard::TransferOutcome PutTotals(const jet::Database& db, std::int32_t person, std::int16_t copy,
                                  bool turnoverTicked, const wizard::TransferProgress& progress);

} // namespace selfemp
