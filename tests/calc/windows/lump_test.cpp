// The calculator with lump sums driven as a user meets it: opened from Tools > Tax Calculators >
// Lump Sums, read tab by tab, the coding-out tick, and its Finish and Print storing the TAXLUMP row,
// page 7's results and the person's mark, and the preview's print of this person's calculation.
#include "calcdrive.h"

#include "calc/income/calculate.h"
#include "calc/windows/frmtaxcalc.h"
#include "calc/windows/frmtaxlump.h"
#include "db/testdb.h"
#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "forms/twips.h"
#include "pages/pagefixture.h"
#include "pdftext.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "reports/render.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/reports.h"
#include "taxcase/taxcase.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"
#include "vb/text.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Reads the literal as UTF-8, which the expected amounts with a pound sign need; as Latin-1 that
// sign would become two characters.
QString lumpText(const char* text)
{
    return QString::fromUtf8(text);
}

// Adds two shortcuts to the calculator fixture: drive() opens the lump sum calculator as its own
// class, and rowOf() reads back what it stored.
class TaxLumpTest : public calcdrive::CalculatorTest
{
protected:
    // Opens the calculator as its Tools item does and hands the shown window to `act`; gives whether
    // it was still open when `act` returned.
    bool drive(const std::function<void(frmTaxLump*)>& act)
    {
        // The cast is not checked, so it holds only as long as this command opens a frmTaxLump.
        return open("frmTaxLump", "Tax Calculator (with Lump Sums)",
                    [&](calcwindows::CalcWindow* window) { act(static_cast<frmTaxLump*>(window)); });
    }
    // The key column can be changed because PERSONS is keyed by REFNO, while the result tables and
    // page 7 use PERSONNO.
    jet::Recordset rowOf(const char* table, std::int32_t person, const char* key = "PERSONNO")
    {
        return inst.db().OpenRecordset(QStringLiteral("select * from %1 where %2 = ?").arg(lumpText(table), lumpText(key)),
                                       {person});
    }
};

// Single and with one birth date for all tests here; the allowance of 3765 in the workings below
// goes with it.
const taxcase::Person LumpSingle = {.dob = vb::Date::fromYmd(1960, 3, 1)};

// The rows of a return and the displayed boxes worked out for it by hand.
struct LumpWindowCase
{
    const char* name;
    QList<taxcase::Row> rows;
    QList<calcdrive::HandBox> boxes;
};

// Lets GoogleTest print the case's name; it must stay in the same namespace as the struct to be
// found.
void PrintTo(const LumpWindowCase& c, std::ostream* out)
{
    *out << c.name;
}

// The relief in the second case: the 10000 gain over 5 years counts as a slice of 2000. Without
// the gain 18235 is taxable, and 18235 + 2000 = 20235 stays under 25500, so the slice bears no
// higher rate and the whole 438 is given back: 7058 - 438 = 6620. After 4000 of PAYE, 2620 is
// left, paid as two halves of 1310. The years come from the WIZ_INTR row tied to box 12_5, not
// from page 4 itself.
const LumpWindowCase LumpWindowCases[] = {
    {"employed with an employment lump sum",
     {taxcase::boxRow("_EP1", 1, {{"1_8", "20000"}, {"1_11", "3700"}}),
      taxcase::boxRow("_EP2", 1, {{"1_29", "6000"}})},
     {{"mskIncome(0)", "26,000", "20000 + the lump sum 6000"},
      {"mskIncome(11)", "26,000", ""},
      {"mskAllow(0)", "3,765", "personal allowance"},
      {"mskCalc(0)", "26,000", "no deductions"},
      {"mskCalc(3)", "22,235", "26000 - 3765"},
      {"mskCalc(6)", "22,235", "3900 of ordinary income, the lump sum 6000, the rest 12335"},
      {"mskTax(0)", "4,447", "22235 at 20%"},
      {"mskCalc(8)", "22,235", "the larger of 3900 + 6000 + 12335 and 6000 + 3900"},
      {"mskCalc(10)", "18,335", "22235 - 3900"},
      {"mskTax(2)", "733", "18335 at 4% = 733.40"},
      {"mskCalc(13)", "", "22235 is inside the basic rate band: the band 2 lines stay empty"},
      {"mskTax(4)", "5,180", "4447 + 733: 3900 at 20% and 18335 at 24%"},
      {"mskTax(5)", "0", "no higher rate, so no top slicing relief"},
      {"mskTax(9)", "5,180", ""},
      {"mskCalc(28)", "3,700", "PAYE"},
      {"mskTax(13)", "1,480", "5180 - 3700"},
      {"mskTax(14)", "1,480", ""},
      {"mskTax(19)", "1,036", "5180 at 20%"},
      {"mskCalc(39)", "£740.00", "1480 halved"},
      {"mskCalc(40)", "£740.00", ""}}},
    {"a life-policy gain over five years that reaches the higher rate only with the gain",
     {taxcase::boxRow("_EP1", 1, {{"1_8", "22000"}, {"1_11", "4000"}}), taxcase::boxRow("_TR4", 0, {{"12_5", "10000"}}),
      {lumpText("WIZ_INTR"), 0,
       {{lumpText("ITEM"), lumpText("12_5")}, {lumpText("NET"), vb::Currency(10000)}, {lumpText("YEARS"), 5}}}},
     {{"mskIncome(9)", "10,000", "the gain joins line 10"},
      {"mskIncome(11)", "32,000", "22000 + 10000"},
      {"mskCalc(3)", "28,235", "32000 - 3765"},
      {"mskTax(0)", "5,647", "28235 at 20%"},
      {"mskTax(2)", "973", "28235 - 3900 = 24335 at 4% = 973.40"},
      {"mskCalc(11)", "28,235", "no reliefs or deficiency relief"},
      {"mskCalc(13)", "2,735", "28235 - 25500"},
      {"mskTax(3)", "438", "2735 at 16% = 437.60"},
      {"mskTax(4)", "7,058", "5647 + 973 + 438"},
      {"mskTax(5)", "438", "without the gain 18235, one fifth 2000 stays in the band: all 2735 x 16% relieved"},
      {"mskTax(8)", "438", ""},
      {"mskTax(9)", "6,620", "7058 - 438"},
      {"mskTax(13)", "2,620", "6620 - 4000"},
      {"mskCalc(39)", "£1,310.00", "2620 halved"}}},
};

// Runs each row of the table above as a separate test on the lump sum fixture.
class TaxLumpWindowCases : public TaxLumpTest, public ::testing::WithParamInterface<LumpWindowCase>
{
};

} // namespace

TEST_P(TaxLumpWindowCases, ShowsEveryFigureInItsPlaceAndCancelWritesNothing)
{
    const LumpWindowCase& c = GetParam();
    const std::int32_t person = addReturn(LumpSingle, c.rows);
    // Taken once the return is complete, so any later difference was made by calculating or by the
    // window.
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    const calc::Result headless = calc::calculate(inst.db(), person, calc::Calculator::Lump);
    // Without a found person the record would have nothing to compare the window with, so the test
    // stops here.
    ASSERT_TRUE(headless.found);
    // The callback presses no button, so the window must still be open when it returns.
    EXPECT_TRUE(drive([&](frmTaxLump* window) {
        EXPECT_EQ(window->windowTitle(), lumpText("Tax Calculator (with Lump Sums)"));
        // The captions are checked in order together with the figures; the fifth and sixth tabs
        // are the payment and account panes that other tests reach as picCalc[4] and picCalc[5].
        calcdrive::expectCompletedRun(window,
                                      {lumpText("Income, deductions"), lumpText("Allowances, reliefs"),
                                       lumpText("Income Tax"), lumpText("Other Reliefs"), lumpText("Tax Payment"),
                                       lumpText("Tax Account")},
                                      headless.record, c.boxes, 90);
    }));
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before) << "the calculator changed the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, TaxLumpWindowCases, ::testing::ValuesIn(LumpWindowCases));

TEST_F(TaxLumpTest, EveryBoxOfTheSheetHasOnePlaceOnThePanes)
{
    // A return without any rows is enough, since only the layout is examined and not the figures.
    addReturn(LumpSingle, {});
    drive([](frmTaxLump* window) {
        // The arrays as the sheet names them: mskRelief 0 to 2, 12 and 13; mskCalc 0 to 40;
        // mskTax 0 to 19; each box on one pane only, inside it.
        const std::pair<const char*, std::vector<int>> arrays[] = {
            {"mskIncome", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
            {"mskDeduct", {0, 1, 2, 3, 4, 5, 6, 7}},
            {"mskRelief", {0, 1, 2, 12, 13}},
            {"mskAllow", {0, 1, 2, 3, 4, 5}},
            {"mskAllTax", {0, 1, 2, 3, 4, 5, 6}},
        };
        // The short arrays give 38 names, mskCalc 41 and mskTax 20, so 99 boxes are expected in
        // all.
        std::vector<std::pair<QString, int>> expected;
        for (const auto& [array, indexes] : arrays)
            for (int i : indexes)
                expected.emplace_back(lumpText(array), i);
        for (int i = 0; i <= 40; ++i)
            expected.emplace_back(lumpText("mskCalc"), i);
        for (int i = 0; i <= 19; ++i)
            expected.emplace_back(lumpText("mskTax"), i);
        // The count and the lookups below work together: every expected box is found, and the
        // equal total leaves no room for an extra or doubled one.
        EXPECT_EQ(window->findChildren<forms::MaskedEdit*>().size(), qsizetype(expected.size()));
        for (const auto& [array, index] : expected) {
            forms::MaskedEdit* edit = window->box(array.toStdString(), index);
            // Stops at the first missing box, because its geometry is read next.
            ASSERT_NE(edit, nullptr) << array.toStdString() << index;
            // geometry() is measured from the parent's corner, so the pane is taken as a rectangle
            // starting at 0,0. A box that sticks out would be cut off on screen.
            const QRect inPane(QPoint(0, 0), edit->parentWidget()->size());
            EXPECT_TRUE(inPane.contains(edit->geometry())) << edit->objectName().toStdString();
        }
        // The "Tax Payment" pane stands 60 twips lower than the others.
        EXPECT_EQ(window->picCalc[4]->y() - window->picCalc[3]->y(), forms::toPixels(60));
    });
}

TEST_F(TaxLumpTest, APersonWithoutARowGetsTheMessageOnceAndNextWalksTheTabs)
{
    // The current person has no record, so the window opens after the message with its boxes
    // blank.
    currentPersonWithoutRow();
    testui::MessageScript messages;
    // Scripted before the window opens, because the message belongs to the run made on opening.
    messages.expect(lumpText("Tax Calculator"), lumpText("Person record,not found."), forms::answer::OK, 48);
    drive([](frmTaxLump* window) {
        EXPECT_TRUE(window->cmdNext->isVisible());
        EXPECT_FALSE(window->cmdSave->isVisible());
        // With no completed run there is nothing to save or print, so Finish is hidden and Print
        // disabled.
        EXPECT_FALSE(window->cmdPrint->isEnabled());
        EXPECT_EQ(window->prgStatus->value(), 0);
        EXPECT_EQ(calcdrive::shown(window, "mskIncome(0)"), QString());
        // Next walks the tabs and wraps from the last to the first; the space bar on it as well.
        for (int expected : {2, 3, 4, 5, 6}) {
            // Five clicks lead from the first tab to the sixth; the wrap back to the first is left
            // for the space bar below.
            testui::click(window->cmdNext);
            EXPECT_EQ(window->tabCalc->selectedTab(), expected);
            EXPECT_EQ(calcdrive::frontPane(window), expected - 1);
        }
        // keyClick sends the key straight to the given widget, focused or not. This check is what
        // shows that a user's space bar would reach Next after the clicks.
        ASSERT_TRUE(window->cmdNext->hasFocus());
        QTest::keyClick(window->cmdNext, Qt::Key_Space);
        EXPECT_EQ(window->tabCalc->selectedTab(), 1);
        EXPECT_EQ(calcdrive::frontPane(window), 0);
    });
    EXPECT_EQ(messages.pending(), 0);
    // Exactly one message: stepping through the tabs does not run the calculation again.
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(TaxLumpTest, WithNoPersonAtAllTheCalculatorDoesNotOpen)
{
    testui::MessageScript messages;
    messages.expect(lumpText("Tax Calculator"), lumpText("There is no current tax return. Please choose a person first."));
    // Expects no window and only records, so its list must still be empty after the command.
    testui::ModalScript modal;
    // True means that the command was handled; the refusal shows only in the message and in the
    // empty list of windows.
    EXPECT_TRUE(menucommands::showWindow(lumpText("frmTaxLump")));
    EXPECT_TRUE(modal.shown().isEmpty());
    EXPECT_EQ(messages.pending(), 0);
}

TEST_F(TaxLumpTest, OpeningItLeavesTheStandardCalculatorHiddenWithTheHelp)
{
    addReturn(LumpSingle, {});
    drive([](frmTaxLump* window) {
        // The window shown has no help topic of its own; the topic is on the hidden standard
        // calculator checked below.
        EXPECT_EQ(window->helpContextId(), 0);
        frmTaxCalc* standard = nullptr;
        // A hidden window cannot be reached through the screen, so it is looked up by object name
        // among the application's top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == lumpText("frmTaxCalc"))
                standard = static_cast<frmTaxCalc*>(w);
        // The search may come back empty, so the pointer is checked before it is used.
        ASSERT_NE(standard, nullptr);
        EXPECT_FALSE(standard->isVisible());
        EXPECT_EQ(standard->helpContextId(), 534);
    });
}

namespace {

// Tax owed through page 7's box 18.1, the unpaid tax included in the 1996-97 code, on a return with
// no income: the tax owed is exactly that amount.
struct LumpCodingCase
{
    const char* unpaid;
    // The display form, which adds a thousands separator: 1000 typed is shown as 1,000.
    const char* owed;
    // Whether the tick can be used at this amount.
    bool offered;
};

} // namespace

TEST_F(TaxLumpTest, TheCodingOutTickIsOfferedBelow1000AndCodesOutTheTaxOwed)
{
    // The cases sit on both edges of the range: 0 and 1000 are refused, 1 and 999 are offered.
    // With no income the typed amount passes through as the tax owed, so each edge is hit exactly.
    const LumpCodingCase cases[] = {{"0", "0", false}, {"1", "1", true}, {"999", "999", true}, {"1000", "1,000", false}};
    for (const LumpCodingCase& c : cases) {
        // Each amount gets a new person, so no tick or stored row from the case before can
        // influence it.
        addReturn(LumpSingle, {taxcase::boxRow("_TR7", 0, {{"18_1", c.unpaid}})});
        drive([&](frmTaxLump* window) {
            EXPECT_EQ(window->chkCode->isEnabled(), c.offered) << c.unpaid;
            // The tick always starts empty in these cases, even where it is offered: coding out is
            // left to the user.
            EXPECT_EQ(window->chkCode->value(), 0);
            EXPECT_EQ(calcdrive::shown(window, "mskTax(14)"), lumpText(c.owed));
        });
    }
}

TEST_F(TaxLumpTest, TickingCodesOutUntickingRestoresAndARerunCodesOutTheNewTaxOwed)
{
    // 700 owed: 700 on account in two halves of 350; coded out, nothing is paid on account.
    const std::int32_t person = addReturn(LumpSingle, {taxcase::boxRow("_TR7", 0, {{"18_1", "700"}})});
    drive([&](frmTaxLump* window) {
        ASSERT_TRUE(window->chkCode->isEnabled());
        EXPECT_EQ(calcdrive::shown(window, "mskTax(18)"), lumpText("700"));
        EXPECT_EQ(calcdrive::shown(window, "mskCalc(39)"), lumpText("£350.00"));
        // Every box is recorded before the tick, to show both what ticking leaves alone and that
        // unticking restores everything.
        const std::map<QString, QString> before = calcdrive::allBoxes(window);
        testui::click(window->chkCode);
        EXPECT_EQ(window->chkCode->value(), 1);
        std::map<QString, QString> after = calcdrive::allBoxes(window);
        // The 700 moves from the amount on account into the coded-out box, and both half payments
        // of 350 fall to zero.
        EXPECT_EQ(after[lumpText("mskTax(17)")], lumpText("700"));
        EXPECT_EQ(after[lumpText("mskTax(18)")], lumpText("0"));
        EXPECT_EQ(after[lumpText("mskCalc(39)")], lumpText("£0.00"));
        EXPECT_EQ(after[lumpText("mskCalc(40)")], lumpText("£0.00"));
        // Ticking may change boxes on the last pane only; the boxes of all other panes must keep
        // their text.
        for (const auto& [name, text] : before)
            if (!window->picCalc[5]->isAncestorOf(testui::child<QWidget>(window, name))) {
                EXPECT_EQ(after[name], text) << name.toStdString();
            }
        testui::click(window->chkCode);
        // Compares the complete set of boxes, so a figure that ticking changed and unticking
        // forgot is caught wherever it stands.
        EXPECT_EQ(calcdrive::allBoxes(window), before);
        // Ticked again, with more owed by the time of the rerun: the new 800 is coded out.
        testui::click(window->chkCode);
        // Changes the return behind the open window, as if page 7 had been edited meanwhile. The
        // column name starts with a digit, so it needs the square brackets.
        inst.db().Execute(lumpText("update _TR7 set [18_1] = ? where PERSONNO = ?"), {lumpText("800"), person});
        // A double click on the toolbar makes the window calculate again from the database.
        testui::doubleClick(window->picToolbar);
        // The tick must survive the rerun and apply to the new figure: 800 is coded out, not the
        // 700 from before.
        EXPECT_EQ(window->chkCode->value(), 1);
        EXPECT_EQ(calcdrive::shown(window, "mskTax(14)"), lumpText("800"));
        EXPECT_EQ(calcdrive::shown(window, "mskTax(17)"), lumpText("800"));
        EXPECT_EQ(calcdrive::shown(window, "mskTax(18)"), lumpText("0"));
        // Finish stores the net payable with the coded-out amount taken off, and no payments.
        testui::click(window->cmdSave);
    });
    // Read after the window has closed, so these values come from the table and not from the
    // screen: 800 coded out and nothing left for payments.
    jet::Recordset row = rowOf("TAXLUMP", person);
    EXPECT_EQ(row.Field(lumpText("L84")).toLong(), 800);
    EXPECT_EQ(row.Field(lumpText("L87")).toLong(), 0);
    EXPECT_EQ(row.Field(lumpText("L92a")).toCurrency(), vb::Currency(0));
    // With no payments on account, box 18.8 of page 7 is ticked as well.
    EXPECT_TRUE(rowOf("_TR7", person).Field(lumpText("18_8")).toBool());
}

namespace {

// Saving from the window: page 7 typed as the user typed it, and what the save puts there.
struct LumpSaveCase
{
    // Typed into box 18_1; with pay below the allowance it is the only tax due.
    const char* unpaid;
    const char* shown18_3;
    const char* shown18_6;
    bool ticked18_8;
    // The two payments as stored in the result row, where they are currency; page 7 holds the
    // first one as text.
    double first;
    double second;
};

// Page 7 boxes that belong to the user. The blank 18_4 and the "0.00" in 18_5 matter as much as
// the amounts: a save that tidied them up would change what was typed.
testdb::Values LumpTypedPage7(const char* unpaid)
{
    return {{lumpText("18_1"), lumpText(unpaid)}, {lumpText("18_2"), lumpText("0.40")},
            {lumpText("18_4"), lumpText("")}, {lumpText("18_5"), lumpText("0.00")}};
}

} // namespace

TEST_F(TaxLumpTest, FinishStoresTheSheetPage7AndTheMarkAndASecondSaveUpdatesTheRow)
{
    // 1001 due, all on account: 500.50 and 500.50. 300 due is under 500: nothing on account.
    const LumpSaveCase cases[] = {{"1001", "1001", "500.50", false, 500.5, 500.5},
                                  {"300", "300", "0.00", true, 0, 0}};
    for (const LumpSaveCase& c : cases) {
        // Pay of 2000 is less than the 3765 allowance, so no income tax arises and the amount due
        // is exactly the one in box 18_1.
        const std::int32_t person = addReturn(LumpSingle, {taxcase::boxRow("_EP1", 1, {{"1_8", "2000"}})});
        testdb::addPageRow(inst.db(), lumpText("_TR7"), person, 0, LumpTypedPage7(c.unpaid));
        // Each return is saved twice. The first save creates the row and announces itself; the
        // second, at level 0, must update that row and stay silent.
        for (int level : {1, 0}) {
            kelbase::giUserLevel = std::int16_t(level);
            // Made anew for each save, so at level 0 it has no expectation and any message would
            // show in its count.
            testui::MessageScript messages;
            if (level == 1)
                messages.expect(lumpText("Tax Calculator"),
                                lumpText("Calculated tax details have been entered onto the Tax Return form."),
                                forms::answer::OK, 64);
            EXPECT_FALSE(drive([](frmTaxLump* window) { testui::click(window->cmdSave); }));
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(messages.shown().size(), level == 1 ? 1 : 0);
            // Checked after both saves: one row after the first, and still one after the second.
            EXPECT_EQ(testdb::countRows(inst.db(), lumpText("TAXLUMP"), lumpText("PERSONNO = %1").arg(person)), 1);
        }
        // Run after the saves, which is possible because a save leaves the typed boxes alone, so
        // the input is still the same.
        const calc::Result headless = calc::calculate(inst.db(), person, calc::Calculator::Lump);
        jet::Recordset row = rowOf("TAXLUMP", person);
        // Goes through every box of the sheet by name, with money compared as currency and the
        // rest as whole numbers, so no stored column is left to chance.
        for (std::string_view box : headless.sheet.names()) {
            const QString column = QString::fromUtf8(box.data(), qsizetype(box.size()));
            if (calc::isMoneyBox(box))
                EXPECT_EQ(row.Field(column).toCurrency(), headless.sheet.money(box)) << box;
            else
                EXPECT_EQ(row.Field(column).toLong(), headless.sheet[box]) << box;
        }
        EXPECT_EQ(row.Field(lumpText("L75_10")).toLong(), 0);
        EXPECT_EQ(row.Field(lumpText("L12")).toLong(), 2000);
        // The stored total must be the amount that page 7 shows in 18_3, since both come from the
        // same run.
        EXPECT_EQ(row.Field(lumpText("L78")).toLong(), std::stol(c.shown18_3));
        EXPECT_EQ(row.Field(lumpText("L92a")).toCurrency(), vb::Currency::fromDouble(c.first));
        EXPECT_EQ(row.Field(lumpText("L92b")).toCurrency(), vb::Currency::fromDouble(c.second));
        jet::Recordset page7 = rowOf("_TR7", person);
        EXPECT_EQ(page7.Field(lumpText("18_3")).toString(), lumpText(c.shown18_3));
        EXPECT_EQ(page7.Field(lumpText("18_6")).toString(), lumpText(c.shown18_6));
        EXPECT_EQ(page7.Field(lumpText("18_8")).toBool(), c.ticked18_8);
        // What the user typed must come back unchanged as text after two saves.
        for (const auto& [column, typed] : LumpTypedPage7(c.unpaid))
            EXPECT_EQ(page7.Field(column).toString(), typed.toString()) << column.toStdString();
        // The mark is in PERSONS, which is keyed by REFNO, hence the third argument.
        EXPECT_EQ(rowOf("PERSONS", person, "REFNO").Field(lumpText("TAXCALC")).toLong(), 2);
    }
}

TEST_F(TaxLumpTest, AFailedSaveChangesNothingKeepsTheWindowOpenAndRetryAfterTheLockSaves)
{
    const std::int32_t person = addReturn(LumpSingle, {taxcase::boxRow("_TR7", 0, {{"18_1", "700"}})});
    // Kept as an optional outside the callbacks so that the message handler can release the lock
    // while a save is waiting for its answer.
    std::optional<testpages::LockHolder> lock;
    int errors = 0;
    // Plays the user's part in two acts: the first error is answered with Abort, the second with
    // Retry after the lock has gone.
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        EXPECT_TRUE(r.title.contains(lumpText("TAXCALC:SaveCalcs"))) << r.title.toStdString();
        ++errors;
        if (errors == 1)
            return forms::answer::Abort;
        // The lock must be released before Retry is returned; otherwise the repeated save would
        // meet it again and raise another error.
        lock.reset();
        return forms::answer::Retry;
    });
    const bool stayed = drive([&](frmTaxLump* window) {
        lock.emplace(inst.paths().taxData, person);
        // If the lock were not really held, the save would succeed and the test would prove
        // nothing about failure.
        ASSERT_TRUE(lock->locked());
        // Print: the save fails, nothing is previewed and the window stays open.
        testui::click(window->cmdPrint);
        EXPECT_TRUE(window->isVisible());
        // Print saves first and previews afterwards, so a failed save must stop it before any
        // report appears.
        EXPECT_EQ(kelbase::reportControl().previewWindow(), nullptr);
        // The save touches three tables. This check and the next two show that none of them kept
        // part of it.
        EXPECT_EQ(testdb::countRows(inst.db(), lumpText("TAXLUMP")), 0);
        EXPECT_TRUE(rowOf("_TR7", person).Field(lumpText("18_3")).isNull());
        EXPECT_TRUE(rowOf("PERSONS", person, "REFNO").Field(lumpText("TAXCALC")).isNull());
        // Abort left the first lock in place. emplace destroys the old holder before it creates
        // the new one, so the record is locked afresh for the second attempt.
        lock.emplace(inst.paths().taxData, person);
        ASSERT_TRUE(lock->locked());
        // Finish meets the lock, the handler releases it and answers Retry, and the same save then
        // goes through and closes the window.
        testui::click(window->cmdSave);
    });
    // The handler uses locals of this test and must not outlive them.
    forms::setMessageHandler(previous);
    EXPECT_FALSE(stayed);
    // One error from Print and one from Finish; a third would mean that Retry had failed too.
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(testdb::countRows(inst.db(), lumpText("TAXLUMP")), 1);
    EXPECT_EQ(rowOf("_TR7", person).Field(lumpText("18_3")).toString(), lumpText("700"));
}

namespace {

// Clicks the preview's Print button with the default printer writing PDF files; gives the text
// of the file printed.
QString printedFromPreview(reports::PreviewWindow* preview)
{
    // Removes the folder and its file at the end of the function, so both the copy and the reading
    // must happen inside it.
    QTemporaryDir pdfs;
    reports::setPrintToPdfFolder(pdfs.path());
    QAction* print = nullptr;
    for (QAction* action : preview->findChildren<QAction*>())
        if (action->text() == lumpText("&Print"))
            print = action;
    auto* tools = preview->findChild<QToolBar*>();
    // A click needs a widget, so the action is translated into its button on the toolbar.
    if (print && tools)
        testui::click(tools->widgetForAction(print));
    // Reset at once after the print, before any of the returns below, so the setting never points
    // to a deleted folder.
    reports::setPrintToPdfFolder(QString());
    const QStringList files = QDir(pdfs.path()).entryList({lumpText("*.pdf")});
    // Exactly one file is required: none means that nothing was printed, and several would leave
    // it open which one to read.
    if (files.size() != 1)
        return QString();
    const QString pdf = QDir(pdfs.path()).filePath(files[0]);
    // When this variable names a folder, the PDF is kept there for a look by eye. QFile::copy does
    // not overwrite, so an older copy stays as it is.
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (!folder.isEmpty())
        QFile::copy(pdf, QDir(folder).filePath(lumpText("taxlump.pdf")));
    return testsupport::pdfText(pdf);
}

} // namespace

TEST_F(TaxLumpTest, PrintSavesPreviewsThisPersonAndStaysOpenAndThePreviewPrintsThePdf)
{
    if (!testsupport::havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    addReturn(LumpSingle, {taxcase::boxRow("_EP1", 1, {{"1_8", "99999"}})});
    // Finish stores this first person's row, giving the table a calculation that must not appear
    // in the other person's print.
    drive([](frmTaxLump* window) { testui::click(window->cmdSave); });
    // Becomes the current person for the rest of the test. The 4321 is the lump sum, so the total
    // income is a figure that neither input shows alone.
    const std::int32_t person = addReturn(LumpSingle, {taxcase::boxRow("_EP1", 1, {{"1_8", "26000"}}),
                                                       taxcase::boxRow("_EP2", 1, {{"1_29", "4321"}})});
    QList<forms::MessageRequest> failures;
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        failures.append(r);
        return forms::answer::OK;
    });
    // Declared outside the callback so that the text can be checked after the window has closed
    // and messages have been reported.
    QString printed;
    const bool stayed = drive([&](frmTaxLump* window) {
        testui::click(window->cmdPrint);
        // Lets the events that Print has queued run before the window and the preview are looked
        // at.
        testui::settle();
        EXPECT_TRUE(window->isVisible());
        reports::ReportControl& report = kelbase::reportControl();
        EXPECT_TRUE(report.reportFileName().endsWith(lumpText("taxlump.rpt")));
        EXPECT_EQ(report.windowTitle(), lumpText("Tax Calculations Report (Lump Sums)"));
        EXPECT_EQ(report.selectionFormula(), lumpText("{TAXLUMP.PERSONNO} = %1").arg(person));
        // Printing needs the preview; without one the callback ends here and the text stays empty.
        ASSERT_NE(report.previewWindow(), nullptr);
        printed = printedFromPreview(report.previewWindow());
        report.previewWindow()->close();
        // Print alone has already stored this person's row, before Finish is pressed.
        EXPECT_EQ(testdb::countRows(inst.db(), lumpText("TAXLUMP"), lumpText("PERSONNO = %1").arg(person)), 1);
        testui::click(window->cmdSave);
    });
    forms::setMessageHandler(previous);
    for (const forms::MessageRequest& r : failures)
        ADD_FAILURE() << r.title.toStdString() << ": " << r.text.toStdString();
    EXPECT_FALSE(stayed);
    // One row for each of the two people: the Finish after the Print added no third.
    EXPECT_EQ(testdb::countRows(inst.db(), lumpText("TAXLUMP")), 2);

    // The PDF holds this person's calculation only: 26000 + the lump sum 4321.
    EXPECT_TRUE(printed.contains(lumpText("Tax Calculations Report (Lump Sums)"))) << printed.toStdString();
    // No name is given to addReturn in this test, so it is the figures below, not the name, that
    // show whose calculation was printed.
    EXPECT_TRUE(printed.contains(lumpText("Gains Case")));
    EXPECT_TRUE(printed.contains(lumpText("30,321"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(lumpText("Top slicing relief")));
    // The first person's pay of 99999 is in the same table and would be printed if the selection
    // formula were not applied.
    EXPECT_FALSE(printed.contains(lumpText("99,999")));
}
