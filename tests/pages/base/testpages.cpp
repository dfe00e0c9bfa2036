/*
 * Defines two pages as constant tables, creates the database tables behind them and registers them
 * as pages 1 and 2 of form SE. The base class works from the page table it is given at
 * construction and calls the overrides here for what the tables can't express: formulas before a
 * write, reactions to ticks, the partner row after a read, a changed column. Box, cell and formula
 * entries are tied together by index and column name alone, so a change in one has to be followed
 * in the others and in makeTables. The run counters and boundToOther are shared by all page
 * objects and reset by the test fixture before each test.
 */
#include "testpages.h"

#include "pages/main/boxcontrols.h"
#include "pages/main/registration.h"

#include "jet/database.h"
#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "shell/sections.h"

namespace basetest {

using namespace pages;

namespace {

// Boxes and rows refer to these entries by position, counted from 1. A tip left out gets the text
// for the part's position; Unchanged keeps whatever the button shows.
constexpr PartDef Parts[] = {
    {.caption = "Sums", .tooltip = "Sums"},
    {.caption = "Dates", .tooltip = "Dates", .back = Unchanged, .next = "Go to next form"},
    {.caption = "Ticks", .tooltip = "Ticks"},
    {.caption = "Rows 1-2", .tooltip = "Rows"},
    {.caption = "Rows 3-4", .tooltip = "Rows", .back = "Back to the first rows"},
};

// 3.13 = 3.11 - 3.12; the total = 3.11 + the other amount; the chain = 3.13 + the total, plain.
constexpr Term Profit[] = {plus(0), minus(1)};
// With boxes 0, 1 and 3 at 1000, 98 and 0, the profit is 902, this total 1000 and the chain 1902.
constexpr Term Total[] = {plus(0), plus(3)};
constexpr Term Chain[] = {plus(2), plus(4)};
// The order matters: the last formula reads boxes 2 and 4, so both must have been worked out
// before it.
constexpr Formula Formulas[] = {
    {.result = 2, .terms = Profit},
    {.result = 4, .terms = Total},
    {.result = 5, .terms = Chain, .form = ResultForm::Plain},
};

constexpr LabelDef SumHeads[] = {
    {.index = 20, .text = "Turnover"},
    {.index = 21, .text = "Expenses"},
    {.index = 22, .text = "Profit"},
};

// An index counts within a kind, so an amount, a number and a text box can all have index 0. Boxes
// 0, 1 and 3 are the operands and recalculate when left; 2, 4 and 5 are results and 6 comes from
// the partner row, so these four are disabled. Each maxLength given equals the width of its column
// in makeTables.
constexpr BoxDef Boxes[] = {
    {.heads = SumHeads},
    {.index = 0,
     .column = "A0",
     .kind = BoxKind::Amount,
     .question = {.index = 0, .text = "Sales and expenses"},
     .number = "3.11",
     .maxLength = 64,
     .recalc = Recalc::OnLeave},
    {.index = 1, .column = "A1", .kind = BoxKind::Amount, .number = "3.12", .maxLength = 64,
     .recalc = Recalc::OnLeave, .flow = Flow::Beside},
    {.index = 2, .column = "A2", .kind = BoxKind::Amount, .number = "3.13", .flow = Flow::Beside,
     .enabled = false},
    {.index = 3,
     .column = "A3",
     .kind = BoxKind::Amount,
     .question = {.index = 1, .text = "Other amount"},
     .maxLength = 64,
     .recalc = Recalc::OnLeave},
    {.index = 4, .column = "A4", .kind = BoxKind::Amount, .question = {.index = 2, .text = "Total"},
     .enabled = false},
    {.index = 5, .column = "A5", .kind = BoxKind::Amount, .question = {.index = 3, .text = "Chain"},
     .enabled = false},
    {.index = 6, .column = "A6", .kind = BoxKind::Amount, .question = {.index = 4, .text = "From the partner row"},
     .enabled = false},
    {.index = 0, .column = "N0", .kind = BoxKind::Number, .question = {.index = 5, .text = "Count"}},
    {.index = 0, .column = "T0", .kind = BoxKind::Text, .question = {.index = 6, .text = "Business name"},
     .maxLength = 60},
    {.question = note(0, "A note under the boxes")},

    {.index = 0, .column = "D0", .kind = BoxKind::Date, .part = 2, .question = {.index = 7, .text = "From"},
     .lower = "6 apr 1996"},
    {.index = 1, .column = "D1", .kind = BoxKind::Date, .part = 2, .question = {.index = 8, .text = "To"},
     .lowerFrom = 0},
    {.index = 2, .column = "D2", .kind = BoxKind::Date, .part = 2, .question = {.index = 9, .text = "Started"}},
    {.index = 3, .column = "D3", .kind = BoxKind::Date, .part = 2, .question = {.index = 10, .text = "Ended"},
     .lowerFrom = 2},
    {.index = 4, .column = "D4", .kind = BoxKind::Date, .part = 2, .question = {.index = 11, .text = "Common start"},
     .lowerFrom = 4},
    {.index = 5, .column = "D5", .kind = BoxKind::Date, .part = 2, .question = {.index = 12, .text = "Common end"},
     .lowerFrom = 4},
    {.index = 6, .column = "D6", .kind = BoxKind::Date, .part = 2, .question = {.index = 13, .text = "Up to today"},
     .upper = Today},

    {.index = 0, .column = "C0", .kind = BoxKind::Tick, .part = 3, .caption = "Clear pair A"},
    {.index = 1, .column = "C1", .kind = BoxKind::Tick, .part = 3, .caption = "Clear pair B", .flow = Flow::Beside},
    {.index = 2, .column = "C2", .kind = BoxKind::Tick, .part = 3, .caption = "Yes"},
    {.index = 3, .column = "C3", .kind = BoxKind::Tick, .part = 3, .caption = "No", .flow = Flow::Beside},
    {.index = 4, .column = "C4", .kind = BoxKind::Tick, .part = 3, .caption = "Reacts also while read"},
    {.index = 5, .column = "C5", .kind = BoxKind::Tick, .part = 3, .caption = "Reacts to the user only"},
};

// The numbers are indices of tick boxes. Ticks 4 and 5 stay outside the groups, since they serve
// to count reactions in tickClicked.
constexpr TickGroup Groups[] = {
    {.ticks = {0, 1}},
    {.ticks = {2, 3}, .rule = GroupRule::ExactlyOne},
};

// A cell's column is the prefix, the row number from 1 and the suffix: row 4 of the last cell is
// AC4_RELIEF. Its control counts from 0, so that is chkAmtCharg(3).
constexpr CellDef Cells[] = {
    {.control = "mtxCountry", .kind = BoxKind::Text, .prefix = "CO", .head = {.text = "Country"}, .maxLength = 40},
    {.control = "mtxBefTax", .kind = BoxKind::Amount, .prefix = "ABT", .head = {.text = "Amount\nbefore tax"}},
    {.control = "chkAmtCharg", .kind = BoxKind::Tick, .prefix = "AC", .suffix = "_RELIEF",
     .head = {.text = "Relief"}, .caption = " "},
};
// Four rows, two to a part from part 4 on, fill parts 4 and 5; more rows would need further
// entries in Parts.
constexpr RowDef Blocks[] = {{.cells = Cells, .count = 4, .perPart = 2, .firstPart = 4}};

// The description entry points to the text box with column T0, whose content the form's sections
// take over after a write.
constexpr PageDef Page = {
    .name = "frmBaseTest",
    .caption = "Base Test - Page 1",
    .table = "_ZZ1",
    .rows = Rows::PerCopy,
    .report = "zz1.rpt",
    .parts = Parts,
    .boxes = Boxes,
    .blocks = Blocks,
    .ticks = Groups,
    .description = {.form = "SE", .control = ctl::mtxText, .index = 0},
};

constexpr PartDef OnePart[] = {{.caption = "All", .tooltip = "All", .back = "Back from one part", .next = Unchanged}};
// The two boxes differ on purpose: the first stores Null when empty, the second stores an empty
// text and has no display format.
constexpr BoxDef OneBoxes[] = {
    {.index = 0, .column = "X0", .kind = BoxKind::Amount, .question = {.index = 0, .text = "First"},
     .emptyAsNull = true},
    {.index = 1, .column = "X1", .kind = BoxKind::Amount, .question = {.index = 1, .text = "Second"},
     .format = ""},
};
// The window is found by this name at the time the wizard is called, so whoever installs one must
// use the same spelling.
constexpr PageDef One = {
    .name = "frmBaseOne",
    .caption = "Base Test - Page 2",
    .table = "_ZZ2",
    .rows = Rows::PerCopy,
    .report = "zz2.rpt",
    .parts = OnePart,
    .boxes = OneBoxes,
    .wizard = WizardShape::Modal,
    .wizardWindow = "frmBaseWizard",
};

} // namespace

frmBaseTest::frmBaseTest(QWidget* parent) : PageBase(Page, parent) {}

// Static, like table(), so that the formulas can be run on plain values or on a table row without
// a page.
std::span<const Formula> frmBaseTest::formulas()
{
    return Formulas;
}

// Formulas name boxes by index; a run on a table row needs these entries to find the column of
// each.
std::span<const BoxDef> frmBaseTest::table()
{
    return Boxes;
}

// Works out the results again from the operands, so a stored result that doesn't fit them is
// replaced when the page is saved.
void frmBaseTest::rules(BoxRow& row) const
{
    runFormulas(row, Formulas);
}

void frmBaseTest::tickClicked(const BoxDef& box)
{
    if (box.index == 4) {
        ++reactionRuns;
        if (reading())
            ++readingReactionRuns;
    } else if (box.index == 5) {
        // Filling the boxes from the row also triggers this call; the guard keeps the second
        // counter to clicks made by the user, while tick 4 counts both and notes the reads
        // separately.
        if (reading())
            return;
        ++guardedReactionRuns;
    }
}

// The partner row of the same person and copy gives box A6; without it the read is incomplete.
bool frmBaseTest::afterRead()
{
    const kelbase::SectionRow section = kelbase::sectionHost()->currentSection();
    jet::Recordset rs = kelbase::gdbTax()->OpenRecordset(
        QStringLiteral("select P1 from _ZZ9 where PERSONNO = ? and COPY = ?"),
        {vb::Variant(kelbase::CurrentPerson::instance().refNo()), vb::Variant(section.copy)});
    // False makes the page treat its row as not found: it reports that once and writes nothing on
    // leaving.
    if (rs.Eof())
        return false;
    // "1,250" becomes 1250 and is shown as " 1250"; a Null is turned into text first.
    setTextOf(control(ctl::mtxAmount, 6), resultText(poundsOf(kelbase::vNullToText(rs.Field(QStringLiteral("P1"))))));
    return true;
}

frmBaseOne::frmBaseOne(QWidget* parent) : PageBase(One, parent) {}

// The second box shows the column the page is bound to at the moment.
Name frmBaseOne::columnOf(const BoxDef& box) const
{
    // Asked for reading and for writing alike, so the box stays with one column as long as the
    // flag isn't changed while the page is open.
    if (box.index == 1 && boundToOther)
        return "X9";
    return PageBase::columnOf(box);
}

void makeTables(const jet::Database& db)
{
    // The columns must cover every name the page tables use. Amounts and dates are text columns,
    // so what a box holds is kept as written, leading blank included, and they are Null until
    // then.
    QStringList columns{QStringLiteral("PERSONNO LONG"), QStringLiteral("COPY SHORT")};
    for (int i = 0; i <= 6; ++i)
        columns << QStringLiteral("A%1 TEXT(64)").arg(i) << QStringLiteral("D%1 TEXT(10)").arg(i);
    for (int i = 0; i <= 5; ++i)
        columns << QStringLiteral("C%1 BOOLEAN DEFAULT 0").arg(i);
    columns << QStringLiteral("N0 TEXT(20)") << QStringLiteral("T0 TEXT(60)");
    for (int n = 1; n <= 4; ++n)
        columns << QStringLiteral("CO%1 TEXT(40)").arg(n) << QStringLiteral("ABT%1 TEXT(64)").arg(n)
                << QStringLiteral("AC%1_RELIEF BOOLEAN DEFAULT 0").arg(n);
    const QString made[][2] = {
        {QStringLiteral("_ZZ1"), columns.join(QStringLiteral(", "))},
        {QStringLiteral("_ZZ2"), QStringLiteral("PERSONNO LONG, COPY SHORT, X0 TEXT(64), X1 TEXT(64), X9 TEXT(64)")},
        {QStringLiteral("_ZZ9"), QStringLiteral("PERSONNO LONG, COPY SHORT, P1 TEXT(64)")},
    };
    for (const auto& [table, definition] : made) {
        db.Execute(QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(table, definition));
        // One row per person and copy. Every table's index is known as COPY; the table name in
        // front keeps the three apart.
        db.Execute(QStringLiteral("CREATE UNIQUE INDEX \"%1.COPY\" ON \"%1\" (PERSONNO, COPY)").arg(table));
    }
}

void registerTestPages()
{
    // Form and page number must agree with the pages that the fixture adds to a test return.
    registerPage<frmBaseTest>("SE", 1);
    registerPage<frmBaseOne>("SE", 2);
}

} // namespace basetest
