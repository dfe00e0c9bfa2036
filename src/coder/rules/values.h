// The working values of the tax code checker: what each step of its run hands on to the later
// ones. Money is whole pounds in signed 32-bit figures; every run starts from a fresh set, so
// nothing of an earlier run survives.
#pragma once

#include "vb/date.h"

#include <QString>

#include <cstdint>

namespace coder {

struct CodeValues
{
    // The day after the last of the year of the code: 6 April 1998.
    vb::Date dtCodeYearStart;

    // Allowances given as deductions from income.
    std::int32_t lPersonalAllowance = 0;
    std::int32_t lAgeAllowance = 0;
    std::int32_t lBlindAllowance = 0;
    std::int32_t lTransitionalAllowance = 0;
    std::int32_t lBlindSurplus = 0;
    std::int32_t lTotalAllowances = 0;

    // Allowances and reliefs given as tax, at 15%.
    std::int32_t lMarriedAllowance = 0;
    std::int32_t lMarriedSurplus = 0;
    std::int32_t lAddPersonalAllowance = 0;
    std::int32_t lWidowsBereavement = 0;
    std::int32_t lLoanInterest = 0;
    std::int32_t lMaintenance = 0;
    std::int32_t lTotalTaxAllowances = 0;

    // The benefits column.
    std::int32_t lStatePension = 0;
    std::int32_t lVehicleBenefits = 0;
    std::int32_t lFuelBenefits = 0;
    std::int32_t lOtherBenefits = 0;
    std::int32_t lPriorYear = 0;
    std::int32_t lTotalBenefits = 0;

    std::int32_t lTotalIncome = 0;
    std::int32_t lTotalDeductions = 0;
    // Income less deductions, never below 0.
    std::int32_t lNetIncome = 0;
    // Income less deductions, held within 0 and IncomeAfterDeductionsLimit.
    std::int32_t lIncomeAfterDeductions = 0;
    // The allowance restriction figure, taken off the net allowances.
    std::int32_t lRestriction = 0;
    std::int32_t lNetAllowances = 0;
    // The estimated code: the number and its letter, or "K" and the number.
    QString sTaxCode;
    // First the total of the allowances given as tax, then its value at 15%.
    std::int32_t lReliefAt15 = 0;

    bool operator==(const CodeValues&) const = default;
};

} // namespace coder
