// The figures of a tax year that the pages, the calculators and the code checker share: the
// allowances, the age allowances' income limit, maintenance relief's limit and Class 4 National
// Insurance. A rule takes the year's table, so that the same rule serves the return's year
// (1996-97) and the year of the estimated code (1997-98).
#pragma once

#include <cstdint>

namespace kelbase {

struct TaxYear
{
    std::int32_t personalAllowance = 0;
    std::int32_t ageAddition65 = 0; // the personal allowance's addition from 65
    std::int32_t ageAddition75 = 0; // and from 75
    std::int32_t marriedAllowance = 0;
    std::int32_t marriedAddition65 = 0; // the married couple's allowance's addition from 65
    std::int32_t marriedAddition75 = 0; // and from 75
    std::int32_t blindAllowance = 0;
    std::int32_t additionalPersonalAllowance = 0;
    std::int32_t widowsBereavementAllowance = 0;
    std::int32_t incomeLimit = 0;      // the income above which the age additions are tapered
    std::int32_t maintenanceLimit = 0; // the most of each kind of maintenance relieved
    std::int32_t class4Percent = 0;    // Class 4 National Insurance: this percentage ...
    std::int32_t class4Lower = 0;      // ... of the profits above the lower limit ...
    std::int32_t class4Upper = 0;      // ... up to the upper limit
};

inline constexpr TaxYear Year1996_97 = {
    .personalAllowance = 3765,
    .ageAddition65 = 1145,
    .ageAddition75 = 1325,
    .marriedAllowance = 1790,
    .marriedAddition65 = 1325,
    .marriedAddition75 = 1365,
    .blindAllowance = 1250,
    .additionalPersonalAllowance = 1790,
    .widowsBereavementAllowance = 1790,
    .incomeLimit = 15200,
    .maintenanceLimit = 1790,
    .class4Percent = 6,
    .class4Lower = 6860,
    .class4Upper = 23660,
};

inline constexpr TaxYear Year1997_98 = {
    .personalAllowance = 4045,
    .ageAddition65 = 1175,
    .ageAddition75 = 1355,
    .marriedAllowance = 1830,
    .marriedAddition65 = 1355,
    .marriedAddition75 = 1395,
    .blindAllowance = 1280,
    .additionalPersonalAllowance = 1830,
    .widowsBereavementAllowance = 1830,
    .incomeLimit = 15600,
    .maintenanceLimit = 1830,
    // The code checker works no Class 4 contributions.
};

} // namespace kelbase
