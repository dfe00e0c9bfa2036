// The database on a disk that is full or refuses writes: each is named as what it is, and the file
// keeps what it held.
#include "db/testdb.h"
#include "disk/smalldisk.h"
#include "jet/errors.h"
#include "jet/recordset.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testdb::errorOf;

QString diskText(const char* text)
{
    return QString::fromUtf8(text);
}

// The installation's database files copied onto a small disk of their own.
class DiskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!disk.mounted())
            GTEST_SKIP() << "mounting a small file system needs root";
        for (const QString& name : {diskText("Kelodge.mdb"), diskText("Kelodge.mdw")})
            ASSERT_TRUE(QFile::copy(QDir(inst.paths().taxData).filePath(name), disk.filePath(name)));
    }
    jet::Database open() const
    {
        return jet::Database::open(disk.filePath(diskText("Kelodge.mdb")), disk.filePath(diskText("Kelodge.mdw")),
                                   inst.credentials());
    }

    testdb::TempInstallation inst;
    testdisk::SmallDisk disk{16 * 1024 * 1024};
};

TEST_F(DiskTest, AFullDiskIsNotEnoughSpaceAndTheSaveLeavesNothing)
{
    jet::Database db = open();
    testdb::addPerson(db, diskText("Before"));
    disk.fill();
    const QString name(50, u'n');
    const int error = errorOf([&] {
        jet::Transaction tx(db);
        for (int i = 0; i < 20000; ++i)
            db.Execute(diskText("insert into PERSONS (NAME) values (?)"), {name});
        tx.commit();
    });
    EXPECT_EQ(error, jet::err::NoSpace);
    disk.unfill();
    EXPECT_EQ(testdb::countRows(db, diskText("PERSONS")), 1);
    EXPECT_EQ(testdb::countRows(db, diskText("PERSONS"), diskText("NAME = ?"), {diskText("Before")}), 1);
}

// A page row found by Seek and written back outside a transaction (one statement) on a full disk:
// not enough space, and the row keeps what it held.
TEST_F(DiskTest, AnUpdateOnAFullDiskLeavesTheRowAsItWas)
{
    jet::Database db = open();
    const auto p = testdb::addPerson(db, diskText("Before"));
    testdb::addPageRow(db, diskText("_TR3"), p, 0, {{diskText("10_1"), diskText("before")}});
    jet::Recordset rs = db.OpenRecordset(diskText("_TR3"));
    rs.SetIndex(diskText("PERSONNO"));
    rs.Seek(diskText("="), {p});
    ASSERT_FALSE(rs.NoMatch());
    disk.fill();
    rs.Edit();
    for (int i = 1; i <= 32; ++i)
        rs.SetField(diskText("10_%1").arg(i), QString(20, u'x'));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), jet::err::NoSpace);
    disk.unfill();
    EXPECT_EQ(testdb::countRows(db, diskText("_TR3"), diskText("PERSONNO = ? and \"10_1\" = ? and \"10_2\" is null"),
                                {p, diskText("before")}),
              1);
}

TEST_F(DiskTest, AReadOnlyFileIsRefusedWhenItIsOpened)
{
    ASSERT_TRUE(disk.makeReadOnly());
    EXPECT_EQ(errorOf([&] { open(); }), jet::err::ReadOnly);
}

} // namespace
