#include "calc/income/incomecolumn.h"

namespace calc::income {

namespace {

using gather::BoxStep;
using gather::LineBlock;
using gather::PageRead;
using gather::Rows;
using gather::Show;
using enum gather::Sign;

// Employment: every employment of the person. Box 1.36 is a tick, not an amount, and is not read.
constexpr BoxStep EmploymentPage1[] = {
    {"1_8", Plus, Employment},  {"1_9", Plus, Employment},  {"1_10", Plus, Employment},
    {"1_12", Plus, Employment}, {"1_13", Plus, Employment}, {"1_14", Plus, Employment},
    {"1_15", Plus, Employment}, {"1_16", Plus, Employment}, {"1_17", Plus, Employment},
    {"1_18", Plus, Employment}, {"1_19", Plus, Employment}, {"1_20", Plus, Employment},
    {"1_21", Plus, Employment}, {"1_22", Plus, Employment}, {"1_23", Plus, Employment},
    {"1_11", Plus, TaxEmployment},
};
constexpr BoxStep EmploymentPage2[] = {
    {"1_27", Plus, Employment},  {"1_28", Plus, Employment},  {"1_29", Plus, Employment},
    {"1_31", Minus, Employment}, {"1_32", Minus, Employment}, {"1_33", Minus, Employment},
    {"1_34", Minus, Employment}, {"1_35", Minus, Employment}, {"1_37", Minus, Employment},
    {"1_38", Minus, Employment}, {"1_30", Plus, TaxEmployment},
};
constexpr PageRead EmploymentReads[] = {
    {"_EP1", Rows::Every, EmploymentPage1},
    {"_EP2", Rows::Every, EmploymentPage2},
};
constexpr int EmploymentMembers[] = {Employment, TaxEmployment};
constexpr int EmploymentLine[] = {Employment};
constexpr Show EmploymentShows[] = {{TotalIncome, 11}, {Employment, 0}};

constexpr BoxStep SharesPage1[] = {{"2_31", Plus, ShareSchemes}};
constexpr PageRead SharesReads[] = {{"_SS1", Rows::First, SharesPage1}};
constexpr int SharesMembers[] = {ShareSchemes};
constexpr Show SharesShows[] = {{TotalIncome, 11}, {ShareSchemes, 1}};

// Self-employment: every business. Its Class 4 is gathered after the line is shown.
constexpr BoxStep SelfEmploymentPage3[] = {{"3_89", Plus, SelfEmployment}, {"3_82", Plus, Losses}};
constexpr BoxStep SelfEmploymentTax[] = {{"3_93", Plus, TaxSelfEmployment}};
constexpr BoxStep SelfEmploymentClass4[] = {{"3_92", Plus, Class4NIC}};
constexpr PageRead SelfEmploymentReads[] = {
    {"_SE3", Rows::Every, SelfEmploymentPage3},
    {"_SE4", Rows::Every, SelfEmploymentTax},
};
constexpr PageRead SelfEmploymentClass4Reads[] = {{"_SE4", Rows::Every, SelfEmploymentClass4}};
constexpr int SelfEmploymentMembers[] = {SelfEmployment, Losses, TaxSelfEmployment};
constexpr int SelfEmploymentLine[] = {SelfEmployment};
constexpr Show SelfEmploymentShows[] = {{TotalIncome, 11}, {SelfEmployment, 2}};
constexpr int Class4Member[] = {Class4NIC};

// Partnerships: every partnership of both versions. Box 4.75 moves the Class 4 already assessed on
// the partnership out of the Class 4 line and into the share of the partnership's tax.
constexpr BoxStep ShortPartnershipPage1[] = {{"4_12", Plus, Losses}, {"4_22", Plus, Class4NIC}};
constexpr BoxStep ShortPartnershipPage2[] = {
    {"4_65", Plus, Partnerships},       {"4_68", Plus, Partnerships},      {"4_75", Minus, Class4NIC},
    {"4_72", Plus, TaxPartnerships},    {"4_74", Plus, PartnershipTaxNIC}, {"4_75", Plus, PartnershipTaxNIC},
};
constexpr BoxStep FullPartnershipPage1[] = {{"4_12", Plus, Losses}, {"4_22", Plus, Class4NIC}};
constexpr BoxStep FullPartnershipPage2[] = {{"4_32", Plus, Partnerships}};
constexpr BoxStep FullPartnershipPage3[] = {
    {"4_65", Plus, Partnerships},    {"4_68", Plus, Partnerships},      {"4_58", Plus, Losses},
    {"4_75", Minus, Class4NIC},      {"4_72", Plus, TaxPartnerships},   {"4_74", Plus, PartnershipTaxNIC},
    {"4_75", Plus, PartnershipTaxNIC},
};
constexpr PageRead PartnershipReads[] = {
    {"_PS1", Rows::Every, ShortPartnershipPage1}, {"_PS2", Rows::Every, ShortPartnershipPage2},
    {"_PF1", Rows::Every, FullPartnershipPage1},  {"_PF2", Rows::Every, FullPartnershipPage2},
    {"_PF3", Rows::Every, FullPartnershipPage3},
};
constexpr int PartnershipMembers[] = {Partnerships, TaxPartnerships, PartnershipTaxNIC};
constexpr int PartnershipLine[] = {Partnerships};
constexpr Show PartnershipShows[] = {{TotalIncome, 11}, {Partnerships, 3}};

constexpr BoxStep LandPage1[] = {{"5_16", Plus, Losses}};
constexpr BoxStep LandPage2[] = {{"5_43", Plus, LandProperty}, {"5_44", Plus, Losses}, {"5_21", Plus, TaxLandProperty}};
constexpr PageRead LandReads[] = {{"_LP1", Rows::First, LandPage1}, {"_LP2", Rows::First, LandPage2}};
constexpr int LandMembers[] = {LandProperty, TaxLandProperty};
constexpr int LandLine[] = {LandProperty};
constexpr Show LandShows[] = {{TotalIncome, 11}, {LandProperty, 4}};

constexpr BoxStep ForeignPage1[] = {{"6_2", Plus, ForeignIncome}, {"6_1", Plus, TaxForeign}};
constexpr BoxStep ForeignPage2[] = {
    {"6_4", Plus, ForeignIncome}, {"6_5", Plus, ForeignIncome}, {"6_8", Plus, ForeignIncome}, {"6_3", Plus, TaxForeign}};
constexpr PageRead ForeignReads[] = {{"_FR1", Rows::First, ForeignPage1}, {"_FR2", Rows::First, ForeignPage2}};
constexpr int ForeignMembers[] = {ForeignIncome, TaxForeign};
constexpr int ForeignLine[] = {ForeignIncome};
constexpr Show ForeignShows[] = {{TotalIncome, 11}, {ForeignIncome, 5}};

constexpr BoxStep TrustsPage1[] = {
    {"7_3", Plus, Trusts},     {"7_6", Plus, Trusts},     {"7_9", Plus, Trusts},     {"7_12", Plus, Trusts},
    {"7_15", Plus, Trusts},    {"7_18", Plus, Trusts},    {"7_19", Minus, Trusts},   {"7_2", Plus, TaxTrusts},
    {"7_5", Plus, TaxTrusts},  {"7_8", Plus, TaxTrusts},  {"7_11", Plus, TaxTrusts},
};
constexpr PageRead TrustsReads[] = {{"_TS1", Rows::First, TrustsPage1}};
constexpr int TrustsMembers[] = {Trusts, TaxTrusts};
constexpr int TrustsLine[] = {Trusts};
constexpr Show TrustsShows[] = {{TotalIncome, 11}, {Trusts, 6}};

constexpr BoxStep SavingsPage3[] = {
    {"10_1", Plus, UKSavings},     {"10_4", Plus, UKSavings},     {"10_7", Plus, UKSavings},
    {"10_8", Plus, UKSavings},     {"10_11", Plus, UKSavings},    {"10_14", Plus, UKSavings},
    {"10_17", Plus, UKSavings},    {"10_20", Plus, UKSavings},    {"10_23", Plus, UKSavings},
    {"10_26", Plus, UKSavings},    {"10_29", Plus, UKSavings},    {"10_32", Plus, UKSavings},
    {"10_3", Plus, TaxUKSavings},  {"10_6", Plus, TaxUKSavings},  {"10_10", Plus, TaxUKSavings},
    {"10_13", Plus, TaxUKSavings}, {"10_16", Plus, TaxUKSavings}, {"10_19", Plus, TaxUKSavings},
};
constexpr PageRead SavingsReads[] = {{"_TR3", Rows::First, SavingsPage3}};
constexpr int SavingsMembers[] = {UKSavings, TaxUKSavings};
constexpr int SavingsLine[] = {UKSavings};
constexpr Show SavingsShows[] = {{TotalIncome, 11}, {UKSavings, 7}};

constexpr BoxStep Page4[] = {
    {"11_1", Plus, UKPensions},      {"11_2", Plus, UKPensions},       {"11_3", Plus, UKPensions},
    {"11_4", Plus, UKPensions},      {"11_5", Plus, UKPensions},       {"11_6", Plus, UKPensions},
    {"11_7", Plus, UKPensions},      {"11_9", Plus, UKPensions},       {"11_12", Plus, UKPensions},
    {"11_13", Minus, UKPensions},    {"12_3", Plus, Maintenance},      {"13_3", Plus, OtherIncome},
    {"13_5", Minus, OtherIncome},    {"11_8", Plus, TaxUKPensions},    {"11_11", Plus, TaxUKPensions},
    {"13_2", Plus, TaxOtherIncome},
};
constexpr PageRead Page4Reads[] = {{"_TR4", Rows::First, Page4}};
constexpr int Page4Members[] = {UKPensions, Maintenance, OtherIncome, TaxUKPensions, TaxOtherIncome};
constexpr int Page4Floors[] = {OtherIncome};
constexpr int Page4Lines[] = {UKPensions, Maintenance, OtherIncome};
constexpr Show Page4Shows[] = {{TotalIncome, 11}, {UKPensions, 8}, {Maintenance, 9}, {OtherIncome, 10}};

constexpr LineBlock IncomeBlocks[] = {
    {.resets = EmploymentMembers, .reads = EmploymentReads, .lines = EmploymentLine, .shows = EmploymentShows},
    {.resets = SharesMembers, .reads = SharesReads, .lines = SharesMembers, .shows = SharesShows},
    {.resets = SelfEmploymentMembers,
     .reads = SelfEmploymentReads,
     .lines = SelfEmploymentLine,
     .shows = SelfEmploymentShows,
     .lateResets = Class4Member,
     .lateReads = SelfEmploymentClass4Reads},
    {.resets = PartnershipMembers, .reads = PartnershipReads, .lines = PartnershipLine, .shows = PartnershipShows},
    {.resets = LandMembers, .reads = LandReads, .lines = LandLine, .shows = LandShows},
    {.resets = ForeignMembers, .reads = ForeignReads, .lines = ForeignLine, .shows = ForeignShows},
    {.resets = TrustsMembers, .reads = TrustsReads, .floors = TrustsLine, .lines = TrustsLine, .shows = TrustsShows},
    {.resets = SavingsMembers, .reads = SavingsReads, .floors = SavingsLine, .lines = SavingsLine, .shows = SavingsShows},
    {.resets = Page4Members, .reads = Page4Reads, .floors = Page4Floors, .lines = Page4Lines, .shows = Page4Shows},
};

} // namespace

const gather::Column& incomeColumn()
{
    static const gather::Column income = {.blocks = IncomeBlocks,
                                          .total = TotalIncome,
                                          .control = "mskIncome",
                                          .totalIndex = 11,
                                          .memberNames = memberNames()};
    return income;
}

void GetIncome(RunState& state)
{
    gather::gatherColumn(incomeColumn(), memberBoxes(state.calculator), state);
}

} // namespace calc::income
