#include "calc/income/gathering.h"

namespace calc {

void addGatheringSteps(Calculator, StepTable&)
{
    // No gathering step is in place yet: the lines they fill stay 0.
}

} // namespace calc
