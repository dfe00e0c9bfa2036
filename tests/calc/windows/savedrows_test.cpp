// The stored results on the whole main window: File > Delete Form takes them with the return (or
// leaves every one when the deletion fails), and Reports > Tax Calculations > Standard and > Lump
// Sums preview the person's stored calculation.
#include "calc/income/calculate.h"
#include "calc/windows/frmtaxcalc.h"
#include "calc/windows/savecalcs.h"
#include "calcdrive.h"
#include "forms/msgbox.h"
#include "jet/errors.h"
#include "pages/income/registration.h"
#include "pages/pagefixture.h"
#include "persons/frmpeople.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/frmstartup.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/reports.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"

#include <QApplication>
#include <QTest>
#include <initializer_list>

using calc::Calculator;

namespace {

QString rowsText(const char* text)
{
    return QString::fromUtf8(text);
}

// One table for each calculator run by addCalculatedReturn, so a fully calculated person has one
// row in each of them.
const char* const ResultTables[] = {"TAXCALC", "TAXGAIN", "TAXBOTH", "TAXLUMP"};

class SavedRowsTest : public testpages::PageFixture
{
protected:
    void registerPages() override { pages::registerIncomePages(); }
    // The base comes first because m_main is used right after it.
    void SetUp() override
    {
        PageFixture::SetUp();
        // As the program joins the persons library to the main window.
        m_main->setFormDeleteHandler(persons::deleteCurrentReturn);
        // The welcome screen that follows a deletion is the shell's; here it only counts.
        menucommands::setWindow(rowsText("frmStartup"), [this] { ++m_welcomes; });
        calcwindows::registerCalculatorWindows();
    }
    // The window commands and the loader live outside the fixture and would carry over into later
    // tests, so they are undone here, with the base torn down last, in the reverse order of SetUp.
    void TearDown() override
    {
        for (const char* command : {"frmTaxCalc", "frmTaxGain", "frmTaxBoth", "frmTaxLump"})
            menucommands::setWindow(rowsText(command), {});
        kelbase::setStandardCalculatorLoader({});
        // The counting lambda holds this fixture's address, so it has to be replaced before the
        // fixture goes; frmStartup gets its real screen back.
        menucommands::setWindow(rowsText("frmStartup"), [] { frmStartup::run(); });
        PageFixture::TearDown();
    }

    // A return with page 7 and an employment whose calculations were finished on the standard, the
    // gains, the lump sums and gains and the lump sums calculators; the person is current.
    std::int32_t addCalculatedReturn(const char* name, const char* pay, const char* paye)
    {
        const std::int32_t person =
            addReturn({{.form = "TR", .page = 1},
                       {.form = "TR", .page = 7},
                       {.form = "EP",
                        .page = 1,
                        .values = {{rowsText("1_8"), rowsText(pay)}, {rowsText("1_11"), rowsText(paye)}}}},
                      rowsText(name));
        // Each calculator reads the database afresh after the save before it, and each sheet goes
        // to its own result table, so no save replaces another's row.
        for (Calculator calculator : calc::Calculators)
            calcwindows::SaveCalcs(db(), person, calc::calculate(db(), person, calculator).sheet);
        return person;
    }
    int resultRows(const char* table, std::int32_t person)
    {
        return testdb::countRows(db(), rowsText(table), rowsText("PERSONNO = ?"), {person});
    }

    // The path is made of the object names of the menu items, from the menu bar down, not of their
    // captions.
    void clickMenu(std::initializer_list<const char*> path) { testui::clickMenu(m_main.get(), path); }

    // File > Delete Form's question answered Yes.
    static void expectDeleteQuestion(testui::MessageScript& messages, const char* name)
    {
        // The name must be the one the return was added under, because it is part of the expected
        // text. The Yes is given by the script, so this has to run before the menu is clicked.
        messages.expect(
            rowsText("Delete Form"),
            rowsText("You are about to delete the tax form for %1.\nAre you sure you want to do this ?")
                .arg(rowsText(name)),
            forms::answer::Yes);
    }
    // File > Delete Form from the menu, which ends on the welcome screen.
    void deleteFormByMenu()
    {
        // Used for the failed deletion as well, so the welcome screen is expected either way. The
        // count runs on through the test, so a second call in the same test would find 2 and fail.
        clickMenu({"mnuFile", "mnuFileDelete"});
        EXPECT_EQ(m_welcomes, 1);
    }

    // Every text of the preview shown, page after page; the preview is closed.
    QStringList previewedTexts()
    {
        QStringList texts;
        reports::PreviewWindow* window = kelbase::reportControl().previewWindow();
        // ADD_FAILURE records the failure and lets the function return a list; gtest's ASSERT
        // macros work only in functions returning void.
        if (!window || !window->isVisible()) {
            ADD_FAILURE() << "no preview shown";
            return texts;
        }
        for (const reports::Page& page : window->document().pages)
            texts += page.texts();
        // Closed before returning, so that no preview stays open; the texts were copied into the
        // list above.
        window->close();
        return texts;
    }

    // Raised by the frmStartup lambda set in SetUp; it starts at 0 for each test, since each has
    // its own fixture object.
    int m_welcomes = 0;
};

} // namespace

TEST_F(SavedRowsTest, DeletingTheReturnRemovesThePersonsResultRowsOnly)
{
    // Bob comes first so that Ann, added last, is the current person whom the menu deletes.
    const std::int32_t other = addCalculatedReturn("Bob Other", "15000", "2000");
    const std::int32_t person = addCalculatedReturn("Ann Smith", "27000", "4000");
    // Without this check the zero counts after the deletion would also pass if nothing had ever
    // been stored.
    for (const char* table : ResultTables)
        ASSERT_EQ(resultRows(table, person), 1) << table;

    testui::MessageScript messages;
    expectDeleteQuestion(messages, "Ann Smith");
    deleteFormByMenu();
    // Nothing pending means that the question really was asked, not that the deletion ran without
    // it.
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(testdb::countRows(db(), rowsText("PERSONS"), rowsText("REFNO = ?"), {person}), 0);
    for (const char* table : ResultTables) {
        EXPECT_EQ(resultRows(table, person), 0) << table;
        // Bob has a row in the same tables, so a delete without a person condition would be caught
        // here.
        EXPECT_EQ(resultRows(table, other), 1) << table;
    }
}

TEST_F(SavedRowsTest, AFailedDeletionLeavesEveryResultRowAndSaysSo)
{
    const std::int32_t person = addCalculatedReturn("Ann Smith", "27000", "4000");
    // The trigger makes SQLite abort as soon as a TAXGAIN row is to be deleted. Only one of the
    // four tables is blocked, so whatever was deleted before it has to be brought back by undoing
    // the whole deletion.
    db().Execute(rowsText("create trigger kel_fail before delete on TAXGAIN begin "
                          "select raise(abort, 'injected failure'); end"));

    testui::MessageScript messages;
    expectDeleteQuestion(messages, "Ann Smith");
    // Scripted after the question because it comes after it. The injected abort reaches the user
    // as error 3022, with the sentence taken from errorText and not from the trigger's own text.
    messages.expect(rowsText("Delete Form"),
                    rowsText("The tax form could not be deleted, and nothing has been changed:\n3022 - ") +
                        jet::errorText(3022),
                    forms::answer::OK, forms::mb::Critical);
    deleteFormByMenu();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(testdb::countRows(db(), rowsText("PERSONS"), rowsText("REFNO = ?"), {person}), 1);
    // Page 7 stands for the return's pages: the person, the page and the results must all survive
    // together.
    EXPECT_EQ(testdb::countRows(db(), rowsText("_TR7"), rowsText("PERSONNO = ?"), {person}), 1);
    for (const char* table : ResultTables)
        EXPECT_EQ(resultRows(table, person), 1) << table;
}

TEST_F(SavedRowsTest, TheReportsMenuPreviewsThePersonsStoredCalculation)
{
    addCalculatedReturn("Bob Other", "15000", "2000");
    addCalculatedReturn("Ann Smith", "27000", "4000");

    clickMenu({"mnuReports", "mnuReportsTax", "mnuReportsTaxStandard"});
    reports::ReportControl& report = kelbase::reportControl();
    EXPECT_EQ(report.windowTitle(), rowsText("Tax Calculations Report"));
    const QStringList texts = previewedTexts();
    // 27000 - 3765 = 23235 taxable: 4647 at 20% and 19335 at 4% = 773, 5420 due less 4000 PAYE;
    // 1420 halved on each payment.
    for (const char* shown :
         {"Ann Smith", "27,000", "23,235", "4,647", "773", "5,420", "4,000", "1,420", "710.00"})
        EXPECT_TRUE(texts.contains(rowsText(shown))) << shown << ": " << texts.join(u'|').toStdString();
    // contains would be content with a single one; the count makes sure that both payments are
    // printed.
    EXPECT_EQ(texts.count(rowsText("710.00")), 2) << "both payments on account";
    // Bob's results are in the same table, so his name or pay would show that the report was not
    // limited to the current person.
    for (const char* notShown : {"Bob Other", "15,000"})
        EXPECT_FALSE(texts.contains(rowsText(notShown))) << notShown;
}

TEST_F(SavedRowsTest, APersonWithoutAStoredCalculationPrintsAnEmptyForm)
{
    // Gives the table a row belonging to someone else, so the empty form is not just the result of
    // an empty table.
    addCalculatedReturn("Bob Other", "15000", "2000");
    addReturn({{.form = "TR", .page = 1}}, rowsText("Ann Smith"));

    clickMenu({"mnuReports", "mnuReportsTax", "mnuReportsTaxStandard"});
    const QStringList texts = previewedTexts();
    // A printed label proves that the form itself came out, without which the missing figures
    // below would say nothing.
    EXPECT_TRUE(texts.contains(rowsText("TOTAL INCOME")));
    // The list is searched for whole texts, so "0" matches only a box printed as a bare zero and
    // not a digit within another text. Ann's name is missing as well, though she is the current
    // person.
    for (const char* notShown : {"Ann Smith", "Bob Other", "15,000", "0"})
        EXPECT_FALSE(texts.contains(rowsText(notShown))) << notShown;
}

// The persons window keeps the person's row as it read it; a calculator's Finish marks the person
// calculated, and the next page saved writes the person's status through that same row.
TEST_F(SavedRowsTest, APageSavedAfterFinishWritesThePersonsStatusWithoutAnyQuestion)
{
    // Every calculator gets a new return, so the status starts at 1 each time.
    for (const calcdrive::CalculatorItem& c : calcdrive::CalculatorItems) {
        SCOPED_TRACE(c.tool);
        const std::int32_t person = addReturn({{.form = "TR", .page = 1},
                                               {.form = "TR", .page = 3},
                                               {.form = "EP", .page = 1, .values = {{rowsText("1_8"), rowsText("27000")}}}});
        // Opens a new recordset at every call, so it sees what is in the table now and not the row
        // the persons window keeps.
        const auto personColumn = [&](const char* column) {
            return db().OpenRecordset(rowsText("select * from PERSONS where REFNO = ?"), {person})
                .Field(rowsText(column));
        };
        // Read by the persons window's row before the calculator runs, as the list does.
        ASSERT_EQ(kelbase::CurrentPerson::instance().field(rowsText("STATUS")).toLong(), 1);
        testui::ModalScript modal;
        // The calculator is modal and holds up the menu click until it closes, so its steps are
        // handed over beforehand. They wait for the window to become active before pressing
        // cmdSave, the Finish button.
        modal.expect(rowsText(c.caption), [](QWidget* window) {
            (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
            testui::settle();
            testui::click(testui::child<QWidget>(window, rowsText("cmdSave")));
        });
        clickMenu({"mnuTools", "mnuToolsAssess", c.tool});
        EXPECT_EQ(modal.pending(), 0);
        EXPECT_EQ(personColumn("TAXCALC").toLong(), 2);

        ASSERT_NE(openPage(rowsText("TR"), 3), nullptr);
        testui::activate(m_main.get());
        // Moving on to another box makes the page take the typed amount as it does for a user
        // leaving the box.
        typeAndLeave(rowsText("mtxAmount(1)"), rowsText("800"), rowsText("mtxAmount(0)"));
        testui::MessageScript messages;
        messages.expect(rowsText("Save Section"), rowsText("Is this section complete ?"), forms::answer::Yes);
        clickMenu({"mnuFile", "mnuFileSave"});
        EXPECT_EQ(messages.pending(), 0);
        // Only the question about the section may appear; a message about the row having changed
        // in the meantime would make it two.
        EXPECT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(personColumn("STATUS").toLong(), 2);
        // Still 2 after the page is saved: writing the status through the older row must not put
        // back the TAXCALC value from before Finish.
        EXPECT_EQ(personColumn("TAXCALC").toLong(), 2);
        EXPECT_EQ(sectionStatus(person, rowsText("TR"), 3), 3);
        EXPECT_EQ(column(rowsText("_TR3"), person, rowsText("10_2")).toString(), rowsText("800"));
    }
}

TEST_F(SavedRowsTest, AfterFinishPage7ShowsTheResultsBesideWhatWasTyped)
{
    // The second turn has more PAYE than tax: 5571 - 6000 = -429, so the payment is 0.00 and the
    // box ticked. The first gives 5571 - 4000 = 1571, half of which is 785.50.
    struct Case
    {
        const char* paye;
        // As displayed, with the thousands separator the page adds; the database text has none.
        const char* shown18_3;
        // As held by the control, pence included, which is why it is read with text() and not as
        // shown.
        const char* held18_6;
        int ticked18_8;
    };
    // 27000 - 3765 = 23235 taxable: 5420 due, with box 18.1's 151 unpaid from earlier years 5571.
    const Case cases[] = {{"4000", "1,571", "785.50", 0}, {"6000", "-429", "0.00", 1}};
    for (const Case& c : cases) {
        addReturn({{.form = "TR", .page = 1},
                   {.form = "TR",
                    .page = 7,
                    .values = {{rowsText("18_1"), rowsText("151")}, {rowsText("18_4"), rowsText("7.50")}}},
                   {.form = "EP",
                    .page = 1,
                    .values = {{rowsText("1_8"), rowsText("27000")}, {rowsText("1_11"), rowsText(c.paye)}}}});
        testui::ModalScript modal;
        modal.expect(rowsText("Tax Calculator"), [](QWidget* window) {
            (void)QTest::qWaitFor([window] { return forms::Form::activeForm() == window; }, 2000);
            testui::settle();
            // The cast relies on the Standard menu item opening a frmTaxCalc; the script has
            // matched only the caption.
            testui::click(static_cast<frmTaxCalc*>(window)->cmdSave);
        });
        clickMenu({"mnuTools", "mnuToolsAssess", "mnuToolsAssessStandard"});
        EXPECT_EQ(modal.pending(), 0);

        ASSERT_NE(openPage(rowsText("TR"), 7), nullptr);
        const auto shown = [this](const char* box) { return testui::shownText(control(rowsText(box))); };
        EXPECT_EQ(shown("mtxAmount(3)"), rowsText(c.shown18_3));
        EXPECT_EQ(shown("mtxAmount(1)"), rowsText("151"));
        // Box 18.4 keeps its 7.50, which is no part of 18.3: 1,571 comes without it.
        EXPECT_EQ(text(rowsText("mtxAmount(4)")), rowsText("7.50"));
        screenshot(rowsText("page7-after-finish-%1").arg(rowsText(c.paye)));
        showPartOf(control(rowsText("mtxAmount(6)")));
        // The box holds the pence; as an amount box of the page it shows whole pounds when not in use.
        EXPECT_EQ(text(rowsText("mtxAmount(6)")), rowsText(c.held18_6));
        EXPECT_EQ(tick(rowsText("chkMain(3)")), c.ticked18_8);
        screenshot(rowsText("page7-after-finish-%1-part2").arg(rowsText(c.paye)));
        // Closed so that the next turn opens page 7 anew for its own person.
        testpages::closeQuietly(openedPage());
    }
}

TEST_F(SavedRowsTest, TheReportsMenuPreviewsThePersonsStoredLumpSumCalculation)
{
    addCalculatedReturn("Bob Other", "15000", "2000");
    addCalculatedReturn("Ann Smith", "27000", "4000");

    clickMenu({"mnuReports", "mnuReportsTax", "mnuReportsTaxLump"});
    reports::ReportControl& report = kelbase::reportControl();
    // The title tells this report from the standard one, which would print many of the same
    // figures for an employment alone.
    EXPECT_EQ(report.windowTitle(), rowsText("Tax Calculations Report (Lump Sums)"));
    const QStringList texts = previewedTexts();
    // 27000 less the personal allowance 3765 = 23235, all at 20% = 4647 and 19335 above band 1 at 4%
    // = 773: 5420 due less 4000 PAYE, 1420 halved on each payment.
    for (const char* shown : {"Ann Smith", "27,000", "3,765", "23,235", "4,647", "773", "5,420", "4,000", "1,420",
                              "710.00", "Top slicing relief"})
        EXPECT_TRUE(texts.contains(rowsText(shown))) << shown << ": " << texts.join(u'|').toStdString();
    for (const char* notShown : {"Bob Other", "15,000"})
        EXPECT_FALSE(texts.contains(rowsText(notShown))) << notShown;
}
