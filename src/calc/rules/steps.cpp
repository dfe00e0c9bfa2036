#include "calc/rules/steps.h"

namespace calc {

StepTable ruleSteps(Calculator)
{
    return StepTable();
}

} // namespace calc
