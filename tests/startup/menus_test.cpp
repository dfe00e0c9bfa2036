// The commands of the main window's menus and toolbar.
#include "fixture.h"
#include "page.h"

#include "forms/help.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "reports/control.h"
#include "reports/render.h"
#include "shell/frmpassword.h"
#include "shell/frmstartup.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/pageform.h"
#include "shell/reports.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

using namespace startuptest;

namespace {

// The names under which the commands ask for what they open. SetUp puts a recorder behind each and
// TearDown takes it away; mnuEditDelete is a command rather than a window but is reached in the
// same way.
const char* const kOtherWindows[] = {
    "frmPeople",   "frmCreateNew", "frmForms",     "frmAttach",  "frmDiary",   "frmEmployment",
    "frmVehicle",  "frmShares",    "frmSelfEmp",   "frmLand",    "frmForeign", "frmGains",
    "frmInterest", "frmTaxCalc",   "frmTaxGain",   "frmTaxLump", "frmTaxBoth", "frmTaxCoder",
    "frmCalcInt",  "frmRPI",       "mnuEditDelete"};

// Runs the commands against a main window whose other windows are mere recorders, so that a test
// reads from opened what a command asked for. The current person has nine sections, of which the
// first is finished.
class MenuTest : public StartupTest
{
protected:
    void SetUp() override
    {
        // The base class joins the real windows and pages, so the replacements below have to come
        // after it.
        StartupTest::SetUp();
        // A message no test expected is answered safely and fails the test, never waits.
        m_previousHandler = forms::setMessageHandler([](const forms::MessageRequest& r) {
            ADD_FAILURE() << "message " << r.title.toStdString() << ": " << r.text.toStdString();
            return testui::MessageScript::safeAnswer(r.style);
        });
        // The commands meet a small page of their own, whatever the real pages do.
        BoxPage::registerMainPages();
        openMainWindow();
        // openMainWindow has just set the real handlers, so these two must follow it to take their
        // place.
        m_main->setFormDeleteHandler([this] { opened.append(s("FormDelete")); });
        m_main->setReturnDetailsDialog([this] { opened.append(s("FormAdd")); });
        for (const char* name : kOtherWindows)
            menucommands::setWindow(s(name), [this, name] {
                opened.append(s(name));
                // Copied at the moment of opening, so that a test sees the mode the window was
                // opened in, whatever becomes of it later.
                createMode = kelbase::giCreateMode;
            });
        m_person = testdb::addPerson(db(), s("Ann Smith"));
        // The form and page of each section, in list order: two TR pages, the supplements, then
        // the last TR page.
        const std::pair<const char*, int> sections[] = {{"TR", 1}, {"TR", 2}, {"EP", 1}, {"SS", 1}, {"SE", 1},
                                                        {"LP", 1}, {"FR", 1}, {"CG", 1}, {"TR", 8}};
        int order = 0;
        for (const auto& [form, page] : sections) {
            // The first section gets STATUS 3, finished, and the others get 1. The first
            // unfinished one is therefore TR page 2, which is why the tests below expect frmTR2.
            db().Execute(
                s("insert into PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, NAME, STATUS, FORMORDER) "
                  "values (?, ?, ?, 1, ?, ?, ?)"),
                {vb::Variant(m_person), vb::Variant(s(form)), vb::Variant(std::int16_t(page)),
                 vb::Variant(s(form) + QString::number(page)), vb::Variant(std::int16_t(order == 0 ? 3 : 1)),
                 vb::Variant(std::int16_t(order))});
            ++order;
        }
        for (const char* table : {"_TR1", "_TR2", "_TR8"})
            testdb::addPageRow(db(), s(table), m_person);
        // Comes last because it lists the sections that are in the tables at this moment.
        choose(m_person);
    }
    void TearDown() override
    {
        // The recorders hold a pointer to this test object, so they must be gone before it is
        // destroyed.
        for (const char* name : kOtherWindows)
            menucommands::setWindow(s(name), {});
        StartupTest::TearDown();
        // Put back after the base class has closed the program, so that an unexpected message
        // during closing still fails the test instead of waiting.
        forms::setMessageHandler(m_previousHandler);
    }

    // An unknown name is recorded as a failure and returned as null, which trigger checks before
    // using the action.
    QAction* item(const char* name)
    {
        QAction* action = m_main->findChild<QAction*>(s(name));
        if (!action)
            ADD_FAILURE() << "no menu item " << name;
        return action;
    }
    void trigger(const char* name)
    {
        if (QAction* action = item(name)) {
            // Triggering a disabled action does nothing in Qt, so without this check the test
            // would fail later without naming the item.
            EXPECT_TRUE(action->isEnabled()) << name;
            action->trigger();
        }
    }

    forms::MessageHandler m_previousHandler;
    QStringList opened;
    std::int16_t createMode = 0;
    std::int32_t m_person = 0;
};

} // namespace

TEST_F(MenuTest, WindowItemsOpenTheirWindowsAndDetailsAmendsTheCurrentReturn)
{
    // The order matters at the end: File > New leaves a page open, and Print would then print that
    // page instead of asking for frmForms, so mnuFileNew stands last.
    const std::pair<const char*, const char*> cases[] = {
        {"mnuWizEmpBenefits", "frmEmployment"},
        {"mnuWizEmpVehicle", "frmVehicle"},
        {"mnuWizShares", "frmShares"},
        {"mnuWizSelfEmployment", "frmSelfEmp"},
        {"mnuWizLand", "frmLand"},
        {"mnuWizForeign", "frmForeign"},
        {"mnuWizGains", "frmGains"},
        {"mnuWizInterest", "frmInterest"},
        {"mnuToolsAssessStandard", "frmTaxCalc"},
        {"mnuToolsAssessGains", "frmTaxGain"},
        {"mnuToolsAssessLump", "frmTaxLump"},
        {"mnuToolsAssessBoth", "frmTaxBoth"},
        {"mnuToolsCode", "frmTaxCoder"},
        {"mnuToolsInterest", "frmCalcInt"},
        {"mnuToolsDiary", "frmDiary"},
        {"mnuToolsRPI", "frmRPI"},
        {"mnuToolsAttach", "frmAttach"},
        {"mnuEditDelete", "mnuEditDelete"},
        {"mnuFilePrint", "frmForms"},
        {"mnuReportsForm", "frmForms"},
        {"mnuFileNew", "FormAdd"},
    };
    for (const auto& [menu, window] : cases) {
        // Cleared for each item and compared as a whole list, so a command that opened a second
        // window would fail too.
        opened.clear();
        trigger(menu);
        EXPECT_EQ(opened, QStringList{s(window)}) << menu;
    }
    // With a page open (File > New opened page 2) Print prints the page, Tax Form closes it first.
    ASSERT_NE(kelbase::openPageForm(), nullptr);
    // Drops what the page recorded while it was being opened, so that what follows is the work of
    // Print alone.
    BoxPage::calls().clear();
    opened.clear();
    trigger("mnuFilePrint");
    EXPECT_EQ(BoxPage::calls(), QStringList{s("FormPrint frmTR2")});
    EXPECT_TRUE(opened.isEmpty());
    trigger("mnuReportsForm");
    EXPECT_EQ(kelbase::openPageForm(), nullptr);
    EXPECT_EQ(opened, QStringList{s("frmForms")});
    opened.clear();
    // Reset so that the vb::True checked below can come only from this opening.
    createMode = 0;
    trigger("mnuWizDetails");
    EXPECT_EQ(opened, QStringList{s("frmCreateNew")});
    EXPECT_EQ(createMode, vb::True);
    // Delete Form deletes (or not) and shows the welcome screen either way.
    opened.clear();
    // frmStartup is not among the recorded names, so TearDown would not clear it. It is replaced
    // around this one command and given its real function back at once.
    menucommands::setWindow(s("frmStartup"), [this] { opened.append(s("frmStartup")); });
    trigger("mnuFileDelete");
    menucommands::setWindow(s("frmStartup"), [] { frmStartup::run(); });
    // The order in the list shows that the welcome screen comes after the deletion.
    EXPECT_EQ(opened, (QStringList{s("FormDelete"), s("frmStartup")}));
}

TEST_F(MenuTest, TheShellsOwnWindowsOpenFromTheirItems)
{
    testui::ModalScript modal;
    bool changeMode = false;
    // The windows are expected in the order in which the items are triggered below.
    modal.expect(s("Lodgeon Configuration"), testui::ModalScript::dismiss)
        .expect(s("Password"),
                [&](QWidget* w) {
                    // The same window also asks for the password at the start. A false
                    // bCheckPassword shows that the menu opened it to change the password instead.
                    changeMode = !dynamic_cast<frmPassword*>(w)->bCheckPassword;
                    testui::ModalScript::dismiss(w);
                })
        .expect(s("About Lodgeon"), testui::ModalScript::dismiss)
        .expect(s("Kestrane Lodgeon"), testui::ModalScript::dismiss);
    for (const char* menu :
         {"mnuToolsOptionsConfig", "mnuToolsOptionsPassword", "mnuHelpAbout", "mnuWizStart"})
        trigger(menu);
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_TRUE(changeMode);
}

TEST_F(MenuTest, ReportItemsPreviewTheirTemplateForTheCurrentPerson)
{
    struct Case
    {
        const char* item;
        const char* file;
        const char* title;
        const char* formula;
    };
    // The formula is given without its value; the person's number is added when it is compared.
    const Case cases[] = {
        {"mnuReportsTaxStandard", "taxcalc.rpt", "Tax Calculations Report", "{TAXCALC.PERSONNO} ="},
        {"mnuReportsTaxBoth", "taxboth.rpt", "Tax Calculations Report (Lump Sums/Gains)",
         "{TAXBOTH.PERSONNO} ="},
        {"mnuReportsEmploymentBen", "employ.rpt", "Employment Report", "{WIZ_EMPR.PERSONNO} ="},
        {"mnuReportsForLand", "foriprop.rpt", "Foreign Land & Property Report", "{WIZ_FPROP.PERSONNO} ="},
        {"mnuReportsGains", "assets.rpt", "Capital Gains", "{WIZ_GAIN.PERSONNO} ="},
        {"mnuReportsAttach", "attach.rpt", "Attachments Report", "{ATTACHMENT.PERSONNO} ="},
    };
    // One template taken out of this installation's Reports folder, for the engine's error.
    ASSERT_TRUE(QFile::remove(QDir(installation().paths().reports).filePath(s("taxboth.rpt"))));
    QList<forms::MessageRequest> shown;
    // Messages are expected here, so they are collected instead of failing the test as the
    // fixture's handler would make them do.
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& r) {
        shown.append(r);
        return forms::answer::Abort;
    });
    for (const Case& c : cases) {
        trigger(c.item);
        reports::ReportControl& control = kelbase::reportControl();
        // Checked for the removed template too, since the report's settings must be right even
        // where the engine cannot find the file.
        EXPECT_TRUE(control.reportFileName().endsWith(s(c.file))) << c.item;
        EXPECT_EQ(control.windowTitle(), s(c.title));
        // For person 1 the first case must read "{TAXCALC.PERSONNO} = 1", so the preview covers
        // the current person alone.
        EXPECT_EQ(control.selectionFormula(), s(c.formula) + s(" ") + QString::number(m_person));
        EXPECT_EQ(control.destination(), reports::destination::Window);
        // The user closes each preview; one left open outlives the application.
        delete control.previewWindow();
    }
    forms::setMessageHandler(previous);
    // The template that is not in the Reports folder is reported by the report engine's error.
    int missing = 0;
    // The missing files are counted on disk, so the check also holds if the installation lacks
    // other templates. With just taxboth.rpt gone the count is 1, and one message must have been
    // shown.
    for (const Case& c : cases)
        missing += QFile::exists(QDir(installation().paths().reports).filePath(s(c.file))) ? 0 : 1;
    ASSERT_EQ(shown.size(), missing);
    // Makes sure that there is a first message to look at below.
    ASSERT_GT(missing, 0);
    EXPECT_TRUE(shown[0].title.startsWith(s("Error in : Kelodge:Reports"))) << shown[0].title.toStdString();
}

TEST_F(MenuTest, HelpItemsOpenTheirFileAtTheContentsAndTheToolbarHelpTheMainOne)
{
    QList<forms::HelpRequest> requests;
    // Requests are collected instead of opening a help viewer, and the previous handler is put
    // back before anything is checked.
    const forms::HelpHandler previous =
        forms::setHelpHandler([&](const forms::HelpRequest& r) { requests.append(r); });
    for (const char* menu :
         {"mnuHelpContents", "mnuHelpSearch", "mnuHelpLeaflets", "mnuHelpNotes", "mnuHelpTax"})
        trigger(menu);
    // The toolbar button adds a sixth request, for the same file as Contents and Search.
    testui::click(m_main->cmdMain[4]);
    forms::setHelpHandler(previous);
    QStringList files;
    for (const forms::HelpRequest& r : requests) {
        EXPECT_EQ(r.command, forms::helpcmd::Contents);
        files.append(QFileInfo(r.file).fileName());
        // The file must be named with the program's folder, so that finding it does not depend on
        // the current directory.
        EXPECT_EQ(QFileInfo(r.file).absolutePath(), QDir(installation().paths().exe).absolutePath());
    }
    EXPECT_EQ(files, QStringList({s("Kelodge.hlp"), s("Kelodge.hlp"), s("Kelnotes.hlp"), s("Kelboxes.hlp"),
                                  s("Kelhints.hlp"), s("Kelodge.hlp")}));
}

TEST_F(MenuTest, NextWithNoPageOpensTheFirstUnfinishedSectionAndBackOrSaveDoNothing)
{
    // No message is scripted, so a question from either command would reach the fixture's handler
    // and fail the test.
    testui::click(m_main->cmdMain[0]);
    trigger("mnuFileSave");
    EXPECT_EQ(kelbase::openPageForm(), nullptr);
    trigger("mnuEditNext");
    kelbase::PageFormProtocol* page = kelbase::openPageForm();
    ASSERT_NE(page, nullptr);
    // TR page 1 is finished and is passed over, which makes page 2 the one to open.
    EXPECT_EQ(page->pageWindow()->objectName(), s("frmTR2"));
    EXPECT_EQ(kelbase::giCurrentCopy, 1);
}

TEST_F(MenuTest, OpenFormChoosesAPersonThenOpensItsFirstUnfinishedSection)
{
    // The persons window is a recorder here and changes nobody, so the section opened is that of
    // the person SetUp made current.
    trigger("mnuFileOpen");
    EXPECT_EQ(opened, QStringList{s("frmPeople")});
    ASSERT_NE(kelbase::openPageForm(), nullptr);
    EXPECT_EQ(kelbase::openPageForm()->pageWindow()->objectName(), s("frmTR2"));
}

TEST_F(MenuTest, EditCopyCutAndPasteWorkOnTheFocusedBoxOfTheOpenPage)
{
    QClipboard* board = QGuiApplication::clipboard();
    // A known text on the clipboard shows whether a command that should do nothing has written to
    // it.
    board->setText(s("untouched"));
    trigger("mnuEditCopy"); // no page open: nothing
    EXPECT_EQ(board->text(), s("untouched"));
    trigger("mnuEditNext");
    auto* page = dynamic_cast<BoxPage*>(kelbase::openPageForm());
    ASSERT_NE(page, nullptr);
    // A box can take the keyboard focus only in the active window, so this comes before the first
    // focus call.
    testui::activate(m_main);

    testui::focus(page->txtText);
    page->txtText->setText(s("12345"));
    // Two characters from position 1: of 12345 the selection is 23, and cutting it leaves 145.
    page->txtText->setSelection(1, 2);
    trigger("mnuEditCut");
    EXPECT_EQ(board->text(), s("23"));
    EXPECT_EQ(page->txtText->text(), s("145"));
    // With no selection, Copy still writes to the clipboard and replaces the 23 with an empty
    // text.
    page->txtText->deselect();
    trigger("mnuEditCopy");
    EXPECT_EQ(board->text(), QString()); // nothing selected: an empty text
    board->setText(s("9"));
    // With the cursor at the start, the 9 goes in front of 145 and gives 9145.
    page->txtText->setCursorPosition(0);
    trigger("mnuEditPaste");
    EXPECT_EQ(page->txtText->text(), s("9145"));

    // A masked box keeps its literals when the selection is cut.
    testui::focus(page->mtxAmount);
    page->mtxAmount->setText(s("06/04/1996"));
    // The selection covers the day. Cutting copies 06 and leaves two placeholders in its place,
    // while the slashes, the month and the year stay where they are.
    page->mtxAmount->setSelection(0, 2);
    trigger("mnuEditCut");
    EXPECT_EQ(board->text(), s("06"));
    EXPECT_EQ(page->mtxAmount->text(), s("__/04/1996"));

    // A tick box takes no part.
    testui::focus(page->chkTick);
    // The text must survive both commands: Cut may not overwrite it with the tick box's state, and
    // Paste has no text box to put it in.
    board->setText(s("kept"));
    trigger("mnuEditCut");
    trigger("mnuEditPaste");
    EXPECT_EQ(board->text(), s("kept"));
}

TEST_F(MenuTest, EditGotoPutsTheFocusInTheSectionList)
{
    testui::activate(m_main);
    trigger("mnuEditGoto");
    // The focus belongs to the table view inside the list control, not to the control around it.
    EXPECT_EQ(testui::focused(), m_main->dbgSections->view());
}

TEST_F(MenuTest, TheWizardButtonIsDisabledWhileTheWizardRuns)
{
    trigger("mnuEditNext");
    ASSERT_NE(kelbase::openPageForm(), nullptr);
    // Starts as true so that the check fails if the wizard never shows its message.
    bool enabledDuring = true;
    // The page's answer shows while the button is disabled.
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest&) {
        // The message is the one moment at which the test gets control while the wizard is still
        // running.
        enabledDuring = m_main->cmdMain[6]->isEnabled();
        return forms::answer::OK;
    });
    testui::click(m_main->cmdMain[6]);
    forms::setMessageHandler(previous);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(m_main->cmdMain[6]->isEnabled());
}

TEST_F(MenuTest, ExitAsksAndNoKeepsTheProgram)
{
    testui::MessageScript messages;
    // One question is for the menu item and one for the toolbar button, which must ask in the same
    // way.
    messages.expect(s("Exit Lodgeon"), s("Are you sure ?"), forms::answer::No, 36)
        .expect(s("Exit Lodgeon"), s("Are you sure ?"), forms::answer::No, 36);
    trigger("mnuFileExit");
    testui::click(m_main->cmdMain[5]);
    EXPECT_EQ(messages.pending(), 0);
    // The tax database is still open, so neither No has started to close the program.
    EXPECT_NE(kelbase::gdbTax(), nullptr);
}

TEST_F(MenuTest, TheCalculatorIsTheFirstFoundOnThePathOrAMessage)
{
    QTemporaryDir bin;
    // Kept because the change to PATH applies to the whole test process and has to be undone at
    // the end.
    const QByteArray oldPath = qgetenv("PATH");
    // The folder is empty, so a calculator installed on the machine cannot be found and the
    // message has to come.
    qputenv("PATH", bin.path().toUtf8());
    testui::MessageScript messages;
    messages.expect(s("Calculator"),
                    s("Cannot find a desktop calculator (") +
                        menucommands::calculatorPrograms().join(s(", ")) + s(")."),
                    forms::answer::OK, 48);
    trigger("mnuToolsCalc");
    EXPECT_EQ(messages.pending(), 0);

    // A stand-in calculator that leaves a mark when it starts.
    const QString mark = bin.filePath(s("started"));
    // The name has to be one that calculatorPrograms lists, or the search would pass over it.
    QFile program(bin.filePath(s("xcalc")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The script needs nothing but the shell's own null command and a redirection, because PATH
    // now leads to no other programs.
    program.write("#!/bin/sh\n: > '" + mark.toUtf8() + "'\n");
    program.close();
    // Without the execute permission the file would not count as a program that can be started.
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    trigger("mnuToolsCalc");
    // The calculator runs as a process of its own, so the mark can appear after the command has
    // returned. The loop waits for at most 200 times 10 ms, about 2 seconds, and stops as soon as
    // the file is there.
    for (int i = 0; i < 200 && !QFile::exists(mark); ++i)
        QThread::msleep(10);
    qputenv("PATH", oldPath);
    EXPECT_TRUE(QFile::exists(mark));
}

TEST_F(MenuTest, TheSupplementItemsFollowTheCurrentPersonsSections)
{
    // SetUp gave the person a section for each supplement, so none of these items may be disabled.
    for (const char* menu : {"mnuWizEmployment", "mnuWizShares", "mnuWizSelfEmployment", "mnuWizLand",
                             "mnuWizForeign", "mnuWizGains", "mnuReportsEmployment", "mnuReportsSelf",
                             "mnuReportsForeign", "mnuReportsLand", "mnuReportsGains"})
        EXPECT_TRUE(item(menu)->isEnabled()) << menu;
    // Everything else is enabled, but Arrange Icons, which has nothing to arrange.
    for (QAction* action : m_main->menuBar()->findChildren<QAction*>())
        if (action->objectName().startsWith(s("mnu")) && !action->isSeparator()) {
            // One comparison covers both cases: mnuWindowArrange must be disabled and any other
            // item enabled.
            EXPECT_EQ(action->isEnabled(), action->objectName() != s("mnuWindowArrange"))
                << action->objectName().toStdString();
        }
}

TEST_F(MenuTest, ToolbarPrintAndSaveActOnTheOpenPageAndPrintFallsBackToThePrintDialog)
{
    // With no page open the button does what the menu's Print does and asks for frmForms.
    testui::click(m_main->cmdMain[2]);
    EXPECT_EQ(opened, QStringList{s("frmForms")});
    trigger("mnuEditNext");
    ASSERT_NE(kelbase::openPageForm(), nullptr);
    BoxPage::calls().clear();
    testui::click(m_main->cmdMain[2]);
    EXPECT_EQ(BoxPage::calls(), QStringList{s("FormPrint frmTR2")});
    // The last call is compared, so the FormPrint already recorded does not matter.
    trigger("mnuEditBack");
    EXPECT_EQ(BoxPage::calls().last(), s("Move_Previous frmTR2"));
    // Save asks whether the section is complete, saves it and closes the page.
    testui::MessageScript messages;
    messages.expect(s("Save Section"), s("Is this section complete ?"), forms::answer::Yes);
    // Set beforehand so that the vb::False found afterwards shows that Save has reset it.
    kelbase::gbMoveBack = vb::True;
    testui::click(m_main->cmdMain[3]);
    EXPECT_EQ(kelbase::openPageForm(), nullptr);
    EXPECT_EQ(kelbase::gbMoveBack, vb::False);
}

TEST_F(MenuTest, WindowTilesThePageWindowAndPrinterSetupEndsQuietlyOnCancel)
{
    trigger("mnuEditNext");
    ASSERT_NE(kelbase::openPageForm(), nullptr);
    QMdiArea* area = m_main->clientArea();
    // With a single page window, tiling in either direction must give it the whole client area.
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* sub = area->subWindowList().first();
    trigger("mnuWindowVertical");
    EXPECT_EQ(sub->geometry().size(), area->viewport()->size());
    // Cascading between the two tilings moves the window off the tiled layout, so the second size
    // check tests the horizontal command itself.
    trigger("mnuWindowCascade");
    trigger("mnuWindowHorizontal");
    EXPECT_EQ(sub->geometry().size(), area->viewport()->size());

    testui::ModalScript modal;
    modal.expect(s("Print"), testui::ModalScript::dismiss);
    // A choice made beforehand shows that cancelling the dialog leaves the printer as it was.
    reports::setChosenPrinter(s("Earlier Choice"));
    trigger("mnuFilePrinter");
    EXPECT_EQ(modal.shown().size(), 1);
    EXPECT_EQ(reports::chosenPrinter(), s("Earlier Choice"));
}

TEST_F(MenuTest, ThePrinterChosenInPrinterSetupIsTheOneReportsPrintTo)
{
    reports::setChosenPrinter(s("Earlier Choice"));
    testui::ModalScript modal;
    // A name that no printer setting here uses, so the comparison fails if the dialog never
    // appears.
    QString chosen = s("not set");
    modal.expect(s("Print"), [&](QWidget* w) {
        auto* dialog = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        QPrinter* printer = dialog->printer();
        // The name is read after accepting, when the dialog's choice has been carried over to its
        // printer.
        dialog->accept();
        chosen = printer->printerName();
    });
    trigger("mnuFilePrinter");
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(reports::chosenPrinter(), chosen);
    // The chosen printer is kept for the whole process, so it is cleared before other tests run.
    reports::setChosenPrinter(QString());
}

TEST_F(MenuTest, InstallingTheCommandsAgainDoesNotRunThemTwice)
{
    // The commands already work on the window that SetUp opened, so this is a second installation.
    // If it connected them again, one trigger would record frmDiary twice and the list would not
    // match.
    menucommands::install(*m_main);
    trigger("mnuToolsDiary");
    testui::click(m_main->cmdMain[2]);
    EXPECT_EQ(opened, QStringList({s("frmDiary"), s("frmForms")}));
}
