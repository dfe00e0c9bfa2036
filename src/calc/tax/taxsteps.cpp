/*
 * Fills the step table with the functions that suit one calculator; nothing is worked out here.
 * The functions share their figures through the RunState each is given.
 */
#include "calc/tax/taxsteps.h"

#include "calc/tax/account.h"
#include "calc/tax/gainstax.h"
#include "calc/tax/incometax.h"
#include "calc/tax/lumpincometax.h"
#include "calc/tax/lumpreliefs.h"
#include "calc/tax/payments.h"

namespace calc::tax {

void addTaxSteps(Calculator calculator, StepTable& steps)
{
    // No separate reliefs step is set here, as the standard sheet's income tax step works them
    // itself.
    if (calculator == Calculator::Standard)
        steps.set(StepId::CalcIncomeTax, CalcIncomeTax);
    if (calculator == Calculator::Gains) {
        steps.set(StepId::CalcIncomeTax, CalcGainsIncomeTax);
        steps.set(StepId::CalcOtherReliefs, CalcGainsOtherReliefs);
    }
    // Both sheets share these functions; the reliefs step picks its boxes by the calculator in the
    // state.
    if (calculator == Calculator::Both || calculator == Calculator::Lump) {
        steps.set(StepId::CalcIncomeTax, CalcLumpIncomeTax);
        steps.set(StepId::CalcOtherReliefs, CalcLumpOtherReliefs);
    }
    if (calculator == Calculator::Gains || calculator == Calculator::Both)
        steps.set(StepId::GetGains, GetGains);
    steps.set(StepId::CalcTaxAccount, CalcTaxAccount);
    steps.set(StepId::CalcPayments, CalcPayments);
}

} // namespace calc::tax
