/*
 * Fills a calculator's step table with the gathering functions: deductions and reliefs are common
 * to every calculator, and the other steps depend on which one is asked for.
 */
#include "calc/income/gathering.h"

#include "calc/income/incomecolumn.h"
#include "calc/income/lumpincome.h"
#include "calc/income/lumpsums.h"
#include "calc/income/reliefcolumns.h"

namespace calc {

void addGatheringSteps(Calculator calculator, StepTable& steps)
{
    steps.set(StepId::GetDeductions, income::GetDeductions);
    steps.set(StepId::GetReliefs, income::GetReliefs);
    if (calculator == Calculator::Standard || calculator == Calculator::Gains) {
        steps.set(StepId::GetIncome, income::GetIncome);
        steps.set(StepId::GetSavings, income::GetSavings);
        steps.set(StepId::GetNotionalTax, income::GetNotionalTax);
    } else {
        // Same step id, but this column also gathers the LumpSums member.
        steps.set(StepId::GetIncome, income::lump::GetIncome);
        steps.set(StepId::GetLumpSums, income::GetLumpSums);
    }
}

} // namespace calc
