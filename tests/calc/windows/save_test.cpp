// Storing a calculation: page 7's results, the person's mark and the result row, all or nothing.
#include "calc/income/calculate.h"
#include "calc/windows/frmtaxcalc.h"
#include "calc/windows/savecalcs.h"
#include "db/testdb.h"
#include "forms/buttons.h"
#include "forms/msgbox.h"
#include "jet/credentials.h"
#include "pages/pagefixture.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/reports.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "taxcase/taxcase.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Checks that SaveCalcs writes one calculator sheet to three places, the result table, the mark in
// PERSONS and the person's page 7 row, and that a failed save changes none of them. SaveCalcsTest
// calls it directly on a temporary installation. SaveWindowTest points the shell's global state at
// that same installation, opens the calculator through its menu item and presses its buttons. One
// test also starts this program a second time, so that the return changes between the window's
// calculation and its save; the last test here is what that second process runs.
QString saveText(const char* text)
{
    return QString::fromUtf8(text);
}

// Set only in the child's environment, so an ordinary run of the whole suite finds it missing and
// skips CalculatorElsewhere.Run.
constexpr char ElsewhereVariable[] = "KELODGE_TEST_CALCULATOR_ELSEWHERE";

// The other process: sets the person's box 1.8 and saves its own run of the standard calculator.
void calculateElsewhere(const QString& taxData, std::int32_t person, const QString& pay)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Three values travel in one variable, joined by a control character that a path with spaces
    // or commas will not contain. Their order, folder, person, pay, must match the indexes read in
    // CalculatorElsewhere.Run.
    env.insert(QLatin1String(ElsewhereVariable), QStringList{taxData, QString::number(person), pay}.join(u'\x1f'));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    // The filter keeps the child to the one test; without it the child would run the whole suite,
    // including the test that starts it.
    process.start(QCoreApplication::applicationFilePath(), {saveText("--gtest_filter=CalculatorElsewhere.Run")});
    // False when the program could not start or is still running after 30 seconds. The ASSERT
    // leaves only this function, so the caller checks the stored result for itself.
    ASSERT_TRUE(process.waitForFinished(30000));
    // A failed assertion in the child makes its exit code non-zero, which is how it reaches the
    // parent's test.
    EXPECT_EQ(process.exitCode(), 0);
}

QString boxName(std::string_view box)
{
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(box.data(), qsizetype(box.size()));
}

// Every box of the sheet a figure of its own, so that a column written from the wrong box shows.
calc::Sheet numbered(calc::Calculator calculator, int offset)
{
    calc::Sheet sheet(calculator);
    int n = offset;
    for (std::string_view box : sheet.names()) {
        // Money boxes get a quarter on top, so a column that drops the pence shows too. With
        // offset 1 the first box holds 1 or 1.25 and the second 2 or 2.25, depending on their
        // kind.
        if (calc::isMoneyBox(box))
            sheet.money(box) = vb::Currency::fromDouble(n + 0.25);
        else
            sheet[box] = n;
        ++n;
    }
    return sheet;
}

// The test framework builds a new fixture for each test, so each one starts with its own
// installation and the row counts need no clearing up.
class SaveCalcsTest : public ::testing::Test
{
protected:
    // Table and key names cannot be bound as parameters, so they go into the SQL text, while the
    // person is bound. Callers read a field straight from the result and so rely on the row being
    // there.
    jet::Recordset rowOf(const QString& table, std::int32_t person, const char* key = "PERSONNO")
    {
        return inst.db().OpenRecordset(QStringLiteral("select * from %1 where %2 = ?").arg(table, saveText(key)), {person});
    }
    std::int32_t addPage7Person()
    {
        const std::int32_t person = testdb::addPerson(inst.db());
        testdb::addPageRow(inst.db(), saveText("_TR7"), person, 0, Typed);
        return person;
    }

    // Kept as text in forms that a round trip through a number would alter, such as the comma in
    // 1,234.56. Boxes 18_3, 18_6 and 18_8 are left out because the save fills them, and the locked
    // database test needs 18_3 to start as null.
    const testdb::Values Typed = {{saveText("18_1"), saveText("1,234.56")}, {saveText("18_2"), saveText("12")},
                                  {saveText("18_4"), saveText("0.99")}, {saveText("18_5"), saveText("7.5")}};
    testdb::TempInstallation inst;
};

} // namespace

TEST_F(SaveCalcsTest, EveryFigureGoesToItsColumnAndASecondSaveChangesTheSameRow)
{
    for (calc::Calculator calculator : calc::Calculators) {
        const QString table = boxName(calc::resultTable(calculator));
        const std::int32_t person = addPage7Person();
        // The second pass raises each figure by 999, so a save that added a row fails the count
        // and one that kept the old row unchanged fails the comparison.
        for (int offset : {1, 1000}) {
            const calc::Sheet sheet = numbered(calculator, offset);
            calcwindows::SaveCalcs(inst.db(), person, sheet);
            EXPECT_EQ(testdb::countRows(inst.db(), table, saveText("PERSONNO = %1").arg(person)), 1) << table.toStdString();
            jet::Recordset row = rowOf(table, person);
            for (std::string_view box : sheet.names()) {
                const vb::Variant stored = row.Field(boxName(box));
                if (calc::isMoneyBox(box))
                    EXPECT_EQ(stored.toCurrency(), sheet.money(box)) << box;
                else
                    EXPECT_EQ(stored.toLong(), sheet[box]) << box;
            }
        }
        EXPECT_EQ(rowOf(saveText("PERSONS"), person, "REFNO").Field(saveText("TAXCALC")).toLong(), 2);
    }
}

TEST_F(SaveCalcsTest, Page7GetsOnlyTheResultsAndKeepsWhatWasTyped)
{
    struct Case
    {
        std::int32_t totalDue;
        double firstPayment;
        const char* shown18_3;
        const char* shown18_6;
        bool ticked18_8;
    };
    // W56 becomes the text of 18_3 with its sign, and W70 becomes 18_6 with two decimals, so 883.5
    // reads 883.50. Box 18_8 is ticked for -40 due with no first payment, and stays clear with a
    // first payment as small as 0.01.
    const Case cases[] = {{1767, 883.5, "1767", "883.50", false},
                          {-40, 0.0, "-40", "0.00", true},
                          {600, 0.01, "600", "0.01", false}};
    for (const Case& c : cases) {
        const std::int32_t person = addPage7Person();
        calc::Sheet sheet(calc::Calculator::Standard);
        sheet["W56"] = c.totalDue;
        sheet.money("W70") = vb::Currency::fromDouble(c.firstPayment);
        calcwindows::SaveCalcs(inst.db(), person, sheet);
        jet::Recordset page7 = rowOf(saveText("_TR7"), person);
        EXPECT_EQ(page7.Field(saveText("18_3")).toString(), saveText(c.shown18_3));
        EXPECT_EQ(page7.Field(saveText("18_6")).toString(), saveText(c.shown18_6));
        EXPECT_EQ(page7.Field(saveText("18_8")).toBool(), c.ticked18_8);
        // Compared as text, so a save that merely reformatted a typed figure would fail as well.
        for (const auto& [column, typed] : Typed)
            EXPECT_EQ(page7.Field(column).toString(), typed.toString()) << column.toStdString();
    }
}

TEST_F(SaveCalcsTest, APersonWithoutPage7GetsTheMarkAndTheRowButNoPage7Row)
{
    const std::int32_t person = testdb::addPerson(inst.db());
    calcwindows::SaveCalcs(inst.db(), person, numbered(calc::Calculator::Standard, 1));
    // Counts the whole table, so a page 7 row added under some other person would show too.
    EXPECT_EQ(testdb::countRows(inst.db(), saveText("_TR7")), 0);
    EXPECT_EQ(testdb::countRows(inst.db(), saveText("TAXCALC"), saveText("PERSONNO = %1").arg(person)), 1);
    EXPECT_EQ(rowOf(saveText("PERSONS"), person, "REFNO").Field(saveText("TAXCALC")).toLong(), 2);
}

TEST_F(SaveCalcsTest, ALockedDatabaseLeavesEveryTableAsItWas)
{
    const std::int32_t person = addPage7Person();
    // Read before the lock is taken, to compare with the mark after the failed save.
    const vb::Variant markBefore = rowOf(saveText("PERSONS"), person, "REFNO").Field(saveText("TAXCALC"));
    {
        // The inner block ends the lock before the checks below read the tables.
        testpages::LockHolder lock(inst.paths().taxData, person);
        ASSERT_TRUE(lock.locked());
        EXPECT_THROW(calcwindows::SaveCalcs(inst.db(), person, numbered(calc::Calculator::Standard, 1)), vb::Error);
    }
    // Each of the three targets is checked, because a save that stopped halfway could leave one
    // written and the others not.
    EXPECT_EQ(testdb::countRows(inst.db(), saveText("TAXCALC")), 0);
    EXPECT_EQ(rowOf(saveText("PERSONS"), person, "REFNO").Field(saveText("TAXCALC")), markBefore);
    EXPECT_TRUE(rowOf(saveText("_TR7"), person).Field(saveText("18_3")).isNull());
}

namespace {

// Adds the global state that the calculator window works from; TearDown has to undo it, since it
// outlives the fixture.
class SaveWindowTest : public SaveCalcsTest
{
protected:
    void SetUp() override
    {
        kelbase::setTaxDatabase(inst.db());
        kelbase::gsReportsPath = inst.paths().reports;
        kelbase::gsTaxDataPath = inst.paths().taxData;
        calcwindows::registerCalculatorWindows();
        person = testdb::addPerson(inst.db());
        testdb::addPageRow(inst.db(), saveText("_TR7"), person, 0, {});
        // Pay of 27,000 with 4,000 already deducted gives the 1,420 due that the window tests
        // expect.
        testdb::addPageRow(inst.db(), saveText("_EP1"), person, 1, {{saveText("1_8"), saveText("27000")}, {saveText("1_11"), saveText("4000")}});
        m_persons = inst.db().OpenRecordset(saveText("select * from PERSONS where REFNO = ?"), {person});
        // The current person is attached by pointer, so the recordset is a member and lasts as
        // long as the attachment.
        kelbase::CurrentPerson::instance().attach(&m_persons);
    }
    void TearDown() override
    {
        kelbase::giUserLevel = 0;
        menucommands::setWindow(saveText("frmTaxCalc"), {});
        kelbase::setStandardCalculatorLoader({});
        // Detached before the database closes and before m_persons is destroyed, so no pointer to
        // it is left behind.
        kelbase::CurrentPerson::instance().attach(nullptr);
        kelbase::closeTaxDatabase();
    }
    // Opens the calculator from its Tools item and hands it to `act`; gives whether it was still open
    // when `act` returned.
    bool drive(const std::function<void(frmTaxCalc*)>& act)
    {
        // Filled in by the scripted step while the window is open, and read only after showWindow
        // has returned.
        bool open = false;
        testui::ModalScript modal;
        // Registered before showWindow, because the window is modal and the call does not come
        // back until it has closed.
        modal.expect(saveText("Tax Calculator"), [&](QWidget* window) {
            testui::settle();
            (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
            testui::settle();
            act(static_cast<frmTaxCalc*>(window));
            testui::settle();
            // Taken before the script closes the window itself, so true means that the buttons
            // pressed in act left it open.
            open = window->isVisible();
            if (open)
                testui::click(testui::child<QWidget>(window, saveText("cmdClose")));
        });
        EXPECT_TRUE(menucommands::showWindow(saveText("frmTaxCalc")));
        return open;
    }

    std::int32_t person = 0;
    jet::Recordset m_persons;
};

} // namespace

TEST_F(SaveWindowTest, FinishSavesTellsABeginnerAndCloses)
{
    // Both passes save the same person, which is why the count after the loop must still be one.
    for (int level : {1, 0}) {
        kelbase::giUserLevel = std::int16_t(level);
        // A new script for each pass, so the messages shown at level 1 are not counted again at
        // level 0.
        testui::MessageScript messages;
        if (level == 1)
            messages.expect(saveText("Tax Calculator"),
                            saveText("Calculated tax details have been entered onto the Tax Return form."),
                            forms::answer::OK, 64);
        EXPECT_FALSE(drive([](frmTaxCalc* window) { testui::click(window->cmdSave); }));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(messages.shown().size(), level == 1 ? 1 : 0);
    }
    // 27000 - 3765 = 23235: 780 + 19335 at 24% = 5420 less 4000 PAYE: 1420 due.
    EXPECT_EQ(testdb::countRows(inst.db(), saveText("TAXCALC")), 1);
    EXPECT_EQ(rowOf(saveText("TAXCALC"), person).Field(saveText("W56")).toLong(), 1420);
    EXPECT_EQ(rowOf(saveText("_TR7"), person).Field(saveText("18_3")).toString(), saveText("1420"));
    // Half of the 1,420 due, with two decimals.
    EXPECT_EQ(rowOf(saveText("_TR7"), person).Field(saveText("18_6")).toString(), saveText("710.00"));
}

TEST_F(SaveWindowTest, AFailedSaveKeepsTheWindowOpenAndRetryAfterTheLockSaves)
{
    // Optional, so that the message handler can release the lock in the middle of a save, just
    // before it answers Retry.
    std::optional<testpages::LockHolder> lock;
    int errors = 0;
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        EXPECT_TRUE(r.title.contains(saveText("TAXCALC:SaveCalcs"))) << r.title.toStdString();
        ++errors;
        // The first failure answers Abort with the lock still held, so nothing is stored and the
        // window stays. The second releases the lock and answers Retry, so the repeated save
        // succeeds and the count of errors ends at 2.
        if (errors == 1)
            return forms::answer::Abort;
        lock.reset();
        return forms::answer::Retry;
    });
    const bool stayed = drive([&](frmTaxCalc* window) {
        lock.emplace(inst.paths().taxData, person);
        ASSERT_TRUE(lock->locked());
        testui::click(window->cmdSave);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(testdb::countRows(inst.db(), saveText("TAXCALC")), 0);
        // The first lock is still held here; emplace destroys it before it takes the new one.
        lock.emplace(inst.paths().taxData, person);
        testui::click(window->cmdSave);
    });
    // The handler refers to local variables of this test, so it must be replaced before they go
    // out of scope.
    forms::setMessageHandler(previous);
    EXPECT_FALSE(stayed);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(testdb::countRows(inst.db(), saveText("TAXCALC")), 1);
}

TEST_F(SaveWindowTest, PrintSavesPreviewsThisPersonAndStaysOpenThenFinishKeepsOneRow)
{
    QList<forms::MessageRequest> failures;
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        // Collected and answered with OK so that the window's own flow continues; each one is
        // reported as a failure once the window has closed.
        failures.append(r);
        return forms::answer::OK;
    });
    const bool stayed = drive([&](frmTaxCalc* window) {
        testui::click(window->cmdPrint);
        testui::settle();
        EXPECT_TRUE(window->isVisible());
        reports::ReportControl& report = kelbase::reportControl();
        EXPECT_EQ(report.windowTitle(), saveText("Tax Calculations Report"));
        EXPECT_EQ(report.selectionFormula(), saveText("{TAXCALC.PERSONNO} = %1").arg(person));
        // An ASSERT, because the next line uses the pointer.
        ASSERT_NE(report.previewWindow(), nullptr);
        report.previewWindow()->close();
        EXPECT_EQ(testdb::countRows(inst.db(), saveText("TAXCALC")), 1);
        testui::click(window->cmdSave);
    });
    forms::setMessageHandler(previous);
    for (const forms::MessageRequest& r : failures)
        ADD_FAILURE() << r.title.toStdString() << ": " << r.text.toStdString();
    EXPECT_FALSE(stayed);
    EXPECT_EQ(testdb::countRows(inst.db(), saveText("TAXCALC")), 1);
}

// Allowance 3,765; bands 3,900 at 20%, to 25,500 at 24%, above at 40%; PAYE 4,000 paid.
// Pay 27,000: 23,235 taxable, 780 + 19,335 x 24% = 4,640 gives 5,420, less 4,000: 1,420 due.
// Pay 37,000: 33,235 taxable, 780 + 21,600 x 24% = 5,184 + 7,735 x 40% = 3,094 gives 9,058, less
// 4,000: 5,058 due.
TEST_F(SaveWindowTest, AFinishAfterTheReturnChangedElsewhereCalculatesAgainInsteadOfStoringOldFigures)
{
    const bool stayed = drive([&](frmTaxCalc* window) {
        EXPECT_EQ(window->sheet()["W56"], 1420);
        calculateElsewhere(inst.paths().taxData, person, saveText("37000"));
        // Shows that the other process really saved its 5,058 first; otherwise the checks below
        // would prove nothing about a changed return.
        ASSERT_EQ(rowOf(saveText("_TR7"), person).Field(saveText("18_3")).toString(), saveText("5058"));

        {
            // In its own block, so that this script has ended before the second click gets one of
            // its own.
            testui::MessageScript messages;
            messages.expect(saveText("Tax Calculator"), calcwindows::ReturnChangedText, forms::answer::OK, 48);
            testui::click(window->cmdSave);
            EXPECT_EQ(messages.pending(), 0);
        }
        // Nothing of the old run was stored, and the window shows the return as it stands.
        EXPECT_TRUE(window->isVisible());
        // Would be back at 1,420 if the click had stored the window's old figures.
        EXPECT_EQ(rowOf(saveText("_TR7"), person).Field(saveText("18_3")).toString(), saveText("5058"));
        EXPECT_EQ(rowOf(saveText("TAXCALC"), person).Field(saveText("W56")).toLong(), 5058);
        EXPECT_EQ(window->sheet()["W56"], 5058);

        // The window now holds the figures of the changed return, so this second Finish must save
        // and close without a message.
        testui::MessageScript none;
        testui::click(window->cmdSave);
        EXPECT_EQ(none.shown().size(), 0);
    });
    EXPECT_FALSE(stayed);
    EXPECT_EQ(rowOf(saveText("_TR7"), person).Field(saveText("18_3")).toString(), saveText("5058"));
}

// Another run's save in between changes nothing the run read (page 7's results, the mark, the
// result row): the window's Finish stores its figures at once.
TEST_F(SaveWindowTest, ASaveOfAnUnchangedReturnIsStoredAtOnce)
{
    const bool stayed = drive([&](frmTaxCalc* window) {
        testui::MessageScript none;
        // Calculated from the same return as the window's own run, so both hold the same figures.
        const calc::Result run = calc::calculate(inst.db(), person, calc::Calculator::Standard);
        EXPECT_TRUE(calcwindows::SaveCalcs(inst.db(), person, run.sheet, nullptr, &run.read));
        testui::click(window->cmdSave);
        EXPECT_EQ(none.shown().size(), 0);
    });
    EXPECT_FALSE(stayed);
    EXPECT_EQ(rowOf(saveText("_TR7"), person).Field(saveText("18_3")).toString(), saveText("1420"));
}

// The other process's side; skipped unless this program was started as the other process.
TEST(CalculatorElsewhere, Run)
{
    // An unset variable splits into a single part, fewer than the three needed, and the test is
    // skipped.
    const QStringList action = qEnvironmentVariable(ElsewhereVariable).split(u'\x1f');
    if (action.size() < 3)
        GTEST_SKIP() << "only run as the other process";
    const QString taxData = action[0];
    const std::int32_t person = action[1].toInt();
    const jet::Database db = jet::Database::open(QDir(taxData).filePath(saveText("Kelodge.mdb")),
                                                 QDir(taxData).filePath(saveText("Kelodge.mdw")),
                                                 jet::installationCredentials(taxData));
    // The pay is changed before the calculation so that the run reads the new figure. The brackets
    // are needed because the column name starts with a digit.
    db.Execute(saveText("update _EP1 set [1_8] = ? where PERSONNO = ?"), {action[2], person});
    const calc::Result run = calc::calculate(db, person, calc::Calculator::Standard);
    ASSERT_TRUE(run.found);
    ASSERT_TRUE(calcwindows::SaveCalcs(db, person, run.sheet, nullptr, &run.read));
}
