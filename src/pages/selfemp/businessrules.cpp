#include "pages/selfemp/businessrules.h"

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

// Page 2's amount boxes: (0) 3.16; (1)-(3) 3.17-3.19; (4)-(6) 3.33-3.35; (7) 3.36; (8) 3.37;
// (9)-(17) 3.20-3.28; (18)-(26) 3.38-3.46; (27)-(30) 3.29-3.32; (31)-(34) 3.47-3.50; (35) 3.51;
// (36) 3.52; (37) 3.53; (38) 3.54; (39) 3.55; (40) 3.56; (41) 3.57.
constexpr pages::Term GrossProfit[] = {plus(0), minus(4), minus(5), minus(6)};
constexpr pages::Term TotalExpenses[] = {plus(18), plus(19), plus(20), plus(21), plus(22), plus(23), plus(24),
                                         plus(25), plus(26), plus(31), plus(32), plus(33), plus(34)};
constexpr pages::Term NetProfit2[] = {plus(7), plus(8), minus(35)};
constexpr pages::Term Disallowable[] = {plus(1),  plus(2),  plus(3),  plus(9),  plus(10), plus(11),
                                        plus(12), plus(13), plus(14), plus(15), plus(16), plus(17),
                                        plus(27), plus(28), plus(29), plus(30)};
constexpr pages::Term Additions[] = {plus(37), plus(38)};
constexpr pages::Term TaxProfit[] = {plus(36), plus(39), minus(40)};
constexpr pages::Formula Page2[] = {
    {.result = 7, .terms = GrossProfit},  {.result = 35, .terms = TotalExpenses},
    {.result = 36, .terms = NetProfit2},  {.result = 37, .terms = Disallowable},
    {.result = 39, .terms = Additions},   {.result = 41, .terms = TaxProfit},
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

void applyPage1Rules(jet::Recordset& row)
{
    pages::runFormulas(row, page1Boxes(), Page1);
}

void applyPage2Rules(jet::Recordset& row)
{
    pages::runFormulas(row, page2Boxes(), Page2);
}

std::int64_t class4Contributions(std::int64_t taxableProfit, std::int64_t adjustment)
{
    constexpr const kelbase::TaxYear& Year = kelbase::Year1996_97;
    constexpr std::int64_t Most = std::int64_t(Year.class4Upper - Year.class4Lower) * Year.class4Percent / 100;
    const std::int64_t excess =
        std::max<std::int64_t>(0, std::max<std::int64_t>(0, taxableProfit - adjustment) - Year.class4Lower);
    const auto due = std::int64_t(vb::roundHalfEven(double(excess * Year.class4Percent) / 100.0));
    return std::min(due, Most);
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

} // namespace selfemp
