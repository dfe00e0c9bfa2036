// Bringing a database made by an earlier version up to the program's tables when it is opened.
#include "text.h"
#include "db/testdb.h"
#include "disk/smalldisk.h"
#include "install/install.h"
#include "jet/maker.h"
#include "jet/upgrade.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using jettest::s;
using testdb::errorOf;

const QString dataDir = QStringLiteral(KELODGE_SOURCE_DIR "/data");

// The tables and indexes of a file as the engine reads them back: per table its columns (name,
// declared type, not null, default, key) in name order; per index its table, uniqueness and columns.
QMap<QString, QString> structure(const jet::Database& db)
{
    QMap<QString, QString> out;
    jet::Recordset tables = db.OpenRecordset(
        s("select name from sqlite_master where type = 'table' and name not like 'sqlite%'"), jet::RecordsetType::Snapshot);
    for (; !tables.Eof(); tables.MoveNext()) {
        const QString table = tables.Field(s("name")).toString();
        QStringList columns;
        jet::Recordset c = db.OpenRecordset(
            s("select name || ' ' || type || ' ' || \"notnull\" || ' ' || coalesce(dflt_value, '-') || ' ' || pk "
              "as D from pragma_table_info(?) order by name"),
            {vb::Variant(table)});
        for (; !c.Eof(); c.MoveNext())
            columns.append(c.Field(s("D")).toString());
        out.insert(s("table ") + table.toUpper(), columns.join(s(", ")));
    }
    jet::Recordset indexes = db.OpenRecordset(
        s("select name, tbl_name from sqlite_master where type = 'index' and name not like 'sqlite%'"),
        jet::RecordsetType::Snapshot);
    for (; !indexes.Eof(); indexes.MoveNext()) {
        const QString index = indexes.Field(s("name")).toString();
        jet::Recordset u = db.OpenRecordset(s("select \"unique\" as U from pragma_index_list(?) where name = ?"),
                                            {indexes.Field(s("tbl_name")), vb::Variant(index)});
        QStringList columns;
        jet::Recordset c =
            db.OpenRecordset(s("select name from pragma_index_info(?) order by seqno"), {vb::Variant(index)});
        for (; !c.Eof(); c.MoveNext())
            columns.append(c.Field(s("name")).toString());
        out.insert(s("index ") + index.toUpper(), indexes.Field(s("tbl_name")).toString().toUpper() + s(" unique ") +
                                                      u.Field(s("U")).toString() + s(" (") +
                                                      columns.join(s(", ")) + s(")"));
    }
    return out;
}

class Upgrade : public ::testing::Test
{
protected:
    // A database file beside the installation's, made from a schema text, recording the version.
    QString make(const QString& name, const QString& schema, int version = 0)
    {
        const QString path = QDir(inst.paths().taxData).filePath(name);
        jet::createDatabaseFile(path, schema);
        jet::Database db = open(path);
        jet::setSchemaVersion(db, version);
        return path;
    }
    QString makeFirst(const QString& name = s("first.mdb")) { return make(name, testdb::firstSchemaText()); }
    jet::Database open(const QString& path) const
    {
        return jet::Database::open(path, inst.workgroupPath(), inst.credentials());
    }
    static bool hasTable(const jet::Database& db, const QString& table)
    {
        return testdb::countRows(db, s("sqlite_master"), s("type = 'table' and name = ?"), {table}) == 1;
    }
    // An exercise stored by the share options wizard before it kept exercises in their own columns.
    static void addOldExercise(const jet::Database& db)
    {
        testdb::addPageRow(db, s("_SS2"), 7, 1,
                           {{s("EVENT"), std::int16_t(2)}, {s("2_36a"), s("500")}, {s("2_37a"), s("1.25")}});
    }
    static QString exerciseColumns(const jet::Database& db)
    {
        jet::Recordset rs = db.OpenRecordset(
            s("select coalesce(\"2_36a\", '-') || ' ' || coalesce(\"2_36b\", '-') || ' ' || coalesce(\"2_37a\", '-') "
              "|| ' ' || coalesce(\"2_37b\", '-') as D from _SS2 where PERSONNO = 7"));
        return rs.Field(s("D")).toString();
    }

    testdb::TempInstallation inst;
};

// The test that fails when data/schema changes without a step: the tables as first shipped, brought
// up by every step, are those of a database made now, table by table and column by column.
TEST_F(Upgrade, TheFirstTablesBroughtUpAreTheTablesOfANewDatabase)
{
    jet::Database old = open(makeFirst());
    EXPECT_FALSE(hasTable(old, s("WIZ_WRITTEN")));
    EXPECT_EQ(jet::upgradeDatabase(old), 0);
    EXPECT_EQ(jet::schemaVersion(old), jet::currentSchemaVersion());

    jet::Database fresh = open(make(s("new.mdb"), install::schemaText(dataDir), jet::currentSchemaVersion()));
    const QMap<QString, QString> want = structure(fresh);
    const QMap<QString, QString> got = structure(old);
    EXPECT_EQ(got.keys(), want.keys());
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        EXPECT_EQ(got.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
}

TEST_F(Upgrade, ANewInstallationRecordsTheCurrentVersionAndIsNotWrittenAtOpen)
{
    EXPECT_EQ(jet::schemaVersion(inst.db()), jet::currentSchemaVersion());
    const QByteArray before = [&] {
        QFile f(inst.databasePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_EQ(jet::upgradeDatabase(inst.db()), jet::currentSchemaVersion());
    QFile f(inst.databasePath());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    EXPECT_FALSE(QFile::exists(inst.databasePath() + s("-wal")) &&
                 QFileInfo(inst.databasePath() + s("-wal")).size() > 0);
}

// A database made after WIZ_WRITTEN came in but before versions were recorded keeps what it holds.
TEST_F(Upgrade, AStepAlreadyMadeBeforeVersionsWereRecordedIsPassed)
{
    jet::Database db = open(make(s("between.mdb"), install::schemaText(dataDir), 0));
    db.Execute(s("insert into WIZ_WRITTEN (PERSONNO, PAGE, COPY, BOX, FIGURE) values (7, '_SE1', 1, '1_10', '12')"));
    jet::upgradeDatabase(db);
    EXPECT_EQ(testdb::countRows(db, s("WIZ_WRITTEN"), s("FIGURE = '12'")), 1);
    EXPECT_EQ(jet::schemaVersion(db), jet::currentSchemaVersion());
}

TEST_F(Upgrade, ShareOptionExercisesMoveToTheExerciseColumnsOnly)
{
    struct Case
    {
        const char* what;
        testdb::Values row;
        const char* after; // 2_36a 2_36b 2_37a 2_37b, '-' for Null
    };
    const Case cases[] = {
        {"old exercise", {{s("EVENT"), std::int16_t(2)}, {s("2_36a"), s("500")}, {s("2_37a"), s("1.25")}},
         "- 500 - 1.25"},
        {"exercise column typed",
         {{s("EVENT"), std::int16_t(2)}, {s("2_36a"), s("500")}, {s("2_36b"), s("400")}, {s("2_37a"), s("1.25")},
          {s("2_37b"), s("")}},
         "500 400 - 1.25"},
        {"grant", {{s("EVENT"), std::int16_t(1)}, {s("2_36a"), s("500")}, {s("2_37a"), s("1.25")}},
         "500 - 1.25 -"},
        {"no event", {{s("2_36a"), s("500")}}, "500 - - -"},
        {"empty grant column", {{s("EVENT"), std::int16_t(2)}, {s("2_36a"), s(" ")}, {s("2_37b"), s("2")}},
         "  - - 2"},
    };
    for (const Case& c : cases) {
        const QString path = makeFirst(s("shares-%1.mdb").arg(&c - cases));
        jet::Database db = open(path);
        testdb::addPageRow(db, s("_SS2"), 7, 1, c.row);
        jet::upgradeDatabase(db);
        EXPECT_EQ(exerciseColumns(db), s(c.after)) << c.what;
        // A second open finds the file up to date and moves nothing again.
        jet::upgradeDatabase(db);
        EXPECT_EQ(exerciseColumns(db), s(c.after)) << c.what;
    }
}

TEST_F(Upgrade, ANewerDatabaseIsRefusedAndLeftAsItWas)
{
    jet::Database db = open(make(s("newer.mdb"), testdb::firstSchemaText(), jet::currentSchemaVersion() + 1));
    addOldExercise(db);
    try {
        jet::upgradeDatabase(db);
        ADD_FAILURE() << "a newer database was opened";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), jet::err::NotADatabase);
        EXPECT_TRUE(e.description().contains(s("newer version of Kelodge"))) << e.description().toStdString();
    }
    EXPECT_EQ(jet::schemaVersion(db), jet::currentSchemaVersion() + 1);
    EXPECT_FALSE(hasTable(db, s("WIZ_WRITTEN")));
    EXPECT_EQ(exerciseColumns(db), s("500 - 1.25 -"));
}

// A step that fails after the others have run: none of them stands, and the next open does it all.
TEST_F(Upgrade, AFailedStepLeavesTheFileAsItWas)
{
    jet::Database db = open(makeFirst());
    addOldExercise(db);
    QList<jet::UpgradeStep> steps = jet::upgradeSteps();
    steps.append({steps.last().version + 1, "fails", [](const jet::Database& d) {
                      d.Execute(s("insert into NO_SUCH_TABLE values (1)"));
                  }});
    EXPECT_EQ(errorOf([&] { jet::upgradeDatabase(db, steps); }), jet::err::UnknownTable);
    EXPECT_EQ(jet::schemaVersion(db), 0);
    EXPECT_FALSE(hasTable(db, s("WIZ_WRITTEN")));
    EXPECT_EQ(exerciseColumns(db), s("500 - 1.25 -"));

    jet::upgradeDatabase(db);
    EXPECT_TRUE(hasTable(db, s("WIZ_WRITTEN")));
    EXPECT_EQ(exerciseColumns(db), s("- 500 - 1.25"));
}

// The process killed in the middle of the upgrade, after the steps have written: the file is as it
// was, and the next open brings it up.
TEST_F(Upgrade, AKilledUpgradeLeavesTheFileAsItWas)
{
    const QString path = makeFirst();
    addOldExercise(open(path));
    const jet::Credentials credentials = inst.credentials();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            QList<jet::UpgradeStep> steps = jet::upgradeSteps();
            steps.append({steps.last().version + 1, "killed", [](const jet::Database&) { ::_exit(9); }});
            jet::upgradeDatabase(jet::Database::open(path, inst.workgroupPath(), credentials), steps);
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 9);

    jet::Database db = open(path);
    EXPECT_EQ(jet::schemaVersion(db), 0);
    EXPECT_FALSE(hasTable(db, s("WIZ_WRITTEN")));
    EXPECT_EQ(exerciseColumns(db), s("500 - 1.25 -"));
    jet::upgradeDatabase(db);
    EXPECT_EQ(jet::schemaVersion(db), jet::currentSchemaVersion());
    EXPECT_EQ(exerciseColumns(db), s("- 500 - 1.25"));
}

TEST_F(Upgrade, AFullDiskLeavesTheFileAsItWas)
{
    testdisk::SmallDisk disk{16 * 1024 * 1024};
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk here";
    const QString source = makeFirst();
    addOldExercise(open(source));
    const QString path = disk.filePath(s("Kelodge.mdb"));
    ASSERT_TRUE(QFile::copy(source, path));
    jet::Database db = open(path);
    disk.fill();
    EXPECT_EQ(errorOf([&] { jet::upgradeDatabase(db); }), jet::err::NoSpace);
    disk.unfill();
    EXPECT_EQ(jet::schemaVersion(db), 0);
    EXPECT_FALSE(hasTable(db, s("WIZ_WRITTEN")));
    EXPECT_EQ(exerciseColumns(db), s("500 - 1.25 -"));
    jet::upgradeDatabase(db);
    EXPECT_TRUE(hasTable(db, s("WIZ_WRITTEN")));
}

} // namespace
