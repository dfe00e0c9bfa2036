// The members that the gathering steps set, and the box of the working sheet that keeps each one
// on every calculator. A member a sheet does not have is an empty name there.
#pragma once

#include "calc/income/gather.h"
#include "calc/rules/heads.h"

namespace calc::income {

using enum heads::Head;

// The members after the income heads, which are the first members.
enum Member : int {
    // The income column.
    TotalIncome = HeadCount,
    Class4NIC,
    TaxEmployment,
    TaxSelfEmployment,
    TaxPartnerships,
    TaxLandProperty,
    TaxForeign,
    TaxTrusts,
    TaxUKSavings,
    TaxUKPensions,
    TaxOtherIncome,
    PartnershipTaxNIC,
    // The deductions column; Losses is begun by the income column.
    PersonalPension,
    VocationalTraining,
    QualifyingInterest,
    MaintenancePaid,
    Covenants,
    Losses,
    DeathBenefits,
    TotalDeductions,
    // The reliefs column.
    PensionRelief,
    VocationalRelief,
    TotalReliefs,
    // The savings column.
    SavingsPartnership,
    SavingsUK,
    SavingsForeign,
    SavingsTrusts,
    TotalSavings,
    // The notional tax column.
    NotionalPartnership,
    NotionalScrip,
    NotionalTrusts,
    TotalNotional,
    MemberCount
};

// The members' names, for the column contract.
std::span<const std::string_view> memberNames();

// The sheet's box of each member on the calculator.
gather::MemberBoxes memberBoxes(Calculator calculator);

} // namespace calc::income
