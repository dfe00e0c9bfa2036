/*
 * Holds the arithmetic of self-employment pages 1 and 2 as data, the Class 4 sum, and two small
 * dialogs that the page windows share. A formula names its result and its terms by mtxAmount
 * index, so one table serves both the boxes on screen and the stored rows. No state is kept here;
 * the turnover warning only passes its text through the kelbase message globals.
 */
#include "pages/selfemp/businessrules.h"

#include "pages/main/pageservices.h"

#include "forms/msgbox.h"
#include "shell/core/taxyear.h"
#include "shell/kelbase.h"
#include "vb/numeric.h"
#include "vb/variant.h"

#include <algorithm>
#include <cmath>

namespace selfemp {

using pages::minus;
using pages::plus;

namespace {

// Page 1's amount boxes: mtxAmount(0) 3.11, (1) 3.12, (2) 3.13.
constexpr pages::Term NetProfit[] = {plus(0), minus(1)};
constexpr pages::Formula Page1[] = {{.result = 2, .terms = NetProfit}};

// Page 2's amount boxes by their box numbers, in the order of mtxAmount: each expense's disallowable
// part stands before the totals of its group.
enum Page2Box : int {
    // The enumerators count up from 0, so their order is the index: 3.33 is 4, 3.20 is 9 and 3.57
    // is 41. Moving one parts the formulas from the box table in frmse2.cpp.
    B3_16, B3_17, B3_18, B3_19, B3_33, B3_34, B3_35, B3_36, B3_37,
    B3_20, B3_21, B3_22, B3_23, B3_24, B3_25, B3_26, B3_27, B3_28,
    B3_38, B3_39, B3_40, B3_41, B3_42, B3_43, B3_44, B3_45, B3_46,
    B3_29, B3_30, B3_31, B3_32, B3_47, B3_48, B3_49, B3_50,
    B3_51, B3_52, B3_53, B3_54, B3_55, B3_56, B3_57,
};
// 3.36 = 3.16 - (3.33 + 3.34 + 3.35); 3.51 = 3.38 to 3.50; 3.52 = 3.36 + 3.37 - 3.51;
// 3.53 = 3.17 to 3.32; 3.55 = 3.53 + 3.54; 3.57 = 3.52 + 3.55 - 3.56.
constexpr pages::Term GrossProfit[] = {plus(B3_16), minus(B3_33), minus(B3_34), minus(B3_35)};
constexpr pages::Term TotalExpenses[] = {plus(B3_38), plus(B3_39), plus(B3_40), plus(B3_41), plus(B3_42),
                                         plus(B3_43), plus(B3_44), plus(B3_45), plus(B3_46), plus(B3_47),
                                         plus(B3_48), plus(B3_49), plus(B3_50)};
constexpr pages::Term NetProfit2[] = {plus(B3_36), plus(B3_37), minus(B3_51)};
constexpr pages::Term Disallowable[] = {plus(B3_17), plus(B3_18), plus(B3_19), plus(B3_20), plus(B3_21),
                                        plus(B3_22), plus(B3_23), plus(B3_24), plus(B3_25), plus(B3_26),
                                        plus(B3_27), plus(B3_28), plus(B3_29), plus(B3_30), plus(B3_31),
                                        plus(B3_32)};
constexpr pages::Term Additions[] = {plus(B3_53), plus(B3_54)};
constexpr pages::Term TaxProfit[] = {plus(B3_52), plus(B3_55), minus(B3_56)};
constexpr pages::Formula Page2[] = {
    {.result = B3_36, .terms = GrossProfit},  {.result = B3_51, .terms = TotalExpenses},
    {.result = B3_52, .terms = NetProfit2},   {.result = B3_53, .terms = Disallowable},
    {.result = B3_55, .terms = Additions},    {.result = B3_57, .terms = TaxProfit},
};

} // namespace

std::span<const pages::Formula> page1Formulas()
{
    return Page1;
}

std::span<const pages::Formula> page2Formulas()
{
    return Page2;
}

std::int64_t class4Contributions(std::int64_t taxableProfit, std::int64_t adjustment, const kelbase::TaxYear& year)
{
    // Integer division drops any pence of the cap, whereas the amount due below is rounded.
    const std::int64_t most = std::int64_t(year.class4Upper - year.class4Lower) * year.class4Percent / 100;
    const std::int64_t excess =
        std::max<std::int64_t>(0, std::max<std::int64_t>(0, taxableProfit - adjustment) - year.class4Lower);
    // At 6%, an excess of 3,175 comes to 190.5 and gives 190, the even pound.
    const auto due = std::int64_t(vb::roundHalfEven(double(excess * year.class4Percent) / 100.0));
    return std::min(due, most);
}

double decimalValue(const QString& text)
{
    double value = 0;
    return vb::parseNumber(text, &value) ? value : 0;
}

void warnTurnover(const QString& text)
{
    kelbase::gsMsgText = text;
    kelbase::giMsgStyle = forms::mb::Exclamation;
    kelbase::gsMsgTitle = QStringLiteral("Self Employment");
    kelbase::ShowMessage();
}

bool clearingAgreed(const QStringList& held)
{
    // With nothing to lose the user is not asked. The question can name two boxes at most, so
    // callers pass no more than two.
    if (held.isEmpty())
        return true;
    return pages::agreedToLoseFigures(
        held.size() == 1 ? QStringLiteral("Box %1 holds a figure. Clear it ?").arg(held.front())
                         : QStringLiteral("Boxes %1 and %2 hold figures. Clear them ?").arg(held[0], held[1]));
}

} // namespace selfemp
