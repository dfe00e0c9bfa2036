/*
 * Gathers the return's figures for the code checker and leaves the totals in the run's values.
 * Constant tables say which columns of which page feed which figure. Income and the page benefits
 * go through the calculators' gathering engine, while deductions, vehicles and allowances are read
 * box by box into plain structures for the rule functions. The steps depend on their order: the
 * income total must stand before the deductions are taken off it, and both before the net income.
 * The same tables also make up the list of columns that the page reader is given before the run.
 */
#include "coder/income/gathering.h"

#include "calc/income/gather.h"
#include "calc/income/incomereads.h"
#include "coder/rules/allowances.h"
#include "coder/rules/benefits.h"
#include "coder/rules/income.h"
#include "coder/rules/vehicles.h"
#include "calc/rules/sequence.h"

#include <array>
#include <vector>

namespace coder {

namespace {

using calc::gather::BoxStep;
using calc::gather::Column;
using calc::gather::LineBlock;
using calc::gather::PageRead;
using calc::gather::Rows;
using enum calc::gather::Sign;

// The heads, then a member that the engine keeps its running total in; the checker adds the heads
// itself, with its own floors.
inline constexpr int Scratch = HeadCount;

// One name for each element of the figures in GetCodeIncome, so the order must follow the
// numbering of the heads. The empty last name belongs to Scratch, which is no head.
constexpr std::array<std::string_view, HeadCount + 1> HeadNames = {
    "employment head",       "share schemes head", "self-employment head", "partnerships head",
    "land and property head", "foreign income head", "trusts and estates head", "UK savings head",
    "UK pensions head",      "maintenance head",   "other income head",   "",
};

// The calculators' income steps of each page, each head group read as they read it.
constexpr PageRead CodeEmploymentReads[] = {
    {"_EP1", Rows::Every, calc::income::EmploymentIncome1},
    {"_EP2", Rows::Every, calc::income::EmploymentIncome2},
};
constexpr PageRead CodeSharesReads[] = {{"_SS1", Rows::First, calc::income::SharesPage1}};
constexpr PageRead CodeBusinessReads[] = {{"_SE3", Rows::Every, calc::income::SelfEmploymentIncome}};
// Every partnership of both versions.
constexpr PageRead CodePartnershipReads[] = {
    {"_PS2", Rows::Every, calc::income::PartnershipProfits},
    {"_PF2", Rows::Every, calc::income::FullPartnershipPage2},
    {"_PF3", Rows::Every, calc::income::PartnershipProfits},
};
constexpr PageRead CodeLandReads[] = {{"_LP2", Rows::First, calc::income::LandIncome}};
constexpr PageRead CodeForeignReads[] = {
    {"_FR1", Rows::First, calc::income::ForeignIncome1},
    {"_FR2", Rows::First, calc::income::ForeignIncome2},
};
constexpr PageRead CodeTrustsReads[] = {{"_TS1", Rows::First, calc::income::TrustsIncome}};
constexpr PageRead CodeSavingsReads[] = {{"_TR3", Rows::First, calc::income::SavingsIncome}};
constexpr PageRead CodePage4Reads[] = {{"_TR4", Rows::First, calc::income::Page4Income}};

// One block of the engine per head group; each is followed by one advance of the progress bar.
constexpr LineBlock CodeIncomeBlocks[] = {
    {.reads = CodeEmploymentReads}, {.reads = CodeSharesReads},  {.reads = CodeBusinessReads},
    {.reads = CodePartnershipReads}, {.reads = CodeLandReads},   {.reads = CodeForeignReads},
    {.reads = CodeTrustsReads},     {.reads = CodeSavingsReads}, {.reads = CodePage4Reads},
};

// Wraps a single block as a column of its own, so that GetCodeIncome can advance the progress bar
// between blocks. The result points at the block instead of copying it, so the block must outlive
// the column; the elements of CodeIncomeBlocks do. The engine's total is sent to Scratch to keep
// it out of the heads.
constexpr Column codeHeadColumn(const LineBlock& block)
{
    return {.blocks = {&block, 1}, .total = Scratch, .control = "", .totalIndex = 0, .memberNames = HeadNames};
}

// The page-5 boxes that count as deductions; 15.2, 15.4 and 15.5 are allowances given as tax.
constexpr calc::ColumnRead DeductionColumns[] = {
    {.table = "_TR5", .column = "14_5", .kind = calc::ColumnKind::Amount, .feeds = "pension contributions"},
    {.table = "_TR5", .column = "14_10", .kind = calc::ColumnKind::Amount, .feeds = "pension contributions"},
    {.table = "_TR5", .column = "14_15", .kind = calc::ColumnKind::Amount, .feeds = "pension contributions"},
    {.table = "_TR5", .column = "14_16", .kind = calc::ColumnKind::Amount, .feeds = "pension contributions"},
    {.table = "_TR5", .column = "14_17", .kind = calc::ColumnKind::Amount, .feeds = "pension contributions"},
    {.table = "_TR5", .column = "15_1", .kind = calc::ColumnKind::Amount, .feeds = "vocational training, grossed"},
    {.table = "_TR5", .column = "15_3", .kind = calc::ColumnKind::Amount, .feeds = "qualifying loan interest"},
    {.table = "_TR5", .column = "15_6", .kind = calc::ColumnKind::Amount, .feeds = "maintenance, old rules"},
    {.table = "_TR5", .column = "15_9", .kind = calc::ColumnKind::Amount, .feeds = "covenants, grossed"},
    {.table = "_TR5", .column = "15_10", .kind = calc::ColumnKind::Amount, .feeds = "Gift Aid, grossed"},
    {.table = "_TR5", .column = "15_11", .kind = calc::ColumnKind::Amount, .feeds = "post-cessation expenses"},
    {.table = "_TR5", .column = "15_12", .kind = calc::ColumnKind::Amount, .feeds = "death benefits"},
};

// The benefits read from the pages: page 4's state pension, the employment benefits other than
// the vehicles' (every copy) and page 7's tax of 1996-97 coded out later.
enum BenefitMember : int { StatePensionLine, OtherBenefitsLine, PriorYearLine, BenefitScratch, BenefitMemberCount };
// In the order of BenefitMember, with an empty name for the scratch element.
constexpr std::array<std::string_view, BenefitMemberCount> BenefitNames = {
    "state pension line", "other benefits line", "prior-year line", ""};
constexpr BoxStep CodeStatePension[] = {{"11_1", Plus, StatePensionLine}};
// Boxes 1_16 to 1_18 are left out of the run of numbers: GetBenefits works out the vehicle and
// fuel figures from the WIZ_VEH rows instead.
constexpr BoxStep CodeOtherBenefits[] = {
    {"1_12", Plus, OtherBenefitsLine}, {"1_13", Plus, OtherBenefitsLine}, {"1_14", Plus, OtherBenefitsLine},
    {"1_15", Plus, OtherBenefitsLine}, {"1_19", Plus, OtherBenefitsLine}, {"1_20", Plus, OtherBenefitsLine},
    {"1_21", Plus, OtherBenefitsLine}, {"1_22", Plus, OtherBenefitsLine}, {"1_23", Plus, OtherBenefitsLine},
};
constexpr BoxStep CodePriorYear[] = {{"18_2", Plus, PriorYearLine}};
// The employment page is read in every copy and the other two in their first row only. Two
// employments with 100 and 250 in box 1_12 therefore put 350 in the other benefits line.
constexpr PageRead CodeBenefitReads[] = {
    {"_TR4", Rows::First, CodeStatePension},
    {"_EP1", Rows::Every, CodeOtherBenefits},
    {"_TR7", Rows::First, CodePriorYear},
};
constexpr LineBlock CodeBenefitBlock = {.reads = CodeBenefitReads};
// The total goes to BenefitScratch, which GetBenefits never reads, since it needs the three lines
// apart.
constexpr Column CodeBenefitColumn = {
    .blocks = {&CodeBenefitBlock, 1}, .total = BenefitScratch, .control = "", .totalIndex = 0, .memberNames = BenefitNames};

// The vehicle wizard's items of every employment; a row without a make and model is no vehicle.
constexpr calc::ColumnRead VehicleColumns[] = {
    {.table = "WIZ_VEH", .column = "VEHICLE", .kind = calc::ColumnKind::Text, .feeds = "which rows are vehicles"},
    {.table = "WIZ_VEH", .column = "VAN", .kind = calc::ColumnKind::Tick, .feeds = "car or van"},
    {.table = "WIZ_VEH", .column = "SECOND", .kind = calc::ColumnKind::Tick, .feeds = "car benefit: mileage"},
    {.table = "WIZ_VEH", .column = "PETROL", .kind = calc::ColumnKind::Tick, .feeds = "fuel benefit"},
    {.table = "WIZ_VEH", .column = "DIESEL", .kind = calc::ColumnKind::Tick, .feeds = "fuel benefit"},
    {.table = "WIZ_VEH", .column = "ENGINE", .kind = calc::ColumnKind::Number, .feeds = "fuel benefit"},
    {.table = "WIZ_VEH", .column = "VEH_AGE", .kind = calc::ColumnKind::Number, .feeds = "car and van: age step"},
    {.table = "WIZ_VEH", .column = "AVAILABLE", .kind = calc::ColumnKind::Number, .feeds = "part of the year"},
    {.table = "WIZ_VEH", .column = "MILES", .kind = calc::ColumnKind::Number, .feeds = "car benefit: mileage"},
    {.table = "WIZ_VEH", .column = "VEH_VALUE", .kind = calc::ColumnKind::Amount, .feeds = "car benefit: price"},
    {.table = "WIZ_VEH", .column = "VEH_CONTRIB", .kind = calc::ColumnKind::Amount, .feeds = "car benefit: contribution"},
};

// Turns the wizard's rows into the vehicles that both the vehicle and the fuel benefit are worked
// out from. Rows of all employments land in one list, in the order the page source gives them, and
// the list is empty when there are none.
std::vector<Vehicle> codeVehicles(calc::PageSource& pages)
{
    std::vector<Vehicle> vehicles;
    for (const calc::PageRow& row : pages.rows("WIZ_VEH")) {
        // The description alone decides whether a row counts, so a row with a price or mileage but
        // no description is passed over.
        if (row.text("VEHICLE").isEmpty())
            continue;
        Vehicle vehicle;
        vehicle.van = row.tick("VAN");
        vehicle.second = row.tick("SECOND");
        vehicle.petrol = row.tick("PETROL");
        vehicle.diesel = row.tick("DIESEL");
        vehicle.value = row.amount("VEH_VALUE");
        vehicle.contribution = row.amount("VEH_CONTRIB");
        // Missing miles count as 0. The engine size, age and availability below stay empty when
        // missing, so that the benefit rules can tell a missing number from a 0.
        vehicle.miles = row.number("MILES").value_or(0);
        vehicle.engine = row.number("ENGINE");
        vehicle.age = row.number("VEH_AGE");
        vehicle.available = row.number("AVAILABLE");
        vehicles.push_back(vehicle);
    }
    return vehicles;
}

// A failure of the vehicle or fuel routine names that routine.
template <typename Figure>
std::int32_t vehicleFigure(std::string_view routine, Figure figure)
{
    // Without this, estimate would report the failure under GetBenefits, as it wraps any plain
    // vb::Error in the name of the running step. Other exceptions pass through untouched.
    try {
        return figure();
    } catch (const vb::Error& error) {
        throw calc::StepError(routine, error);
    }
}

// The allowances' boxes: non-residence, page 6 and the reliefs of page 5 given as tax.
constexpr calc::ColumnRead AllowanceColumns[] = {
    {.table = "_NR1", .column = "9_2", .kind = calc::ColumnKind::Tick, .feeds = "personal allowance"},
    {.table = "_NR1", .column = "9_7", .kind = calc::ColumnKind::Tick, .feeds = "personal allowance claimed"},
    {.table = "_TR6", .column = "16_1", .kind = calc::ColumnKind::Date, .feeds = "blind person's allowance"},
    {.table = "_TR6", .column = "16_2", .kind = calc::ColumnKind::Text, .feeds = "blind person's allowance"},
    {.table = "_TR6", .column = "16_4", .kind = calc::ColumnKind::Amount, .feeds = "transitional allowance"},
    {.table = "_TR6", .column = "16_8", .kind = calc::ColumnKind::Tick, .feeds = "married couple's allowance"},
    {.table = "_TR6", .column = "16_10", .kind = calc::ColumnKind::Tick, .feeds = "married couple's allowance"},
    {.table = "_TR6", .column = "16_13", .kind = calc::ColumnKind::Tick, .feeds = "married couple's allowance"},
    {.table = "_TR6", .column = "16_15", .kind = calc::ColumnKind::Tick, .feeds = "married couple's allowance"},
    {.table = "_TR6", .column = "16_16", .kind = calc::ColumnKind::Text, .feeds = "additional personal allowance"},
    {.table = "_TR6", .column = "16_21", .kind = calc::ColumnKind::Number, .feeds = "additional personal allowance"},
    {.table = "_TR6", .column = "16_22", .kind = calc::ColumnKind::Number, .feeds = "additional personal allowance"},
    {.table = "_TR6", .column = "16_23", .kind = calc::ColumnKind::Number, .feeds = "additional personal allowance"},
    {.table = "_TR6", .column = "16_24", .kind = calc::ColumnKind::Date, .feeds = "widow's bereavement allowance"},
    {.table = "_TR6", .column = "16_27", .kind = calc::ColumnKind::Amount, .feeds = "blind person's surplus"},
    {.table = "_TR6", .column = "16_28", .kind = calc::ColumnKind::Amount, .feeds = "married couple's surplus"},
    {.table = "_TR5", .column = "15_2", .kind = calc::ColumnKind::Amount, .feeds = "interest on loans"},
    {.table = "_TR5", .column = "15_4", .kind = calc::ColumnKind::Amount, .feeds = "maintenance, new rules"},
    {.table = "_TR5", .column = "15_5", .kind = calc::ColumnKind::Amount, .feeds = "maintenance, old rules"},
};

// Collects the boxes of three pages, each looked up on its own. A page without a row leaves its
// boxes as AllowanceBoxes starts them, so a person with no non-residence page still gets the boxes
// of pages 5 and 6.
AllowanceBoxes allowanceBoxes(calc::PageSource& pages)
{
    AllowanceBoxes boxes;
    if (const calc::PageRow* row = pages.first("_NR1")) {
        boxes.nonResident = row->tick("9_2");
        boxes.claimsAllowances = row->tick("9_7");
    }
    if (const calc::PageRow* row = pages.first("_TR6")) {
        // Records that there is a page 6 row at all, which the other members cannot show when its
        // boxes are blank.
        boxes.page6 = true;
        boxes.blindRegistered = row->date("16_1");
        boxes.blindRegister = row->text("16_2");
        boxes.transitional = row->amount("16_4");
        boxes.husbandGivesHalf = row->tick("16_8");
        boxes.husbandGivesAll = row->tick("16_10");
        boxes.wifeTakesHalf = row->tick("16_13");
        boxes.wifeTakesAll = row->tick("16_15");
        boxes.child = row->text("16_16");
        boxes.sharePercent = row->number("16_21");
        boxes.daysWithYou = row->number("16_22");
        boxes.daysWithOther = row->number("16_23");
        boxes.husbandDied = row->date("16_24");
        boxes.blindSurplus = row->amount("16_27");
        boxes.marriedSurplus = row->amount("16_28");
    }
    // Page 5 is read here for these three boxes and in deductionBoxes for the rest. No box is in
    // both, so none is relieved twice.
    if (const calc::PageRow* row = pages.first("_TR5")) {
        boxes.loanInterest = row->amount("15_2");
        boxes.maintenanceNew = row->amount("15_4");
        boxes.maintenanceOld = row->amount("15_5");
    }
    return boxes;
}

// Takes the page 5 row as a pointer because the person may have none. The boxes then come back as
// DeductionBoxes starts them, and GetCodeDeductions runs on to its end without a special case.
DeductionBoxes deductionBoxes(const calc::PageRow* row)
{
    DeductionBoxes boxes;
    if (!row)
        return boxes;
    boxes.pensions = {row->amount("14_5"), row->amount("14_10"), row->amount("14_15"), row->amount("14_16"),
                      row->amount("14_17")};
    boxes.vocationalTraining = row->amount("15_1");
    boxes.qualifyingLoans = row->amount("15_3");
    // Maintenance under the old rules has two boxes: 15_6 is a deduction from income here, while
    // 15_5 goes to allowanceBoxes as a relief given as tax.
    boxes.oldMaintenance = row->amount("15_6");
    boxes.covenants = row->amount("15_9");
    boxes.giftAid = row->amount("15_10");
    boxes.postCessation = row->amount("15_11");
    boxes.deathBenefits = row->amount("15_12");
    return boxes;
}

// Lists the columns the steps read, for the page reader. The income and benefit entries are
// derived from the tables that drive the gathering, so they follow a change there by themselves.
// The deduction, vehicle and allowance entries are written by hand beside the functions that read
// them, so a box newly read in deductionBoxes, codeVehicles or allowanceBoxes needs its own entry
// too.
std::vector<calc::ColumnRead> allCodeColumns()
{
    std::vector<calc::ColumnRead> all;
    for (const LineBlock& block : CodeIncomeBlocks)
        calc::gather::addColumnsRead(codeHeadColumn(block), all);
    all.insert(all.end(), std::begin(DeductionColumns), std::end(DeductionColumns));
    calc::gather::addColumnsRead(CodeBenefitColumn, all);
    all.insert(all.end(), std::begin(VehicleColumns), std::end(VehicleColumns));
    all.insert(all.end(), std::begin(AllowanceColumns), std::end(AllowanceColumns));
    return all;
}

} // namespace

// Fills the heads block by block and leaves their total in lTotalIncome, which the deductions and
// the net income are then worked out from.
void GetCodeIncome(CodeRun& run)
{
    run.record.repaint();
    // One array serves all the blocks, so a head keeps what earlier blocks put in it. It has one
    // element more than there are heads, for Scratch.
    std::array<std::int32_t, HeadCount + 1> figures{};
    // The engine's own shows and repaints belong to a calculator's sheet; the checker shows nothing
    // while it gathers.
    calc::RunRecord unshown;
    for (const LineBlock& block : CodeIncomeBlocks) {
        calc::gather::gatherColumn(codeHeadColumn(block), figures, run.pages, unshown, run.year);
        run.advance();
    }
    IncomeHeads heads;
    // Copies the heads only. The last element, the engine's own total, is dropped, because
    // totalIncome adds the heads up afresh.
    std::copy_n(figures.begin(), HeadCount, heads.begin());
    run.values.lTotalIncome = totalIncome(heads);
}

// Reads the first page 5 row and works out the pensions first, since totalDeductions takes them as
// a finished sum. It needs lTotalIncome, so GetCodeIncome must have run before it.
void GetCodeDeductions(CodeRun& run)
{
    run.record.repaint();
    const DeductionBoxes boxes = deductionBoxes(run.pages.first("_TR5"));
    const std::int32_t pensions = pensionTotal(boxes);
    run.advance();
    // Uses the year of the return, not that of the code: with the defaults of estimate 1996-97,
    // where the income and benefit steps are given 1997-98.
    const std::int32_t total = totalDeductions(pensions, boxes, run.returnYear);
    run.advance();
    // The step makes three advances in all, whether or not there is a page 5 row, so the progress
    // bar moves equally far for everyone.
    run.advance();
    run.values.lTotalDeductions = total;
    run.values.lIncomeAfterDeductions = incomeAfterDeductions(run.values.lTotalIncome, total);
}

// Brings together the three lines gathered from the pages and the two figures worked out from the
// vehicles, and hands all five to fillBenefits in one go.
void GetBenefits(CodeRun& run)
{
    std::array<std::int32_t, BenefitMemberCount> figures{};
    calc::RunRecord unshown;
    calc::gather::gatherColumn(CodeBenefitColumn, figures, run.pages, unshown, run.year);
    // Declared outside the calls below because the first one fills it and the second reads it
    // again for the fuel.
    std::vector<Vehicle> vehicles;
    // The rows are read inside the call, so that a database error while reading them is also
    // reported as CalcVehicleBenefits.
    const std::int32_t cars = vehicleFigure("CalcVehicleBenefits", [&] {
        vehicles = codeVehicles(run.pages);
        return vehicleBenefits(vehicles, run.vehicleYear);
    });
    // Must follow the vehicle figure: before it the list is still empty, and the fuel would be
    // worked out for no vehicles.
    const std::int32_t fuel = vehicleFigure("lCallFuelBenefits", [&] { return fuelBenefits(vehicles, run.vehicleYear); });
    fillBenefits(run, {.statePension = figures[StatePensionLine],
                       .vehicles = cars,
                       .fuel = fuel,
                       .other = figures[OtherBenefitsLine],
                       .priorYear = figures[PriorYearLine]});
}

// Starts from the two totals, not from lIncomeAfterDeductions, so both GetCodeIncome and
// GetCodeDeductions must have run.
void CalcNetIncome(CodeRun& run)
{
    CodeValues& v = run.values;
    v.lNetIncome = netIncome(v.lTotalIncome, v.lTotalDeductions);
}

// The step table holds functions that take the run alone, while CalcCodeAllowances also wants the
// boxes. This reads them from the pages and passes them on.
void CodeAllowances(CodeRun& run)
{
    CalcCodeAllowances(run, allowanceBoxes(run.pages));
}

// The list is built on the first call and kept, so the returned span stays valid for the rest of
// the program and later calls cost nothing.
std::span<const calc::ColumnRead> columnsRead()
{
    static const std::vector<calc::ColumnRead> columns = allCodeColumns();
    return columns;
}

} // namespace coder
