// The allowances step of the four calculators: the allowances given as income deductions
// (personal, age-related, blind person's, transitional, blind person's surplus) with the income
// less deductions and the age taper, and the allowances and reliefs given as tax (married
// couple's, its surplus, additional personal, widow's bereavement, interest on loans,
// maintenance).
#pragma once

#include "calc/rules/sequence.h"

namespace calc {

void CalcAllowances(RunState& state);

} // namespace calc
