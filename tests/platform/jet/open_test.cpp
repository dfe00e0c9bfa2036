// Opening a database: the workgroup check, the errors of a missing or foreign file, one connection
// per file per process.
#include "text.h"
#include "db/testdb.h"
#include "jet/credentials.h"
#include "jet/password.h"
#include "jet/workgroup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testdb::errorOf;

using jettest::s;

// The list is sorted by name, so listings taken before and after a step can be compared directly.
// It shows names only, which is why the test below also checks the contents and size of its files.
QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files, QDir::Name);
}

class OpenTest : public ::testing::Test
{
protected:
    testdb::TempInstallation inst;
};

TEST_F(OpenTest, FailuresGiveTheirErrorsAndCreateNothing)
{
    const QString dir = inst.paths().taxData;
    const QString foreign = QDir(dir).filePath(s("notes.mdb"));
    {
        QFile f(foreign);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Bytes that do not start with SQLite's header. They are read back at the end, so a failed
        // open that wrote to the file would show.
        f.write(QByteArray(4096, 'x'));
    }
    const QString empty = QDir(dir).filePath(s("empty.mdb"));
    {
        QFile f(empty);
        // Opening for writing creates the file and the end of the scope closes it at zero bytes.
        // SQLite by itself takes an empty file for a new database, so this case needs its own
        // refusal.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList before = filesIn(dir);
    const jet::Credentials right = inst.credentials();
    const jet::Credentials wrongPassword{right.user, right.password + s("x")};
    const jet::Credentials wrongUser{s("nobody"), right.password};
    struct Case
    {
        QString file;
        QString workgroup;
        jet::Credentials credentials;
        int error;
    };
    // Each case has one thing wrong and the rest right, so the error can come from that one thing.
    // In the last, the workgroup path names an existing file that is no workgroup, and the error
    // is the same as for a missing one.
    const Case cases[] = {
        {QDir(dir).filePath(s("missing.mdb")), inst.workgroupPath(), right, jet::err::FileNotFound},
        {foreign, inst.workgroupPath(), right, jet::err::NotADatabase},
        {empty, inst.workgroupPath(), right, jet::err::NotADatabase},
        {inst.databasePath(), inst.workgroupPath(), wrongPassword, jet::err::BadAccount},
        {inst.databasePath(), inst.workgroupPath(), wrongUser, jet::err::BadAccount},
        {inst.databasePath(), QDir(dir).filePath(s("missing.mdw")), right, jet::err::WorkgroupMissing},
        {inst.databasePath(), foreign, right, jet::err::WorkgroupMissing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf([&] { jet::Database::open(c.file, c.workgroup, c.credentials); }), c.error)
            << c.file.toStdString();
    EXPECT_EQ(filesIn(dir), before);
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
    EXPECT_EQ(QFileInfo(empty).size(), 0);
}

TEST_F(OpenTest, ADamagedFileGivesTheDamagedFileError)
{
    {
        QFile f(inst.databasePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite's header fills bytes 0 to 99 and stays whole, so the file still passes for a
        // database. The 200 bytes from 100 on are overwritten before the test first calls
        // inst.db(), and the error is Corrupt, not NotADatabase.
        f.seek(100); // the first page's b-tree, where the schema starts
        f.write(QByteArray(200, '\xff'));
    }
    EXPECT_EQ(errorOf([&] { inst.db(); }), jet::err::Corrupt);
}

TEST_F(OpenTest, AWrongPasswordIsRefusedAlsoWhenTheFileIsAlreadyOpen)
{
    // Held until the test ends, so the file is already open in this process when the wrong
    // password is tried.
    const jet::Database db = inst.db();
    const jet::Credentials wrong{inst.credentials().user, s("guess")};
    EXPECT_EQ(errorOf([&] { jet::Database::open(inst.databasePath(), inst.workgroupPath(), wrong); }),
              jet::err::BadAccount);
}

TEST_F(OpenTest, OneConnectionPerFileSharedByEveryOpen)
{
    const jet::Database first = inst.db();
    // The engine's defaults, as start-up sets them, and another spelling of the same path.
    const jet::Database second = jet::Database::open(inst.paths().taxData + s("/../TaxData/Kelodge.mdb"));
    EXPECT_EQ(first.connection(), second.connection());
    // The person is added but not committed, and a separate connection would not see that row. The
    // count of 1 through the second database therefore shows that both share one connection. The
    // row is rolled back when tx goes out of scope.
    jet::Transaction tx(first);
    testdb::addPerson(first, s("Seen"));
    EXPECT_EQ(testdb::countRows(second, s("PERSONS")), 1);
}

TEST_F(OpenTest, CredentialsFileIsOwnerOnlyAndTheWorkgroupKeepsOnlyAHash)
{
    const QString key = QDir(inst.paths().taxData).filePath(jet::credentialsFileName());
    // Qt also reports the rights of the current user, which repeat the owner's here, so those two
    // bits are masked out. What is left must equal owner read and write exactly: a single group or
    // other bit fails the test.
    EXPECT_EQ(QFileInfo(key).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    // The workgroup file keeps a salted hash, never the password.
    QFile mdw(inst.workgroupPath());
    ASSERT_TRUE(mdw.open(QIODevice::ReadOnly));
    const QByteArray bytes = mdw.readAll();
    EXPECT_FALSE(bytes.contains(inst.credentials().password.toUtf8()));
    EXPECT_TRUE(bytes.contains("$argon2id$"));
}

TEST(Workgroup, AnExistingFileIsNotReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("Kelodge.mdw"));
    jet::useMinimalHashCostForTests();
    jet::createWorkgroupFile(path, {s("u"), s("p")});
    EXPECT_EQ(errorOf([&] {
                  jet::createWorkgroupFile(path, {s("u"), s("other")});
              }),
              vb::err::FileAlreadyExists);
    // The first password still opens the account, so the refused second call left the file as it
    // was. The user name matches in either case (U for u), while the password does not (P for p).
    EXPECT_NO_THROW(jet::checkAccount(path, {s("U"), s("p")}));
    EXPECT_EQ(errorOf([&] { jet::checkAccount(path, {s("u"), s("P")}); }), jet::err::BadAccount);
}

} // namespace
