#include "calc/income/gathering.h"

#include "calc/income/incomecolumn.h"

namespace calc {

void addGatheringSteps(Calculator calculator, StepTable& steps)
{
    if (calculator == Calculator::Standard || calculator == Calculator::Gains)
        steps.set(StepId::GetIncome, income::GetIncome);
}

} // namespace calc
