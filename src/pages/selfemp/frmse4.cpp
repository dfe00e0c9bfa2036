/*
 * Defines page 4 of a business: the table of its boxes, the arithmetic over them and the form that
 * shows them. Figures can be worked out without the form, since workOutPage4 needs only a row and
 * its inputs and hands them to applyPage4Rules. The form reacts to reading, leaving a box and
 * ticking by calling CalcTotals, which sets whether 3.92 can be typed and then works the page out.
 * Both paths decide about 3.92 through selfemp::class4WorkedOut, so the greyed box and the
 * calculated figure follow one rule.
 */
#include "pages/selfemp/frmse4.h"

#include "pages/main/boxcontrols.h"
#include "pages/main/boxmakers.h"
#include "pages/main/boxsums.h"
#include "pages/selfemp/businessrules.h"

#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"

namespace pages {

namespace {

// The .part numbers in Boxes count these entries from 1, so .part = 5 is the additional
// information. Moving an entry here means renumbering the boxes.
constexpr PartDef Parts[] = {
    {.caption = "Q 3.90 to 3.93", .tooltip = "Self Employment Page 4, Q 3.90 - 3.93"},
    {.caption = "Q 3.94 to 3.100", .tooltip = "Self Employment Page 4, Q 3.94 - 3.100"},
    {.caption = "Q 3.101 to 3.105", .tooltip = "Self Employment Page 4, Q 3.101 - 3.105"},
    {.caption = "Q 3.106 to 3.110", .tooltip = "Self Employment Page 4, Q 3.106 - 3.110"},
    {.caption = "Q3 Additional Information", .tooltip = "Self Employment Page 4, Q3 Additional Information"},
};

// The values are the indexes of the mtxAmount controls, running without a gap from 3.91 as 0 to
// 3.110 as 19. The 3.90 tick is not an amount and has no place here. Inserting a name shifts every
// later index.
enum Box : int {
    B3_91 = 0, B3_92, B3_93, B3_94, B3_95, B3_96, B3_97, B3_98, B3_99, B3_100,
    B3_101, B3_102, B3_103, B3_104, B3_105, B3_106, B3_107, B3_108, B3_109, B3_110,
};

constexpr const char* Class4Tag = "Class 4 NIC";

// Every amount box works the page out when it is left; a derived one is greyed and worked out by the
// page.
constexpr make::Box amount = make::amount.recalc();
constexpr make::Box derived = amount.derived();

// 3.92 is declared as a plain amount, not a derived one, because whether it is greyed depends on
// the person and the tick; CalcTotals settles that at run time. Notes carry an index series of
// their own, from 0 to 5, apart from that of the other questions.
constexpr BoxDef Boxes[] = {
    // Part 1: Class 4 National Insurance and the subcontractors' deductions.
    {.question = {.index = 0, .text = " Class 4 National Insurance Contributions", .look = Look::Heading}},
    {.column = "3_90", .kind = BoxKind::Tick,
     .question = {.index = 1, .text = "Tick this box if exception or deferment applies", .tag = "exception or deferment"},
     .number = "3.90", .caption = "  "},
    amount(B3_91, "3_91", "3.91", 1,
           {.index = 2, .text = "Adjustments to profit chargeable to Class 4 National Insurance Contributions",
            .tag = Class4Tag}),
    amount(B3_92, "3_92", "3.92", 1, {.index = 3, .text = "Class 4 National Insurance Contributions due", .tag = Class4Tag}),
    {.question = {.index = 4, .text = " Subcontractors in the construction industry", .look = Look::Heading}},
    amount(B3_93, "3_93", "3.93", 1,
           {.index = 5, .text = "Deductions made by contractors on account of tax (remember to send us your SC60s)",
            .tag = "SC60 deductions"}),

    // Part 2: the assets.
    {.part = 2, .question = {.index = 6, .text = " Summary of balance sheet", .look = Look::Heading}},
    {.part = 2, .question = note(0, "Leave these boxes blank if you do not have a balance sheet")},
    {.part = 2, .question = {.index = 7, .text = "Assets", .tag = "Assets", .look = Look::Heading}},
    amount(B3_94, "3_94", "3.94", 2, {.index = 8, .text = "Plant, machinery and motor vehicles"}),
    amount(B3_95, "3_95", "3.95", 2, {.index = 9, .text = "Other fixed assets (premises, goodwill, investments etc.)"}),
    amount(B3_96, "3_96", "3.96", 2, {.index = 10, .text = "Stock and work in progress"}),
    amount(B3_97, "3_97", "3.97", 2, {.index = 11, .text = "Debtors/prepayments/other current assets"}),
    amount(B3_98, "3_98", "3.98", 2, {.index = 12, .text = "Bank/building society balances"}),
    amount(B3_99, "3_99", "3.99", 2, {.index = 13, .text = "Cash in hand"}),
    derived(B3_100, "3_100", "3.100", 2, note(1, "box 3.94 to box 3.99")),

    // Part 3: the liabilities and the net business assets.
    {.part = 3, .question = {.index = 14, .text = "Liabilities", .look = Look::Heading}},
    amount(B3_101, "3_101", "3.101", 3, {.index = 15, .text = "Trade creditors/accruals"}),
    amount(B3_102, "3_102", "3.102", 3, {.index = 16, .text = "Loans and overdrawn bank accounts"}),
    amount(B3_103, "3_103", "3.103", 3, {.index = 17, .text = "Other liabilities"}),
    derived(B3_104, "3_104", "3.104", 3, note(2, "box 3.101 to box 3.103")),
    {.part = 3, .question = {.index = 18, .text = "Net business assets represented by", .look = Look::Heading}},
    derived(B3_105, "3_105", "3.105", 3, note(3, "box 3.100 less box 3.104")),

    // Part 4: the capital account.
    {.part = 4, .question = {.index = 19, .text = "Capital Account", .look = Look::Heading}},
    amount(B3_106, "3_106", "3.106", 4, {.index = 20, .text = "Balance at start of period*"}),
    amount(B3_107, "3_107", "3.107", 4, {.index = 21, .text = "Net  profit/(loss)*"}),
    amount(B3_108, "3_108", "3.108", 4, {.index = 22, .text = "Capital introduced"}),
    amount(B3_109, "3_109", "3.109", 4, {.index = 23, .text = "Drawings"}),
    derived(B3_110, "3_110", "3.110", 4, {.index = 24, .text = "Balance at end of period*"}),
    {.part = 4, .question = note(4, "boxes 3.106 to 3.108 less box 3.109")},
    {.part = 4,
     .question = note(5, "* If the Capital Account is overdrawn, or the business made a net loss, show the figure in "
                         "brackets.")},

    // Part 5: additional information.
    {.part = 5, .question = {.index = 25, .text = "Additional information"}},
    {.control = "txtAdd_Inf", .column = "ADD_INF", .kind = BoxKind::Memo, .part = 5},
};

// The wizardWindow name is the one under which registerSelfEmpWizard installs the wizard, so the
// two must stay the same.
constexpr PageDef Page = {
    .name = "frmSE4",
    .caption = "Self Employment - Page 4",
    .table = "_SE4",
    .rows = Rows::PerCopy,
    .report = "se4.rpt",
    .readLocation = "_SE4:Read Data",
    .parts = Parts,
    .boxes = Boxes,
    .wizard = WizardShape::Modal,
    .offer = Offer::Never,
    .wizardWindow = "frmSelfEmp",
    .printTitle = "Self-employment - Page 4",
};

// Page 4 takes page 3's 3.89 of the business (0 without its row) and the person's count of
// businesses.
constexpr const char* Page4Reads[] = {"_SE3", "PERSONS"};

// Works on the row and inputs alone and touches no control. The tables it asks for are those
// listed in Page4Reads; an input from another table belongs in that list too.
bool workOutPage4(BoxRow& row, const RuleInputs& inputs)
{
    const std::optional<QString> profit = inputs.column(QStringLiteral("_SE3"), QStringLiteral("3_89"));
    selfemp::applyPage4Rules(row, profit ? poundsOf(*profit) : 0,
                             selfemp::oneBusiness(inputs.person(QStringLiteral("SE_NUM"))));
    return true;
}

// 3.105 uses 3.100 and 3.104, so their formulas stand before it in BalanceSheet. With assets of
// 6,000 and liabilities of 2,000, 3.105 is 4,000. An opening balance of 4,000, profit of 10,000,
// nothing introduced and drawings of 9,000 give 5,000 in 3.110.
constexpr Term Assets[] = {plus(B3_94), plus(B3_95), plus(B3_96), plus(B3_97), plus(B3_98), plus(B3_99)};
constexpr Term Liabilities[] = {plus(B3_101), plus(B3_102), plus(B3_103)};
constexpr Term NetAssets[] = {plus(B3_100), minus(B3_104)};
constexpr Term Capital[] = {plus(B3_106), plus(B3_107), plus(B3_108), minus(B3_109)};
constexpr Formula BalanceSheet[] = {
    {.result = B3_100, .terms = Assets},
    {.result = B3_104, .terms = Liabilities},
    {.result = B3_105, .terms = NetAssets},
    {.result = B3_110, .terms = Capital},
};

} // namespace

frmSE4::frmSE4(QWidget* parent) : PageBase(Page, parent) {}

// Page 3's taxable profits are read as stored whenever the page works out; without its row, or
// with a figure that is empty or not a number, they count as 0.
bool frmSE4::afterRead()
{
    CalcTotals();
    return true;
}

// The box that was left makes no difference: the whole page is worked out again, as one amount can
// feed several results.
bool frmSE4::recalculate(const BoxDef&)
{
    CalcTotals();
    return true;
}

// Exception or deferment decides whether the page works 3.92 out, so the box follows the tick.
void frmSE4::tickClicked(const BoxDef&)
{
    // While a row is being read the boxes may be only partly filled; afterRead works the page out
    // once reading is done.
    if (!reading())
        CalcTotals();
}

void frmSE4::CalcTotals()
{
    // The row is taken from the controls as shown, so a tick just changed counts before it is
    // saved. The box is open for typing exactly when the page does not calculate it.
    control(ctl::mtxAmount, B3_92)->setEnabled(!class4WorkedOut(shownRow()));
    workOut();
}

namespace {

// The form takes the count from the current person, whereas workOutPage4 takes it from its inputs;
// both pass it through oneBusiness.
bool personHasOneBusiness()
{
    return selfemp::oneBusiness(kelbase::CurrentPerson::instance().field(QStringLiteral("SE_NUM")));
}

} // namespace

bool frmSE4::class4WorkedOut(const BoxRow& row)
{
    // The qualification is needed: inside the class the plain name finds the one-argument member,
    // which hides the function in selfemp.
    return selfemp::class4WorkedOut(row, personHasOneBusiness());
}

// Defined in this file because the page, its reads and its rule function are in the unnamed
// namespace.
const PageRules frmSE4::Rules{.page = &Page, .reads = Page4Reads, .apply = workOutPage4};

} // namespace pages

namespace selfemp {

using namespace pages;

// The span refers to the constant table itself, which lasts as long as the program, so callers may
// keep it.
std::span<const BoxDef> page4Boxes()
{
    return Boxes;
}

// The null and empty tests come first so that only a real value is converted. A count of 1 gives
// true; 0 or 2 gives false.
bool oneBusiness(const vb::Variant& count)
{
    // A count that is missing is not one business.
    return !count.isNull() && !count.isEmpty() && count.toLong() == 1;
}

bool class4WorkedOut(const BoxRow& row, bool single)
{
    // The 3.90 tick is declared without an index and is looked up as -1. Only the value 1 counts
    // as ticked.
    return single && row.tick(-1) != 1;
}

void applyPage4Rules(BoxRow& row, std::int64_t taxableProfit, bool single)
{
    // Otherwise 3.92 is left untouched, which keeps the figure the user typed. The balance sheet
    // below is worked out in either case.
    if (class4WorkedOut(row, single))
        row.setText(ctl::mtxAmount, B3_92, resultText(class4Contributions(taxableProfit, row.pounds(B3_91))));
    runFormulas(row, BalanceSheet);
}

} // namespace selfemp
