// The income column of the standard and gains sheets: GetIncome.
#pragma once

#include "calc/income/gather.h"

namespace calc::income {

// The members GetIncome sets, in the order of their boxes below.
enum Member : int {
    Employment,
    ShareSchemes,
    SelfEmployment,
    Partnerships,
    LandProperty,
    ForeignIncome,
    Trusts,
    UKSavings,
    UKPensions,
    Maintenance,
    OtherIncome,
    TotalIncome,
    Losses,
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
    MemberCount
};

// The line blocks of the income column, in the order they run.
const gather::Column& incomeColumn();

// The sheet's box of each member on the standard and on the gains sheet.
gather::MemberBoxes incomeBoxes(Calculator calculator);

// GetIncome of the standard and gains sheets.
void GetIncome(RunState& state);

} // namespace calc::income
