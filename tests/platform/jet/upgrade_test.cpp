// Bringing a database made by an earlier version up to the program's tables when it is opened.
#include "text.h"
#include "db/testdb.h"
#include "disk/smalldisk.h"
#include "install/install.h"
#include "jet/maker.h"
#include "jet/shape.h"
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

    // A database with its shipped rows in a folder of its own beside the installation's: the first
    // tables with the rows they held before the shipped rows had steps, or a new one.
    QString makeWithRows(const QString& folder, bool first)
    {
        const QString dir = QDir(inst.paths().taxData).filePath(folder);
        QDir().mkpath(dir);
        if (first)
            install::makeDatabase(testdb::firstDataDir(), dir, inst.credentials(), testdb::firstSchemaText(), 0);
        else
            install::makeDatabase(dataDir, dir, inst.credentials());
        return dir;
    }
    jet::Database openIn(const QString& dir) const
    {
        return jet::Database::open(QDir(dir).filePath(s("Kelodge.mdb")), QDir(dir).filePath(s("Kelodge.mdw")),
                                   inst.credentials());
    }
    // A new database whose tables are then changed by `change`, recording `version`.
    jet::Database changed(const QString& name, int version, const QStringList& change)
    {
        jet::Database db = open(make(name, install::schemaText(dataDir), version));
        for (const QString& sql : change)
            db.Execute(sql);
        return db;
    }

    testdb::TempInstallation inst;
};

// The rows of every table that data/rows fills, in the columns its file names, each row as one text,
// sorted.
QMap<QString, QStringList> shippedRows(const jet::Database& db)
{
    QMap<QString, QStringList> out;
    for (const install::RowsFile& file : install::readRows(dataDir)) {
        QStringList rows;
        jet::Recordset rs = db.OpenRecordset(file.table, jet::RecordsetType::Snapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fields;
            for (const QString& column : file.columns) {
                const vb::Variant v = rs.Field(column);
                fields.append(v.isNull() ? s("Null")
                              : v.type() == vb::VarType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                                : v.toString());
            }
            rows.append(fields.join(s("|")));
        }
        rows.sort();
        out.insert(file.table, rows);
    }
    return out;
}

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

// The test that fails when data/rows changes without a step: the rows a database held before the
// shipped rows had steps, brought up by every step, are those of a database made now.
TEST_F(Upgrade, TheFirstShippedRowsBroughtUpAreTheRowsOfANewDatabase)
{
    jet::Database old = openIn(makeWithRows(s("first"), true));
    jet::upgradeDatabase(old);
    const QMap<QString, QStringList> want = shippedRows(openIn(makeWithRows(s("new"), false)));
    const QMap<QString, QStringList> got = shippedRows(old);
    ASSERT_EQ(got.keys(), want.keys());
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        EXPECT_EQ(got.value(it.key()).join(s("\n")).toStdString(), it.value().join(s("\n")).toStdString())
            << it.key().toStdString();
}

// A month of the price index the user changed is no figure the program shipped: the step leaves it.
TEST_F(Upgrade, APriceIndexMonthTheUserChangedStays)
{
    jet::Database db = openIn(makeWithRows(s("first"), true));
    const vb::Date january85 = vb::Date::fromYmd(1985, 1, 1);
    const vb::Date february85 = vb::Date::fromYmd(1985, 2, 1);
    db.Execute(s("update RPI set RPI = 91.3 where DATE = ?"), {january85});
    jet::upgradeDatabase(db);
    const auto index = [&](const vb::Date& month) {
        jet::Recordset rs = db.OpenRecordset(s("select RPI from RPI where DATE = ?"), {month});
        return rs.Field(s("RPI")).toDouble();
    };
    EXPECT_EQ(index(january85), 91.3);
    EXPECT_EQ(index(february85), 91.939);
}

// Shipped rows that a repair could not read come back at open, whatever version the file records;
// a row the user changed stays as it is, and so does a month the user deleted from the price index.
TEST_F(Upgrade, ShippedRowsARepairLostArePutBackAtOpen)
{
    const QString dir = makeWithRows(s("repaired"), false);
    const QMap<QString, QStringList> shipped = shippedRows(openIn(dir));
    jet::Database db = openIn(dir);
    for (const char* lose : {"delete from SECTIONS where FORM = 'TR' and PAGE = 4",
                             "delete from SECTIONS where FORM = 'SE'",
                             "update SECTIONS set NAME = 'Page one' where FORM = 'TR' and PAGE = 1",
                             "delete from DIARY where rowid = (select min(rowid) from DIARY)",
                             "delete from COLLATE_ITEMS where FORM_GROUP = 'LIFE'",
                             "delete from COMPANY",
                             "delete from RPI where DATE = (select max(DATE) from RPI)"})
        db.Execute(s(lose));
    const QStringList priceIndex = shippedRows(db).value(s("RPI"));
    jet::upgradeDatabase(db);

    QMap<QString, QStringList> want = shipped;
    QStringList& sections = want[s("SECTIONS")];
    for (QString& row : sections)
        if (row.startsWith(s("TR|1|")))
            row = s("TR|1|Page one|") + row.section(QLatin1Char('|'), 3);
    sections.sort();
    want[s("RPI")] = priceIndex;
    const QMap<QString, QStringList> got = shippedRows(db);
    ASSERT_EQ(got.keys(), want.keys());
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        EXPECT_EQ(got.value(it.key()).join(s("\n")).toStdString(), it.value().join(s("\n")).toStdString())
            << it.key().toStdString();
    EXPECT_EQ(jet::schemaVersion(db), jet::currentSchemaVersion());

    // The next open has nothing to put back and writes nothing.
    const QString path = QDir(dir).filePath(s("Kelodge.mdb"));
    db.Close();
    const auto bytes = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray before = bytes();
    jet::Database again = openIn(dir);
    jet::upgradeDatabase(again);
    again.Close();
    EXPECT_EQ(bytes(), before);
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
        EXPECT_TRUE(e.description().contains(s("newer version of Lodgeon"))) << e.description().toStdString();
    }
    EXPECT_EQ(jet::schemaVersion(db), jet::currentSchemaVersion() + 1);
    EXPECT_FALSE(hasTable(db, s("WIZ_WRITTEN")));
    EXPECT_EQ(exerciseColumns(db), s("500 - 1.25 -"));
}

// Files whose tables are not what the version they record says (a repair lost a table or an index,
// or another program made one of its own): at open they get what the steps make, whatever the
// version, keeping their rows.
TEST_F(Upgrade, AFileIsBroughtToTheTablesOfItsVersionWhateverItRecords)
{
    const int current = jet::currentSchemaVersion();
    const struct Case
    {
        const char* what;
        int version;
        QStringList change;
    } cases[] = {
        {"current version without WIZ_WRITTEN", current, {s("drop table WIZ_WRITTEN")}},
        {"version 1 without WIZ_WRITTEN", 1, {s("drop table WIZ_WRITTEN")}},
        {"WIZ_WRITTEN without FIGURE",
         current,
         {s("drop table WIZ_WRITTEN"),
          s("create table WIZ_WRITTEN (PERSONNO LONG, PAGE TEXT(10), COPY SHORT, BOX TEXT(40))"),
          s("create index \"WIZ_WRITTEN.PERSONNO\" on WIZ_WRITTEN (PERSONNO, PAGE, COPY, BOX)")}},
        {"an index lost", current, {s("drop index \"_TR4.PERSONNO\"")}},
        {"an index of other columns",
         current,
         {s("drop index \"WIZ_WRITTEN.PERSONNO\""), s("create index \"WIZ_WRITTEN.PERSONNO\" on WIZ_WRITTEN (BOX)")}},
        {"a page table lost", current, {s("drop table _TR4")}},
    };
    const QMap<QString, QString> want = structure(inst.db());
    for (const Case& c : cases) {
        jet::Database db = changed(s("case-%1.mdb").arg(&c - cases), c.version, c.change);
        const bool wizardRows = hasTable(db, s("WIZ_WRITTEN"));
        if (wizardRows)
            db.Execute(s("insert into WIZ_WRITTEN (PERSONNO, PAGE, COPY, BOX) values (7, '_SE1', 1, '1_10')"));
        testdb::addPageRow(db, s("_TR3"), 7, 0, {{s("10_1"), s("12")}});
        EXPECT_FALSE(structure(db) == want) << c.what;
        EXPECT_EQ(jet::upgradeDatabase(db), c.version) << c.what;
        EXPECT_TRUE(structure(db) == want) << c.what;
        EXPECT_EQ(jet::schemaVersion(db), current) << c.what;
        EXPECT_EQ(testdb::countRows(db, s("WIZ_WRITTEN"), s("BOX = '1_10'")), wizardRows ? 1 : 0) << c.what;
        EXPECT_EQ(testdb::countRows(db, s("_TR3"), s("\"10_1\" = '12'")), 1) << c.what;
        // And the wizards' table takes what a wizard's Finish writes there.
        EXPECT_NO_THROW(db.Execute(s("insert into WIZ_WRITTEN (PERSONNO, PAGE, COPY, BOX, FIGURE) "
                                     "values (8, '_SE1', 1, '1_10', '3')")))
            << c.what;
    }
}

// A table of the program's own that cannot be brought to shape without guessing at its rows: the file
// is refused as it is, and the message names the table.
TEST_F(Upgrade, ATableThatCannotBeBroughtToShapeIsRefusedNamingIt)
{
    const struct Case
    {
        const char* what;
        QStringList change;
        const char* named;
    } cases[] = {
        {"a column of another type",
         {s("drop table WIZ_WRITTEN"),
          s("create table WIZ_WRITTEN (PERSONNO LONG, PAGE TEXT(10), COPY SHORT, BOX TEXT(40), FIGURE LONG)")},
         "WIZ_WRITTEN (what the wizards last wrote into the pages, all persons)"},
        {"one person's page twice where the page has one row each",
         {s("drop index \"_TR4.PERSONNO\""), s("insert into _TR4 (PERSONNO) values (7)"),
          s("insert into _TR4 (PERSONNO) values (7)")},
         "_TR4 (Tax Return page 4, all persons)"},
    };
    for (const Case& c : cases) {
        jet::Database db = changed(s("refused-%1.mdb").arg(&c - cases), 0, c.change);
        const QMap<QString, QString> before = structure(db);
        try {
            jet::upgradeDatabase(db);
            ADD_FAILURE() << c.what << ": opened";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), jet::err::NotADatabase) << c.what;
            EXPECT_TRUE(e.description().contains(s(c.named))) << e.description().toStdString();
            EXPECT_TRUE(e.description().endsWith(s("Nothing in it was changed."))) << e.description().toStdString();
        }
        EXPECT_TRUE(structure(db) == before) << c.what;
        EXPECT_EQ(jet::schemaVersion(db), 0) << c.what;
    }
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
