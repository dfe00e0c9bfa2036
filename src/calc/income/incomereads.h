// The page reads that the income columns of every sheet share: employment page 1, share schemes,
// self-employment, partnership pages 1, the full partnership pages 2, land and property page 1, the
// foreign pages and UK savings are gathered alike on all four sheets.
//
// The code checker reads the same income boxes into its heads: a page's income steps stand by
// themselves, and the calculators' steps of the page are those followed by the tax paid, the losses
// and the Class 4 boxes that only the calculators read.
#pragma once

#include "calc/income/members.h"

#include <array>
#include <cstddef>

namespace calc::income {

using gather::BoxStep;
using gather::PageRead;
using gather::Rows;
using gather::Show;
using enum gather::Sign;

// A page's income steps followed by the steps only the calculators read.
template <std::size_t N, std::size_t M>
constexpr std::array<BoxStep, N + M> joined(const BoxStep (&income)[N], const BoxStep (&more)[M])
{
    std::array<BoxStep, N + M> all{};
    for (std::size_t k = 0; k < N; ++k)
        all[k] = income[k];
    for (std::size_t k = 0; k < M; ++k)
        all[N + k] = more[k];
    return all;
}

// Employment: every employment of the person. Box 1.36 is a tick, not an amount, and is not read.
inline constexpr BoxStep EmploymentIncome1[] = {
    {"1_8", Plus, Employment},  {"1_9", Plus, Employment},  {"1_10", Plus, Employment},
    {"1_12", Plus, Employment}, {"1_13", Plus, Employment}, {"1_14", Plus, Employment},
    {"1_15", Plus, Employment}, {"1_16", Plus, Employment}, {"1_17", Plus, Employment},
    {"1_18", Plus, Employment}, {"1_19", Plus, Employment}, {"1_20", Plus, Employment},
    {"1_21", Plus, Employment}, {"1_22", Plus, Employment}, {"1_23", Plus, Employment},
};
inline constexpr BoxStep EmploymentTax1[] = {{"1_11", Plus, TaxEmployment}};
inline constexpr auto EmploymentPage1 = joined(EmploymentIncome1, EmploymentTax1);
inline constexpr BoxStep EmploymentIncome2[] = {
    {"1_27", Plus, Employment},  {"1_28", Plus, Employment},  {"1_29", Plus, Employment},
    {"1_31", Minus, Employment}, {"1_32", Minus, Employment}, {"1_33", Minus, Employment},
    {"1_34", Minus, Employment}, {"1_35", Minus, Employment}, {"1_37", Minus, Employment},
    {"1_38", Minus, Employment},
};
inline constexpr BoxStep SharesPage1[] = {{"2_31", Plus, ShareSchemes}};
inline constexpr PageRead SharesReads[] = {{"_SS1", Rows::First, SharesPage1}};
inline constexpr int SharesMembers[] = {ShareSchemes};
inline constexpr Show SharesShows[] = {{TotalIncome, 11}, {ShareSchemes, 1}};

// Self-employment: every business. Its Class 4 is gathered after the line is shown.
inline constexpr BoxStep SelfEmploymentIncome[] = {{"3_89", Plus, SelfEmployment}};
inline constexpr BoxStep SelfEmploymentLosses[] = {{"3_82", Plus, Losses}};
inline constexpr auto SelfEmploymentPage3 = joined(SelfEmploymentIncome, SelfEmploymentLosses);
inline constexpr BoxStep SelfEmploymentTax[] = {{"3_93", Plus, TaxSelfEmployment}};
inline constexpr BoxStep SelfEmploymentClass4[] = {{"3_92", Plus, Class4NIC}};
inline constexpr PageRead SelfEmploymentReads[] = {
    {"_SE3", Rows::Every, SelfEmploymentPage3},
    {"_SE4", Rows::Every, SelfEmploymentTax},
};
inline constexpr PageRead SelfEmploymentClass4Reads[] = {{"_SE4", Rows::Every, SelfEmploymentClass4}};
inline constexpr int SelfEmploymentMembers[] = {SelfEmployment, Losses, TaxSelfEmployment};
inline constexpr int SelfEmploymentLine[] = {SelfEmployment};
inline constexpr Show SelfEmploymentShows[] = {{TotalIncome, 11}, {SelfEmployment, 2}};
inline constexpr int Class4Member[] = {Class4NIC};

// Foreign page 2's total of column E (6.4) as the calculators and the code checker take it: the
// rows' chargeable amounts, each in whole pounds (halves to even), those of the properties abroad
// (rows 13 to 20) only when a profit, since a loss on a property abroad is only carried forward
// against its own later profits. A page whose rows hold no chargeable amount gives its stored 6.4.
vb::Currency foreignChargeable(const PageRow& row);
inline constexpr std::string_view ForeignChargeableColumns[] = {
    "AC1",  "AC2",  "AC3",  "AC4",  "AC5",  "AC6",  "AC7",  "AC8",  "AC9",  "AC10",
    "AC11", "AC12", "AC13", "AC14", "AC15", "AC16", "AC17", "AC18", "AC19", "AC20"};
inline constexpr gather::WorkedBox ForeignChargeable{.amount = foreignChargeable, .columns = ForeignChargeableColumns};

inline constexpr BoxStep ForeignIncome1[] = {{"6_2", Plus, ForeignIncome}};
inline constexpr BoxStep ForeignTax1[] = {{"6_1", Plus, TaxForeign}};
inline constexpr auto ForeignPage1 = joined(ForeignIncome1, ForeignTax1);
inline constexpr BoxStep ForeignIncome2[] = {
    {.column = "6_4", .sign = Plus, .member = ForeignIncome, .worked = &ForeignChargeable},
    {"6_5", Plus, ForeignIncome},
    {"6_8", Plus, ForeignIncome}};
inline constexpr BoxStep ForeignTax2[] = {{"6_3", Plus, TaxForeign}};
inline constexpr auto ForeignPage2 = joined(ForeignIncome2, ForeignTax2);
inline constexpr PageRead ForeignReads[] = {{"_FR1", Rows::First, ForeignPage1}, {"_FR2", Rows::First, ForeignPage2}};
inline constexpr int ForeignMembers[] = {ForeignIncome, TaxForeign};
inline constexpr int ForeignLine[] = {ForeignIncome};
inline constexpr Show ForeignShows[] = {{TotalIncome, 11}, {ForeignIncome, 5}};

inline constexpr BoxStep SavingsIncome[] = {
    {"10_1", Plus, UKSavings},  {"10_4", Plus, UKSavings},  {"10_7", Plus, UKSavings},
    {"10_8", Plus, UKSavings},  {"10_11", Plus, UKSavings}, {"10_14", Plus, UKSavings},
    {"10_17", Plus, UKSavings}, {"10_20", Plus, UKSavings}, {"10_23", Plus, UKSavings},
    {"10_26", Plus, UKSavings}, {"10_29", Plus, UKSavings}, {"10_32", Plus, UKSavings},
};
inline constexpr BoxStep SavingsTax[] = {
    {"10_3", Plus, TaxUKSavings},  {"10_6", Plus, TaxUKSavings},  {"10_10", Plus, TaxUKSavings},
    {"10_13", Plus, TaxUKSavings}, {"10_16", Plus, TaxUKSavings}, {"10_19", Plus, TaxUKSavings},
};
inline constexpr auto SavingsPage3 = joined(SavingsIncome, SavingsTax);
inline constexpr PageRead SavingsReads[] = {{"_TR3", Rows::First, SavingsPage3}};
inline constexpr int SavingsMembers[] = {UKSavings, TaxUKSavings};
inline constexpr int SavingsLine[] = {UKSavings};
inline constexpr Show SavingsShows[] = {{TotalIncome, 11}, {UKSavings, 7}};

// The partnership pages 1 of both versions and the full pages 2, and land and property page 1.
inline constexpr BoxStep ShortPartnershipPage1[] = {{"4_12", Plus, Losses}, {"4_22", Plus, Class4NIC}};
inline constexpr BoxStep FullPartnershipPage1[] = {{"4_12", Plus, Losses}, {"4_22", Plus, Class4NIC}};
inline constexpr BoxStep FullPartnershipPage2[] = {{"4_32", Plus, Partnerships}};
inline constexpr BoxStep LandPage1[] = {{"5_16", Plus, Losses}};
// The partnerships' profits (short page 2, full page 3) and land and property page 2's.
inline constexpr BoxStep PartnershipProfits[] = {{"4_65", Plus, Partnerships}, {"4_68", Plus, Partnerships}};
inline constexpr BoxStep LandIncome[] = {{"5_43", Plus, LandProperty}};

inline constexpr BoxStep TrustsIncome[] = {
    {"7_3", Plus, Trusts},  {"7_6", Plus, Trusts},  {"7_9", Plus, Trusts},   {"7_12", Plus, Trusts},
    {"7_15", Plus, Trusts}, {"7_18", Plus, Trusts}, {"7_19", Minus, Trusts},
};
inline constexpr BoxStep Page4Income[] = {
    {"11_1", Plus, UKPensions},   {"11_2", Plus, UKPensions},  {"11_3", Plus, UKPensions},
    {"11_4", Plus, UKPensions},   {"11_5", Plus, UKPensions},  {"11_6", Plus, UKPensions},
    {"11_7", Plus, UKPensions},   {"11_9", Plus, UKPensions},  {"11_12", Plus, UKPensions},
    {"11_13", Minus, UKPensions}, {"12_3", Plus, Maintenance}, {"13_3", Plus, OtherIncome},
    {"13_5", Minus, OtherIncome},
};

} // namespace calc::income
