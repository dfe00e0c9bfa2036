#include "calc/income/lumpincome.h"

#include "calc/income/incomereads.h"

#include <algorithm>
#include <array>
#include <string>

namespace calc::income::lump {

namespace {

using gather::LineBlock;

// Employment: every employment. 1.29 counts in the line and, summed over the copies, apart for
// the top slicing.
constexpr BoxStep LumpEmploymentMore[] = {{"1_30", Plus, TaxEmployment}, {"1_29", Plus, LumpSums}};
constexpr auto LumpEmploymentPage2 = joined(EmploymentIncome2, LumpEmploymentMore);
constexpr PageRead LumpEmploymentReads[] = {
    {"_EP1", Rows::Every, EmploymentPage1},
    {"_EP2", Rows::Every, LumpEmploymentPage2},
};
constexpr int LumpEmploymentMembers[] = {Employment, TaxEmployment, LumpSums};
constexpr int LumpEmploymentLine[] = {Employment};
constexpr Show LumpEmploymentShows[] = {{TotalIncome, 11}, {Employment, 0}};

// Partnerships: every copy of both versions. The short pages' 4.75 comes off the Class 4 line
// here; the full pages' 4.75 is kept apart and comes off in the tax account. 4.74 of both versions
// is the tax assessed on the partnership, credited by the other reliefs.
constexpr BoxStep LumpShortMore[] = {
    {"4_75", Minus, Class4NIC},        {"4_72", Plus, TaxPartnerships},   {"4_74", Plus, PartnershipTaxNIC},
    {"4_75", Plus, PartnershipTaxNIC}, {"4_74", Plus, PartnershipNotionalTax},
};
constexpr auto LumpShortPage2 = joined(PartnershipProfits, LumpShortMore);
constexpr BoxStep LumpFullMore[] = {
    {"4_58", Plus, Losses},            {"4_72", Plus, TaxPartnerships},   {"4_75", Plus, PFClass4Share},
    {"4_74", Plus, PartnershipTaxNIC}, {"4_75", Plus, PartnershipTaxNIC}, {"4_74", Plus, PartnershipNotionalTax},
};
constexpr auto LumpFullPage3 = joined(PartnershipProfits, LumpFullMore);
constexpr PageRead LumpPartnershipReads[] = {
    {"_PS1", Rows::Every, ShortPartnershipPage1}, {"_PS2", Rows::Every, LumpShortPage2},
    {"_PF1", Rows::Every, FullPartnershipPage1},  {"_PF2", Rows::Every, FullPartnershipPage2},
    {"_PF3", Rows::Every, LumpFullPage3},
};
constexpr int LumpPartnershipMembers[] = {Partnerships, TaxPartnerships, PartnershipTaxNIC, PartnershipNotionalTax,
                                          PFClass4Share};
constexpr int LumpPartnershipLine[] = {Partnerships};
constexpr Show LumpPartnershipShows[] = {{TotalIncome, 11}, {Partnerships, 3}};

// Land and property: the chargeable premiums 5.22 stay in 5.43 and are kept apart as well.
constexpr BoxStep LumpLandMore[] = {{"5_44", Plus, Losses}, {"5_21", Plus, TaxLandProperty}, {"5_22", Plus, Premiums}};
constexpr auto LumpLandPage2 = joined(LandIncome, LumpLandMore);
constexpr PageRead LumpLandReads[] = {{"_LP1", Rows::First, LandPage1}, {"_LP2", Rows::First, LumpLandPage2}};
constexpr int LumpLandMembers[] = {LandProperty, TaxLandProperty, Premiums};
constexpr int LumpLandLine[] = {LandProperty};
constexpr Show LumpLandShows[] = {{TotalIncome, 11}, {LandProperty, 4}};

// Trusts: 7.18 counts in the line and is also the income bearing non-repayable basic rate tax.
constexpr BoxStep LumpTrustsMore[] = {
    {"7_2", Plus, TaxTrusts},  {"7_5", Plus, TaxTrusts},          {"7_8", Plus, TaxTrusts},
    {"7_11", Plus, TaxTrusts}, {"7_18", Plus, NonRepayableBasic},
};
constexpr auto LumpTrustsPage1 = joined(TrustsIncome, LumpTrustsMore);
constexpr PageRead LumpTrustsReads[] = {{"_TS1", Rows::First, LumpTrustsPage1}};
constexpr int LumpTrustsMembers[] = {Trusts, TaxTrusts, NonRepayableBasic};
constexpr int LumpTrustsLine[] = {Trusts};
constexpr Show LumpTrustsShows[] = {{TotalIncome, 11}, {Trusts, 6}};

// Page 4: line 10 is maintenance with the chargeable event gains 12.5, 12.8 and 12.12, which are
// also kept one by one; the deficiency relief 12.9 is in no line.
constexpr BoxStep LumpPage4[] = {
    {"11_1", Plus, UKPensions},        {"11_2", Plus, UKPensions},         {"11_3", Plus, UKPensions},
    {"11_4", Plus, UKPensions},        {"11_5", Plus, UKPensions},         {"11_6", Plus, UKPensions},
    {"11_7", Plus, UKPensions},        {"11_9", Plus, UKPensions},         {"11_12", Plus, UKPensions},
    {"11_13", Minus, UKPensions},      {"12_3", Plus, Maintenance},   {"12_5", Plus, Maintenance},
    {"12_8", Plus, Maintenance},  {"12_12", Plus, Maintenance},  {"13_3", Plus, OtherIncome},
    {"13_5", Minus, OtherIncome},      {"11_8", Plus, TaxUKPensions},      {"11_11", Plus, TaxUKPensions},
    {"13_2", Plus, TaxOtherIncome},    {"12_5", Plus, PolicyGains},        {"12_8", Plus, PolicyGainsNT},
    {"12_9", Plus, DeficiencyRelief},  {"12_12", Plus, AVCRefunds},
};
constexpr PageRead LumpPage4Reads[] = {{"_TR4", Rows::First, LumpPage4}};
constexpr int LumpPage4Members[] = {UKPensions,    Maintenance, OtherIncome,      TaxUKPensions, TaxOtherIncome,
                                    PolicyGains,   PolicyGainsNT,    DeficiencyRelief, AVCRefunds};
constexpr int LumpPage4Floors[] = {OtherIncome};
constexpr int LumpPage4Lines[] = {UKPensions, Maintenance, OtherIncome};
constexpr Show LumpPage4Shows[] = {{TotalIncome, 11}, {UKPensions, 8}, {Maintenance, 9}, {OtherIncome, 10}};

constexpr LineBlock LumpIncomeBlocks[] = {
    {.resets = LumpEmploymentMembers,
     .reads = LumpEmploymentReads,
     .lines = LumpEmploymentLine,
     .shows = LumpEmploymentShows},
    {.resets = SharesMembers, .reads = SharesReads, .lines = SharesMembers, .shows = SharesShows},
    {.resets = SelfEmploymentMembers,
     .reads = SelfEmploymentReads,
     .lines = SelfEmploymentLine,
     .shows = SelfEmploymentShows,
     .lateResets = Class4Member,
     .lateReads = SelfEmploymentClass4Reads},
    {.resets = LumpPartnershipMembers,
     .reads = LumpPartnershipReads,
     .lines = LumpPartnershipLine,
     .shows = LumpPartnershipShows},
    {.resets = LumpLandMembers, .reads = LumpLandReads, .lines = LumpLandLine, .shows = LumpLandShows},
    {.resets = ForeignMembers, .reads = ForeignReads, .lines = ForeignLine, .shows = ForeignShows},
    {.resets = LumpTrustsMembers,
     .reads = LumpTrustsReads,
     .floors = LumpTrustsLine,
     .lines = LumpTrustsLine,
     .shows = LumpTrustsShows},
    {.resets = SavingsMembers,
     .reads = SavingsReads,
     .floors = SavingsLine,
     .lines = SavingsLine,
     .shows = SavingsShows},
    {.resets = LumpPage4Members,
     .reads = LumpPage4Reads,
     .floors = LumpPage4Floors,
     .lines = LumpPage4Lines,
     .shows = LumpPage4Shows},
};

// The names of the members this column adds to the others'.
constexpr std::string_view ExtraNames[] = {
    "lNonRepayableBasic", "lDeficiencyRelief", "lAVCRefunds", "lPolicyGains",           "lPolicyGainsNT",
    "lLumpSums",          "lPremiums",         "lPartnershipNotionalTax", "lPFClass4Share",
};
static_assert(std::size(ExtraNames) == int{LumpMemberCount} - int{MemberCount});

using LumpNames = std::array<std::string_view, LumpMemberCount>;

LumpNames lumpMemberNames()
{
    LumpNames names{};
    const auto common = income::memberNames();
    std::copy(common.begin(), common.end(), names.begin());
    std::copy(std::begin(ExtraNames), std::end(ExtraNames), names.begin() + MemberCount);
    return names;
}

// The boxes of the F sheet's members; the L sheet's are the same with L for F.
constexpr std::pair<int, std::string_view> SheetBoxes[] = {
    {Employment, "1"},         {ShareSchemes, "2"},       {SelfEmployment, "3"},     {Partnerships, "4"},
    {LandProperty, "5"},       {ForeignIncome, "6"},      {Trusts, "7"},             {UKSavings, "8"},
    {UKPensions, "9"},         {Maintenance, "10"},       {OtherIncome, "11"},       {TotalIncome, "12"},
    {Losses, "18"},            {NonRepayableBasic, "46_1"}, {Class4NIC, "71"},       {TaxEmployment, "75_1"},
    {TaxSelfEmployment, "75_2"}, {TaxPartnerships, "75_3"}, {TaxLandProperty, "75_4"}, {TaxForeign, "75_5"},
    {TaxTrusts, "75_6"},       {TaxUKSavings, "75_7"},    {TaxUKPensions, "75_8"},   {TaxOtherIncome, "75_9"},
    {PartnershipTaxNIC, "86A"},
};

// The sheet's box names, kept for the life of the program (MemberBoxes are views).
struct LumpBoxNames
{
    std::array<std::string, LumpMemberCount> text;
    std::array<std::string_view, LumpMemberCount> views{};
    explicit LumpBoxNames(char sheet)
    {
        for (const auto& [member, number] : SheetBoxes)
            text[std::size_t(member)] = sheet + std::string(number);
        for (std::size_t i = 0; i < text.size(); ++i)
            views[i] = text[i];
    }
};

// The working field of each member that has no box.
std::int32_t* fieldOf(WorkingFields& fields, int member)
{
    switch (member) {
    case DeficiencyRelief:
        return &fields.lDeficiencyRelief;
    case AVCRefunds:
        return &fields.lAVCRefunds;
    case PolicyGains:
        return &fields.lPolicyGains;
    case PolicyGainsNT:
        return &fields.lPolicyGainsNT;
    case LumpSums:
        return &fields.lLumpSums;
    case Premiums:
        return &fields.lPremiums;
    case PartnershipNotionalTax:
        return &fields.lPartnershipNotionalTax;
    case PFClass4Share:
        return &fields.lPFClass4Share;
    default:
        return nullptr;
    }
}

} // namespace

const gather::Column& incomeColumn()
{
    static const LumpNames names = lumpMemberNames();
    static const gather::Column income = {.blocks = LumpIncomeBlocks,
                                          .total = TotalIncome,
                                          .control = "mskIncome",
                                          .totalIndex = 11,
                                          .memberNames = names};
    return income;
}

gather::MemberBoxes memberBoxes(Calculator calculator)
{
    static const LumpBoxNames both('F');
    static const LumpBoxNames lumps('L');
    return calculator == Calculator::Lump ? lumps.views : both.views;
}

void GetIncome(RunState& state)
{
    // Gathered apart and handed over whole: a failure stops the run, and no result comes of it.
    std::array<std::int32_t, LumpMemberCount> figures{};
    gather::gatherColumn(incomeColumn(), figures, state.pages, state.record, state.year);
    const gather::MemberBoxes boxes = memberBoxes(state.calculator);
    for (int member = 0; member < LumpMemberCount; ++member) {
        const auto at = std::size_t(member);
        if (!boxes[at].empty())
            state.sheet[boxes[at]] = figures[at];
        else if (std::int32_t* field = fieldOf(state.fields, member))
            *field = figures[at];
    }
}

} // namespace calc::income::lump
