/*
 * Works the standard sheet from the income less deductions down to the reliefs given as tax,
 * keeping each result in a W box. CalcIncomeTax charges 20% on all the taxable income, calls bands
 * for the additions only when that income passes band 1, and adds the parts into W39 before
 * reliefsAsTax is called. taxableLines and taxableIncome take their box names as an argument, so
 * other sheets can share them.
 */
#include "calc/tax/incometax.h"

#include "calc/rules/arithmetic.h"
#include "calc/tax/reliefs.h"
#include "shell/core/checks.h"

namespace calc::tax {

namespace {

void bands(Sheet& w, Shower& l, PageSource& pages, const kelbase::TaxYear& year)
{
    w["W28"] = w["W28_5"];
    l.calc("W28", 4);
    w["W29"] = minus(w["W26"], w["W28"]);
    l.calc("W29", 5);
    w["W30"] = year.lowerBand;
    l.calc("W30", 6);
    w["W31"] = kelbase::lMax(minus(w["W29"], w["W30"]), 0);
    l.calc("W31", 7);
    w["W32"] = atRate(w["W31"], basicAdditionOf(year));
    l.tax("W32", 1);
    // taxableLines added the reliefs to the income; taking them and box 12.9 off again keeps that
    // much income out of the higher rate. A taxable income of 30,000 with reliefs of 1,000 is
    // tested as 29,000.
    w["W33"] = minus(w["W26"], w["W23"]);
    if (const PageRow* page4 = pages.first("_TR4"))
        w["W33"] = minusAmount(w["W33"], page4->amount("12_9"));
    l.calc("W33", 8);

    w["W34"] = year.basicBand;
    const bool higher = w["W33"] > year.basicBand;
    if (higher) {
        w["W35"] = minus(w["W33"], w["W34"]);
        w["W36"] = atRate(w["W35"], higherAdditionOf(year));
        // Savings count as the top of the income and were left out of W31, so their part above
        // band 2 still owes the 4%. With W35 at 3,500 and savings of 2,000, W36 is 560 and W38 is
        // 80.
        w["W37"] = kelbase::lMin(w["W28"], w["W35"]);
        w["W38"] = atRate(w["W37"], basicAdditionOf(year));
    } else {
        for (std::string_view box : {"W35", "W36", "W37", "W38"})
            w[box] = 0;
    }
    // Below the higher rate the five lines are shown together and repainted once.
    const Repaint each = higher ? Repaint::After : Repaint::Later;
    l.calc("W34", 9, each);
    l.calc("W35", 10, each);
    l.tax("W36", 2, each);
    l.calc("W37", 11, each);
    l.tax("W38", 3);
}

constexpr TaxableBoxes StandardTaxable = {.incomeLessDeductions = "W21",
                                          .income = "W22",
                                          .reliefsTotal = "W23_3",
                                          .reliefs = "W23",
                                          .withReliefs = "W24",
                                          .allowancesTotal = "W25_6",
                                          .allowances = "W25",
                                          .taxable = "W26",
                                          .lowerRate = "W27"};

constexpr ReliefBoxes StandardReliefs = {.taxDue = "W39",
                                         .subscriptions = "W40",
                                         .subscriptionRelief = "W41",
                                         .allowances = "W42",
                                         .allowancesTotal = "W42_7",
                                         .allowanceRelief = "W43",
                                         .notional = "W44",
                                         .notionalTotal = "W44_4",
                                         .creditRelief = "W45",
                                         .totalReliefs = "W46",
                                         .afterReliefs = "W47"};

} // namespace

// Stops short of the lower rate because the lump-sum ladder works that on its own total. The boxes
// for income less deductions, total reliefs and total allowances must be filled beforehand.
void taxableLines(const TaxableBoxes& b, Sheet& sheet, Shower& show)
{
    sheet[b.income] = sheet[b.incomeLessDeductions];
    show.calc(b.income, 0);
    sheet[b.reliefs] = sheet[b.reliefsTotal];
    show.calc(b.reliefs, 1);
    sheet[b.withReliefs] = plus(sheet[b.income], sheet[b.reliefs]);
    sheet[b.allowances] = sheet[b.allowancesTotal];
    show.calc(b.allowances, 2);
    // Allowances above the income give 0, not a negative: 3,500 less 4,000 must not become a
    // negative tax in the lines below.
    sheet[b.taxable] = kelbase::lMax(minus(sheet[b.withReliefs], sheet[b.allowances]), 0);
    show.calc(b.taxable, 3);
}

void taxableIncome(const TaxableBoxes& b, Sheet& sheet, Shower& show, const kelbase::TaxYear& year)
{
    taxableLines(b, sheet, show);
    sheet[b.lowerRate] = atRate(sheet[b.taxable], lowerRateOf(year));
    show.tax(b.lowerRate, 0);
}

void CalcIncomeTax(RunState& state)
{
    Sheet& w = state.sheet;
    Shower show(w, state.record);
    taxableIncome(StandardTaxable, w, show, state.year);
    // At or below the lower rate band the band lines keep what they held and page 4 is not read.
    if (w["W26"] > state.year.lowerBand)
        bands(w, show, state.pages, state.year);
    // Taxable income of 30,000 with reliefs of 1,000 and savings of 2,000 gives 964 + 6,000 + 560
    // + 80 = 7,604.
    w["W39"] = plus(plus(plus(w["W32"], w["W27"]), w["W36"]), w["W38"]);
    show.tax("W39", 4);
    reliefsAsTax(StandardReliefs, w, show, state.pages, false, Repaint::Later, state.year);
}

} // namespace calc::tax
