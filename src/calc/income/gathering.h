// The gathering steps, which fill the income, deduction, relief, savings and notional tax lines
// from the person's page rows.
#pragma once

#include "calc/rules/sequence.h"

namespace calc {

// Puts the calculator's gathering steps into the table.
void addGatheringSteps(Calculator calculator, StepTable& steps);

} // namespace calc
