#include "shell/startup.h"

#include "forms/help.h"
#include "forms/msgbox.h"
#include "forms/process.h"
#include "forms/services.h"
#include "help/help.h"
#include "jet/credentials.h"
#include "jet/database.h"
#include "jet/errors.h"
#include "jet/recordset.h"
#include "jet/upgrade.h"
#include "profile/profile.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/core/taxyear.h"
#include "shell/formlist.h"
#include "shell/frmdisclaim.h"
#include "shell/frmfront.h"
#include "shell/frmpassword.h"
#include "shell/frmstartup.h"
#include "shell/kelbase.h"
#include "shell/reports.h"
#include "shell/settings.h"
#include "shell/windows.h"
#include "vb/dates.h"
#include "vb/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <utility>
#include <vector>

namespace kelbase {

namespace {

struct Startup
{
    StartupWindows windows;
    std::unique_ptr<QLockFile> lock;
    QPointer<forms::Form> front;
    QPointer<forms::Form> main;
    bool ownsMain = false;
    // The steps run on the database once it is open, by name, in the order first set.
    std::vector<std::pair<QString, std::function<void(const jet::Database&)>>> databaseOpened;
    // The file the step now running works on, named in a start-up failure.
    QString file;
    // What the steps run at open have to tell, once the main window is up.
    QStringList notices;
};

Startup& state()
{
    static Startup s;
    return s;
}

void releaseInstance()
{
    state().lock.reset();
}

// Ends the program; the lock goes first, since the process end skips every destructor.
[[noreturn]] void endProgram(int code)
{
    help::closeViewer();
    releaseInstance();
    forms::endProcess(code);
}

// Whether the process that wrote the lock runs on this machine now. A lock that cannot be read
// counts as held, unless it is empty: a lock is written whole when it is taken, so an empty one is
// what an instance left whose write the disk refused.
bool lockOwnerRuns(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application))
        return QFileInfo(path).size() > 0;
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true;
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Whether the folder's disk is full: a small file written there and removed again.
bool diskFull(const QString& folder)
{
    QByteArray name = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".Kelodge.room.XXXXXX")));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return errno == ENOSPC;
    const char bytes[512] = {};
    const bool full = ::write(fd, bytes, sizeof bytes) < 0 && errno == ENOSPC;
    ::close(fd);
    ::unlink(name.constData());
    return full;
}

bool anotherInstanceRuns()
{
    const QString path = instanceLockPath();
    auto lock = std::make_unique<QLockFile>(path);
    // A running instance holds its lock for as long as it runs; only a dead owner makes it stale.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        state().lock = std::move(lock);
        return false;
    }
    if (lock->error() == QLockFile::LockFailedError) {
        if (lockOwnerRuns(*lock, path))
            return true;
        // A lock that no running instance holds and that the lock file cannot tell stale by itself
        // (an empty one) goes, and the lock is taken anew.
        if (lock->removeStaleLockFile() && lock->tryLock(0)) {
            state().lock = std::move(lock);
            return false;
        }
    }
    // The lock of an instance that ended without removing it, or none, could not be written: on a
    // full disk that is the disk, which is named; otherwise the start goes on without a lock.
    if (diskFull(QFileInfo(path).absolutePath())) {
        state().file = path;
        jet::raise(jet::err::NoSpace);
    }
    return false;
}

[[noreturn]] void refuseSecondInstance()
{
    gsMsgText = QStringLiteral("Application already running. Press OK to exit.");
    gsMsgTitle = QStringLiteral("Lodgeon");
    giMsgStyle = forms::mb::Critical;
    ShowMessage();
    forms::endProcess(0);
}

[[noreturn]] void failStart(const vb::Error& error)
{
    closeTaxDatabase();
    gsMsgTitle = QStringLiteral("Lodgeon");
    gsMsgText = QStringLiteral("Lodgeon cannot start.\n\nError ") + QString::number(error.number()) +
                QStringLiteral(" - ") + error.description() + QStringLiteral("\n\nFile: ") + state().file;
    giMsgStyle = forms::mb::Critical;
    ResetBusy();
    ShowMessage();
    closeStartupWindows();
    endProgram(1);
}

[[noreturn]] void settingsWrong(const QString& what)
{
    throw vb::Error(vb::err::PathNotFound, what);
}

void readPaths()
{
    state().file = QDir(profile::windowsDirectory()).filePath(settings::IniFile);
    if (!QFileInfo::exists(state().file))
        vb::raise(vb::err::FileNotFound);
    gsExePath = settings::read(settings::Exe);
    gsReportsPath = settings::read(settings::Reports);
    gsTaxDataPath = settings::read(settings::TaxData);
    gsRTFPath = settings::read(settings::RTF);
    // Without these every file would be looked for at the root of the file system, and the
    // failure would name a file that was never meant.
    if (vb::trim(gsExePath + gsReportsPath + gsTaxDataPath + gsRTFPath).isEmpty())
        settingsWrong(QStringLiteral("The settings file has no [Paths] section naming the program's folders."));
    if (vb::trim(gsTaxDataPath).isEmpty())
        settingsWrong(QStringLiteral("The settings file names no TaxData folder under [Paths]."));
    state().file = vb::trim(gsTaxDataPath);
    if (!QFileInfo(state().file).isDir())
        settingsWrong(QStringLiteral("The TaxData folder named in the settings file does not exist."));
}

// Refuses a database that lacks the tables every start reads: it is not the program's.
void checkProgramTables(const jet::Database& db)
{
    for (const char* table : {"COMPANY", "PERSONS"}) {
        try {
            db.OpenRecordset(QStringLiteral("select * from %1 where 1 = 0").arg(QLatin1String(table))).Close();
        } catch (const vb::Error& error) {
            if (error.number() == jet::err::UnknownTable)
                jet::raise(jet::err::NotADatabase);
            throw;
        }
    }
}

void openDatabase()
{
    state().file = QDir(vb::trim(gsTaxDataPath)).filePath(jet::credentialsFileName());
    const jet::Credentials credentials = jet::installationCredentials(gsTaxDataPath);
    const QString workgroup = sAddPath(gsTaxDataPath, QStringLiteral("Kelodge.mdw"));
    jet::setWorkgroup(workgroup, credentials);
    state().file = sAddPath(gsTaxDataPath, QStringLiteral("Kelodge.mdb"));
    jet::Database db;
    try {
        db = jet::Database::open(state().file);
    } catch (const vb::Error& error) {
        if (error.number() == jet::err::WorkgroupMissing || error.number() == jet::err::BadAccount)
            state().file = workgroup;
        throw;
    }
    checkProgramTables(db);
    jet::upgradeDatabase(db);
    // A copy: a step may not change the list it runs from.
    const auto steps = state().databaseOpened;
    for (const auto& [name, step] : steps)
        step(db);
    setTaxDatabase(db);
}

void pause()
{
    SetHourglass();
    forms::doEvents();
}

void showMainWindow()
{
    forms::Form* main = state().windows.main ? state().windows.main() : nullptr;
    state().ownsMain = !main;
    if (!main)
        main = new PlainMainForm;
    state().main = main;
    main->showForm();
    forms::doEvents();
}

void tellNotices()
{
    const QStringList notices = std::exchange(state().notices, {});
    for (const QString& text : notices) {
        ResetBusy();
        gsMsgTitle = QStringLiteral("Lodgeon");
        gsMsgText = text;
        giMsgStyle = forms::mb::Exclamation;
        ShowMessage();
    }
}

void openStartHelp()
{
    if (!settings::readOnUnlessZero(settings::ShowStartHelper))
        return;
    forms::showHelp(forms::HelpRequest{mainHelpFile(), forms::helpcmd::Contents, QString(), 0});
    forms::doEvents();
}

void runSteps()
{
    pause();
    gdtYearStart = yearStart(ReturnYear);
    gdtYearEnd = yearEnd(ReturnYear);
    readPaths();
    pause();
    gbPlaySounds = settings::readNumber(settings::PlaySounds) != 0 ? vb::True : vb::False;
    help::install();
    installHelpKey();
    openDatabase();
    SetHourglass();
    state().front = new SplashForm;
    state().front->showForm();
    pause();
    CheckDisclaimer();
    pause();
    showMainWindow();
    tellNotices();
    SetHourglass();
    openStartHelp();
}

} // namespace

QString instanceLockPath()
{
    QString folder = profile::windowsDirectory();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(folder).filePath(QStringLiteral("Kelodge.lock"));
}

void setStartupWindows(StartupWindows windows)
{
    state().windows = std::move(windows);
}

StartupWindows startupWindows()
{
    return state().windows;
}

void setDatabaseOpenedStep(std::function<void(const jet::Database&)> step)
{
    state().databaseOpened.clear();
    if (step)
        state().databaseOpened.emplace_back(QString(), std::move(step));
}

void setDatabaseOpenedStep(const QString& name, std::function<void(const jet::Database&)> step)
{
    auto& steps = state().databaseOpened;
    const auto same = std::find_if(steps.begin(), steps.end(), [&](const auto& named) { return named.first == name; });
    if (!step) {
        if (same != steps.end())
            steps.erase(same);
        return;
    }
    if (same != steps.end())
        same->second = std::move(step);
    else
        steps.emplace_back(name, std::move(step));
}

void tellWhenStarted(const QString& text)
{
    state().notices.append(text);
}

void useShellStartupWindows()
{
    StartupWindows windows = startupWindows();
    windows.disclaimer = [] { frmDisclaim::run(); };
    windows.passwordCheck = [] { frmPassword::run(true); };
    windows.welcome = [] { frmStartup::run(); };
    setStartupWindows(std::move(windows));
}

forms::Form* frmFront()
{
    return state().front;
}
forms::Form* mainWindow()
{
    return state().main;
}

void Main()
{
    state().notices.clear();
    bool running = false;
    try {
        running = anotherInstanceRuns();
    } catch (const vb::Error& error) {
        failStart(error);
    }
    if (running)
        refuseSecondInstance();
    try {
        runSteps();
    } catch (const vb::Error& error) {
        failStart(error);
    }
    if (state().windows.welcome)
        state().windows.welcome();
    giPageFormCount = 0;
    if (state().front)
        state().front->unload();
    delete state().front;
    forms::doEvents();
    ResetBusy();
}

void CheckDisclaimer()
{
    ShowStatus(QStringLiteral("Checking disclaimer..."));
    state().file = gdbTax()->Name();
    jet::Recordset rs = gdbTax()->OpenRecordset(QStringLiteral("COMPANY"), jet::RecordsetType::Table);
    rs.MoveFirst();
    const vb::Variant accepted = rs.Field(QStringLiteral("DISCLAIMER"));
    const bool disclaimerDue = !accepted.isNull() && !accepted.toBool();
    const bool passwordDue = !vNullToText(rs.Field(QStringLiteral("PASSWORD"))).isEmpty();
    rs.Close();
    ClearStatus();
    if (disclaimerDue && state().windows.disclaimer) {
        SetHourglass();
        state().windows.disclaimer();
    }
    if (passwordDue && state().windows.passwordCheck) {
        SetHourglass();
        state().windows.passwordCheck();
    }
}

void ExitProgram(std::int16_t ask)
{
    giMsgAnswer = forms::answer::Yes;
    if (ask != 0) {
        giMsgStyle = forms::mb::YesNo + forms::mb::Question;
        gsMsgTitle = QStringLiteral("Exit Lodgeon");
        gsMsgText = QStringLiteral("Are you sure ?");
        ShowMessage();
    }
    if (giMsgAnswer != forms::answer::Yes)
        return;
    // Leaving must not drop what the user typed into the open page.
    if (ask != 0) {
        MainWindow* main = registeredMainWindow();
        if (PageForm* page = main ? main->activePageForm() : nullptr; page && !page->queryExit())
            return;
    }
    closeTaxDatabase();
    endProgram(0);
}

void closeStartupWindows()
{
    delete state().front;
    if (state().main && state().ownsMain) {
        FormClosed(kind::Main);
        delete state().main;
    }
    state().main = nullptr;
    help::closeViewer();
    releaseInstance();
}

} // namespace kelbase
