// The arithmetic of the code checker's income and deductions on values: the eleven income heads
// and their floors, the page-5 deductions with the payments made net of basic-rate tax grossed up,
// and the income after deductions. Every sum is signed 32-bit and raises error 6 (Overflow)
// outside that range.
#pragma once

#include "calc/rules/heads.h"
#include "shell/core/taxyear.h"
#include "vb/currency.h"

#include <array>
#include <cstdint>

namespace coder {

// The income heads in the order they are added to the total.
using Head = calc::heads::Head;
using enum calc::heads::Head;

using IncomeHeads = std::array<std::int32_t, HeadCount>;

// The heads added in order. Trusts and estates, UK savings and other income count as 0 when they
// are below it; employment and pensions keep their sign and may lower the total.
std::int32_t totalIncome(const IncomeHeads& heads);

// A payment made net of basic-rate tax as its gross amount, at the basic rate of the year it was
// made in (the return's, 1996-97: box x 100 / 76), rounded to the whole pound, a half to the even
// pound.
std::int32_t grossedUp(vb::Currency payment, const kelbase::TaxYear& paidIn = kelbase::Year1996_97);

// The page-5 boxes that count as deductions, as stored.
struct DeductionBoxes
{
    // 14.5, 14.10, 14.15, 14.16 and 14.17, as entered.
    std::array<vb::Currency, 5> pensions{};
    vb::Currency vocationalTraining; // 15.1, grossed up
    vb::Currency qualifyingLoans;    // 15.3
    vb::Currency oldMaintenance;     // 15.6
    vb::Currency covenants;          // 15.9, grossed up by itself
    vb::Currency giftAid;            // 15.10, grossed up by itself
    vb::Currency postCessation;      // 15.11
    vb::Currency deathBenefits;      // 15.12, which already holds half the payment
};

// The pension total, each box rounded into the running sum at once.
std::int32_t pensionTotal(const DeductionBoxes& boxes);
// The pension total plus the six other deductions, added in order; no deduction is capped.
std::int32_t totalDeductions(std::int32_t pensionTotal, const DeductionBoxes& boxes,
                             const kelbase::TaxYear& paidIn = kelbase::Year1996_97);

inline constexpr std::int32_t IncomeAfterDeductionsLimit = 78600;

// Income less deductions, held within 0 and the limit.
std::int32_t incomeAfterDeductions(std::int32_t totalIncome, std::int32_t totalDeductions);

// Income less deductions, never below 0. The benefits are not added: the income already holds the
// employment benefits and the state pension that the benefits column counts, and the column comes off
// the allowances in the code.
std::int32_t netIncome(std::int32_t totalIncome, std::int32_t totalDeductions);

} // namespace coder
