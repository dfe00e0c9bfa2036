// The rule steps of the four calculators: allowances, income tax, other reliefs, gains, lump sums.
#pragma once

#include "calc/rules/sequence.h"

namespace calc {

// The rule steps of a calculator; the steps not in place yet do nothing.
StepTable ruleSteps(Calculator calculator);

} // namespace calc
