/*
 * Works out the income column of the standard and gains sheets from constant tables. Box steps are
 * joined into pages, pages are listed as reads, and the reads make up the line blocks that
 * gatherColumn runs in order. Tax members are gathered beside the income but stay out of the
 * running total. Losses and Class4NIC build up over several blocks, so the order of the blocks
 * matters.
 */
#include "calc/income/incomecolumn.h"

#include "calc/income/incomereads.h"
#include "calc/rules/arithmetic.h"

#include <algorithm>

namespace calc::income {

// Each row is rounded before it is added, so two rows of 10.50 give 20, not 21.
vb::Currency foreignChargeable(const PageRow& row)
{
    constexpr std::size_t FirstPropertyRow = 13;
    bool anyRow = false;
    std::int64_t pounds = 0;
    for (std::size_t k = 0; k < std::size(ForeignChargeableColumns); ++k) {
        const vb::Currency amount = row.amount(ForeignChargeableColumns[k]);
        // Tested on the unrounded amount: a single row of 0.40, or a lone loss in row 13, still
        // counts as a row, so the result is 0 and not the stored 6.4.
        anyRow = anyRow || amount != vb::Currency(0);
        const std::int64_t rowPounds = whole(amount);
        // k counts from 0, so row 13 is k = 12: a loss of 500 there adds 0, while the same loss in
        // row 12 takes 500 off.
        pounds += k + 1 >= FirstPropertyRow ? std::max<std::int64_t>(rowPounds, 0) : rowPounds;
    }
    return anyRow ? vb::Currency::fromRaw(pounds * vb::Currency::Scale) : row.amount("6_4");
}

namespace {

using gather::LineBlock;
using gather::Show;

constexpr BoxStep EmploymentTax2[] = {{"1_30", Plus, TaxEmployment}};
constexpr auto EmploymentPage2 = joined(EmploymentIncome2, EmploymentTax2);
constexpr PageRead EmploymentReads[] = {
    {"_EP1", Rows::Every, EmploymentPage1},
    {"_EP2", Rows::Every, EmploymentPage2},
};
constexpr int EmploymentMembers[] = {Employment, TaxEmployment};
constexpr int EmploymentLine[] = {Employment};
// Index 11 is the column's totalIndex, so each block's show overwrites the total shown before it.
constexpr Show EmploymentShows[] = {{TotalIncome, 11}, {Employment, 0}};

// Partnerships: every partnership of both versions. Box 4.75 moves the Class 4 already assessed on
// the partnership out of the Class 4 line and into the share of the partnership's tax.
constexpr BoxStep ShortPartnershipMore[] = {
    {"4_75", Minus, Class4NIC}, {"4_72", Plus, TaxPartnerships}, {"4_74", Plus, PartnershipTaxNIC},
    {"4_75", Plus, PartnershipTaxNIC},
};
constexpr auto ShortPartnershipPage2 = joined(PartnershipProfits, ShortPartnershipMore);
constexpr BoxStep FullPartnershipMore[] = {
    {"4_58", Plus, Losses},            {"4_75", Minus, Class4NIC},        {"4_72", Plus, TaxPartnerships},
    {"4_74", Plus, PartnershipTaxNIC}, {"4_75", Plus, PartnershipTaxNIC},
};
constexpr auto FullPartnershipPage3 = joined(PartnershipProfits, FullPartnershipMore);
constexpr PageRead PartnershipReads[] = {
    {"_PS1", Rows::Every, ShortPartnershipPage1}, {"_PS2", Rows::Every, ShortPartnershipPage2},
    {"_PF1", Rows::Every, FullPartnershipPage1},  {"_PF2", Rows::Every, FullPartnershipPage2},
    {"_PF3", Rows::Every, FullPartnershipPage3},
};
// Losses and Class4NIC are left out because they already hold the self-employment amounts, which a
// reset here would lose. With 3.92 at 900, 4.22 at 300 and 4.75 at 300, Class4NIC ends at 900 and
// PartnershipTaxNIC gains 300.
constexpr int PartnershipMembers[] = {Partnerships, TaxPartnerships, PartnershipTaxNIC};
constexpr int PartnershipLine[] = {Partnerships};
constexpr Show PartnershipShows[] = {{TotalIncome, 11}, {Partnerships, 3}};

constexpr BoxStep LandMore[] = {{"5_44", Plus, Losses}, {"5_21", Plus, TaxLandProperty}};
constexpr auto LandPage2 = joined(LandIncome, LandMore);
constexpr PageRead LandReads[] = {{"_LP1", Rows::First, LandPage1}, {"_LP2", Rows::First, LandPage2}};
// Losses is not reset here either: 5.16 and 5.44 add to what the earlier blocks left in it.
constexpr int LandMembers[] = {LandProperty, TaxLandProperty};
constexpr int LandLine[] = {LandProperty};
constexpr Show LandShows[] = {{TotalIncome, 11}, {LandProperty, 4}};


constexpr BoxStep TrustsTax[] = {
    {"7_2", Plus, TaxTrusts}, {"7_5", Plus, TaxTrusts}, {"7_8", Plus, TaxTrusts}, {"7_11", Plus, TaxTrusts},
};
constexpr auto TrustsPage1 = joined(TrustsIncome, TrustsTax);
constexpr PageRead TrustsReads[] = {{"_TS1", Rows::First, TrustsPage1}};
constexpr int TrustsMembers[] = {Trusts, TaxTrusts};
// Serves as both the floor and the line of its block, so a 7.19 larger than the other boxes gives
// 0 and takes nothing off the total.
constexpr int TrustsLine[] = {Trusts};
constexpr Show TrustsShows[] = {{TotalIncome, 11}, {Trusts, 6}};


constexpr BoxStep Page4Tax[] = {
    {"11_8", Plus, TaxUKPensions}, {"11_11", Plus, TaxUKPensions}, {"13_2", Plus, TaxOtherIncome},
};
constexpr auto Page4 = joined(Page4Income, Page4Tax);
constexpr PageRead Page4Reads[] = {{"_TR4", Rows::First, Page4}};
constexpr int Page4Members[] = {UKPensions, Maintenance, OtherIncome, TaxUKPensions, TaxOtherIncome};
// Only this line is floored: 13.3 of 1000 less 13.5 of 1500 gives 0, whereas a pensions line
// pushed below 0 by 11.13 lowers the total.
constexpr int Page4Floors[] = {OtherIncome};
constexpr int Page4Lines[] = {UKPensions, Maintenance, OtherIncome};
constexpr Show Page4Shows[] = {{TotalIncome, 11}, {UKPensions, 8}, {Maintenance, 9}, {OtherIncome, 10}};

// Self-employment must run before partnerships and land: it resets Losses at its start and
// Class4NIC after its shows, and the later blocks add to both. Moved after them, it would wipe
// their amounts.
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

// One column serves both sheets; only the box names differ, chosen by the calculator.
void GetIncome(RunState& state)
{
    gather::gatherColumn(incomeColumn(), memberBoxes(state.calculator), state);
}

} // namespace calc::income
