// The income tax ladder of the standard sheet: taxable income, 20% on all of it, 4% on the income
// other than savings above the lower rate band, 16% above the basic rate band with the 4% charged
// again on the savings above it, then the reliefs given as tax.
#pragma once

#include "calc/rules/sequence.h"

namespace calc::tax {

// Subscriptions for Venture Capital Trust shares and under the Enterprise Investment Scheme each
// earn relief on at most this much a year.
inline constexpr std::int32_t SubscriptionLimit = 100000;

// W22 to W47 of the standard sheet.
void CalcIncomeTax(RunState& state);

} // namespace calc::tax
