/*
 * Holds the tables for the income tax and gains tax panes of the two sheets with capital gains,
 * and hands each out as a Pane. An entry gives a position in twips and either a text or a box
 * named by control and index. buildPane in layout.cpp turns the entries into widgets, and the
 * figures find their boxes by that name and index. The pair must therefore be unique across all
 * six panes of a window, including the shared ones, and the two sheets number their lines
 * differently.
 */
#include "calc/windows/gainspanes.h"

namespace calcwindows {

namespace {

// A line text that stands in the sign array (lblSign), bold and in colour where given.
constexpr Item signText(int left, int top, int width, const char* caption, Item::Style style = Item::Style::Plain,
                        Ink ink = Ink::Text)
{
    // The height is one line, so addLabel does not wrap the text, and without flags it is aligned
    // left. Being of kind Sign, it takes its number from the lblSign counter: changing it to a
    // plain text would renumber the later labels of both arrays.
    return {Item::Kind::Sign, left, top, width, LineHeight, caption, 0, style, ink, 0};
}

// The sheet with gains, "Income Tax": line texts at 60, boxes at 1860, 3600 and 5880. On the band 2
// line the limit stands in element 10 and the income above it in element 9.
constexpr Item kGainsIncomeTax[] = {
    heading(60, 120, 3315, "INCOME TAX", Ink::DarkRed),
    text(60, 420, 1755, "Income less deductions"), box("mskCalc", 0, 1860, 420),
    text(60, 720, 1755, "plus Reliefs"), box("mskCalc", 1, 1860, 720),
    text(60, 1020, 1755, "less Allowances"), box("mskCalc", 2, 1860, 1020), sign(3420, 1020, 135, "="),
    box("mskCalc", 3, 3600, 1020), sign(5220, 1020, 615, "at 20% ="), box("mskTax", 0, 5880, 1020),
    text(60, 1320, 1755, "plus Capital Gains"), box("mskGain", 0, 1860, 1320),
    text(60, 1680, 1755, "Net less savings income"), box("mskCalc", 4, 1860, 1680), sign(3420, 1680, 135, "="),
    box("mskCalc", 5, 3600, 1680),
    text(60, 1980, 1755, "less Band 1"), box("mskCalc", 6, 1860, 1980), sign(3420, 1980, 135, "="),
    box("mskCalc", 7, 3600, 1980), sign(5220, 1980, 615, "at 4% ="), box("mskTax", 1, 5880, 1980),
    text(60, 2280, 1755, "net less deficiency relief"), box("mskCalc", 8, 1860, 2280),
    text(60, 2580, 1755, "less Band 2"), box("mskCalc", 10, 1860, 2580), sign(3420, 2580, 135, "="),
    box("mskCalc", 9, 3600, 2580), sign(5220, 2580, 615, "at 16% ="), box("mskTax", 2, 5880, 2580),
    box("mskCalc", 11, 3600, 2880), sign(5220, 2880, 615, "at 4% ="), box("mskTax", 3, 5880, 2880),
    total(4440, 3240, 1395, "Income tax due", Ink::Red), box("mskTax", 4, 5880, 3240),
};

// The sheet with gains, "Gains Tax": the gains at 20%, 4% and 16% with the offshore trusts
// liability and the tax credit relief, then the reliefs given as tax.
constexpr Item kGainsGainsTax[] = {
    heading(60, 120, 1755, "CAPITAL GAINS TAX", Ink::Blue),
    text(120, 360, 1755, "Chargeable Gains"), box("mskGain", 1, 1920, 360),
    sign(5280, 360, 615, "at 20% ="), box("mskTaxG", 0, 5940, 360),
    sign(5280, 660, 615, "at 4% ="), box("mskTaxG", 6, 5940, 660),
    text(1920, 960, 1515, "additional Band 2"), box("mskGain", 2, 3600, 960),
    sign(5280, 960, 615, "at 4% ="), box("mskTaxG", 1, 5940, 960),
    text(120, 1320, 1755, "less Working Sheet"), box("mskGain", 3, 1920, 1320),
    text(120, 1620, 1755, "less Band 2 difference"), box("mskGain", 4, 1920, 1620), sign(3480, 1620, 135, "="),
    box("mskGain", 5, 3600, 1620), sign(5280, 1620, 615, "at 16% ="), box("mskTaxG", 2, 5940, 1620),
    signText(420, 1920, 3195, "Additional liability in respect of offshore trusts"), box("mskTaxG", 3, 3600, 1920),
    signText(5460, 1980, 1995, "Capital Gains Tax due", Item::Style::Bold, Ink::Blue),
    signText(1800, 2220, 1815, "Tax credit relief on gains"), box("mskTaxG", 4, 3600, 2220),
    box("mskTaxG", 5, 5940, 2220),
    heading(60, 2580, 3375, "OTHER ALLOWANCES AND RELIEFS, ETC.", Ink::Maroon),
    text(120, 2880, 1755, "VCT && EIS subscriptions"), box("mskCalc", 12, 1920, 2880),
    sign(5280, 2880, 615, "at 20% ="), box("mskTax", 5, 5940, 2880),
    text(120, 3180, 1755, "Tax allowances && reliefs"), box("mskCalc", 13, 1920, 3180),
    sign(5280, 3180, 615, "at 15% ="), box("mskTax", 6, 5940, 3180),
    text(120, 3480, 1755, "plus Notional tax"), box("mskCalc", 14, 1920, 3480),
    text(120, 3780, 1755, "plus Tax credit relief"), box("mskCalc", 15, 1920, 3780), sign(3480, 3780, 135, "="),
    total(4860, 3780, 1035, "Total reliefs", Ink::Maroon), box("mskTax", 7, 5940, 3780),
    total(2100, 4200, 3795, "Income tax due, after allowances and reliefs"), box("mskTax", 8, 5940, 4200),
};

// The sheet with lump sums and gains, "Income Tax": the event gains come off the taxable income and
// show again where they are charged at the basic rate.
constexpr Item kBothIncomeTax[] = {
    heading(60, 120, 3315, "INCOME TAX", Ink::DarkRed),
    text(60, 420, 1755, "Income less deductions"), box("mskCalc", 0, 1860, 420),
    text(60, 720, 1755, "plus Reliefs"), box("mskCalc", 1, 1860, 720),
    text(60, 1020, 1755, "less Allowances"), box("mskCalc", 2, 1860, 1020), sign(3420, 1020, 135, "="),
    box("mskCalc", 3, 3600, 1020),
    text(60, 1380, 1755, "less Event Gains"), box("mskCalc", 4, 1860, 1380), sign(3420, 1380, 135, "="),
    box("mskCalc", 5, 3600, 1380),
    text(60, 1800, 3315, "Gross income taxable at lower rate"), box("mskCalc", 6, 3600, 1800),
    sign(5160, 1800, 675, "at 20% ="), box("mskTax", 0, 5880, 1800),
    text(60, 2160, 3315, "Chargeable event gains charged at basic rate"), box("mskCalc", 7, 3600, 2160),
    sign(5160, 2160, 675, "at 24% ="), box("mskTax", 1, 5880, 2160),
    text(60, 2460, 1755, "Non-savings income"), box("mskCalc", 8, 1860, 2460),
    text(60, 2760, 1755, "less Band 1"), box("mskCalc", 9, 1860, 2760), sign(3420, 2760, 135, "="),
    box("mskCalc", 10, 3600, 2760), sign(5160, 2760, 675, "at 4% ="), box("mskTax", 2, 5880, 2820),
    text(60, 3120, 1755, "Net less deficincy relief"), box("mskCalc", 11, 1860, 3120),
    text(60, 3420, 1755, "less Band 2"), box("mskCalc", 12, 1860, 3420), sign(3420, 3420, 135, "="),
    box("mskCalc", 13, 3600, 3420), sign(5160, 3420, 675, "at 16% ="), box("mskTax", 3, 5880, 3420),
    total(4440, 3840, 1395, "Income tax due", Ink::Red), box("mskTax", 4, 5880, 3840),
};

// The sheet with lump sums and gains, "Gains Tax": the gains at each rate with their amounts in the
// middle column; the reliefs' amounts at 1920 and their tax at 4140, only the totals at 5940.
constexpr Item kBothGainsTax[] = {
    heading(60, 120, 1755, "CAPITAL GAINS TAX", Ink::Blue),
    text(120, 480, 3435, "Chargeable Gains taxed at lower rate"), box("mskGain", 0, 3600, 480),
    sign(5280, 480, 615, "at 20% ="), box("mskTaxG", 0, 5940, 480),
    text(120, 780, 3375, "Chargeable gains taxed at basic rate"), box("mskGain", 1, 3600, 780),
    sign(5280, 780, 615, "at 4% ="), box("mskTaxG", 1, 5940, 780),
    text(120, 1080, 3435, "Chargeable gains taxed at higher rate"), box("mskGain", 2, 3600, 1080),
    sign(5280, 1080, 615, "at 16% ="), box("mskTaxG", 2, 5940, 1080),
    signText(3960, 1500, 1995, "Capital Gains Tax due", Item::Style::Bold, Ink::Blue), box("mskTaxG", 5, 5940, 1500),
    heading(60, 1800, 3375, "OTHER ALLOWANCES AND RELIEFS, ETC.", Ink::Maroon),
    total(2340, 2160, 1455, "Top slicing relief"), box("mskTax", 5, 4140, 2160),
    text(120, 2460, 1755, "VCT && EIS subscriptions"), box("mskRelief", 12, 1920, 2460),
    sign(3480, 2460, 615, "at 20% ="), box("mskTax", 6, 4140, 2460),
    text(120, 2760, 1755, "Tax allowances && reliefs"), box("mskRelief", 13, 1920, 2760),
    sign(3480, 2760, 615, "at 15% ="), box("mskTax", 7, 4140, 2760),
    text(2340, 3060, 1755, "plus Notional tax"), box("mskCalc", 14, 4140, 3060),
    text(2340, 3360, 1755, "plus Tax credit relief"), box("mskCalc", 15, 4140, 3360),
    sign(4620, 3720, 135, "="), total(4860, 3720, 1035, "Total reliefs", Ink::Maroon), box("mskTax", 8, 5940, 3720),
    total(2100, 4200, 3795, "Income tax due, after allowances and reliefs"), box("mskTax", 9, 5940, 4200),
};

} // namespace

// Caption and pane are matched by position, so this order must stay in step with gainsPanes() and
// bothPanes(). "Tax Payment" must also stay fifth, because frmTaxBoth moves the pane at index 4.
QStringList gainsSheetTabs()
{
    return {QStringLiteral("Income, deductions"), QStringLiteral("Allowances, reliefs"), QStringLiteral("Income Tax"),
            QStringLiteral("Gains Tax"),          QStringLiteral("Tax Payment"),         QStringLiteral("Tax Account")};
}

// The rates are steps that add up: 20% on the taxable income, 4% more on what lies above Band 1
// and 16% more above Band 2, so non-savings income over both bands bears 20 + 4 + 16 = 40%. On the
// Band 2 line elements 9 and 10 of mskCalc are swapped against the standard sheet, where 9 is the
// limit and 10 the remainder; whatever fills the boxes has to know which sheet it serves.
Pane gainsIncomeTaxPane()
{
    return kGainsIncomeTax;
}

// Indexes do not follow the lines here: the 4% line second from the top is mskTaxG(6), while
// mskTaxG(5) is the tax due further down. The boxes continue the numbers of the income tax pane,
// mskCalc from 12 and mskTax from 5, and end at mskTax(8), which leaves mskTax(9) free for the
// recoverable tax on the payment pane.
Pane gainsGainsTaxPane()
{
    return kGainsGainsTax;
}

// The event gains in mskCalc(4) come off mskCalc(3) to give mskCalc(5): 30,000 with 5,000 of event
// gains leaves 25,000. Since they are then outside the amount taxed at 20%, they are charged at
// the whole 24% and not at the 4% step. The extra lines move Band 2 to mskCalc(12) and its
// remainder to mskCalc(13).
Pane bothIncomeTaxPane()
{
    return kBothIncomeTax;
}

// The subscriptions and allowances use mskRelief(12) and (13), because the income tax pane of this
// window already has mskCalc(12) and (13); a second box of the same name and index would replace
// the first in Boxes. The top slicing relief takes mskTax(5), which pushes the last total to
// mskTax(9). No box is made for mskTaxG(3) and (4), so Boxes::find gives nullptr for them.
Pane bothGainsTaxPane()
{
    return kBothGainsTax;
}

} // namespace calcwindows
