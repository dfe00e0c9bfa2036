/*
 * Fills the CalcAllowances slot of a fresh table, whichever calculator is asked for.
 */
#include "calc/rules/steps.h"

#include "calc/rules/allowances.h"

namespace calc {

StepTable ruleSteps(Calculator)
{
    StepTable steps;
    steps.set(StepId::CalcAllowances, CalcAllowances);
    return steps;
}

} // namespace calc
