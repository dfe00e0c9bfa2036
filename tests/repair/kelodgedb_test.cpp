// Compaction on the program's own database, as the database layer opens it.
#include "repair/filework.h"

#include "db/testdb.h"
#include "vb/error.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(KelodgeDatabase, IsRefusedWhileOpenAndCompactsOnceClosed)
{
    testdb::TempInstallation installation;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kelodge.mdb"));
    ASSERT_TRUE(QFile::copy(installation.databasePath(), path));
    const auto open = [&] {
        return jet::Database::open(path, installation.workgroupPath(), installation.credentials());
    };

    jet::Database db = open();
    for (int i = 0; i < 60; ++i)
        testdb::addPerson(db, QStringLiteral("Person %1").arg(i));
    db.Execute(QStringLiteral("DELETE FROM PERSONS WHERE NAME LIKE ?"),
               {vb::Variant(QStringLiteral("Person 1%"))});
    const int kept = testdb::countRows(db, QStringLiteral("PERSONS"));
    try {
        repair::compactFile(path);
        ADD_FAILURE() << "an open database was compacted";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 3045);
    }
    db.Close();

    EXPECT_EQ(repair::compactFile(path), QStringLiteral("Compaction complete."));

    jet::Database again = open();
    EXPECT_EQ(testdb::countRows(again, QStringLiteral("PERSONS")), kept);
    EXPECT_EQ(testdb::countRows(again, QStringLiteral("PERSONS"), QStringLiteral("NAME = ?"),
                                {vb::Variant(QStringLiteral("Person 59"))}),
              1);
}

} // namespace
