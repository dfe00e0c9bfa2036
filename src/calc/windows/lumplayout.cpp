/*
 * Lays out an income tax ladder and a pane of other reliefs as constant item tables, and sets them
 * among four panes from the shared layout. The tables hold places, captions and box addresses; no
 * figure is worked out here. Box numbers run on from one pane to the next, mskTax 0 to 4 on the
 * ladder and 5 to 9 on the reliefs. The steps address a box by control array and index, so a box
 * can be moved freely but not renumbered on its own.
 */
#include "calc/windows/lumplayout.h"

#include <array>

namespace calcwindows {

namespace {

// The box columns of the ladder and the signs in front of them.
constexpr int First = 1860;
// A box is 1515 wide, so one at First ends at 1860 + 1515 = 3375, which leaves room for the 135
// wide sign at Equals (3420 to 3555) before this column.
constexpr int Second = 3600;
constexpr int Third = 5880;
constexpr int Equals = 3420;
// The 615 wide rate signs run from 5220 to 5835, between the end of a Second box at 5115 and Third
// at 5880.
constexpr int Rate = 5220;

// Income Tax: the taxable income less the event gains, then the tax at each rate.
constexpr Item kIncomeTax[] = {
    heading(60, 60, 7455, "INCOME TAX", Ink::Blue, Item::Centred),
    text(60, 360, 1755, "Income less deductions"), box("mskCalc", 0, First, 360),
    text(60, 660, 1755, "plus Reliefs"), box("mskCalc", 1, First, 660),
    text(60, 960, 1755, "less Allowances"), box("mskCalc", 2, First, 960), sign(Equals, 960, 135, "="),
    box("mskCalc", 3, Second, 960),
    text(60, 1260, 1755, "less Event Gains"), box("mskCalc", 4, First, 1260), sign(Equals, 1260, 135, "="),
    box("mskCalc", 5, Second, 1260),
    text(60, 1620, 3495, "Gross income taxable at lower rate"), box("mskCalc", 6, Second, 1620),
    sign(Rate, 1620, 615, "at 20% ="), box("mskTax", 0, Third, 1620),
    text(60, 1920, 3495, "Chargeable event gains charged at basic rate"), box("mskCalc", 7, Second, 1920),
    sign(Rate, 1920, 615, "at 24% ="), box("mskTax", 1, Third, 1920),
    text(60, 2280, 1755, "Non-savings income"), box("mskCalc", 8, First, 2280),
    text(60, 2580, 1755, "less Band 1"), box("mskCalc", 9, First, 2580), sign(Equals, 2580, 135, "="),
    box("mskCalc", 10, Second, 2580), sign(Rate, 2580, 615, "at 4% ="), box("mskTax", 2, Third, 2580),
    text(60, 2940, 1755, "Net less deficincy relief"), box("mskCalc", 11, First, 2940),
    text(60, 3240, 1755, "less Band 2"), box("mskCalc", 12, First, 3240), sign(Equals, 3240, 135, "="),
    box("mskCalc", 13, Second, 3240), sign(Rate, 3240, 615, "at 16% ="), box("mskTax", 3, Third, 3240),
    total(3600, 3660, 2235, "Income tax due", Ink::Blue, Item::Right), box("mskTax", 4, Third, 3660),
};

// Other Reliefs: what is taken off the income tax due.
constexpr Item kOtherReliefs[] = {
    heading(60, 60, 7455, "OTHER ALLOWANCES AND RELIEFS, ETC.", Ink::Green, Item::Centred),
    text(60, 420, 1755, "Top slicing relief"), box("mskTax", 5, Third, 420),
    text(60, 780, 1755, "VCT && EIS subscriptions"), box("mskRelief", 12, First, 780),
    sign(Rate, 780, 615, "at 20% ="), box("mskTax", 6, Third, 780),
    text(60, 1080, 1755, "Tax allowances && reliefs"), box("mskRelief", 13, First, 1080),
    sign(Rate, 1080, 615, "at 15% ="), box("mskTax", 7, Third, 1080),
    text(60, 1380, 1755, "plus Notional tax"), box("mskCalc", 14, First, 1380),
    text(60, 1680, 1755, "plus Tax credit relief"), box("mskCalc", 15, First, 1680),
    sign(Equals, 1980, 135, "="), total(3600, 1980, 2235, "Total reliefs", Ink::Text, Item::Right),
    box("mskTax", 8, Third, 1980),
    total(1260, 2400, 4575, "Income tax due, after allowances and reliefs", Ink::Green, Item::Right),
    box("mskTax", 9, Third, 2400),
};

} // namespace

std::span<const Pane> lumpPanes()
{
    // Static, because the returned span only points at the array, which must outlive the call. The
    // order here is the order of the tabs.
    static const std::array<Pane, 6> panes = {incomePane(true),          allowancesPane(false), Pane(kIncomeTax),
                                              Pane(kOtherReliefs),       otherPaymentPane(false),
                                              otherAccountPane()};
    return panes;
}

} // namespace calcwindows
