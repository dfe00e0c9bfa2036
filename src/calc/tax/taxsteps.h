// The tax steps of the four calculators, after the allowances: income tax, the tax account and the
// payments on account.
#pragma once

#include "calc/rules/sequence.h"

namespace calc::tax {

// Puts the calculator's tax steps that are in place into the table.
void addTaxSteps(Calculator calculator, StepTable& steps);

} // namespace calc::tax
