/*
 * Charges income tax and capital gains tax by stacking the gains on top of the taxable income.
 * Each rate is an addition to the one below: 20% from the bottom, 4% more above band 1, 16% more
 * above band 2. The stages pass results through the sheet's boxes, so their order matters:
 * GetGains fills G28 and G54, CalcGainsIncomeTax works the income lines and splits the gains at
 * band 1, and CalcGainsOtherReliefs reads that split and lDeficiencyRelief. bothGainBands serves
 * the sheet with lump sums and gains instead.
 */
#include "calc/tax/gainstax.h"

#include "calc/rules/arithmetic.h"
#include "calc/tax/incometax.h"
#include "calc/tax/reliefs.h"
#include "shell/core/checks.h"

#include <algorithm>

namespace calc::tax {

namespace {

constexpr TaxableBoxes GainsTaxable = {.incomeLessDeductions = "G21",
                                       .income = "G22",
                                       .reliefsTotal = "G23_3",
                                       .reliefs = "G23",
                                       .withReliefs = "G24",
                                       .allowancesTotal = "G25_6",
                                       .allowances = "G25",
                                       .taxable = "G26",
                                       .lowerRate = "G27"};

constexpr ReliefBoxes GainsReliefs = {.taxDue = "G49",
                                      .subscriptions = "G57",
                                      .subscriptionRelief = "G58",
                                      .allowances = "G59",
                                      .allowancesTotal = "G59_7",
                                      .allowanceRelief = "G60",
                                      .notional = "G61",
                                      .notionalTotal = "G61_4",
                                      .creditRelief = "G62",
                                      .totalReliefs = "G63",
                                      .afterReliefs = "G64"};

// The gains' share of band 1, stacked on the income less the reliefs with the savings in it.
void gainsInBand1(Sheet& g, const kelbase::TaxYear& year)
{
    // G26 has the reliefs added in, so they come off again here; the result is negative when they
    // exceed the taxable income.
    const std::int32_t below = minus(g["G26"], g["G23"]);
    // The income alone fills band 1, so all the gains pay the 4% through G36. The other branch
    // charges it through G40, and the box not used is 0.
    if (below >= year.lowerBand) {
        g["G36"] = atRate(g["G28"], basicAdditionOf(year));
        for (std::string_view box : {"G37", "G38", "G39", "G40"})
            g[box] = 0;
        return;
    }
    g["G36"] = 0;
    // Income of 3,000 without reliefs and gains of 2,000 make G37 5,000, G38 900 (the room left in
    // 3,900), G39 1,100 and G40 44. A negative below is kept out of G37 and G38, so excess reliefs
    // do not shrink the gains.
    g["G37"] = g["G23"] > g["G26"] ? g["G28"] : plus(g["G28"], below);
    g["G38"] = minus(kelbase::lMin(g["G37"], year.lowerBand), notBelow0(below));
    g["G39"] = notBelow0(minus(g["G37"], g["G33"]));
    g["G40"] = atRate(g["G39"], basicAdditionOf(year));
}

void band1Lines(Sheet& g, Shower& show, const kelbase::TaxYear& year)
{
    g["G31"] = g["G31_5"];
    show.calc("G31", 4);
    g["G32"] = notBelow0(minus(g["G26"], g["G31"]));
    show.calc("G32", 5);
    g["G33"] = year.lowerBand;
    show.calc("G33", 6);
    g["G34"] = notBelow0(minus(g["G32"], g["G33"]));
    show.calc("G34", 7);
    g["G35"] = atRate(g["G34"], basicAdditionOf(year));
    show.tax("G35", 1);
    gainsInBand1(g, year);
}

void band2Lines(Sheet& g, WorkingFields& fields, Shower& show, PageSource& pages, const kelbase::TaxYear& year)
{
    g["G41"] = minus(g["G26"], g["G23"]);
    if (const PageRow* page4 = pages.first("_TR4")) {
        // Kept in the working fields because gainsBeyondBand2 later widens band 2 by the same
        // relief; without a page 4 row the field keeps its value.
        fields.lDeficiencyRelief = whole(page4->amount("12_9"));
        g["G41"] = minus(g["G41"], fields.lDeficiencyRelief);
    }
    show.calc("G41", 8);
    // The limit stands in the line's left box, element 10; what is above it in element 9.
    g["G42"] = year.basicBand;
    show.calc("G42", 10);
    g["G43"] = minus(g["G42"], g["G38"]);
    g["G44"] = notBelow0(minus(g["G41"], g["G43"]));
    show.calc("G44", 9);
    g["G45"] = atRate(g["G44"], higherAdditionOf(year));
    show.tax("G45", 2);
    // The higher rate is 20% + 4% + 16%, but G35 left the savings without the 4%. With G44 at
    // 2,000 and savings of 500, G45 is 320 and G48 adds the missing 20.
    if (g["G45"] > 0 && g["G31"] > 0) {
        g["G46"] = g["G31"];
        g["G47"] = kelbase::lMin(g["G44"], g["G46"]);
        show.calc("G47", 11);
        g["G48"] = atRate(g["G47"], basicAdditionOf(year));
        show.tax("G48", 3);
    } else {
        for (std::string_view box : {"G46", "G47", "G48"})
            g[box] = 0;
    }
}

void gainsBeyondBand2(Sheet& g, const WorkingFields& fields, Shower& show, const kelbase::TaxYear& year)
{
    if (g["G30"] <= year.basicBand) {
        for (std::string_view box : {"G50", "G51", "G52"})
            g[box] = 0;
        return;
    }
    g["G50"] = 0;
    g["G50"] = gainsGainBands(g, fields.lDeficiencyRelief, year);
    // Income of 20,000 without reliefs and gains of 10,000 give G38 0 and G50 5,500, so G51 is
    // 4,500 and G52 is 720.
    g["G51"] = notBelow0(minus(minus(g["G28"], g["G38"]), g["G50"]));
    show.show("mskGain", "G38", 4);
    show.show("mskGain", "G50", 3);
    show.show("mskGain", "G51", 5);
    g["G52"] = atRate(g["G51"], higherAdditionOf(year));
}

} // namespace

void GetGains(RunState& state)
{
    const bool both = state.calculator == Calculator::Both;
    std::int32_t& gains = state.sheet[both ? "F28A" : "G28"];
    std::int32_t& offshore = state.sheet[both ? "F60A" : "G54"];
    // Cleared before the page is looked up, so without a row both boxes are 0 and not an earlier
    // run's amounts.
    gains = 0;
    offshore = 0;
    if (const PageRow* gains1 = state.pages.first("_CG1")) {
        gains = plusAmount(gains, gains1->amount("8_8"));
        offshore = plusAmount(offshore, gains1->amount("8_9"));
    }
}

void CalcGainsIncomeTax(RunState& state)
{
    Sheet& g = state.sheet;
    Shower show(g, state.record);
    const kelbase::TaxYear& year = state.year;
    taxableIncome(GainsTaxable, g, show, year);
    show.show("mskGain", "G28", 0);
    g["G29"] = atRate(g["G28"], lowerRateOf(year));
    g["G30"] = plus(g["G28"], g["G26"]);
    // At or below band 1 the band boxes are not written, and G49 adds G35, G45 and G48 as they
    // stand.
    if (g["G30"] > year.lowerBand) {
        band1Lines(g, show, year);
        if (g["G30"] > year.basicBand) {
            band2Lines(g, state.fields, show, state.pages, year);
        } else {
            g["G45"] = 0;
            g["G48"] = 0;
            show.tax("G45", 2);
            show.tax("G48", 3);
        }
    }
    g["G49"] = plus(plus(plus(g["G35"], g["G27"]), g["G45"]), g["G48"]);
    show.tax("G49", 4);
}

void CalcGainsOtherReliefs(RunState& state)
{
    Sheet& g = state.sheet;
    Shower show(g, state.record);
    show.show("mskGain", "G28", 1);
    show.show("mskTaxG", "G29", 0);
    show.show("mskTaxG", "G36", 6);
    show.show("mskGain", "G39", 2);
    show.show("mskTaxG", "G40", 1);
    gainsBeyondBand2(g, state.fields, show, state.year);
    // For gains of 10,000 on income of 20,000 this is 400 + 2,000 + 0 + 720 = 3,120: 24% on 5,500
    // and 40% on 4,500.
    g["G53"] = plus(plus(plus(g["G36"], g["G29"]), g["G40"]), g["G52"]);
    show.show("mskTaxG", "G52", 2);

    g["G55"] = 0;
    g["G62"] = creditReliefOnIncome(state.pages);
    if (const PageRow* foreign3 = state.pages.first("_FR3"))
        g["G55"] = plusAmount(g["G55"], foreign3->amount("6_10"));
    g["G56"] = notBelow0(minus(plus(g["G54"], g["G53"]), g["G55"]));
    show.show("mskTaxG", "G54", 3);
    show.show("mskTaxG", "G55", 4);
    show.show("mskTaxG", "G56", 5);
    reliefsAsTax(GainsReliefs, g, show, state.pages, true, Repaint::After, state.year);
}

std::int32_t gainsGainBands(const Sheet& sheet, std::int32_t deficiencyRelief, const kelbase::TaxYear& year)
{
    // Gains inside band 1 are counted apart in G38, hence the floor. Income of 2,000 and gains of
    // 30,000 give G38 1,900 and 21,600 here, leaving 6,500 above band 2, the same as 32,000 less
    // 25,500.
    const std::int32_t occupied = kelbase::lMax(minus(sheet["G26"], sheet["G23"]), year.lowerBand);
    return notBelow0(minus(plus(deficiencyRelief, year.basicBand), occupied));
}

std::int32_t bothGainBands(const Sheet& sheet, std::int32_t deficiencyRelief,
                           const std::function<EventIncome()>& eventIncome, const kelbase::TaxYear& year)
{
    if (sheet["F28A"] <= 0)
        return 0;
    // The rate of capital gains tax takes the income with each chargeable event gain by its annual
    // equivalent, the slice top slicing relief works on, not by the whole gain.
    const EventIncome events = eventIncome();
    // If 24,000 of income includes event gains of 10,000 with annual equivalents of 2,000, it
    // counts as 16,000 and leaves 9,500 of band 2; the whole gain would leave 1,500.
    const vb::Currency income = vb::Currency(minus(minus(sheet["F26"], sheet["F23"]), events.gains)) +
                                std::max(events.annualEquivalents, vb::Currency(0));
    const std::int32_t occupied = kelbase::lMax(whole(income), year.lowerBand);
    return notBelow0(minus(plus(deficiencyRelief, year.basicBand), occupied));
}

} // namespace calc::tax
