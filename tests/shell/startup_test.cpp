/*
 * Starts and ends the program inside the test process, on temporary installations, and checks the
 * windows, messages, database and lock file that result. Main() runs the whole start, and
 * forms::ProcessEnded takes the place of a real exit, so a test can look at the state afterwards.
 * The refusal tests damage an installation first, then expect a single message and no opened
 * database. Others cover the exit, the dialogs due at the start, a full disk, upgrades and the
 * steps run when the database opens. Hooks for windows and steps are global: they must be set
 * before Main() and removed after it.
 */
#include "db/testdb.h"
#include "disk/smalldisk.h"
#include "fakemain.h"
#include "forms/form.h"
#include "help/help.h"
#include "jet/database.h"
#include "jet/upgrade.h"
#include "shell/busy.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/startup.h"
#include "ui/ui.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace kelbase;

namespace {

// Gives the names of the files directly in the folder, hidden ones included, in QDir's name order,
// so lists taken before and after a start can be compared as they are. Contents and subfolders do
// not count.
QStringList filesUnder(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        names.append(f.fileName());
    return names;
}

// Appends to the end of the settings file, so a line without a section header falls into whichever
// section was written last. The ASSERT returns from this helper only; the calling test goes on.
void setIni(const testdb::TempInstallation& install, const QByteArray& extra)
{
    QFile ini(QDir(install.windir()).filePath(QStringLiteral("Kelodge.ini")));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write(extra);
}

// Starts the program in this process; leaves nothing open afterwards.
class Start : public ::testing::Test
{
protected:
    // Keeps the help contents from opening in these tests; the StartHelper tests cover that
    // setting on their own.
    void SetUp() override { setIni(m_install, "[Config]\nShowStartHelper=0\n"); }
    void TearDown() override
    {
        // A test can stop at a failed ASSERT with the program still running, so windows and
        // database are closed here whatever happened. The windows, the unnamed step and the rework
        // are emptied because they may refer to locals of the finished test.
        closeStartupWindows();
        closeTaxDatabase();
        setStartupWindows({});
        setDatabaseOpenedStep({});
        jet::setReturnsRework({});
        ResetBusy();
    }
    // Runs Sub Main to its end, or to the end of the process, which it answers.
    bool runMain()
    {
        try {
            Main();
            return false;
        } catch (const forms::ProcessEnded&) {
            // Only the end of the process is turned into an answer; another exception passes
            // through and fails the test.
            return true;
        }
    }
    // Runs Sub Main answering every message with OK; the messages it showed.
    QList<forms::MessageRequest> runMainForMessages(bool* ended)
    {
        QList<forms::MessageRequest> shown;
        const forms::MessageHandler previous =
            forms::setMessageHandler([&](const forms::MessageRequest& request) {
                shown.append(request);
                return int(forms::answer::OK);
            });
        *ended = runMain();
        // Reached whether or not the process ended, since runMain turns that into a return value.
        // The handler refers to shown, so it has to go before shown is returned.
        forms::setMessageHandler(previous);
        return shown;
    }

    testdb::TempInstallation m_install;
    testui::EndTrap m_end;
};

} // namespace

TEST_F(Start, AFreshInstallationShowsTheSplashThenTheMainWindow)
{
    bool splashUp = false;
    bool mainUp = false;
    StartupWindows windows;
    // Called from within Main() while the splash is still up. By the time Main() returns
    // frmFront() is null again, so the flags are taken here and checked later.
    windows.welcome = [&] {
        splashUp = frmFront() && frmFront()->isVisible();
        mainUp = mainWindow() && mainWindow()->isVisible() && IsFormOpen(kind::Main);
    };
    setStartupWindows(windows);
    // A count left over from before, so that the 0 expected below shows the start resetting it.
    giPageFormCount = 3;
    testui::MessageScript none;
    EXPECT_FALSE(runMain());
    EXPECT_TRUE(splashUp);
    EXPECT_TRUE(mainUp);
    EXPECT_EQ(frmFront(), nullptr);
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    ASSERT_NE(gdbTax(), nullptr);
    EXPECT_EQ(gdbTax()->Name(), m_install.databasePath());
    EXPECT_EQ(giPageFormCount, 0);
    EXPECT_EQ(giBusyCount, 0);
    EXPECT_EQ(gdtYearStart, vb::Date::fromYmd(1996, 4, 6));
    EXPECT_EQ(gdtYearEnd, vb::Date::fromYmd(1997, 4, 5));
    // The installation gives the folder without a slash at its end, while the global must carry
    // one.
    EXPECT_EQ(gsTaxDataPath, m_install.paths().taxData + QLatin1Char('/'));
    EXPECT_TRUE(QFile::exists(instanceLockPath()));

    // The 0 means that the user is not asked. The database must be closed and the lock file gone
    // by the time ProcessEnded arrives here.
    EXPECT_THROW(ExitProgram(0), forms::ProcessEnded);
    EXPECT_EQ(gdbTax(), nullptr);
    EXPECT_FALSE(QFile::exists(instanceLockPath()));
}

TEST_F(Start, AfterExitTheDatabaseFileAloneHoldsAllTheWork)
{
    // Lives longer than the welcome callback, so a recordset is still open on the database when
    // ExitProgram closes it. An open reader can hold back the move of the write-ahead log into the
    // database file, which is the case to be covered.
    std::optional<jet::Recordset> stillOpen;
    StartupWindows windows;
    windows.welcome = [&] {
        for (int i = 0; i < 99; ++i)
            testdb::addPerson(*gdbTax(), QStringLiteral("Person %1").arg(i));
        stillOpen = gdbTax()->OpenRecordset(QStringLiteral("PERSONS"));
    };
    setStartupWindows(windows);
    testui::MessageScript none;
    EXPECT_FALSE(runMain());
    EXPECT_THROW(ExitProgram(0), forms::ProcessEnded);

    QTemporaryDir copy;
    const QString alone = copy.filePath(QStringLiteral("Kelodge.mdb"));
    // Only the main file is copied, with no -wal beside it, so a person still sitting in the log
    // would be missing from the 99.
    ASSERT_TRUE(QFile::copy(m_install.databasePath(), alone));
    jet::Database db = jet::Database::open(alone, m_install.workgroupPath(), m_install.credentials());
    EXPECT_EQ(testdb::countRows(db, QStringLiteral("PERSONS")), 99);
    // QFileInfo gives size 0 for a file that does not exist, so a removed log passes as well as an
    // emptied one.
    EXPECT_EQ(QFileInfo(m_install.databasePath() + QStringLiteral("-wal")).size(), 0);
}

TEST_F(Start, ASecondInstanceIsRefused)
{
    QLockFile running(instanceLockPath());
    // With 0 the lock does not grow stale by age, however long the test takes.
    running.setStaleLockTime(0);
    ASSERT_TRUE(running.tryLock(0));
    testui::MessageScript script;
    script.expect(QStringLiteral("Lodgeon"), QStringLiteral("Application already running. Press OK to exit."),
                  forms::answer::OK, 16);
    EXPECT_TRUE(runMain());
    EXPECT_EQ(gdbTax(), nullptr);
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(QFile::exists(instanceLockPath())); // the running instance keeps its lock
}

namespace {

struct FailCase
{
    const char* remove; // relative to the installation's home, or "ini"
    int number;
};

class StartFails : public Start, public ::testing::WithParamInterface<FailCase>
{
};

} // namespace

TEST_P(StartFails, WithOneMessageNamingTheErrorAndTheFileAndLeavesNothing)
{
    const FailCase& c = GetParam();
    // The settings file lies in windir and not under the installation's home, so it needs a path
    // of its own.
    const bool ini = QLatin1String(c.remove) == QLatin1String("ini");
    const QString file = ini ? QDir(m_install.windir()).filePath(QStringLiteral("Kelodge.ini"))
                             : QDir(m_install.home()).filePath(QString::fromUtf8(c.remove));
    ASSERT_TRUE(QFile::remove(file));
    // Listed after the removal and before the start, so a new empty database or an instance lock
    // left behind would show as an extra name.
    const QStringList taxData = filesUnder(m_install.paths().taxData);
    const QStringList windir = filesUnder(m_install.windir());
    bool ended = false;
    const QList<forms::MessageRequest> shown = runMainForMessages(&ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(m_end.code(), 1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("Lodgeon"));
    EXPECT_EQ(shown[0].style, 16);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Error %1 - ").arg(c.number)))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("File: ") + file)) << shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(filesUnder(m_install.paths().taxData), taxData);
    EXPECT_EQ(filesUnder(m_install.windir()), windir);
    EXPECT_EQ(gdbTax(), nullptr);
}

// The settings file and the key file both give 53; the path at the end of the message is what
// tells them apart.
INSTANTIATE_TEST_SUITE_P(Causes, StartFails,
                         ::testing::Values(FailCase{"TaxData/Kelodge.mdb", 3024}, FailCase{"ini", 53},
                                           FailCase{"TaxData/Kelodge.key", 53},
                                           FailCase{"TaxData/Kelodge.mdw", 3028}));

namespace {

// What is wrong with an installation whose files are all there, and what the start names.
struct RefusalCase
{
    const char* name;
    std::function<QString(testdb::TempInstallation&)> spoil; // returns the file to be named
    int number;
    const char* says;
};

QString startupIniPath(const testdb::TempInstallation& install)
{
    return QDir(install.windir()).filePath(QStringLiteral("Kelodge.ini"));
}

// Replaces the whole file, including the [Config] lines SetUp added, so a caller that wants the
// start helper off has to write that setting again.
void rewriteIni(const testdb::TempInstallation& install, const QString& text)
{
    QFile ini(startupIniPath(install));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text.toUtf8());
}

// Writes the [Paths] section with one key left out, then turns the start helper off. Leaving out
// TaxData gives the lines Exe, Reports and RTF, followed by [Config] and its setting.
QString pathsWithout(const testdb::TempInstallation& install, const char* left)
{
    const install::Paths& p = install.paths();
    const std::pair<const char*, QString> keys[] = {
        {"Exe", p.exe}, {"Reports", p.reports}, {"TaxData", p.taxData}, {"RTF", p.rtf}};
    QString text = QStringLiteral("[Paths]\n");
    for (const auto& [key, value] : keys)
        if (qstrcmp(key, left) != 0)
            text += QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char('\n');
    return text + QStringLiteral("[Config]\nShowStartHelper=0\n");
}

// The installation's TaxData files copied onto the disk, which the settings then name as TaxData.
void moveTaxDataOnto(const testdb::TempInstallation& install, const testdisk::SmallDisk& disk)
{
    for (const QString& name : filesUnder(install.paths().taxData))
        ASSERT_TRUE(QFile::copy(QDir(install.paths().taxData).filePath(name), disk.filePath(name)));
    // The text from pathsWithout ends inside [Config], so the TaxData line needs a second [Paths]
    // header. The start has to read both sections of that name as one.
    rewriteIni(install, pathsWithout(install, "TaxData") + QStringLiteral("[Paths]\nTaxData=") + disk.path());
}

class StartRefuses : public Start, public ::testing::WithParamInterface<RefusalCase>
{
};

} // namespace

TEST_P(StartRefuses, NamingWhatIsWrongAndLeavingTheFilesAsTheyWere)
{
    const RefusalCase& c = GetParam();
    // The damage is done before the names and bytes are recorded, so it belongs to the state the
    // start must leave as it was.
    const QString file = c.spoil(m_install);
    const QStringList taxData = filesUnder(m_install.paths().taxData);
    // The bytes are compared as well as the file names, since a repair or upgrade inside the
    // database would not show in a list of names. A file that cannot be read gives an empty array.
    const QByteArray mdb = [&] {
        QFile f(m_install.databasePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    bool ended = false;
    const QList<forms::MessageRequest> shown = runMainForMessages(&ended);
    EXPECT_TRUE(ended);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Error %1 - ").arg(c.number))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains(QString::fromUtf8(c.says))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("File: ") + file)) << shown[0].text.toStdString();
    EXPECT_EQ(filesUnder(m_install.paths().taxData), taxData);
    QFile after(m_install.databasePath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), mdb);
    EXPECT_EQ(gdbTax(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, StartRefuses,
    ::testing::Values(
        RefusalCase{"NoPathsSection",
                    [](testdb::TempInstallation& i) {
                        rewriteIni(i, QStringLiteral("[Config]\nShowStartHelper=0\n"));
                        return startupIniPath(i);
                    },
                    76, "no [Paths] section"},
        RefusalCase{"NoTaxData",
                    [](testdb::TempInstallation& i) {
                        rewriteIni(i, pathsWithout(i, "TaxData"));
                        return startupIniPath(i);
                    },
                    76, "no TaxData folder"},
        RefusalCase{"TaxDataFolderMissing",
                    [](testdb::TempInstallation& i) {
                        // The folder is named in the settings but is not created, and the message
                        // must name the folder and not the settings file.
                        const QString gone = QDir(i.home()).filePath(QStringLiteral("Gone"));
                        rewriteIni(i, pathsWithout(i, "TaxData") + QStringLiteral("[Paths]\nTaxData=") + gone);
                        return gone;
                    },
                    76, "does not exist"},
        RefusalCase{"EmptyDatabaseFile",
                    [](testdb::TempInstallation& i) {
                        QFile f(i.databasePath());
                        // Leaves a file of zero bytes, so this is not the case of a missing
                        // database, which gives 3024. EXPECT is used because ASSERT cannot stand
                        // in a function that returns a value.
                        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                        return i.databasePath();
                    },
                    3343, "Unrecognized database format."},
        RefusalCase{"WithoutTheProgramsTables",
                    [](testdb::TempInstallation& i) {
                        i.db().Execute(QStringLiteral("DROP TABLE COMPANY"));
                        // Flushed before the test reads the file's bytes, so that the dropped
                        // table is already part of them and does not look like a change made by
                        // the start.
                        jet::flushAllDatabases();
                        return i.databasePath();
                    },
                    3343, "Unrecognized database format."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(Start, AReadOnlyDatabaseIsNamedAtTheStartNotAtTheFirstSave)
{
    testdisk::SmallDisk disk(16 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    // The helper's own ASSERT ends only the helper; this wrapper ends the test too when the copy
    // fails.
    ASSERT_NO_FATAL_FAILURE(moveTaxDataOnto(m_install, disk));
    // Has to come after the copying, as nothing can be written to the disk from here on.
    ASSERT_TRUE(disk.makeReadOnly());
    bool ended = false;
    const QList<forms::MessageRequest> shown = runMainForMessages(&ended);
    EXPECT_TRUE(ended);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Error 3027 - "))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("File: ") + disk.filePath(QStringLiteral("Kelodge.mdb"))))
        << shown[0].text.toStdString();
}

TEST_F(Start, AWrongWorkgroupPasswordEndsTheStartWithoutShowingTheCredentials)
{
    const jet::Credentials real = m_install.credentials();
    QFile key(QDir(m_install.paths().taxData).filePath(QStringLiteral("Kelodge.key")));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The wrong password contains the real one: for a password abc it is not-abc. The check that
    // the message lacks the real password therefore catches either of them being shown.
    key.write(("user=" + real.user + "\npassword=not-" + real.password + "\n").toUtf8());
    key.close();
    bool ended = false;
    const QList<forms::MessageRequest> shown = runMainForMessages(&ended);
    EXPECT_TRUE(ended);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Error 3029 - "))) << shown[0].text.toStdString();
    EXPECT_FALSE(shown[0].text.contains(real.password));
    EXPECT_EQ(gdbTax(), nullptr);
}

namespace {

struct SoundsCase
{
    const char* value;
    std::int16_t flag;
};

class PlaySounds : public Start, public ::testing::WithParamInterface<SoundsCase>
{
};

} // namespace

TEST_P(PlaySounds, IsTrueUnlessZero)
{
    // Falls into [Config], the section SetUp wrote last.
    setIni(m_install, QByteArray("PlaySounds=") + GetParam().value + "\n");
    testui::MessageScript none;
    EXPECT_FALSE(runMain());
    EXPECT_EQ(gbPlaySounds, GetParam().flag);
}

// Everything but 0 gives -1, the value of True in Visual Basic; 2 and -1 are here to show that the
// number itself is not passed on.
INSTANTIATE_TEST_SUITE_P(Values, PlaySounds,
                         ::testing::Values(SoundsCase{"0", 0}, SoundsCase{"1", -1}, SoundsCase{"2", -1},
                                           SoundsCase{"-1", -1}));

namespace {

struct DisclaimerCase
{
    const char* disclaimer; // SQL literal
    const char* password;   // SQL literal
    const char* shown;
};

// Calls CheckDisclaimer directly on a database set as the open one, without running Main(), so it
// needs none of the Start fixture and clears the globals itself.
class Disclaimer : public ::testing::TestWithParam<DisclaimerCase>
{
};

} // namespace

TEST_P(Disclaimer, DialogsDueBeforeTheMainWindow)
{
    const DisclaimerCase& c = GetParam();
    testdb::TempInstallation install;
    // The values go into the statement as they stand, which is why a case carries its own quotes
    // and can also be NULL.
    install.db().Execute(QStringLiteral("update COMPANY set DISCLAIMER = %1, PASSWORD = %2")
                             .arg(QLatin1String(c.disclaimer), QLatin1String(c.password)));
    setTaxDatabase(install.db());
    // Each dialog adds its word, so one comparison covers which dialogs came, how often and in
    // what order.
    QString shown;
    StartupWindows windows;
    windows.disclaimer = [&] { shown += QStringLiteral("disclaimer "); };
    windows.passwordCheck = [&] { shown += QStringLiteral("password "); };
    setStartupWindows(windows);
    CheckDisclaimer();
    setStartupWindows({});
    closeTaxDatabase();
    EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    EXPECT_EQ(giBusyCount, 0);
}

// The disclaimer is due only for 0, not for -1 or NULL. The password is due only when there is
// something in it: NULL, an empty string and a single space count as none. With 0 and 'hash' both
// come, the disclaimer first.
INSTANTIATE_TEST_SUITE_P(Company, Disclaimer,
                         ::testing::Values(DisclaimerCase{"-1", "NULL", ""}, DisclaimerCase{"-1", "''", ""},
                                           DisclaimerCase{"-1", "' '", ""},
                                           DisclaimerCase{"NULL", "NULL", ""},
                                           DisclaimerCase{"0", "NULL", "disclaimer "},
                                           DisclaimerCase{"0", "'hash'", "disclaimer password "},
                                           DisclaimerCase{"-1", "'hash'", "password "}));

namespace {

// Plays an open page with unsaved changes: it counts how often it is asked to close, and answers
// false when it is to hold the exit back.
class ChangedPage : public kelbase::PageForm
{
public:
    explicit ChangedPage(bool keepOpen) : m_keepOpen(keepOpen) {}
    bool queryExit() override
    {
        ++asked;
        return !m_keepOpen;
    }
    int asked = 0;

private:
    bool m_keepOpen;
};

struct ExitCase
{
    std::int16_t ask;
    int answer; // to "Are you sure ?"
    bool pageOpen;
    bool pageKeepsOpen;
    bool ends;
    int pageAsked;
};

class Exit : public ::testing::TestWithParam<ExitCase>
{
};

} // namespace

TEST_P(Exit, AsksAndLetsAChangedPageSaveFirst)
{
    const ExitCase& c = GetParam();
    testdb::TempInstallation install;
    setTaxDatabase(install.db());
    FakeMain main;
    ChangedPage page(c.pageKeepsOpen);
    if (c.pageOpen)
        main.page = &page;
    testui::MessageScript script;
    // A message is expected only when the exit is to ask; with ask 0 the script stays empty.
    if (c.ask)
        script.expect(QStringLiteral("Exit Lodgeon"), QStringLiteral("Are you sure ?"), c.answer, 36);
    testui::EndTrap end;
    bool ended = false;
    try {
        ExitProgram(c.ask);
    } catch (const forms::ProcessEnded&) {
        ended = true;
    }
    EXPECT_EQ(ended, c.ends);
    // An exit that was given up must leave the database open, so the program can go on working
    // with it.
    EXPECT_EQ(gdbTax() == nullptr, c.ends);
    EXPECT_EQ(page.asked, c.pageAsked);
    // Needed where the exit was given up; in the other cases the database is already closed. It
    // comes before the installation goes out of scope.
    closeTaxDatabase();
}

// No stops at the first question, so the page is not asked at all. The last case has an open page
// that would refuse, yet it is asked 0 times, because an exit without a question does not consult
// it.
INSTANTIATE_TEST_SUITE_P(Cases, Exit,
                         ::testing::Values(ExitCase{-1, forms::answer::No, true, false, false, 0},
                                           ExitCase{-1, forms::answer::Yes, false, false, true, 0},
                                           ExitCase{-1, forms::answer::Yes, true, false, true, 1},
                                           // Cancel to the page's own question keeps the program.
                                           ExitCase{-1, forms::answer::Yes, true, true, false, 1},
                                           // Without asking it ends at once.
                                           ExitCase{0, 0, true, true, true, 0}));

namespace {

struct HelperCase
{
    const char* ini; // the [Config] line, or "" for none
    bool opens;
};

// Stands apart from Start, whose SetUp would write ShowStartHelper=0 into each installation.
class StartHelper : public ::testing::TestWithParam<HelperCase>
{
};

} // namespace

TEST_P(StartHelper, TheHelpContentsOpenUnlessTheSettingIsZero)
{
    testdb::TempInstallation install;
    // With no text nothing is added, so that case shows what the start does when the test gives no
    // setting.
    if (*GetParam().ini)
        setIni(install, QByteArray("[Config]\n") + GetParam().ini + "\n");
    testui::EndTrap end;
    testui::MessageScript none;
    // Not wrapped in a try block: a start that ends the process throws and so fails the test.
    Main();
    EXPECT_EQ(help::viewer() != nullptr, GetParam().opens);
    closeStartupWindows();
    closeTaxDatabase();
}

// The last case has blanks around the 0 and must still count as zero.
INSTANTIATE_TEST_SUITE_P(Values, StartHelper,
                         ::testing::Values(HelperCase{"", true}, HelperCase{"ShowStartHelper=1", true},
                                           HelperCase{"ShowStartHelper=2", true},
                                           HelperCase{"ShowStartHelper=0", false},
                                           HelperCase{"ShowStartHelper= 0 ", false}));

namespace {

// Leaves the lock of an instance that ended without removing it: a process of its own takes the
// lock and ends at once.
void leaveKilledInstancesLock(const QString& path)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit skips the destructor of this lock, which would remove the file, and also the exit
        // handlers the child inherited from the test program.
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    // Waiting also clears the ended child away. Until then its process id would still exist, and
    // the lock could pass for that of a running instance.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(path));
}

struct FullDiskCase
{
    const char* name;
    bool settingsOnTheDisk; // the settings folder (and so the instance lock) too
    bool emptyLock = false; // the lock left empty, as a killed start whose write the disk refused leaves it
    // What meets the full disk first: a dead instance's lock goes and leaves room for the new one, so
    // the database meets it; an empty lock leaves none.
    bool lockNamed = false;
};

class StartOnAFullDisk : public Start, public ::testing::WithParamInterface<FullDiskCase>
{
};

} // namespace

// A start on a full disk names the disk, whether the instance lock or the database meets it first;
// with room again the same start goes through.
TEST_P(StartOnAFullDisk, NamesTheDiskAndStartsOnceThereIsRoom)
{
    testdisk::SmallDisk disk(16 * 1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    ASSERT_NO_FATAL_FAILURE(moveTaxDataOnto(m_install, disk));
    // Kept so that the variable can be set back at the end, after the case that moves the settings
    // folder.
    const QByteArray windir = qgetenv("KELODGE_WINDIR");
    QString named = disk.filePath(QStringLiteral("Kelodge.mdb"));
    if (GetParam().settingsOnTheDisk) {
        const QString settings = disk.filePath(QStringLiteral("windir"));
        ASSERT_TRUE(QDir().mkpath(settings));
        ASSERT_TRUE(QFile::copy(startupIniPath(m_install), QDir(settings).filePath(QStringLiteral("Kelodge.ini"))));
        // The lock lies in the settings folder, so the variable has to be set before
        // instanceLockPath() is asked for below.
        qputenv("KELODGE_WINDIR", settings.toUtf8());
        if (GetParam().lockNamed)
            named = instanceLockPath();
        if (GetParam().emptyLock) {
            QFile empty(instanceLockPath());
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        } else {
            leaveKilledInstancesLock(instanceLockPath());
        }
    }
    // Comes after the database, settings and lock are in place, since none of them could be
    // written once the disk is full.
    disk.fill();
    bool ended = false;
    const QList<forms::MessageRequest> shown = runMainForMessages(&ended);
    EXPECT_TRUE(ended);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("Error 3026 - Not enough space on disk.")))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("File: ") + named)) << shown[0].text.toStdString();
    EXPECT_EQ(gdbTax(), nullptr);

    disk.unfill();
    // The second start runs in the same process on the same files, so it also shows that the
    // refused one left no lock or half-written file in its way.
    testui::MessageScript none;
    EXPECT_FALSE(runMain());
    ASSERT_NE(gdbTax(), nullptr);
    EXPECT_EQ(gdbTax()->Name(), disk.filePath(QStringLiteral("Kelodge.mdb")));
    EXPECT_THROW(ExitProgram(0), forms::ProcessEnded);
    EXPECT_FALSE(QFile::exists(instanceLockPath()));
    qputenv("KELODGE_WINDIR", windir);
}

// The first two cases leave the later fields false and expect the database's path in the message;
// only the third expects the lock's.
INSTANTIATE_TEST_SUITE_P(Where, StartOnAFullDisk,
                         ::testing::Values(FullDiskCase{"TheDatabase", false},
                                           FullDiskCase{"TheInstanceLockAndTheDatabase", true},
                                           FullDiskCase{"AnEmptyInstanceLockAndTheDatabase", true, true, true}),
                         [](const ::testing::TestParamInfo<FullDiskCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The installation's database replaced by one of the tables as first shipped, recording no version.
void makeFirstDatabase(const testdb::TempInstallation& install)
{
    // Taken before the files are removed and used again for the new database, so the key file,
    // which stays where it is, still fits.
    const jet::Credentials credentials = install.credentials();
    // The -wal and -shm files go too, because a log left beside the new database would belong to
    // the old one.
    for (const QString& f : {install.databasePath(), install.databasePath() + QStringLiteral("-wal"),
                             install.databasePath() + QStringLiteral("-shm"), install.workgroupPath()})
        QFile::remove(f);
    install::makeDatabase(testdb::firstDataDir(), install.paths().taxData, credentials, testdb::firstSchemaText(),
                          0);
}

} // namespace

TEST_F(Start, ADatabaseMadeEarlierIsBroughtUpToDateAtTheStart)
{
    ASSERT_NO_THROW(makeFirstDatabase(m_install));
    testui::MessageScript none;
    EXPECT_FALSE(runMain());
    ASSERT_NE(gdbTax(), nullptr);
    EXPECT_EQ(jet::schemaVersion(*gdbTax()), jet::currentSchemaVersion());
    // Counting needs the table to exist, so this checks that WIZ_WRITTEN is there as well as
    // empty.
    EXPECT_EQ(testdb::countRows(*gdbTax(), QStringLiteral("WIZ_WRITTEN")), 0);
}

TEST_F(Start, ADatabaseOfANewerVersionEndsTheStartAndIsLeftAsItWas)
{
    // One above the current version is the smallest number that must be refused.
    jet::setSchemaVersion(m_install.db(), jet::currentSchemaVersion() + 1);
    bool ended = false;
    const QList<forms::MessageRequest> shown = runMainForMessages(&ended);
    EXPECT_TRUE(ended);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("made by a newer version of Lodgeon"))) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("File: ") + m_install.databasePath()));
    EXPECT_EQ(gdbTax(), nullptr);
    // Reading the same number back shows that the start did not write its own version over the
    // newer one.
    EXPECT_EQ(jet::schemaVersion(m_install.db()), jet::currentSchemaVersion() + 1);
}

// An empty lock is no instance: the start takes the lock and goes on.
TEST_F(Start, AnEmptyInstanceLockIsNoInstance)
{
    {
        // The inner block closes the file before the start; opening it for writing is enough to
        // create it with no content.
        QFile empty(instanceLockPath());
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    testui::MessageScript none;
    EXPECT_FALSE(runMain());
    ASSERT_NE(gdbTax(), nullptr);
    QLockFile other(instanceLockPath());
    other.setStaleLockTime(0);
    // A second lock object on the same path must fail, which shows that the start really holds the
    // lock and did not just pass over the empty file.
    EXPECT_FALSE(other.tryLock(0));
    EXPECT_THROW(ExitProgram(0), forms::ProcessEnded);
}

// The returns of a database saved by an earlier version are worked out again once, by its upgrade,
// before the first window; a later start does not run it.
TEST_F(Start, TheReturnsAreWorkedOutOnceByTheUpgradeBeforeAnyWindow)
{
    ASSERT_NO_THROW(makeFirstDatabase(m_install));
    QStringList opened;
    // Starts as true so that a rework that was not called fails the check below. The list of
    // names, in place of a flag, shows a second call as a second entry.
    bool windowUp = true;
    jet::setReturnsRework([&](const jet::Database& db) {
        opened.append(db.Name());
        windowUp = frmFront() || mainWindow();
    });
    testui::MessageScript none;
    EXPECT_FALSE(runMain());
    EXPECT_EQ(opened, QStringList{m_install.databasePath()});
    EXPECT_FALSE(windowUp);
    ASSERT_NE(gdbTax(), nullptr);
    EXPECT_EQ(jet::schemaVersion(*gdbTax()), jet::currentSchemaVersion());
    // Ends the first start by hand while the rework hook stays set, so the second runMain would
    // add to opened if the upgrade ran again.
    closeStartupWindows();
    closeTaxDatabase();
    EXPECT_FALSE(runMain());
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(none.shown().isEmpty());
}

// Each part of the program sets its own step by name: every step runs, in the order its name was
// first set; setting a name again replaces its step and an empty step removes it.
TEST_F(Start, EveryNamedDatabaseOpenedStepRunsInTheOrderFirstSet)
{
    ASSERT_NO_THROW(makeFirstDatabase(m_install));
    QStringList ran;
    // Makes a step that records its name. The name is copied into the step, while ran is shared by
    // all of them and holds the order in which they ran.
    const auto step = [&ran](const char* name) {
        return [&ran, name](const jet::Database&) { ran.append(QString::fromLatin1(name)); };
    };
    setDatabaseOpenedStep(QStringLiteral("one"), step("first one"));
    setDatabaseOpenedStep(QStringLiteral("two"), step("two"));
    setDatabaseOpenedStep(QStringLiteral("three"), step("three"));
    // Setting one again swaps its step but keeps its first place, ahead of two. With three removed
    // on the next line, the run gives one, two, and first one does not appear.
    setDatabaseOpenedStep(QStringLiteral("one"), step("one"));
    setDatabaseOpenedStep(QStringLiteral("three"), {});
    testui::MessageScript none;
    EXPECT_FALSE(runMain());
    EXPECT_EQ(ran, (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

// What a step at open has to tell waits for the start-up password and the main window, and is told
// once.
TEST_F(Start, WhatAStepAtOpenTellsIsShownOnceAfterThePasswordWithTheMainWindowUp)
{
    // The -1 keeps the disclaimer away, and the password makes its check due, so the password is
    // the one dialog before the message.
    m_install.db().Execute(QStringLiteral("update COMPANY set DISCLAIMER = -1, PASSWORD = 'x'"));
    QStringList order;
    // Begins with the windows already set and changes only the password check.
    StartupWindows windows = startupWindows();
    windows.passwordCheck = [&] { order.append(QStringLiteral("password")); };
    setStartupWindows(windows);
    setDatabaseOpenedStep(QStringLiteral("telling"), [](const jet::Database&) {
        // Called while the database is being opened, before the password; the text has to be kept
        // until the main window is there.
        tellWhenStarted(QStringLiteral("Some pages lost their figures."));
    });
    bool ended = false;
    const forms::MessageHandler previous = forms::setMessageHandler([&](const forms::MessageRequest& request) {
        // Whether the main window exists is written into the entry itself, so the comparison below
        // covers the order, the text and the moment at once.
        order.append(request.title + QStringLiteral(": ") + request.text + (mainWindow() ? QStringLiteral(" (main window up)") : QString()));
        return int(forms::answer::OK);
    });
    ended = runMain();
    forms::setMessageHandler(previous);
    // Removed by its name, so that later starts in this process have nothing to tell.
    setDatabaseOpenedStep(QStringLiteral("telling"), {});
    EXPECT_FALSE(ended);
    EXPECT_EQ(order, (QStringList{QStringLiteral("password"),
                                  QStringLiteral("Lodgeon: Some pages lost their figures. (main window up)")}));
}

// The step the pages set runs on the database once it is open and upgraded, before the first
// window.
TEST_F(Start, TheDatabaseOpenedStepRunsOnTheUpgradedDatabaseBeforeAnyWindow)
{
    ASSERT_NO_THROW(makeFirstDatabase(m_install));
    QString opened;
    // The version and the flag begin with values the step must overwrite, so a step that does not
    // run fails the checks.
    int version = -1;
    bool windowUp = true;
    setDatabaseOpenedStep([&](const jet::Database& db) {
        opened = db.Name();
        // Read inside the step and not after the start, since only this shows that the upgrade was
        // done before the step ran.
        version = jet::schemaVersion(db);
        windowUp = frmFront() || mainWindow();
    });
    testui::MessageScript none;
    EXPECT_FALSE(runMain());
    EXPECT_EQ(opened, m_install.databasePath());
    EXPECT_EQ(version, jet::currentSchemaVersion());
    EXPECT_FALSE(windowUp);
    ASSERT_NE(gdbTax(), nullptr);
}
