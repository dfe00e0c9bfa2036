// Compaction and repair on the program's own database, as the database layer opens it.
#include "repair/filework.h"

#include "db/testdb.h"
#include "vb/error.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A copy of a new installation's database in a folder of its own.
class KelodgeDatabase : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QFile::copy(installation.databasePath(), path)); }
    jet::Database open() const
    {
        return jet::Database::open(path, installation.workgroupPath(), installation.credentials());
    }

    testdb::TempInstallation installation;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kelodge.mdb"));
};

TEST_F(KelodgeDatabase, IsRefusedWhileOpenAndCompactsOnceClosed)
{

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

// The price index's page written over as a disk fault would: the months the program ships come back
// as shipped (the months before 1987 at three places), and the report says so.
TEST_F(KelodgeDatabase, ARepairPutsBackThePriceIndexMonthsTheDamageLost)
{
    int shipped = 0;
    int page = 0;
    {
        jet::Database db = open();
        shipped = testdb::countRows(db, QStringLiteral("RPI"));
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("select rootpage from sqlite_master where name = 'RPI'"));
        page = rs.Field(QStringLiteral("rootpage")).toLong();
        db.Close();
    }
    ASSERT_GT(shipped, 100);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(qint64(page - 1) * 4096);
        file.write(QByteArray(4096, '\x5a'));
    }

    const QString report = repair::repairFile(path);
    EXPECT_TRUE(report.contains(QStringLiteral("The price index months that could not be recovered were put back as "
                                               "the program ships them (")))
        << report.toStdString();
    jet::Database again = open();
    EXPECT_EQ(testdb::countRows(again, QStringLiteral("RPI")), shipped);
    jet::Recordset january85 = again.OpenRecordset(QStringLiteral("select RPI from RPI where DATE = ?"),
                                                   {vb::Date::fromYmd(1985, 1, 1)});
    EXPECT_DOUBLE_EQ(january85.Field(QStringLiteral("RPI")).toDouble(), 91.204);
}

} // namespace
