/*
 * Describes four columns as constant tables of line blocks and hands each to the common gathering
 * routine with the boxes of the current calculator. A block names the members it clears, the page
 * boxes it adds or the member it copies, its lines and the controls that show them. Columns pass
 * amounts to one another through the run's state, which fixes an order: GetIncome comes before the
 * deductions and the savings, and the deductions before the reliefs.
 */
#include "calc/income/reliefcolumns.h"

namespace calc::income {

namespace {

using gather::BoxStep;
using gather::Copy;
using gather::LineBlock;
using gather::PageRead;
using gather::Rows;
using gather::Show;
using enum gather::Sign;

// Payments made net of basic rate tax, grossed up box by box.
constexpr gather::Grossing Grossed = gather::Grossing::NetOfBasicRate;

// Deductions. The capital losses join the losses that GetIncome began; they have no line of their own.
constexpr BoxStep CapitalLosses[] = {{"8_16", Plus, Losses}};
// Read in a block of its own with no resets, so that 8_16 is added to the amount already in
// Losses.
constexpr PageRead CapitalLossReads[] = {{"_CG1", Rows::First, CapitalLosses}};

constexpr BoxStep Pensions[] = {
    {"14_5", Plus, PersonalPension},  {"14_10", Plus, PersonalPension}, {"14_15", Plus, PersonalPension},
    {"14_16", Plus, PersonalPension}, {"14_17", Plus, PersonalPension},
};
constexpr PageRead PensionReads[] = {{"_TR5", Rows::First, Pensions}};
constexpr int PensionMembers[] = {PersonalPension};
// Each pair is a member and its index in the column's control array. The total's index, 7 here,
// has to agree with the one given to column() below.
constexpr Show PensionShows[] = {{PersonalPension, 0}, {TotalDeductions, 7}};

// The grossed boxes are those paid net: at a basic rate of 24%, a payment of 76 counts as 100. The
// others enter as they stand. Covenants collects two boxes, and 15_11 is added to the losses
// gathered earlier.
constexpr BoxStep OtherDeductions[] = {
    {"15_1", Plus, VocationalTraining, Grossed}, {"15_3", Plus, QualifyingInterest},
    {"15_6", Plus, MaintenancePaid},             {"15_9", Plus, Covenants, Grossed},
    {"15_10", Plus, Covenants, Grossed},         {"15_11", Plus, Losses},
    {"15_12", Plus, DeathBenefits},
};
constexpr PageRead OtherDeductionReads[] = {{"_TR5", Rows::First, OtherDeductions}};
// Losses is left out because these members are cleared first. With 500 from GetIncome, 200 in 8_16
// and 100 in 15_11 it reaches 800; clearing it here would leave only the 100. It still appears
// among the lines below.
constexpr int OtherDeductionMembers[] = {VocationalTraining, QualifyingInterest, MaintenancePaid, Covenants,
                                         DeathBenefits};
constexpr int OtherDeductionLines[] = {VocationalTraining, QualifyingInterest, MaintenancePaid,
                                       Covenants,          Losses,             DeathBenefits};
constexpr Show OtherDeductionShows[] = {{TotalDeductions, 7}, {VocationalTraining, 1}, {QualifyingInterest, 2},
                                        {MaintenancePaid, 3}, {Covenants, 4},          {Losses, 5},
                                        {DeathBenefits, 6}};

constexpr LineBlock DeductionBlocks[] = {
    {.reads = CapitalLossReads, .repaint = false},
    {.resets = PensionMembers, .reads = PensionReads, .lines = PensionMembers, .shows = PensionShows},
    {.resets = OtherDeductionMembers,
     .reads = OtherDeductionReads,
     .lines = OtherDeductionLines,
     .shows = OtherDeductionShows},
};

// Reliefs given at source: the pension payments as page 5 records them, gross, and the vocational
// training as the deductions grossed it.
constexpr BoxStep PensionReliefs[] = {{"14_15", Plus, PensionRelief}, {"14_17", Plus, PensionRelief}};
// These two boxes are also part of PersonalPension, so they count in both columns: 14_10 of 50 and
// 14_15 of 100 give a deduction of 150 and a relief of 100.
constexpr PageRead PensionReliefReads[] = {{"_TR5", Rows::First, PensionReliefs}};
constexpr int PensionReliefMembers[] = {PensionRelief};
constexpr Show PensionReliefShows[] = {{PensionRelief, 0}, {TotalReliefs, 2}};
// Copied rather than read from 15_1 again, so the relief equals the grossed deduction. If the
// deductions had not run first, this would pick up whatever the member held before.
constexpr Copy VocationalCopy[] = {{VocationalTraining, VocationalRelief}};
constexpr int VocationalReliefLine[] = {VocationalRelief};
constexpr Show VocationalReliefShows[] = {{VocationalRelief, 1}, {TotalReliefs, 2}};

constexpr LineBlock ReliefBlocks[] = {
    {.resets = PensionReliefMembers,
     .reads = PensionReliefReads,
     .lines = PensionReliefMembers,
     .shows = PensionReliefShows},
    {.copies = VocationalCopy, .lines = VocationalReliefLine, .shows = VocationalReliefShows},
};

// Savings taxed at 20%. Every partnership copy counts, as in the income column.
constexpr BoxStep ShortPartnershipSavings[] = {{"4_65", Plus, SavingsPartnership}};
constexpr BoxStep FullPartnershipUntaxed[] = {{"4_32", Plus, SavingsPartnership}};
constexpr BoxStep FullPartnershipTaxed[] = {{"4_65", Plus, SavingsPartnership}};
// All three tables add to one member, so they share a block and its single reset. In separate
// blocks that each cleared the member, the later ones would wipe out what the earlier ones had
// added. Two _PS2 copies with 40 and 60 in 4_65 give 100.
constexpr PageRead PartnershipSavingsReads[] = {
    {"_PS2", Rows::Every, ShortPartnershipSavings},
    {"_PF2", Rows::Every, FullPartnershipUntaxed},
    {"_PF3", Rows::Every, FullPartnershipTaxed},
};
constexpr int PartnershipSavingsLine[] = {SavingsPartnership};
constexpr Show PartnershipSavingsShows[] = {{SavingsPartnership, 0}, {TotalSavings, 4}};
// The whole UK savings line of the income column is taken over, so it has to be complete by now.
constexpr Copy UKSavingsCopy[] = {{UKSavings, SavingsUK}};
constexpr int UKSavingsLine[] = {SavingsUK};
constexpr Show UKSavingsShows[] = {{SavingsUK, 1}, {TotalSavings, 4}};
constexpr BoxStep ForeignSavings[] = {{"6_2", Plus, SavingsForeign}};
constexpr PageRead ForeignSavingsReads[] = {{"_FR1", Rows::First, ForeignSavings}};
constexpr int ForeignSavingsLine[] = {SavingsForeign};
constexpr Show ForeignSavingsShows[] = {{SavingsForeign, 2}, {TotalSavings, 4}};
// Here 7_15 counts with the other trust savings, whereas GetLumpSums keeps it apart from them in
// box 29.
constexpr BoxStep TrustSavings[] = {{"7_6", Plus, SavingsTrusts}, {"7_12", Plus, SavingsTrusts}, {"7_15", Plus, SavingsTrusts}};
constexpr PageRead TrustSavingsReads[] = {{"_TS1", Rows::First, TrustSavings}};
constexpr int TrustSavingsLine[] = {SavingsTrusts};
constexpr Show TrustSavingsShows[] = {{SavingsTrusts, 3}, {TotalSavings, 4}};

constexpr LineBlock SavingsBlocks[] = {
    {.resets = PartnershipSavingsLine,
     .reads = PartnershipSavingsReads,
     .lines = PartnershipSavingsLine,
     .shows = PartnershipSavingsShows},
    {.copies = UKSavingsCopy, .lines = UKSavingsLine, .shows = UKSavingsShows},
    {.resets = ForeignSavingsLine, .reads = ForeignSavingsReads, .lines = ForeignSavingsLine, .shows = ForeignSavingsShows},
    {.resets = TrustSavingsLine, .reads = TrustSavingsReads, .lines = TrustSavingsLine, .shows = TrustSavingsShows},
};

// Notional tax. Every partnership copy counts; the estate income's non-repayable basic rate tax
// (7.17) is credited as well as its lower rate tax (7.14), since box 7.18 is charged in full.
constexpr BoxStep ShortPartnershipNotional[] = {{"4_74", Plus, NotionalPartnership}};
// The full pages carry two amounts, 4_73 and 4_74, where the short page gives only 4_74.
constexpr BoxStep FullPartnershipNotional[] = {{"4_73", Plus, NotionalPartnership}, {"4_74", Plus, NotionalPartnership}};
constexpr PageRead PartnershipNotionalReads[] = {
    {"_PS2", Rows::Every, ShortPartnershipNotional},
    {"_PF3", Rows::Every, FullPartnershipNotional},
};
constexpr int PartnershipNotionalLine[] = {NotionalPartnership};
constexpr Show PartnershipNotionalShows[] = {{NotionalPartnership, 0}, {TotalNotional, 3}};
// Each of these boxes comes just before one that GetLumpSums adds to box 29: 10_22 before 10_23,
// and so on. Only the tax belongs in this column, not the income it goes with.
constexpr BoxStep ScripNotional[] = {
    {"10_22", Plus, NotionalScrip}, {"10_25", Plus, NotionalScrip}, {"10_28", Plus, NotionalScrip}, {"10_31", Plus, NotionalScrip}};
constexpr PageRead ScripNotionalReads[] = {{"_TR3", Rows::First, ScripNotional}};
constexpr int ScripNotionalLine[] = {NotionalScrip};
constexpr Show ScripNotionalShows[] = {{TotalNotional, 3}, {NotionalScrip, 1}};
constexpr BoxStep TrustNotional[] = {{"7_14", Plus, NotionalTrusts}, {"7_17", Plus, NotionalTrusts}};
constexpr PageRead TrustNotionalReads[] = {{"_TS1", Rows::First, TrustNotional}};
constexpr int TrustNotionalLine[] = {NotionalTrusts};
constexpr Show TrustNotionalShows[] = {{TotalNotional, 3}, {NotionalTrusts, 2}};

constexpr LineBlock NotionalBlocks[] = {
    {.resets = PartnershipNotionalLine,
     .reads = PartnershipNotionalReads,
     .lines = PartnershipNotionalLine,
     .shows = PartnershipNotionalShows},
    {.resets = ScripNotionalLine, .reads = ScripNotionalReads, .lines = ScripNotionalLine, .shows = ScripNotionalShows},
    {.resets = TrustNotionalLine, .reads = TrustNotionalReads, .lines = TrustNotionalLine, .shows = TrustNotionalShows},
};

// Ties the member names to every column, so that the four differ only in blocks, total and
// controls. The blocks lie in tables that last for the whole program, so a column may go on
// referring to them.
gather::Column column(std::span<const LineBlock> blocks, int total, std::string_view control, int totalIndex)
{
    return {.blocks = blocks, .total = total, .control = control, .totalIndex = totalIndex, .memberNames = memberNames()};
}

} // namespace

const gather::Column& deductionsColumn()
{
    // Built on the first call and kept, so the returned reference stays valid. The lines use
    // controls 0 to 6 and the total 7.
    static const gather::Column deductions = column(DeductionBlocks, TotalDeductions, "mskDeduct", 7);
    return deductions;
}

const gather::Column& reliefsColumn()
{
    static const gather::Column reliefs = column(ReliefBlocks, TotalReliefs, "mskRelief", 2);
    return reliefs;
}

const gather::Column& savingsColumn()
{
    static const gather::Column savings = column(SavingsBlocks, TotalSavings, "mskSavings", 4);
    return savings;
}

const gather::Column& notionalColumn()
{
    static const gather::Column notional = column(NotionalBlocks, TotalNotional, "mskNotion", 3);
    return notional;
}

// Needs the losses from GetIncome in the state. On all four sheets the deductions have boxes, so
// any calculator will do.
void GetDeductions(RunState& state)
{
    gather::gatherColumn(deductionsColumn(), memberBoxes(state.calculator), state);
}

// Runs after GetDeductions, whose grossed vocational training it copies.
void GetReliefs(RunState& state)
{
    gather::gatherColumn(reliefsColumn(), memberBoxes(state.calculator), state);
}

// Only for the standard and gains sheets: on the other two memberBoxes gives empty names for these
// members.
void GetSavings(RunState& state)
{
    gather::gatherColumn(savingsColumn(), memberBoxes(state.calculator), state);
}

// Each block clears its own member and reads pages, copying nothing from another column, so this
// step does not depend on the other three. Its members too have no boxes on the sheets with lump
// sums.
void GetNotionalTax(RunState& state)
{
    gather::gatherColumn(notionalColumn(), memberBoxes(state.calculator), state);
}

} // namespace calc::income
