/*
 * Pure arithmetic from income heads and deduction boxes to the two figures left after deductions.
 * Payments made net are grossed up and pensions summed first; totalDeductions then joins them, and
 * its result is subtracted from totalIncome in two ways, one capped and one not.
 */
#include "coder/rules/income.h"

#include "calc/rules/arithmetic.h"
#include "shell/core/checks.h"

#include <algorithm>

namespace coder {

std::int32_t totalIncome(const IncomeHeads& heads)
{
    std::int32_t total = 0;
    for (int head = 0; head < HeadCount; ++head) {
        // A trusts figure of -500 adds 0, while -500 under employment takes 500 off the total.
        const bool floored = head == Trusts || head == UKSavings || head == OtherIncome;
        const std::int32_t figure = heads[std::size_t(head)];
        total = calc::plus(total, floored ? std::max(figure, 0) : figure);
    }
    return total;
}

std::int32_t grossedUp(vb::Currency payment, const kelbase::TaxYear& paidIn)
{
    return calc::whole(payment.toDouble() * 100.0 / double(100 - paidIn.basicPercent));
}

std::int32_t pensionTotal(const DeductionBoxes& boxes)
{
    std::int32_t total = 0;
    for (const vb::Currency& box : boxes.pensions)
        total = calc::plusAmount(total, box);
    return total;
}

std::int32_t totalDeductions(std::int32_t pensionTotal, const DeductionBoxes& boxes, const kelbase::TaxYear& paidIn)
{
    // Each is rounded before they are added: two payments of 1 gross up to 1.32 and count as 1
    // each, making 2, where a joint 2.63 would make 3.
    const std::int32_t covenants = calc::plus(grossedUp(boxes.covenants, paidIn), grossedUp(boxes.giftAid, paidIn));
    std::int32_t total = pensionTotal;
    for (std::int32_t deduction : {grossedUp(boxes.vocationalTraining, paidIn), calc::whole(boxes.qualifyingLoans),
                                   calc::whole(boxes.oldMaintenance), covenants, calc::whole(boxes.postCessation),
                                   calc::whole(boxes.deathBenefits)})
        total = calc::plus(total, deduction);
    return total;
}

std::int32_t incomeAfterDeductions(std::int32_t totalIncome, std::int32_t totalDeductions)
{
    // 90,000 less 5,000 is held at 78,600, and 3,000 less 5,000 at 0.
    return std::clamp(calc::minus(totalIncome, totalDeductions), 0, IncomeAfterDeductionsLimit);
}

std::int32_t netIncome(std::int32_t totalIncome, std::int32_t totalDeductions)
{
    return kelbase::lMax(0, calc::minus(totalIncome, totalDeductions));
}

} // namespace coder
