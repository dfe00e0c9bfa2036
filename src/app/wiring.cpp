/*
 * Connects the shell to the page, persons, wizard and calculator code by handing it functions and
 * registrations at start. Little runs here beyond the registering: the windows and commands are
 * passed as functions for the shell to call later. wireProgram is the entry; it calls
 * registerPages and registerWriters on the way and sets the startup windows last.
 */
#include "app/wiring.h"

#include "calc/windows/frmtaxcalc.h"
#include "coder/window/frmtaxcoder.h"
#include "help/help.h"
#include "pages/employment/registration.h"
#include "pages/foreign/incomegains/registration.h"
#include "pages/foreign/property/foreigntransfer.h"
#include "pages/foreign/property/frmforeign.h"
#include "pages/foreign/property/registration.h"
#include "pages/foreign/savings/registration.h"
#include "pages/gains/registration.h"
#include "pages/income/frminterest.h"
#include "pages/income/registration.h"
#include "pages/land/frmland.h"
#include "pages/land/registration.h"
#include "pages/main/registration.h"
#include "pages/selfemp/frmselfemp.h"
#include "pages/selfemp/registration.h"
#include "pages/partnership/registration.h"
#include "pages/shares/registration.h"
#include "pages/trustsnonres/registration.h"
#include "pages/wizard/transfer.h"
#include "persons/frmattach.h"
#include "persons/frmcreatenew.h"
#include "persons/frmdiary.h"
#include "persons/frmpeople.h"
#include "persons/returns.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/frmforms.h"
#include "shell/frmguide.h"
#include "shell/kelbase.h"
#include "shell/mdimain.h"
#include "shell/menucommands.h"
#include "shell/startup.h"

namespace app {

namespace {

// Edit > Delete Supplement: the copy of the current section goes, with its later copies renumbered;
// the person's row (its copy count) and the section list are read again.
void deleteCurrentSupplement()
{
    // With no tax database there is nothing to delete from, and the command does nothing.
    jet::Database* db = kelbase::gdbTax();
    if (!db)
        return;
    // The function passed along brings the screen up to date. The record set is read again before
    // the person is looked up in it by number, and the section list is refreshed last, after the
    // change has been announced.
    persons::mnuEditDelete_Click(*db, [] {
        frmPeople& people = frmPeople::instance();
        const std::int32_t person = kelbase::CurrentPerson::instance().refNo();
        people.datPersons->refresh();
        people.datPersons->findFirst(QStringLiteral("REFNO = ?"), {vb::Variant(person)});
        kelbase::CurrentPerson::instance().notifyChanged();
        // The main window may not exist, and then there is no section list to refresh.
        if (mdiMain* main = mdiMain::instance())
            main->RefreshSections();
    });
}

forms::Form* makeMainWindow()
{
    auto* main = new mdiMain;
    // A new dialog is made for each opening and destroyed when it closes, so nothing typed in one
    // carries over to the next.
    main->setReturnDetailsDialog([] {
        frmCreateNew dialog;
        dialog.showModal();
    });
    main->setFormDeleteHandler(persons::deleteCurrentReturn);
    menucommands::install(*main);
    return main;
}

} // namespace

void registerPages()
{
    pages::registerMainPages();
    pages::registerIncomePages();
    pages::registerEmploymentPages();
    gains::registerGainsPages();
    pages::registerTrustsNonResPages();
    land::registerLandPages();
    pages::registerSelfEmpPages();
    pages::registerPartnershipPages();
    pages::registerSharesPages();
    pages::registerForeignSavingsPage();
    pages::registerForeignIncomeGainsPages();
    pages::registerForeignPropertyPage();
}

void registerWriters()
{
    income::registerInterestWindows();
    employment::registerEmploymentWindows();
    gains::registerGainsWindows();
    selfemp::registerSelfEmpWizard();
    land::registerLandWindows();
    pages::registerSharesWindows();
    foreign::registerForeignWizard();
    // The order of these three calls is the order in which a deletion runs the hooks, so a new
    // hook's place among them matters.
    persons::addCopyDeletionHook(pages::shareCopyDeletionHook);
    persons::addCopyDeletionHook(foreign::movePropertyRowsUp);
    persons::addCopyDeletionHook(wizard::forgetWrittenOfCopies);
    calcwindows::registerCalculatorWindows();
}

void wireProgram()
{
    kelbase::reportEscapedErrors();
    help::install();
    frmGuide::install();
    persons::installPersonsWindow();
    // First of the steps at open: the pages' own steps then find every row there.
    kelbase::setDatabaseOpenedStep(QStringLiteral("lost page rows"), persons::restoreLostPageRows);
    registerPages();
    registerWriters();
    registerCoderWindow();
    frmCreateNew::setHooks({.returnSaved = persons::returnSaved, .showGuide = {}});
    // The functions are stored under the names the menu commands go by. frmPeople is one shared
    // window, while frmCreateNew is made anew each time; neither is created while wiring.
    menucommands::setWindow(QStringLiteral("frmPeople"), [] { frmPeople::instance().showModal(); });
    menucommands::setWindow(QStringLiteral("frmCreateNew"), [] { frmCreateNew().showModal(); });
    menucommands::setWindow(QStringLiteral("frmForms"), showPrintForms);
    menucommands::setWindow(QStringLiteral("frmAttach"), showAttachments);
    menucommands::setWindow(QStringLiteral("frmDiary"), showDiary);
    // This one opens no window: it puts the delete command into the same table.
    menucommands::setWindow(QStringLiteral("mnuEditDelete"), deleteCurrentSupplement);
    // The set is read, changed in one member and written back, so that the other startup windows
    // stay as they were set.
    kelbase::StartupWindows windows = kelbase::startupWindows();
    windows.main = makeMainWindow;
    kelbase::setStartupWindows(windows);
    kelbase::useShellStartupWindows();
}

} // namespace app
