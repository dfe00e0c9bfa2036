/*
 * Describes the panes of the calculator windows as constant tables of texts, boxes and a tick box,
 * measured in twips, and turns such tables into widgets. Shared parts are joined into whole panes
 * at compile time, and small functions choose the variant a sheet needs. buildPane walks a table,
 * creates the widgets and records them in a Boxes object, from which Boxes::find gives a box back
 * by control name and index. The same Boxes carries the running label numbers from pane to pane,
 * so labels are named by the order of creation, while a box is named by its own entry.
 */
#include "calc/windows/layout.h"

#include "forms/buttons.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "forms/twips.h"

#include <QFont>
#include <QHash>
#include <QPalette>
#include <algorithm>
#include <array>

namespace calcwindows {

namespace {

using S = Item::Style;
// Flags are bits and can be combined. addLabel reads Centred and Right, addBox reads White and
// Currency; a flag given to the other kind of entry has no effect.
constexpr unsigned C = Item::Centred;
constexpr unsigned W = Item::White;

// Joins parts of panes into one pane.
template <std::size_t... N> constexpr auto join(const Item (&... parts)[N])
{
    // The size is the sum of the parts, worked out by the compiler. The parts must be plain
    // arrays: a result of join is a std::array and cannot be passed in again.
    std::array<Item, (N + ...)> pane{};
    // Marks where the next part goes. The fold below runs from left to right: for kIncome, with
    // parts of 20, 6 and 16 entries, it goes 0, 20, 26 and ends at 42, the size of the pane.
    std::size_t at = 0;
    ((std::copy(std::begin(parts), std::end(parts), pane.begin() + std::ptrdiff_t(at)), at += N), ...);
    return pane;
}

// Income/Deductions: income at left, deductions at right, a line every 300 twips.
constexpr Item kIncomeLines[] = {
    heading(120, 60, 3315, "INCOME", Ink::Blue, C),
    heading(3720, 60, 3675, "DEDUCTIONS", Ink::Red, C),
    text(120, 300, 1635, "Employment"),          box("mskIncome", 0, 1920, 300),
    text(120, 600, 1635, "Share Schemes"),       box("mskIncome", 1, 1920, 600),
    text(120, 900, 1635, "Self Employment"),     box("mskIncome", 2, 1920, 900),
    text(120, 1200, 1635, "Partnerships"),       box("mskIncome", 3, 1920, 1200),
    text(120, 1500, 1635, "Land and Property"),  box("mskIncome", 4, 1920, 1500),
    text(120, 1800, 1635, "Foreign Income"),     box("mskIncome", 5, 1920, 1800),
    text(120, 2100, 1635, "Trusts, etc"),        box("mskIncome", 6, 1920, 2100),
    text(120, 2400, 1635, "UK Savings"),         box("mskIncome", 7, 1920, 2400),
    text(120, 2700, 1635, "UK Pensions"),        box("mskIncome", 8, 1920, 2700),
};
// This tail and the one with event gains fill the same elements 9 to 11, so a pane may contain
// only one of them. The other tail has a taller tenth line, which puts the two lines after it 180
// twips lower.
constexpr Item kIncomeTail[] = {
    text(120, 3000, 1635, "Maintenance"),        box("mskIncome", 9, 1920, 3000),
    text(120, 3300, 1635, "Other Income"),       box("mskIncome", 10, 1920, 3300),
    total(120, 3600, 1635, "TOTAL INCOME", Ink::Blue), box("mskIncome", 11, 1920, 3600),
};
// The sheets with lump sums: line 10 takes the chargeable event gains on two lines.
constexpr Item kIncomeTailWithEventGains[] = {
    text(120, 3000, 1755, "Maintenance etc. and chargeable event gains", S::Plain, Ink::Text, 0, 435),
    box("mskIncome", 9, 1920, 3000),
    text(120, 3480, 1635, "Other Income"),       box("mskIncome", 10, 1920, 3480),
    total(120, 3780, 1635, "TOTAL INCOME", Ink::Blue), box("mskIncome", 11, 1920, 3780),
};
// The total is the last element of the array, mskDeduct(7), after the seven lines it adds up. The
// same pattern holds for the income, savings and notional tax arrays.
constexpr Item kDeductions[] = {
    text(3720, 300, 1635, "Personal Pension"),   box("mskDeduct", 0, 5880, 300),
    text(3720, 600, 1635, "Vocational Training"), box("mskDeduct", 1, 5880, 600),
    text(3720, 900, 1635, "Qualifying Interest"), box("mskDeduct", 2, 5880, 900),
    text(3720, 1200, 1635, "Maintenance Paid"),  box("mskDeduct", 3, 5880, 1200),
    text(3720, 1500, 1635, "Covenants, Gift Aid"), box("mskDeduct", 4, 5880, 1500),
    text(3720, 1800, 1635, "Losses, etc"),       box("mskDeduct", 5, 5880, 1800),
    text(3720, 2100, 1635, "Death Benefits, etc"), box("mskDeduct", 6, 5880, 2100),
    total(3720, 2400, 2055, "TOTAL DEDUCTIONS", Ink::Red), box("mskDeduct", 7, 5880, 2400),
};
// The tail is the only part that differs between these two panes. The parts keep the same order in
// both, because that order decides the numbers the labels get.
constexpr auto kIncome = join(kIncomeLines, kIncomeTail, kDeductions);
constexpr auto kIncomeWithEventGains = join(kIncomeLines, kIncomeTailWithEventGains, kDeductions);

// Allowances/Reliefs: reliefs, savings and notional tax at left, the allowances at right.
constexpr Item kReliefs[] = {
    heading(120, 60, 3315, "RELIEFS", Ink::Green, C),
    text(120, 300, 1635, "Pension payments"),    box("mskRelief", 0, 1920, 300),
    text(120, 600, 1635, "Vocational training"), box("mskRelief", 1, 1920, 600),
    total(120, 900, 1635, "TOTAL RELIEFS", Ink::Green), box("mskRelief", 2, 1920, 900),
};
// On a sheet without this block there are no mskSavings or mskNotion boxes at all, and Boxes::find
// gives nullptr for each of their elements.
constexpr Item kSavingsAndNotionalTax[] = {
    heading(120, 1320, 3315, "SAVINGS INCOME (taxed at 20%)", Ink::Blue, C),
    text(120, 1560, 1635, "Partnership savings"), box("mskSavings", 0, 1920, 1560),
    text(120, 1860, 1635, "UK savings"),         box("mskSavings", 1, 1920, 1860),
    text(120, 2160, 1635, "Foreign savings"),    box("mskSavings", 2, 1920, 2160),
    text(120, 2460, 1755, "Trusts, settlements, etc."), box("mskSavings", 3, 1920, 2460),
    total(120, 2760, 1635, "TOTAL SAVINGS", Ink::Blue), box("mskSavings", 4, 1920, 2760),
    heading(120, 3180, 3315, "NOTIONAL TAX", Ink::Navy, C),
    text(120, 3420, 1815, "Partnership notional tax"), box("mskNotion", 0, 1920, 3420),
    text(120, 3720, 1635, "UK scrip dividends"), box("mskNotion", 1, 1920, 3720),
    text(120, 4020, 1635, "Trusts, settlements, etc"), box("mskNotion", 2, 1920, 4020),
    total(120, 4320, 1755, "TOTAL NOTIONAL TAX", Ink::Navy), box("mskNotion", 3, 1920, 4320),
};
// Used in both variants of the pane at the same place; it ends with the total at 1800, above
// either position of the allowances given as tax.
constexpr Item kAllowancesAsDeductions[] = {
    heading(3720, 60, 3675, "ALLOWANCES (as income deductions)", Ink::Maroon, C),
    text(3720, 300, 2115, "Personal allowance"), box("mskAllow", 0, 5880, 300),
    text(3720, 600, 2115, "Age-related allowance"), box("mskAllow", 1, 5880, 600),
    text(3720, 900, 2115, "Blind person's allowance"), box("mskAllow", 2, 5880, 900),
    text(3720, 1200, 2115, "Transitional allowance"), box("mskAllow", 3, 5880, 1200),
    text(3720, 1500, 2115, "Blind person's surplus"), box("mskAllow", 4, 5880, 1500),
    total(3720, 1800, 2115, "TOTAL ALLOWANCES", Ink::Maroon), box("mskAllow", 5, 5880, 1800),
};
// The lower variant has the same seven mskAllTax elements at other positions, so code that fills
// them by index works with either. A line added to one table needs its counterpart in the other.
constexpr Item kAllowancesAsTax[] = {
    heading(3720, 2160, 3675, "ALLOWANCES && RELIEFS (as tax)", Ink::DarkRed, C),
    text(3720, 2400, 2115, "Married couple's allowance"), box("mskAllTax", 0, 5880, 2400),
    text(3720, 2700, 2115, "Married couple's surplus"), box("mskAllTax", 1, 5880, 2700),
    text(3720, 3000, 2115, "Additional personal allowance"), box("mskAllTax", 2, 5880, 3000),
    text(3720, 3300, 2115, "Widow's bereavement all'nce"), box("mskAllTax", 3, 5880, 3300),
    text(3720, 3600, 2115, "Interest on loans"), box("mskAllTax", 4, 5880, 3600),
    text(3720, 3900, 2115, "Maintenance && alimoney"), box("mskAllTax", 5, 5880, 3900),
    total(3720, 4200, 2115, "TOTAL ALLOWANCES", Ink::DarkRed), box("mskAllTax", 6, 5880, 4200),
};
// The sheet with lump sums and gains has no savings or notional tax block: the allowances as tax
// stand lower left in their place.
constexpr Item kAllowancesAsTaxLower[] = {
    heading(1560, 2220, 3675, "ALLOWANCES && RELIEFS (as tax)", Ink::DarkRed, C),
    text(1560, 2460, 2100, "Married couple's allowance"), box("mskAllTax", 0, 3720, 2460),
    text(1560, 2760, 2100, "Married couple's surplus"), box("mskAllTax", 1, 3720, 2760),
    text(1560, 3060, 2100, "Additional personal allowance"), box("mskAllTax", 2, 3720, 3060),
    text(1560, 3360, 2100, "Widow's bereavement all'nce"), box("mskAllTax", 3, 3720, 3360),
    text(1560, 3660, 2100, "Interest on loans"), box("mskAllTax", 4, 3720, 3660),
    text(1560, 3960, 2100, "Maintenance && alimoney"), box("mskAllTax", 5, 3720, 3960),
    total(1560, 4260, 2100, "TOTAL ALLOWANCES", Ink::DarkRed), box("mskAllTax", 6, 3720, 4260),
};
// The full pane has the savings block below the reliefs at left and the allowances as tax at
// right. Without savings the left side is free, and the table placed further left is joined in its
// stead; joining both tables would register each mskAllTax element twice.
constexpr auto kAllowances = join(kReliefs, kSavingsAndNotionalTax, kAllowancesAsDeductions, kAllowancesAsTax);
constexpr auto kAllowancesNoSavings = join(kReliefs, kAllowancesAsDeductions, kAllowancesAsTaxLower);

// Tax Calculation: the ladder of bands, three box columns.
constexpr Item kTaxCalculation[] = {
    text(60, 120, 1755, "Income less deductions"), box("mskCalc", 0, 1860, 120),
    text(60, 420, 1755, "plus Reliefs"), box("mskCalc", 1, 1860, 420),
    text(60, 720, 1755, "less Allowances"), box("mskCalc", 2, 1860, 720), sign(3420, 720, 135, "="),
    box("mskCalc", 3, 3600, 720), sign(5220, 720, 615, "at 20% ="), box("mskTax", 0, 5880, 720),
    text(60, 1020, 1755, "Net less savings income"), box("mskCalc", 4, 1860, 1020), sign(3420, 1020, 135, "="),
    box("mskCalc", 5, 3600, 1020),
    text(60, 1320, 1755, "less Band 1"), box("mskCalc", 6, 1860, 1320), sign(3420, 1320, 135, "="),
    box("mskCalc", 7, 3600, 1320), sign(5220, 1320, 615, "at 4% ="), box("mskTax", 1, 5880, 1320),
    text(60, 1620, 1755, "net less deficiency relief"), box("mskCalc", 8, 1860, 1620),
    text(60, 1920, 1755, "less Band 2"), box("mskCalc", 9, 1860, 1920), sign(3420, 1920, 135, "="),
    box("mskCalc", 10, 3600, 1920), sign(5220, 1920, 615, "at 16% ="), box("mskTax", 2, 5880, 1920),
    box("mskCalc", 11, 3600, 2220), sign(5220, 2220, 615, "at 4% ="), box("mskTax", 3, 5880, 2220),
    total(4620, 2580, 1215, "Gross tax due"), box("mskTax", 4, 5880, 2580),
    text(60, 3000, 1755, "VCT && EIS subscriptions"), box("mskCalc", 12, 1860, 3000),
    sign(5220, 3000, 615, "at 20% ="), box("mskTax", 5, 5880, 3000),
    text(60, 3300, 1755, "Tax allowances && reliefs"), box("mskCalc", 13, 1860, 3300),
    sign(5220, 3300, 615, "at 15% ="), box("mskTax", 6, 5880, 3300),
    text(60, 3600, 1755, "plus Notional tax"), box("mskCalc", 14, 1860, 3600),
    text(60, 3900, 1755, "plus Tax credit relief"), box("mskCalc", 15, 1860, 3900), sign(3420, 3900, 135, "="),
    total(4800, 3900, 1035, "Total reliefs"), box("mskTax", 7, 5880, 3900),
    total(2040, 4320, 3795, "Income tax due, after allowances and reliefs"), box("mskTax", 8, 5880, 4320),
};

// Tax Payment: what is added to the income tax, the tax paid at source and the total due.
constexpr Item kTaxPayment[] = {
    text(60, 120, 3495, "plus 24% recoverable on coventants, gift aid, etc."), box("mskTax", 9, 3600, 120, W),
    text(60, 420, 3495, "plus Class 4 National Insurance contributions"), box("mskCalc", 17, 3600, 420, W),
    equals(5640, 420), box("mskTax", 10, 5880, 420, W),
    text(60, 720, 3495, "plus Unpaid tax included in 1996-97 PAYE code"), box("mskCalc", 18, 3600, 720, W),
    equals(5640, 720), box("mskTax", 11, 5880, 720, W),
    heading(60, 1080, 3315, "TAX PAID AT SOURCE", Ink::DarkRed),
    text(60, 1320, 1755, "Employment"), box("mskCalc", 19, 1860, 1320, W),
    text(60, 1620, 1755, "Self-employment"), box("mskCalc", 20, 1860, 1620, W),
    text(60, 1920, 1755, "Partnerships"), box("mskCalc", 21, 1860, 1920),
    text(60, 2220, 1755, "Land && property"), box("mskCalc", 22, 1860, 2220),
    text(60, 2520, 1755, "Foreign income"), box("mskCalc", 23, 1860, 2520),
    text(60, 2820, 1755, "Trusts, etc."), box("mskCalc", 24, 1860, 2820),
    text(60, 3120, 1755, "UK Savings"), box("mskCalc", 25, 1860, 3120),
    text(60, 3420, 1755, "UK Pensions"), box("mskCalc", 26, 1860, 3420),
    text(60, 3720, 1755, "Other income"), box("mskCalc", 27, 1860, 3720), equals(3360, 3720),
    box("mskCalc", 28, 3600, 3720),
    text(60, 4020, 3495, "1996-97 tax due included in next year's tax code"), box("mskCalc", 29, 3600, 4020),
    equals(5700, 4020), box("mskTax", 12, 5880, 4020),
    total(2220, 4380, 3615, "Total tax and Class 4 NIC due for 1996-97"), box("mskTax", 13, 5880, 4380),
};

// Tax Account: the tax owed or overpaid with earlier years, and the payments on account.
constexpr Item kAccountLines[] = {
    heading(60, 60, 3555, "TAX OWED OR OVERPAID IN 1996-97", Ink::Blue),
    text(60, 300, 1935, "plus 1996-97 tax refunded"), box("mskCalc", 30, 2040, 300),
    text(60, 600, 1935, "plus earlier years unpaid"), box("mskCalc", 31, 2040, 600), equals(3600, 600),
    box("mskCalc", 32, 3780, 600),
    text(60, 960, 1935, "Earlier years overpaid tax"), box("mskCalc", 33, 2040, 960),
    text(60, 1260, 1935, "plus payments made"), box("mskCalc", 34, 2040, 1260), equals(3600, 1260),
    box("mskCalc", 35, 3780, 1260),
};
// These two amounts carry the Currency flag, so addBox gives them the "Currency" format in place
// of whole numbers with grouped thousands.
constexpr Item kPaymentsOnAccount[] = {
    total(360, 4020, 5535, "First payment on account for 1997-98 due on 31st January 1998"),
    box("mskCalc", 39, 5940, 4020, Item::Currency),
    total(360, 4320, 5535, "Second payment on account due on 31st July 1998"),
    box("mskCalc", 40, 5940, 4320, Item::Currency),
};
// This table and kOtherAccount contain the same boxes, mskTax 14 to 19 and mskCalc 36 to 38, and
// differ in positions and wording. Keep the two sets equal, so that the account can be filled
// without asking which sheet is open.
constexpr Item kStandardAccount[] = {
    total(3720, 1620, 2175, "Tax you owe for 1996-97"), box("mskTax", 14, 5940, 1620),
    total(3720, 1860, 2175, "OR", Ink::Text, Item::Right),
    total(3360, 2100, 2535, "Tax you overpaid for 1996-97"), box("mskTax", 15, 5940, 2100),
    heading(60, 2400, 3315, "PAYMENTS ON ACCOUNT FOR 1997-98", Ink::Green),
    tick(1860, 2580, 4035, 315, "Collect tax you owe through your 1998-99 tax code ?"), box("mskTax", 17, 5940, 2640),
    text(60, 2880, 1815, "Your share of partnership tax and Class 4 NIC", S::Plain, Ink::Text, 0, 435),
    box("mskTax", 16, 1920, 3000), text(4140, 3000, 1755, "Net payable on account"), box("mskTax", 18, 5940, 3000),
    text(60, 3300, 1815, "plus Income tax due"), box("mskCalc", 36, 1920, 3300),
    text(60, 3600, 1815, "plus Class 4 NIC"), box("mskCalc", 37, 1920, 3600), equals(3480, 3600),
    box("mskCalc", 38, 3660, 3600), sign(5280, 3600, 615, "* 20% ="), box("mskTax", 19, 5940, 3600),
};
// The account of the other sheets: the payments heading beside the tax owed, and no "OR" line.
constexpr Item kOtherAccount[] = {
    heading(60, 1680, 3315, "PAYMENTS ON ACCOUNT FOR 1997-98", Ink::Green),
    total(3660, 1680, 2175, "Tax you owe for 1996-97"), box("mskTax", 14, 5940, 1680),
    total(3060, 1980, 2835, "or Tax you overpaid for 1996-97"), box("mskTax", 15, 5940, 1980),
    text(2520, 2340, 3375, "Your share of partnership tax and Class 4 NIC"), box("mskTax", 16, 5940, 2340),
    tick(1800, 2640, 4035, 315, "Collect tax you owe through your 1998-99 tax code ?"), box("mskTax", 17, 5940, 2640),
    total(1260, 3000, 4635, "Net payable on account (excluding Capital Gains tax)"), box("mskTax", 18, 5940, 3000),
    text(60, 3300, 1815, "plus Income tax due"), box("mskCalc", 36, 1920, 3300),
    text(60, 3600, 1815, "plus Class 4 NIC"), box("mskCalc", 37, 1920, 3600), equals(3480, 3600),
    box("mskCalc", 38, 3660, 3600), sign(5280, 3600, 615, "* 20% ="), box("mskTax", 19, 5940, 3600),
};
// The first and last parts are common to both accounts, so the middle part has to fit between the
// line at 1260 and the one at 4020.
constexpr auto kTaxAccount = join(kAccountLines, kStandardAccount, kPaymentsOnAccount);
constexpr auto kTaxAccountOther = join(kAccountLines, kOtherAccount, kPaymentsOnAccount);

// Tax Payment of the other sheets: the added tax under its heading, the tax paid at source in two
// columns. The sheet with gains shows the 24% recoverable in a tax box, the others in a calc box.
constexpr Item kOtherTaxHead[] = {heading(120, 60, 3315, "Other tax due", Ink::DarkRed)};
// Element 9 of mskTax is free on the sheet with gains, whose reliefs end at mskTax(8).
constexpr Item kRecoverableAsTax[] = {
    text(120, 360, 3495, "plus 24% recoverable on coventants, gift aid, etc."), box("mskTax", 9, 3660, 360, W)};
// For a sheet whose earlier panes already use mskTax(9), as the one with lump sums and gains does
// for its final figure. A second mskTax(9) would take the place of the first in Boxes, and the
// earlier box would stay on the screen but could no longer be found.
constexpr Item kRecoverableAsCalc[] = {
    text(120, 360, 3495, "plus 24% recoverable on coventants, gift aid, etc."), box("mskCalc", 16, 3660, 360, W)};
// The entries run across the two columns, so the indexes alternate (19, 23, 20, 24 and so on).
// That is harmless for the boxes, which are found by index, but the label numbers follow this
// reading order and not the columns.
constexpr Item kOtherPayment[] = {
    text(120, 660, 3495, "plus Class 4 National Insurance contributions"), box("mskCalc", 17, 3660, 660, W),
    equals(5700, 660), box("mskTax", 10, 5940, 660, W),
    text(120, 960, 3495, "plus Unpaid tax included in 1996-97 PAYE code"), box("mskCalc", 18, 3660, 960, W),
    equals(5700, 960), box("mskTax", 11, 5940, 960, W),
    heading(120, 1320, 3315, "TAX PAID AT SOURCE", Ink::DarkRed),
    text(120, 1560, 1755, "Employment"), box("mskCalc", 19, 1800, 1560, W),
    text(3540, 1560, 1200, "Foreign income"), box("mskCalc", 23, 4800, 1560),
    text(120, 1860, 1755, "Self-employment"), box("mskCalc", 20, 1800, 1860, W),
    text(3540, 1860, 1200, "Trusts, etc."), box("mskCalc", 24, 4800, 1860),
    text(120, 2160, 1755, "Partnerships"), box("mskCalc", 21, 1800, 2160),
    text(3540, 2160, 1200, "UK Savings"), box("mskCalc", 25, 4800, 2160),
    text(120, 2460, 1755, "Land && property"), box("mskCalc", 22, 1800, 2460),
    text(3540, 2460, 1200, "UK Pensions"), box("mskCalc", 26, 4800, 2460),
    text(120, 2760, 1755, "Other income"), box("mskCalc", 27, 1800, 2760),
    {Item::Kind::Sign, 120, 3120, 3495, LineHeight, "TOTAL tax paid at source", 0, S::Bold, Ink::Red, 0},
    box("mskCalc", 28, 3660, 3120),
    text(120, 3480, 3495, "plus 1996-97 tax due in next year's tax code"), box("mskCalc", 29, 3660, 3480),
    equals(5760, 3480), box("mskTax", 12, 5940, 3480),
    total(2280, 3840, 3615, "Total tax and Class 4 NIC due for 1996-97"), box("mskTax", 13, 5940, 3840),
};
// Only the recoverable line differs between the two panes; otherPaymentPane chooses between them.
constexpr auto kTaxPaymentGains = join(kOtherTaxHead, kRecoverableAsTax, kOtherPayment);
constexpr auto kTaxPaymentOther = join(kOtherTaxHead, kRecoverableAsCalc, kOtherPayment);

// The position of a pane is its tab, so the order has to match the five captions given in the
// constructor of frmTaxCalc.
constexpr std::array<Pane, 5> kStandard = {Pane(kIncome), Pane(kAllowances), Pane(kTaxCalculation),
                                           Pane(kTaxPayment), Pane(kTaxAccount)};

// For example "VCT && EIS subscriptions" is shown as "VCT & EIS subscriptions".
QString caption(const char* stored)
{
    // A doubled ampersand shows as one; no caption has an access key.
    return QString::fromUtf8(stored).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Must run before fitText, which compares the text with the widget's size in pixels.
void place(QWidget* widget, const Item& item)
{
    widget->setGeometry(forms::toPixels(item.left), forms::toPixels(item.top), forms::toPixels(item.width),
                        forms::toPixels(item.height));
}

// Takes the typeface from the pane's font but sets its own size, so a change of the pane's point
// size does not reach the labels and boxes. The 8.25 points are the size from which fitText steps
// down.
QFont fontFor(const QFont& base, bool bold)
{
    QFont font = base;
    font.setPointSizeF(8.25);
    font.setBold(bold);
    // The texts were measured for a narrow typeface: a condensed one keeps them clear of the boxes.
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// A text wider than its place in this typeface steps down a little rather than lose its end.
// Measuring a text costs more than the rest of making its label, and every window of a calculator
// puts the same texts in the same places in the same type: the size found once is kept for them.
template <class TooBig> void fitText(QWidget* widget, const QString& text, TooBig tooBig)
{
    // Each type of TooBig gets its own table, so labels and the tick box do not share sizes. It is
    // unguarded and relies on widgets being used from the GUI thread alone, as Qt requires.
    // Entries stay until the program ends, but their number is bounded by the distinct texts,
    // places and fonts.
    static QHash<QString, qreal> fitted;
    // The key holds the font before any reduction, the size in pixels and the text, so another
    // typeface or screen scale is measured afresh. It has to be built before the loop below, which
    // changes the widget's font.
    const QString key = widget->font().key() + QStringLiteral("|%1x%2|").arg(widget->width()).arg(widget->height()) + text;
    if (const auto found = fitted.constFind(key); found != fitted.constEnd()) {
        // A text that fitted at once has its starting size stored, and its font is then left
        // alone.
        if (*found != widget->font().pointSizeF()) {
            QFont smaller = widget->font();
            smaller.setPointSizeF(*found);
            widget->setFont(smaller);
        }
        return;
    }
    // The predicate measures the widget itself, so each smaller font must be set before the next
    // test. From 8.25 the size falls by a quarter point to 6.5 at the least, which is seven steps;
    // a text still too wide at 6.5 keeps that size and is cut off.
    for (QFont smaller = widget->font(); tooBig() && smaller.pointSizeF() > 6.5;) {
        smaller.setPointSizeF(smaller.pointSizeF() - 0.25);
        widget->setFont(smaller);
    }
    // The size is stored even if the text did not fit at the smallest step, so that the futile
    // search is not repeated in the next window.
    fitted.insert(key, widget->font().pointSizeF());
}

// Makes the widget for a text or a sign; the two differ only in the name and in the counter that
// supplies it. The pane owns the label as its parent, and Boxes keeps no pointer to it.
void addLabel(QWidget* pane, const Item& item, Boxes& boxes)
{
    auto* label = new forms::Label(caption(item.text), pane);
    // Without this QLabel would guess from the text whether it is rich text; a caption is to
    // appear as it stands.
    label->setTextFormat(Qt::PlainText);
    const bool sign = item.kind == Item::Kind::Sign;
    // The counter goes up with every label made, so an entry inserted in a table shifts the names
    // of the later labels of its kind, on the following panes too.
    label->setObjectName(sign ? QStringLiteral("lblSign(%1)").arg(boxes.signs++)
                              : QStringLiteral("lblCalc(%1)").arg(boxes.labels++));
    label->setFont(fontFor(pane->font(), item.style == Item::Style::Bold));
    Qt::Alignment align = Qt::AlignVCenter;
    // Centred wins if both flags are set, and without either the text stands at the left.
    align |= (item.flags & Item::Centred) ? Qt::AlignHCenter : (item.flags & Item::Right) ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(align);
    // Only an entry taller than one line may wrap, such as those given a height of 435. This also
    // decides which measure fitText uses below.
    label->setWordWrap(item.height > LineHeight);
    // For Ink::Text colourOf gives an invalid colour, which must not go into the palette; the
    // label keeps the colour it has from the pane.
    if (item.ink != Ink::Text) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colourOf(item.ink));
        label->setPalette(palette);
    }
    place(label, item);
    // Comes last, since it needs the final font, wrapping and size. A wrapped text is too big when
    // it needs more height at the given width, a single line when it needs more width.
    fitText(label, label->text(), [label] {
        return label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                 : label->sizeHint().width() > label->width();
    });
}

// Makes a display box and enters it in Boxes under its control name and index. Boxes holds a bare
// pointer while the pane owns the box, so the pointers must not be used once the pane is gone.
void addBox(QWidget* pane, const Item& item, Boxes& boxes)
{
    auto* edit = new forms::MaskedEdit(pane);
    // Gives names such as mskCalc(3), the same pair that Boxes::find takes.
    edit->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromUtf8(item.text)).arg(item.index));
    edit->setFormat((item.flags & Item::Currency) ? QStringLiteral("Currency") : QStringLiteral("#,##0"));
    edit->setFont(fontFor(pane->font(), true));
    edit->setAlignment(Qt::AlignLeft);
    // Display only: the user can neither place the cursor in a box nor type into it.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette palette = edit->palette();
    if (item.flags & Item::White)
        palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    place(edit, item);
    // Creates an empty array when a control name turns up for the first time, so a misspelt name
    // in a table raises no error but makes an array of its own.
    auto& array = boxes.arrays[item.text];
    // Entries may come in any order and leave gaps, so the array grows to the index and fills up
    // with nullptr. On the standard sheet mskCalc(17) exists but mskCalc(16) does not, and element
    // 16 stays null. The index in a table must not be negative, as the cast would turn it into a
    // huge size.
    if (array.size() <= std::size_t(item.index))
        array.resize(std::size_t(item.index) + 1, nullptr);
    // A second entry with the same name and index overwrites the pointer without notice.
    array[std::size_t(item.index)] = edit;
}

} // namespace

// The span refers to a constant with static storage, so the caller may keep it for as long as the
// program runs.
std::span<const Pane> standardPanes()
{
    return kStandard;
}

// The sheet with gains asks for the plain variant, the sheet with lump sums and gains for the one
// with event gains. Both have the same boxes, so the choice affects the tenth line's text and the
// positions below it.
Pane incomePane(bool withEventGains)
{
    return withEventGains ? Pane(kIncomeWithEventGains) : Pane(kIncome);
}

// With savings this is the pane of the standard sheet. Without them the savings and notional tax
// boxes do not exist, so a caller that fills those must expect nullptr.
Pane allowancesPane(bool withSavings)
{
    return withSavings ? Pane(kAllowances) : Pane(kAllowancesNoSavings);
}

// The choice must fit the sheet's other panes: true needs mskTax(9) to be free, false needs
// mskCalc(16) to be free.
Pane otherPaymentPane(bool recoverableAsTax)
{
    return recoverableAsTax ? Pane(kTaxPaymentGains) : Pane(kTaxPaymentOther);
}

Pane otherAccountPane()
{
    return kTaxAccountOther;
}

QColor colourOf(Ink ink)
{
    switch (ink) {
    case Ink::Blue:
        return {0, 0, 255};
    case Ink::Red:
        return {255, 0, 0};
    case Ink::Green:
        return {0, 128, 0};
    case Ink::Maroon:
        return {128, 0, 0};
    case Ink::DarkRed:
        return {192, 0, 0};
    case Ink::Navy:
        return {0, 0, 128};
    case Ink::Text:
        break;
    }
    // Reached for Ink::Text: a default QColor is invalid and stands for no colour of its own,
    // which is why addLabel tests for Text first.
    return {};
}

// Gives nullptr for an unknown control, for an index below zero or past the end, and for a gap in
// the array, so callers have to check the result.
forms::MaskedEdit* Boxes::find(std::string_view control, int index) const
{
    // Looks up without inserting, unlike the subscript in addBox, so asking for an unknown control
    // leaves the arrays as they were.
    const auto it = arrays.find(control);
    if (it == arrays.end() || index < 0 || std::size_t(index) >= it->second.size())
        return nullptr;
    return it->second[std::size_t(index)];
}

// Adds the widgets of one table to the pane in table order. Call it for the panes of a window in
// tab order with the same Boxes, so that label numbers run on and all boxes can be found in one
// place. Calling it twice for a pane would make a second set of widgets and leave Boxes pointing
// at the newer boxes.
void buildPane(QWidget* pane, Pane items, Boxes& boxes)
{
    for (const Item& item : items) {
        switch (item.kind) {
        case Item::Kind::Text:
        case Item::Kind::Sign:
            addLabel(pane, item, boxes);
            break;
        case Item::Kind::Box:
            addBox(pane, item, boxes);
            break;
        case Item::Kind::Tick: {
            auto* check = new forms::CheckBox(caption(item.text), pane);
            // The name has no number, unlike those of labels and boxes, as an account table
            // contains a single tick box.
            check->setObjectName(QStringLiteral("chkCode"));
            check->setFont(fontFor(pane->font(), false));
            place(check, item);
            fitText(check, check->text(), [check] { return check->sizeHint().width() > check->width(); });
            // There is room for one tick box in a window: a further Tick entry would replace this
            // pointer.
            boxes.chkCode = check;
            break;
        }
        }
    }
}

} // namespace calcwindows
