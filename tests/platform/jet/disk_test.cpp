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

TEST_F(DiskTest, AReadOnlyFileIsRefusedWhenItIsOpened)
{
    ASSERT_TRUE(disk.makeReadOnly());
    EXPECT_EQ(errorOf([&] { open(); }), jet::err::ReadOnly);
}

} // namespace
