#include "calc/tax/taxsteps.h"

#include "calc/tax/account.h"
#include "calc/tax/incometax.h"
#include "calc/tax/payments.h"

namespace calc::tax {

void addTaxSteps(Calculator calculator, StepTable& steps)
{
    if (calculator == Calculator::Standard)
        steps.set(StepId::CalcIncomeTax, CalcIncomeTax);
    steps.set(StepId::CalcTaxAccount, CalcTaxAccount);
    steps.set(StepId::CalcPayments, CalcPayments);
}

} // namespace calc::tax
