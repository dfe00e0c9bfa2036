// The income tax ladder of the standard sheet: taxable income, 20% on all of it, 4% on the income
// other than savings above the lower rate band, 16% above the basic rate band with the 4% charged
// again on the savings above it, then the reliefs given as tax.
#pragma once

#include "calc/rules/sequence.h"
#include "calc/tax/show.h"

namespace calc::tax {

// Subscriptions for Venture Capital Trust shares and under the Enterprise Investment Scheme each
// earn relief on at most this much a year.
inline constexpr std::int32_t SubscriptionLimit = 100000;

inline constexpr std::int32_t Band1 = 3900;
inline constexpr std::int32_t Band2 = 25500;
inline constexpr double LowerRate = 0.2;
inline constexpr double BasicRate = 0.24;
inline constexpr double BasicAddition = 0.04;
inline constexpr double HigherAddition = 0.16;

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

// The same, then the 20% on all the taxable income.
void taxableIncome(const TaxableBoxes& b, Sheet& sheet, Shower& show);

// W22 to W47 of the standard sheet.
void CalcIncomeTax(RunState& state);

} // namespace calc::tax
