// The income tax ladder of the standard sheet: taxable income, the lower rate (20%) on all of it,
// the basic rate's addition (4%) on the income other than savings above the lower rate band, the
// higher rate's addition (16%) above the basic rate band with the basic rate's addition charged
// again on the savings above it, then the reliefs given as tax. The bands and rates are the year's.
#pragma once

#include "calc/rules/sequence.h"
#include "calc/tax/show.h"

namespace calc::tax {

// The year's rates as the ladders charge them: each band's rate over the one below it.
constexpr double lowerRateOf(const kelbase::TaxYear& year)
{
    return kelbase::rateOf(year.lowerPercent);
}
constexpr double basicRateOf(const kelbase::TaxYear& year)
{
    return kelbase::rateOf(year.basicPercent);
}
constexpr double basicAdditionOf(const kelbase::TaxYear& year)
{
    return kelbase::rateOf(year.basicPercent - year.lowerPercent);
}
constexpr double higherAdditionOf(const kelbase::TaxYear& year)
{
    return kelbase::rateOf(year.higherPercent - year.basicPercent);
}

// The first lines of the ladder, the same on the standard and gains sheets.
struct TaxableBoxes
{
    std::string_view incomeLessDeductions;
    std::string_view income;
    std::string_view reliefsTotal;
    std::string_view reliefs;
    std::string_view withReliefs;
    std::string_view allowancesTotal;
    std::string_view allowances;
    std::string_view taxable;   // the taxable income, not below 0
    std::string_view lowerRate; // 20% on all of it
};

// Works and shows the lines from the income less deductions to the taxable income.
void taxableLines(const TaxableBoxes& b, Sheet& sheet, Shower& show);

// The same, then the lower rate on all the taxable income.
void taxableIncome(const TaxableBoxes& b, Sheet& sheet, Shower& show, const kelbase::TaxYear& year);

// W22 to W47 of the standard sheet.
void CalcIncomeTax(RunState& state);

} // namespace calc::tax
