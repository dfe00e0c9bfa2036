// The calculator with capital gains: the gains brought in from the capital gains page, the income
// tax ladder with the gains stacked on top of the income, and the gains tax with the reliefs given
// as tax. The gains are the top slice above all the income, savings included.
#pragma once

#include "calc/rules/events.h"
#include "calc/rules/sequence.h"

#include <functional>

namespace calc::tax {

// G28 and G54 (F28A and F60A on the sheet with lump sums and gains): boxes 8.8 and 8.9 of capital
// gains page 1. Box 8.8 holds the gains already less the annual exemption.
void GetGains(RunState& state);

// G22 to G49 and lDeficiencyRelief.
void CalcGainsIncomeTax(RunState& state);

// G50 to G64 but G54: the higher rate's addition on the gains beyond band 2, the gains tax with the offshore trusts
// liability less the tax credit relief on gains, and the reliefs given as tax.
void CalcGainsOtherReliefs(RunState& state);

// The part of band 2 left for the gains on the gains sheet: the top of the basic rate band (25,500)
// plus the deficiency relief, less the income less the reliefs counted as at least the lower rate
// band (3,900), not below 0.
std::int32_t gainsGainBands(const Sheet& sheet, std::int32_t deficiencyRelief, const kelbase::TaxYear& year);

// The same on the sheet with lump sums and gains (F53A), with each chargeable event gain counted in
// the income by its annual equivalent in place of the whole gain: 0 when there are no gains (F28A
// 0 or less), without reading the events.
std::int32_t bothGainBands(const Sheet& sheet, std::int32_t deficiencyRelief,
                           const std::function<EventIncome()>& eventIncome, const kelbase::TaxYear& year);

} // namespace calc::tax
