/*
 * Builds the state a start-up test runs on and takes it apart afterwards. SetUp puts the options
 * and the window hooks in place; a test then goes through runMain, which performs the real start,
 * or through openMainWindow, which creates the main window directly on the test database. choose
 * works through m_main, so it needs one of these first. The hooks, the kelbase variables and the
 * single-instance windows belong to the whole process, so TearDown has to clear them before the
 * next test.
 */
#include "fixture.h"

#include "forms/services.h"
#include "pages/main/registration.h"
#include "persons/frmcreatenew.h"
#include "persons/frmpeople.h"
#include "persons/returns.h"
#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/frmstartup.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/pageregistry.h"
#include "shell/startup.h"

#include <QDir>
#include <QFile>

namespace startuptest {

namespace {

// What the program joins together at start: the windows of the persons library on the main window
// and the commands, the main return's pages, and the start-up's own windows.
void joinWindows()
{
    persons::installPersonsWindow();
    pages::registerMainPages();
    // frmPeople is one shared instance that keeps its state between showings, while each
    // frmCreateNew lives just as long as its own showing.
    menucommands::setWindow(s("frmPeople"), [] { frmPeople::instance().showModal(); });
    menucommands::setWindow(s("frmCreateNew"), [] { frmCreateNew().showModal(); });
    frmCreateNew::setHooks({.returnSaved = persons::returnSaved, .showGuide = {}});
    kelbase::StartupWindows windows;
    // The window is created when the start asks for it, not here, and closeProgram deletes it.
    windows.main = [] {
        auto* main = new mdiMain;
        main->setReturnDetailsDialog([] { frmCreateNew().showModal(); });
        main->setFormDeleteHandler(persons::deleteCurrentReturn);
        return main;
    };
    kelbase::setStartupWindows(windows);
    kelbase::useShellStartupWindows();
}

} // namespace

void StartupTest::SetUp()
{
    appendIni("[Config]\nShowStartHelper=0\n");
    kelbase::giUserLevel = 0;
    joinWindows();
}

void StartupTest::TearDown()
{
    // The windows are closed while their hooks are still in place, and the hooks are emptied
    // afterwards.
    closeProgram();
    kelbase::setStartupWindows({});
    frmCreateNew::setHooks({});
    for (const char* name : {"frmPeople", "frmCreateNew"})
        menucommands::setWindow(s(name), {});
    kelbase::clearPageForms();
    kelbase::giCreateMode = 0;
    kelbase::giUserLevel = 0;
}

bool StartupTest::runMain()
{
    // m_main is set when Main returns normally; if the program ends on the way, it is left as it
    // was.
    try {
        kelbase::Main();
        m_main = mdiMain::instance();
        return false;
    } catch (const forms::ProcessEnded&) {
        return true;
    }
}

void StartupTest::closeProgram()
{
    if (kelbase::openPageForm()) {
        // The flag is raised for this one unload and lowered again so that it does not carry over
        // into the next start.
        kelbase::gbCancelling = vb::True;
        kelbase::openPageForm()->pageWindow()->unload();
        kelbase::gbCancelling = vb::False;
    }
    // Deleting null does nothing, so a start that never reached the welcome screen passes through
    // here too.
    delete frmStartup::instance();
    frmPeople::destroyInstance();
    kelbase::CurrentPerson::instance().attach(nullptr);
    if (mdiMain* main = mdiMain::instance()) {
        // This answer replaces the handler in force, so that closing the main window does not
        // depend on an exit question. The database is closed after the windows that use it.
        main->setExitHandler([] { return true; });
        main->unload();
        delete main;
    }
    kelbase::closeStartupWindows();
    kelbase::closeTaxDatabase();
    kelbase::ResetBusy();
    forms::doEvents();
}

vb::Variant StartupTest::company(const QString& column)
{
    jet::Recordset rs = db().OpenRecordset(s("COMPANY"));
    rs.MoveFirst();
    return rs.Field(column);
}

void StartupTest::setCompany(const QString& column, const vb::Variant& value)
{
    // A parameter can stand for a value but not for a column, so the name is joined into the
    // statement and must be a real column. There is no where clause because the table holds a
    // single row.
    db().Execute(s("update COMPANY set ") + column + s(" = ?"), {value});
}

mdiMain& StartupTest::openMainWindow()
{
    // Sub Main is not run here, so the paths and the database are set by hand before the window
    // loads.
    kelbase::gsTaxDataPath = m_install.paths().taxData;
    kelbase::gsExePath = m_install.paths().exe;
    kelbase::gsReportsPath = m_install.paths().reports;
    kelbase::setTaxDatabase(db());
    m_main = new mdiMain;
    m_main->setReturnDetailsDialog([] { frmCreateNew().showModal(); });
    m_main->setFormDeleteHandler(persons::deleteCurrentReturn);
    m_main->load();
    m_main->show();
    return *m_main;
}

void StartupTest::choose(std::int32_t person)
{
    frmPeople& people = frmPeople::instance();
    people.RefreshPersons();
    // Moves the persons list to this person first, since the two calls on the main window follow
    // from that choice.
    people.datPersons->findFirst(s("REFNO = ?"), {vb::Variant(person)});
    m_main->SwapLists();
    m_main->RefreshSections();
}

void StartupTest::appendIni(const QByteArray& text)
{
    QFile ini(QDir(m_install.windir()).filePath(s("Kelodge.ini")));
    // Text goes to the end of the file, so a line without a heading falls into the section that
    // stands last.
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(text);
}

} // namespace startuptest
