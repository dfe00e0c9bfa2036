// The income heads that the calculators' income column and the code checker both gather, in the
// order they are added to the total income.
#pragma once

namespace calc::heads {

enum Head : int {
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
    HeadCount
};

} // namespace calc::heads
