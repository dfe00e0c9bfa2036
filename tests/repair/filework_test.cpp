#include "repair/filework.h"

#include "fixture.h"
#include "jet/maintenance.h"
#include "vb/error.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <csignal>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace repairtest;

namespace {

class FileWork : public ::testing::Test
{
protected:
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString dir() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

int errorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

TEST_F(FileWork, CompactingShrinksTheFileAndKeepsEveryRow)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 4000, 10);
    const QStringList before = persons(db);
    const qint64 sizeBefore = QFileInfo(db).size();
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions privateFile = QFileInfo(db).permissions();

    EXPECT_EQ(repair::compactFile(db), QStringLiteral("Compaction complete."));

    EXPECT_LT(QFileInfo(db).size(), sizeBefore / 2);
    EXPECT_EQ(persons(db), before);
    EXPECT_EQ(before.size(), 400);
    EXPECT_EQ(integrity(db), QStringLiteral("ok"));
    EXPECT_EQ(value(db, QStringLiteral("PRAGMA user_version")), QStringLiteral("7"));
    EXPECT_EQ(value(db, QStringLiteral("SELECT seq FROM sqlite_sequence")), QStringLiteral("4000"));
    EXPECT_EQ(QFileInfo(db).permissions(), privateFile);
    EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("Kelodge.mdb")});
}

// Compacting a damaged file would carry the damage into a copy that looks sound and drop the
// original: it is refused and the file is left as it was, whether the damage makes pages unreadable
// or only leaves rows that no longer match their index.
TEST_F(FileWork, ADamagedFileIsNotCompacted)
{
    const std::function<bool(const QString&)> damages[] = {
        [](const QString& db) { return damageLeafPage(db) > 0; },
        [](const QString& db) { return scribbleOverName(db, "Person 01234"); },
    };
    for (const auto& damage : damages) {
        const QString db = file(QStringLiteral("Kelodge.mdb"));
        makeDatabase(db, 3000, 1, false);
        ASSERT_TRUE(damage(db));
        ASSERT_NE(integrity(db), QStringLiteral("ok"));
        const QByteArray damaged = contents(db);
        try {
            repair::compactFile(db);
            ADD_FAILURE() << "a damaged file was compacted";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), 3049);
            EXPECT_EQ(e.description(), QStringLiteral("The database is damaged: use Repair."));
        }
        EXPECT_EQ(contents(db), damaged);
        EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("Kelodge.mdb")});
        QFile::remove(db);
    }
}

// A folder its user may not write in, the file itself writable: the message names the folder, with
// words, and the file is left as it was. Run as a user who is not root, since root writes anywhere.
TEST_F(FileWork, AFolderThatCannotBeWrittenIsNamed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to become another user";
    // In a folder the other user can reach (the test's own temporary folder may lie in one of root's).
    QTemporaryDir shared(QStringLiteral("/tmp/kelodge-folder-XXXXXX"));
    if (!shared.isValid())
        GTEST_SKIP() << "no /tmp";
    const auto dir = [&] { return shared.path(); };
    // A sound file to compact and a damaged one to repair: both need a copy in the folder.
    const QString sound = shared.filePath(QStringLiteral("Sound.mdb"));
    const QString db = shared.filePath(QStringLiteral("Kelodge.mdb"));
    makeDatabase(sound, 100, 1, false);
    makeDatabase(db, 3000, 1, false);
    ASSERT_GT(damageLeafPage(db), 0);
    const QByteArray before[] = {contents(sound), contents(db)};
    ASSERT_TRUE(QFile::setPermissions(dir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ReadOther | QFile::ExeOther));
    for (const QString& f : {sound, db})
        ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                 QFile::WriteOther));
    const std::pair<QString, QString (*)(const QString&, const repair::StepHook&)> cases[] = {
        {sound, repair::compactFile}, {db, repair::repairFile}};
    for (const auto& [path, work] : cases) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            QByteArray said = "no error";
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                try {
                    work(path, {});
                } catch (const vb::Error& e) {
                    said = QStringLiteral("Error %1. %2").arg(e.number()).arg(e.description()).toUtf8();
                }
            } else {
                said = "setuid";
            }
            (void)!::write(pipe[1], said.constData(), size_t(said.size()));
            ::_exit(0);
        }
        ::close(pipe[1]);
        QByteArray said;
        char buffer[512];
        for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        ::close(pipe[0]);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        EXPECT_EQ(QString::fromUtf8(said),
                  QStringLiteral("Error 70. Permission denied: Keldbfix cannot write in the folder %1, "
                                 "where it keeps its copy and the backup of the file.")
                      .arg(QFileInfo(dir()).canonicalFilePath()))
            << path.toStdString();
    }
    EXPECT_EQ(contents(sound), before[0]);
    EXPECT_EQ(contents(db), before[1]);
    EXPECT_EQ(filesIn(dir()), (QStringList{QStringLiteral("Kelodge.mdb"), QStringLiteral("Sound.mdb")}));
}

// The copy is made with the original's permissions; one its owner may not write is given them
// only once written.
TEST_F(FileWork, CompactingKeepsThePermissions)
{
    const QFile::Permissions cases[] = {
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther,
        QFile::ReadOwner | QFile::ReadGroup,
    };
    for (const QFile::Permissions permissions : cases) {
        const QString db = file(QStringLiteral("Kelodge.mdb"));
        makeDatabase(db, 200, 2);
        const QStringList before = persons(db);
        QFile::setPermissions(db, permissions);

        EXPECT_EQ(repair::compactFile(db), QStringLiteral("Compaction complete."));

        const QFile::Permissions user(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        EXPECT_EQ(QFileInfo(db).permissions() & ~user, permissions) << int(permissions);
        EXPECT_EQ(persons(db), before);
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(db);
    }
}

TEST_F(FileWork, CompactingTwiceWorks)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 500, 3, false);
    const QStringList before = persons(db);

    repair::compactFile(db);
    repair::compactFile(db);

    EXPECT_EQ(persons(db), before);
    EXPECT_EQ(value(db, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
    EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("Kelodge.mdb")});
}

// Names the old working files had must mean nothing: the chosen file may carry one of them, and
// files of those names beside it or in the working folder are left alone.
TEST_F(FileWork, FilesNamedLikeWorkingFilesSurvive)
{
    const QString db = file(QStringLiteral("new.mdb"));
    const QString other = file(QStringLiteral("temp.mdb"));
    makeDatabase(db, 300, 2);
    makeDatabase(other, 100);
    const QStringList before = persons(db);
    const QByteArray otherBytes = contents(other);
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir());

    repair::compactFile(db);
    repair::compactFile(db);
    QDir::setCurrent(cwd);

    EXPECT_EQ(persons(db), before);
    EXPECT_EQ(contents(other), otherBytes);
    EXPECT_EQ(filesIn(dir()), (QStringList{QStringLiteral("new.mdb"), QStringLiteral("temp.mdb")}));
}

// The working folder on one file system and the chosen file on another: all the work stays beside
// the file, and nothing is written to the working folder.
TEST_F(FileWork, AFileOnAnotherFileSystemIsCompacted)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/keldbfix-XXXXXX"));
    if (!other.isValid() || QStorageInfo(other.path()).device() == QStorageInfo(dir()).device())
        GTEST_SKIP() << "no second file system";
    const QString db = other.filePath(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 800, 3);
    const QStringList before = persons(db);
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir());

    const int error = errorOf([&] { repair::compactFile(db); });
    QDir::setCurrent(cwd);

    EXPECT_EQ(error, 0);
    EXPECT_EQ(persons(db), before);
    EXPECT_EQ(filesIn(other.path()), QStringList{QStringLiteral("Kelodge.mdb")});
    EXPECT_TRUE(filesIn(dir()).isEmpty());
}

// A chosen name that is a link: the file it leads to is compacted in its own folder, and the link
// stays a link.
TEST_F(FileWork, ALinkIsFollowed)
{
    QTemporaryDir elsewhere;
    const QString db = elsewhere.filePath(QStringLiteral("Kelodge.mdb"));
    const QString link = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 1000, 4, false);
    const QStringList before = persons(db);
    const qint64 sizeBefore = QFileInfo(db).size();
    ASSERT_TRUE(QFile::link(db, link));

    repair::compactFile(link);

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), db);
    EXPECT_LT(QFileInfo(db).size(), sizeBefore);
    EXPECT_EQ(persons(link), before);
    EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("Kelodge.mdb")});
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList{QStringLiteral("Kelodge.mdb")});
}

// A failure at any step leaves the original under its name and no working file behind, whether a
// sound file is compacted or a damaged one repaired.
TEST_F(FileWork, AFailingStepLeavesTheOriginal)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    const struct
    {
        bool damaged;
        QString (*work)(const QString&, const repair::StepHook&);
    } cases[] = {{false, repair::compactFile}, {true, repair::repairFile}};
    for (const auto& c : cases) {
        QFile::remove(db);
        makeDatabase(db, 600, 2, false);
        if (c.damaged) {
            ASSERT_GT(damageLeafPage(db), 0);
        }
        const QByteArray original = contents(db);
        for (const repair::Step failing : {repair::Step::Copy, repair::Step::Backup, repair::Step::Replace}) {
            SCOPED_TRACE(
                QStringLiteral("damaged %1, step %2").arg(c.damaged).arg(int(failing)).toStdString());
            const auto hook = [failing](repair::Step step) {
                if (step == failing)
                    vb::raise(vb::err::DiskFull);
            };
            EXPECT_EQ(errorOf([&] { c.work(db, hook); }), vb::err::DiskFull);
            EXPECT_EQ(contents(db), original);
            EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("Kelodge.mdb")});
        }
        EXPECT_EQ(errorOf([&] { c.work(db, {}); }), 0);
        EXPECT_EQ(integrity(db), QStringLiteral("ok"));
    }
}

// While the copy is being put in the file's place, the original stays locked: another program that
// tries to read it then is refused, so nothing it does can be lost with the replaced file.
TEST_F(FileWork, TheOriginalStaysLockedUntilTheCopyIsInItsPlace)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    const struct
    {
        bool damaged;
        bool wal;
        QString (*work)(const QString&, const repair::StepHook&);
    } cases[] = {{false, true, repair::compactFile},
                 {false, false, repair::compactFile},
                 {true, false, repair::repairFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("damaged %1, wal %2").arg(c.damaged).arg(c.wal).toStdString());
        for (const QString& name : filesIn(dir()))
            QFile::remove(file(name));
        makeDatabase(db, 600, 2, c.wal);
        if (c.damaged) {
            ASSERT_GT(damageLeafPage(db), 0);
        }
        QStringList seen;
        const auto hook = [&](repair::Step step) {
            if (step != repair::Step::Copy)
                seen << value(db, QStringLiteral("SELECT count(*) FROM PERSONS"));
        };
        EXPECT_EQ(errorOf([&] { c.work(db, hook); }), 0);
        ASSERT_EQ(seen.size(), 2);
        for (const QString& answer : seen)
            EXPECT_TRUE(answer.contains(QStringLiteral("locked"))) << answer.toStdString();
        EXPECT_EQ(integrity(db), QStringLiteral("ok"));
        EXPECT_FALSE(persons(db).isEmpty());
        if (!c.damaged) {
            EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("Kelodge.mdb")});
        }
    }
}

TEST_F(FileWork, AFileThatIsNoDatabaseIsRefusedUnchanged)
{
    const QString notes = file(QStringLiteral("notes.mdb"));
    QFile out(notes);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(8192, 'x'));
    out.close();

    EXPECT_EQ(errorOf([&] { repair::compactFile(notes); }), 3343);
    EXPECT_EQ(errorOf([&] { repair::repairFile(notes); }), 3343);
    EXPECT_EQ(contents(notes), QByteArray(8192, 'x'));
    EXPECT_EQ(errorOf([&] { repair::compactFile(file(QStringLiteral("missing.mdb"))); }), 3024);
    EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("notes.mdb")});
}

// With the schema page itself unreadable nothing can be recovered; the file stays as it is.
TEST_F(FileWork, AFileWithADamagedSchemaIsLeftAsItIs)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 200, 1, false);
    QFile out(db);
    ASSERT_TRUE(out.open(QIODevice::ReadWrite));
    out.seek(100);
    out.write(QByteArray(3996, '\x5a'));
    out.close();
    const QByteArray damaged = contents(db);

    EXPECT_EQ(errorOf([&] { repair::repairFile(db); }), 3049);
    EXPECT_EQ(errorOf([&] { repair::compactFile(db); }), 3049);
    EXPECT_EQ(contents(db), damaged);
    EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("Kelodge.mdb")});
}

TEST_F(FileWork, AFileOpenInAnotherProcessIsRefused)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 300, 2);
    const QStringList before = persons(db);
    {
        Holder holder(db);
        ASSERT_TRUE(holder.ready());
        for (const auto& work : {repair::compactFile, repair::repairFile}) {
            try {
                work(db, {});
                ADD_FAILURE() << "not refused";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.number(), 3045);
                EXPECT_EQ(e.description(), QStringLiteral("Couldn't use '%1'; file already in use.").arg(db));
            }
        }
    }
    EXPECT_EQ(persons(db), before);
    EXPECT_EQ(repair::compactFile(db), QStringLiteral("Compaction complete."));
}

TEST_F(FileWork, RepairOfASoundFileChangesNothing)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 200, 1, false);
    const QByteArray original = contents(db);

    EXPECT_EQ(repair::repairFile(db), QStringLiteral("Repair complete. No damage was found."));
    EXPECT_EQ(contents(db), original);
    EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("Kelodge.mdb")});
}

TEST_F(FileWork, RepairRecoversTheReadableRowsOfADamagedPage)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 3000, 1, false);
    const QStringList before = persons(db);
    ASSERT_GT(damageLeafPage(db), 0);
    ASSERT_NE(integrity(db), QStringLiteral("ok"));
    const QByteArray damaged = contents(db);
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    QFile::setPermissions(db, ownerOnly);

    const QString status = repair::repairFile(db);

    EXPECT_EQ(integrity(db), QStringLiteral("ok"));
    const QStringList after = persons(db);
    // One leaf page holds some tens of rows: those are lost, every other row is back as it was.
    EXPECT_LT(after.size(), before.size());
    EXPECT_GT(after.size(), before.size() - 100);
    for (const QString& row : after)
        EXPECT_TRUE(before.contains(row)) << row.toStdString();
    EXPECT_EQ(before.last(), after.last());
    EXPECT_EQ(rows(db, QStringLiteral("SELECT count(*), sum(\"10_4\") FROM \"_TR3\"")),
              QStringList{QStringLiteral("50|796.875")});
    EXPECT_EQ(value(db, QStringLiteral("SELECT count(*) FROM RICH")),
              value(db, QStringLiteral("SELECT count(*) FROM PERSONS WHERE AMOUNT > 1000")));
    EXPECT_EQ(value(db, QStringLiteral("SELECT seq FROM sqlite_sequence")), QStringLiteral("3000"));
    EXPECT_EQ(value(db, QStringLiteral("PRAGMA user_version")), QStringLiteral("7"));
    EXPECT_EQ(rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")),
              QStringList{QStringLiteral("PERSONS_NAME")});

    // The status says what was kept and lost of the table that lost rows, as its index still counts
    // them, and where the damaged original is: beside the repaired file.
    const QStringList files = filesIn(dir());
    ASSERT_EQ(files.size(), 2);
    const QStringList lines = status.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << status.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Repair complete."));
    EXPECT_EQ(lines[1], QStringLiteral("The list of persons: %1 of 3000 records kept, %2 could not be recovered.")
                            .arg(after.size())
                            .arg(3000 - after.size()));
    EXPECT_EQ(lines[2], QStringLiteral("Everything else was read whole: 50 records kept."));
    EXPECT_EQ(lines[3], QStringLiteral("The damaged file is kept beside the repaired one as %1.")
                            .arg(QFileInfo(file(files.at(1))).canonicalFilePath()));
    EXPECT_EQ(contents(file(files.at(1))), damaged);
    // Neither the repaired file nor the backup is open to anyone the file was closed to.
    const QFile::Permissions user(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(QFileInfo(db).permissions() & ~user, ownerOnly);
    EXPECT_EQ(QFileInfo(file(files.at(1))).permissions() & ~user, ownerOnly);
}

// Damage that cost no record (an index no longer matching its table): the status says nothing was
// lost, without speaking of tables.
TEST_F(FileWork, ARepairThatLostNothingSaysSo)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 200, 1, false);
    ASSERT_TRUE(scribbleOverName(db, QByteArrayLiteral("Person 00100")));
    ASSERT_NE(integrity(db), QStringLiteral("ok"));

    const QStringList lines = repair::repairFile(db).split(QLatin1Char('\n'));

    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Repair complete."));
    EXPECT_EQ(lines[1], QStringLiteral("Nothing was lost: every record was read and kept (250 records)."));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("The damaged file is kept beside the repaired one as ")));
    EXPECT_EQ(integrity(db), QStringLiteral("ok"));
}

// A schema entry of a damaged file that carries more than its own CREATE statement must not run:
// repair refuses the file instead of letting it write elsewhere.
TEST_F(FileWork, RepairRunsNoStatementASchemaEntryCarriesBesidesItsOwn)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    const QString elsewhere = file(QStringLiteral("elsewhere.db"));
    makeDatabase(db, 3000, 1, false);
    exec(db, QStringLiteral("PRAGMA writable_schema=ON;"
                            "UPDATE sqlite_master SET sql = sql || '; COMMIT; ATTACH DATABASE ''%1'' AS p; "
                            "CREATE TABLE p.stolen AS SELECT * FROM main.PERSONS; BEGIN' WHERE name = '_TR3';")
                 .arg(elsewhere));
    ASSERT_GT(damageLeafPage(db), 0);
    const QByteArray damaged = contents(db);

    EXPECT_EQ(errorOf([&] { repair::repairFile(db); }), 3049);

    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    EXPECT_EQ(contents(db), damaged);
    EXPECT_EQ(filesIn(dir()), QStringList{QStringLiteral("Kelodge.mdb")});
}

// Only the program's own databases are worked on; the others stay exactly as they were.
TEST_F(FileWork, AFileWithoutTheProgramsTablesIsRefusedAsItIs)
{
    const QString empty = file(QStringLiteral("empty.mdb"));
    const QString other = file(QStringLiteral("other.mdb"));
    QFile(empty).open(QIODevice::WriteOnly);
    exec(other, QStringLiteral("CREATE TABLE NOTES (TEXT TEXT); INSERT INTO NOTES VALUES ('kept');"));
    const QByteArray otherBytes = contents(other);
    for (const auto& work : {repair::compactFile, repair::repairFile}) {
        EXPECT_EQ(errorOf([&] { work(empty, {}); }), 3343);
        EXPECT_EQ(errorOf([&] { work(other, {}); }), 3343);
    }
    EXPECT_EQ(contents(empty), QByteArray());
    EXPECT_EQ(contents(other), otherBytes);
    EXPECT_EQ(filesIn(dir()), (QStringList{QStringLiteral("empty.mdb"), QStringLiteral("other.mdb")}));
}

// A run killed in the middle leaves its working copy; the next run removes it, but never a working
// file that a running process still holds, nor any other file.
TEST_F(FileWork, TheNextRunRemovesWhatAKilledRunLeftBehind)
{
    const QString db = file(QStringLiteral("Kelodge.mdb"));
    makeDatabase(db, 2000, 2);
    const QStringList before = persons(db);
    const pid_t child = ::fork();
    if (child == 0) {
        repair::compactFile(db, [](repair::Step step) {
            if (step == repair::Step::Backup)
                ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QStringList left = filesIn(dir());
    ASSERT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(left.at(1).startsWith(QStringLiteral("Kelodge.mdb.new-")));

    const QString held = file(QStringLiteral("Kelodge.mdb.new-held01"));
    QFile holder(held);
    ASSERT_TRUE(holder.open(QIODevice::WriteOnly));
    ASSERT_EQ(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    const QString unrelated = file(QStringLiteral("Kelodge.mdb.new-notes.txt"));
    QFile(unrelated).open(QIODevice::WriteOnly);

    EXPECT_EQ(repair::compactFile(db), QStringLiteral("Compaction complete."));

    EXPECT_EQ(persons(db), before);
    EXPECT_EQ(filesIn(dir()), (QStringList{QStringLiteral("Kelodge.mdb"), QStringLiteral("Kelodge.mdb.new-held01"),
                                           QStringLiteral("Kelodge.mdb.new-notes.txt")}));
}

TEST(Maintenance, CompactingOntoAnExistingFileIsRefused)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("a.mdb"));
    const QString there = dir.filePath(QStringLiteral("b.mdb"));
    makeDatabase(db, 10);
    makeDatabase(there, 10);
    const QByteArray kept = contents(there);

    EXPECT_EQ(errorOf([&] { jet::compactDatabase(db, there); }), 3204);
    EXPECT_EQ(contents(there), kept);
}

} // namespace
