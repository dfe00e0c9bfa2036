// Making an installation: its folders, settings file, credentials and database; a second run over
// it changes nothing.
#include "text.h"
#include "db/testdb.h"
#include "install/install.h"
#include "jet/credentials.h"
#include "jet/password.h"
#include "profile/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

using testdb::errorOf;

using jettest::s;

TEST(Install, MakesTheFoldersTheSettingsAndAnOpenableDatabase)
{
    // Hashing a password is slow by design; this keeps the cost low for a test that is not about
    // the hash.
    jet::useMinimalHashCostForTests();
    QTemporaryDir dir;
    const QString home = dir.filePath(s("home"));
    const QString windir = dir.filePath(s("win"));
    const install::Paths paths = install::makeInstallation(s(KELODGE_SOURCE_DIR "/data"), home, windir);
    const QString ini = QDir(windir).filePath(s("Kelodge.ini"));
    const std::pair<const char*, QString> keys[] = {
        {"Exe", paths.exe}, {"Reports", paths.reports}, {"TaxData", paths.taxData}, {"RTF", paths.rtf}};
    for (const auto& [key, folder] : keys) {
        EXPECT_EQ(profile::readString(ini, s("Paths"), QLatin1String(key), QString(), 128), folder);
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }
    const QString mdb = QDir(paths.taxData).filePath(s("Kelodge.mdb"));
    const QString mdw = QDir(paths.taxData).filePath(s("Kelodge.mdw"));
    const jet::Credentials credentials = jet::installationCredentials(paths.taxData);
    // Opening succeeds only if the database, the workgroup file and the stored credentials belong
    // together. The database is closed again at the end of this statement, before its bytes are
    // read.
    EXPECT_NO_THROW(jet::Database::open(mdb, mdw, credentials));

    QFile file(mdb);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The second run must stop at the existing installation with an error instead of making a new
    // one over it.
    EXPECT_EQ(errorOf([&] { install::makeInstallation(s(KELODGE_SOURCE_DIR "/data"), home, windir); }),
              vb::err::FileAlreadyExists);
    // The password is random, so a second run that wrote the credentials again would show here,
    // and the new password would no longer match the stored hash.
    EXPECT_EQ(jet::installationCredentials(paths.taxData).password, credentials.password);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// The installation's random workgroup password is stored as an Argon2id hash at libsodium's least
// cost, whatever cost the process would otherwise use.
TEST(Install, TheWorkgroupPasswordIsAnArgon2idHashAtTheLeastCost)
{
    QTemporaryDir dir;
    const install::Paths paths =
        install::makeInstallation(s(KELODGE_SOURCE_DIR "/data"), dir.filePath(s("home")), dir.filePath(s("win")));
    // The workgroup file is read with SQLite itself, to see the hash as it is stored.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QDir(paths.taxData).filePath(s("Kelodge.mdw")).toUtf8().constData(), &db,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT HASH FROM USERS", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // SQLite owns this text only until the statement is finalized, so it is copied into the string
    // first.
    const QString hash = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // In the encoded form m is the memory in KiB and t the number of passes.
    EXPECT_TRUE(hash.startsWith(s("$argon2id$v=19$m=8,t=1,"))) << hash.toStdString();
    EXPECT_TRUE(jet::checkPassword(jet::installationCredentials(paths.taxData).password, hash));
    // Without a wrong password, a check that accepts everything would pass too.
    EXPECT_FALSE(jet::checkPassword(s("not the password"), hash));
}

// Under the mask 022 a plainly created file gets mode 0644 and a folder 0755, so the expected
// modes can come only from the installation's own care. The mask belongs to the whole process and
// is put back before the folders are checked.
TEST(Install, TheFoldersAndTheTaxDataFilesAreForTheirOwnerOnly)
{
    jet::useMinimalHashCostForTests();
    QTemporaryDir dir;
    const mode_t oldMask = ::umask(022); // a mask that lets anyone read what is made
    const QString home = dir.filePath(s("home"));
    const QString windir = dir.filePath(s("win"));
    const install::Paths paths = install::makeInstallation(s(KELODGE_SOURCE_DIR "/data"), home, windir);
    const QString mdb = QDir(paths.taxData).filePath(s("Kelodge.mdb"));
    {
        // The database stays open while the files are checked, because SQLite removes the -wal and
        // -shm files when the last connection closes. The insert makes sure that both exist.
        jet::Database db = jet::Database::open(mdb, QDir(paths.taxData).filePath(s("Kelodge.mdw")),
                                               jet::installationCredentials(paths.taxData));
        db.Execute(s("insert into PERSONS (NAME) values (?)"), {s("Owner")});
        for (const QString& f : {mdb, mdb + s("-wal"), mdb + s("-shm"), QDir(paths.taxData).filePath(s("Kelodge.mdw")),
                                 QDir(paths.taxData).filePath(jet::credentialsFileName())}) {
            SCOPED_TRACE(f.toStdString());
            ASSERT_TRUE(QFileInfo::exists(f));
            // Qt reports the rights of the current user as well as those of the owner. The user
            // bits are taken off, so what remains is owner, group and others, and a right for
            // either of the last two fails the comparison.
            EXPECT_EQ(QFileInfo(f).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                      QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    ::umask(oldMask);
    for (const QString& folder : {home, paths.exe, paths.reports, paths.taxData, paths.rtf, windir}) {
        SCOPED_TRACE(folder.toStdString());
        // Folders also need the execute right, without which their owner could not enter them.
        EXPECT_EQ(QFileInfo(folder).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

TEST(Install, AMissingCredentialsFileIsAnError)
{
    QTemporaryDir dir;
    // The folder is there but empty, so the error is about the file itself.
    EXPECT_EQ(errorOf([&] { jet::installationCredentials(dir.path()); }), vb::err::FileNotFound);
}

} // namespace
