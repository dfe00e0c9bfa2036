/*
 * Works the reliefs taken off the income tax on either sheet with lump sums. One routine serves
 * both: a small selector picks the F or L name of each box, and the capital gains tax is worked
 * first, on the F sheet only. Each relief is written to its box and shown, then all are summed and
 * taken off box 60, which the income tax step must have filled before this runs.
 */
#include "calc/tax/lumpreliefs.h"

#include "calc/rules/arithmetic.h"
#include "calc/rules/events.h"
#include "calc/tax/incometax.h"
#include "calc/tax/reliefs.h"
#include "calc/tax/show.h"
#include "shell/core/checks.h"

namespace calc::tax {

namespace {

// A box of the sheet by its number, F or L as the sheet is.
struct LumpBoxes
{
    bool both;
    std::string_view operator()(std::string_view f, std::string_view l) const { return both ? f : l; }
};

// Needs F44A, F49G, F53C and F60A already on the sheet; only F60B and F60C are worked here.
void gainsTaxDue(Sheet& f, Shower& show, PageSource& pages)
{
    show.show("mskGain", "F28A", 0);
    show.show("mskTaxG", "F44A", 0);
    // With F49E at 0 this element repeats the F28A figure of element 0.
    show.show("mskGain", f["F49E"] != 0 ? "F49E" : "F28A", 1);
    show.show("mskTaxG", "F49G", 1);
    show.show("mskGain", "F53B", 2);
    show.show("mskTaxG", "F53C", 2);
    // Cleared first, so a person without a foreign page 3 has 0 to take off.
    f["F60B"] = 0;
    if (const PageRow* foreign3 = pages.first("_FR3"))
        f["F60B"] = plusAmount(f["F60B"], foreign3->amount("6_10"));
    const std::int32_t gainsLines = plus(plus(plus(f["F49G"], f["F44A"]), f["F53C"]), f["F60A"]);
    // Lines adding up to 500 against an F60B of 600 give 0, not -100.
    f["F60C"] = kelbase::lMax(minus(gainsLines, f["F60B"]), 0);
    show.show("mskTaxG", "F60C", 5);
}

} // namespace

void CalcLumpOtherReliefs(RunState& state)
{
    Sheet& s = state.sheet;
    const LumpBoxes box{state.calculator == Calculator::Both};
    Shower show(s, state.record);
    if (box.both)
        gainsTaxDue(s, show, state.pages);
    s[box("F67", "L67")] = creditReliefOnIncome(state.pages);
    // The sheet with lump sums shows nothing before it, so it lets the window repaint after the read.
    if (!box.both)
        state.record.repaint();

    s[box("F61", "L61")] = CalcTopSlicing(state);
    show.tax(box("F61", "L61"), 5);
    const kelbase::TaxYear& year = state.year;
    s[box("F62", "L62")] = cappedSubscriptions(state.pages, year);
    show.show("mskRelief", box("F62", "L62"), 12);
    s[box("F63", "L63")] = atRate(s[box("F62", "L62")], kelbase::rateOf(year.subscriptionPercent));
    show.tax(box("F63", "L63"), 6);
    s[box("F64", "L64")] = s[box("F64_7", "L64_7")];
    show.show("mskRelief", box("F64", "L64"), 13);
    // Only this tax value enters the total, not the subscriptions: 1,000 in box 62 counts as 200
    // at 20%.
    s[box("F65", "L65")] = atRate(s[box("F64", "L64")], kelbase::rateOf(year.reliefPercent));
    show.tax(box("F65", "L65"), 7);
    s[box("F66", "L66")] = plus(plus(atRate(s[box("F30", "L30")], lowerRateOf(year)), s[box("F45", "L45")]),
                                state.fields.lPartnershipNotionalTax);
    show.calc(box("F66", "L66"), 14);
    show.calc(box("F67", "L67"), 15);
    std::int32_t total = 0;
    for (std::string_view line :
         {box("F63", "L63"), box("F61", "L61"), box("F65", "L65"), box("F66", "L66"), box("F67", "L67")})
        total = plus(total, s[line]);
    s[box("F68", "L68")] = total;
    show.tax(box("F68", "L68"), 8);
    s[box("F69", "L69")] = kelbase::lMax(minus(s[box("F60", "L60")], total), 0);
    show.tax(box("F69", "L69"), 9);
}

} // namespace calc::tax
