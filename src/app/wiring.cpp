#include "app/wiring.h"

#include "help/help.h"
#include "pages/gains/registration.h"
#include "pages/income/frminterest.h"
#include "pages/income/registration.h"
#include "pages/main/registration.h"
#include "persons/frmattach.h"
#include "persons/frmcreatenew.h"
#include "persons/frmdiary.h"
#include "persons/frmpeople.h"
#include "persons/returns.h"
#include "shell/currentperson.h"
#include "shell/frmforms.h"
#include "shell/frmguide.h"
#include "shell/kelbase.h"
#include "shell/mdimain.h"
#include "shell/menucommands.h"
#include "shell/startup.h"

namespace app {

namespace {

// After a return was written: the persons window reads its rows again (the person changed on
// disk), a new person becomes current, and the main window names it and lists its sections.
void returnSaved(std::int32_t personNo, bool created)
{
    frmPeople& people = frmPeople::instance();
    people.RefreshPersons();
    jet::Recordset& rs = people.datPersons->recordset();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (rs.Field(QStringLiteral("REFNO")).toLong() == personNo)
            break;
    if (rs.Eof() && created && rs.RecordCount() > 0)
        rs.MoveLast();
    kelbase::CurrentPerson::instance().notifyChanged();
    people.SetPersonList();
    if (mdiMain* main = mdiMain::instance()) {
        main->SwapLists();
        main->RefreshSections();
    }
}

// File > Delete Form: after the return is gone nobody is current until the user chooses again,
// and the section list is empty.
void deleteCurrentReturn()
{
    jet::Database* db = kelbase::gdbTax();
    if (!db || !persons::FormDeleteCurrentPerson(*db))
        return;
    frmPeople& people = frmPeople::instance();
    people.RefreshPersons();
    jet::Recordset& rs = people.datPersons->recordset();
    if (rs.RecordCount() > 0) {
        rs.MoveLast();
        rs.MoveNext();
    }
    kelbase::CurrentPerson::instance().notifyChanged();
    people.SetPersonList();
    if (mdiMain* main = mdiMain::instance()) {
        main->SwapLists();
        main->RefreshSections();
    }
}

// Edit > Delete Supplement: the copy of the current section goes, with its later copies renumbered;
// the person's row (its copy count) and the section list are read again.
void deleteCurrentSupplement()
{
    jet::Database* db = kelbase::gdbTax();
    if (!db)
        return;
    persons::mnuEditDelete_Click(*db, [] {
        frmPeople& people = frmPeople::instance();
        const std::int32_t person = kelbase::CurrentPerson::instance().refNo();
        people.datPersons->refresh();
        people.datPersons->findFirst(QStringLiteral("REFNO = ?"), {vb::Variant(person)});
        kelbase::CurrentPerson::instance().notifyChanged();
        if (mdiMain* main = mdiMain::instance())
            main->RefreshSections();
    });
}

forms::Form* makeMainWindow()
{
    auto* main = new mdiMain;
    main->setReturnDetailsDialog([] {
        frmCreateNew dialog;
        dialog.showModal();
    });
    main->setFormDeleteHandler(deleteCurrentReturn);
    menucommands::install(*main);
    return main;
}

} // namespace

void registerPages()
{
    pages::registerMainPages();
    pages::registerIncomePages();
}

void wireProgram()
{
    help::install();
    frmGuide::install();
    persons::installPersonsWindow();
    registerPages();
    income::registerInterestWindows();
    gains::registerGainsWindows();
    frmCreateNew::setHooks({.returnSaved = returnSaved, .showGuide = {}});
    menucommands::setWindow(QStringLiteral("frmPeople"), [] { frmPeople::instance().showModal(); });
    menucommands::setWindow(QStringLiteral("frmCreateNew"), [] { frmCreateNew().showModal(); });
    menucommands::setWindow(QStringLiteral("frmForms"), showPrintForms);
    menucommands::setWindow(QStringLiteral("frmAttach"), showAttachments);
    menucommands::setWindow(QStringLiteral("frmDiary"), showDiary);
    menucommands::setWindow(QStringLiteral("mnuEditDelete"), deleteCurrentSupplement);
    kelbase::StartupWindows windows = kelbase::startupWindows();
    windows.main = makeMainWindow;
    kelbase::setStartupWindows(windows);
    kelbase::useShellStartupWindows();
}

} // namespace app
