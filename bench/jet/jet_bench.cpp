// The cost of the database layer against the same work in raw SQLite statements, in one run:
// reading one page row, writing it back, and adding a return's worth of rows (60) in one
// transaction. The ratio of each pair is the layer's overhead. Names and values are made before
// the timed part on both sides.
#include "db/testdb.h"
#include "jet/recordset.h"
#include "ratios.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int Boxes = 32; // page 3's box columns "10_1" to "10_32", as the schema has them
// Sixty rows make 30 copies of pages 1 and 2. Row i takes page i % 2 + 1 and copy i / 2 + 1, so
// row 0 is page 1 of copy 1, row 1 is page 2 of copy 1, and row 59 is page 2 of copy 30.
constexpr int ReturnRows = 60;

// One installation with a row of page 3 for a person among 200.
struct Fixture
{
    testdb::TempInstallation inst;
    std::int32_t person = 0;
    sqlite3* raw = nullptr;
    QStringList boxes;           // the column names
    QList<vb::Variant> values;   // what a write puts in them
    QList<QByteArray> rawValues; // the same, as the raw statement binds them
    QStringList descriptions;    // of the 60 sections added

    // The layer fills the database first and the raw connection is opened last. The 200 persons go
    // in under one transaction, and the person measured is the 101st of them, so the row sought
    // has others on both sides of it.
    Fixture()
    {
        for (int i = 1; i <= Boxes; ++i) {
            boxes.append(QStringLiteral("10_%1").arg(i));
            values.append(QString::number(i));
            rawValues.append(QByteArray::number(i));
        }
        for (int i = 0; i < ReturnRows; ++i)
            descriptions.append(QStringLiteral("Copy %1").arg(i / 2 + 1));
        const jet::Database& db = inst.db();
        jet::Transaction tx(db);
        for (int p = 0; p < 200; ++p) {
            const auto refno = testdb::addPerson(db);
            testdb::addPageRow(db, QStringLiteral("_TR3"), refno, 0, {{boxes[0], QStringLiteral("100")}});
            if (p == 100)
                person = refno;
        }
        // Committed before the second connection is used, since SQLite shows a connection no rows
        // that another has yet to commit.
        tx.commit();
        // A second connection to the same file, so both sides work on the same rows. Without the
        // create flag the open can't make an empty database in place of the installation's own.
        sqlite3_open_v2(inst.databasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    }
    // The body runs before the members are destroyed, so the raw connection is closed while the
    // installation still exists. Each Stmt is local to its benchmark and has been finalised by
    // then, as sqlite3_close requires.
    ~Fixture() { sqlite3_close(raw); }

    // The sections a run of the 60 added, removed so that every iteration adds them to the same
    // table: left in, they would grow it by thousands of rows over the repetitions.
    void removeSectionsAdded()
    {
        // Deletes by person alone, so every section of that person goes, whoever added it. It
        // writes on the raw connection in a transaction of its own, so the adding transaction has
        // to be over before the call.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, "DELETE FROM PERSONS_SECTIONS WHERE PERSONNO = ?", -1, &s, nullptr);
        sqlite3_bind_int(s, 1, person);
        sqlite3_step(s);
        sqlite3_finalize(s);
    }
};

// Built at the first call and shared by the benchmarks. Each one calls it ahead of its loop, which
// keeps the making of the 200 persons out of the timing.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Holds a prepared statement for one benchmark. It is made before the loop, so the raw side
// compiles its SQL once and its iterations pay only for binding, stepping and resetting.
struct Stmt
{
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
};

// Opening the recordset and choosing its index are inside the loop, so their cost counts in each
// read along with the Seek and the 32 fields.
void JetReadPageRow(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        jet::Recordset rs = f.inst.db().OpenRecordset(QStringLiteral("_TR3"));
        rs.SetIndex(QStringLiteral("PERSONNO"));
        rs.Seek(QStringLiteral("="), {f.person});
        for (const QString& name : f.boxes)
            benchmark::DoNotOptimize(rs.Field(name));
    }
}

void RawReadPageRow(benchmark::State& state)
{
    Fixture& f = fixture();
    Stmt st(f.raw, "SELECT * FROM _TR3 WHERE PERSONNO = ?");
    for (auto _ : state) {
        sqlite3_bind_int(st.s, 1, f.person);
        if (sqlite3_step(st.s) == SQLITE_ROW)
            for (int i = 0; i < sqlite3_column_count(st.s); ++i)
                benchmark::DoNotOptimize(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.s, i))));
        // Only one step is taken, so the statement still stands on its row. The reset ends that
        // read and lets the next iteration bind again, which SQLite refuses on a statement in
        // progress.
        sqlite3_reset(st.s);
    }
}

// Every iteration writes the same values, "1" to "32", so the row is the same size each time. The
// Seek relies on the page row the fixture gave this person.
void JetWritePageRow(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        jet::Recordset rs = f.inst.db().OpenRecordset(QStringLiteral("_TR3"));
        rs.SetIndex(QStringLiteral("PERSONNO"));
        rs.Seek(QStringLiteral("="), {f.person});
        rs.Edit();
        for (int i = 0; i < Boxes; ++i)
            rs.SetField(f.boxes[i], f.values[i]);
        rs.Update();
    }
}

void RawWritePageRow(benchmark::State& state)
{
    Fixture& f = fixture();
    QByteArray sql = "UPDATE _TR3 SET ";
    // Builds SET "10_1" = ?, "10_2" = ? and so on. The quotes are needed because a bare SQL name
    // can't begin with a digit.
    for (int i = 0; i < Boxes; ++i)
        sql += (i > 0 ? ", \"" : "\"") + f.boxes[i].toUtf8() + "\" = ?";
    sql += " WHERE PERSONNO = ?";
    Stmt st(f.raw, sql.constData());
    for (auto _ : state) {
        // The write lock is taken at the start, and each row written is a transaction of its own,
        // so every iteration includes a commit.
        sqlite3_exec(f.raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // SQLite numbers parameters from 1, so the boxes take 1 to 32 and the person takes 33.
        for (int i = 0; i < Boxes; ++i)
            sqlite3_bind_text(st.s, i + 1, f.rawValues[i].constData(), int(f.rawValues[i].size()),
                              SQLITE_TRANSIENT);
        sqlite3_bind_int(st.s, Boxes + 1, f.person);
        sqlite3_step(st.s);
        sqlite3_reset(st.s);
        sqlite3_exec(f.raw, "COMMIT", nullptr, nullptr, nullptr);
    }
}

void JetAddReturnRows(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        {
            // The inner block ends the recordset and then the transaction before timing is paused.
            // Their closing is therefore measured, and both are gone when the raw connection
            // deletes the rows.
            jet::Transaction tx(f.inst.db());
            jet::Recordset rs =
                f.inst.db().OpenRecordset(QStringLiteral("PERSONS_SECTIONS"), jet::RecordsetType::Dynaset);
            for (int i = 0; i < ReturnRows; ++i) {
                rs.AddNew();
                rs.SetField(QStringLiteral("PERSONNO"), f.person);
                rs.SetField(QStringLiteral("FORM"), QStringLiteral("EP"));
                rs.SetField(QStringLiteral("PAGE"), std::int16_t(i % 2 + 1));
                rs.SetField(QStringLiteral("COPY"), std::int16_t(i / 2 + 1));
                rs.SetField(QStringLiteral("DESCRIPTION"), f.descriptions[i]);
                rs.SetField(QStringLiteral("STATUS"), std::int16_t(1));
                rs.Update();
            }
            tx.commit();
        }
        state.PauseTiming();
        f.removeSectionsAdded();
        state.ResumeTiming();
    }
}

void RawAddReturnRows(benchmark::State& state)
{
    Fixture& f = fixture();
    Stmt st(f.raw, "INSERT INTO PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, DESCRIPTION, STATUS) "
                   "VALUES (?, ?, ?, ?, ?, ?)");
    for (auto _ : state) {
        sqlite3_exec(f.raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < ReturnRows; ++i) {
            sqlite3_bind_int(st.s, 1, f.person);
            // The literal lasts as long as the program, so SQLite may keep the pointer. The
            // description below is a local of the loop body and is bound as a copy.
            sqlite3_bind_text(st.s, 2, "EP", 2, SQLITE_STATIC);
            sqlite3_bind_int(st.s, 3, i % 2 + 1);
            sqlite3_bind_int(st.s, 4, i / 2 + 1);
            const QByteArray d = f.descriptions[i].toUtf8();
            sqlite3_bind_text(st.s, 5, d.constData(), int(d.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(st.s, 6, 1);
            sqlite3_step(st.s);
            sqlite3_reset(st.s);
        }
        sqlite3_exec(f.raw, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        f.removeSectionsAdded();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(JetReadPageRow);
BENCHMARK(RawReadPageRow);
BENCHMARK(JetWritePageRow);
BENCHMARK(RawWritePageRow);
BENCHMARK(JetAddReturnRows);
BENCHMARK(RawAddReturnRows);
int main(int argc, char** argv)
{
    // The second and third strings are the names the benchmarks are registered under, the layer's
    // first and the raw one after it, so renaming a function means changing its string here too.
    return benchratio::run(argc, argv,
                           {{"one page-row read (Seek and 32 fields)", "JetReadPageRow", "RawReadPageRow", 1.5},
                            {"one page-row write (Seek, Edit, 32 fields, Update)", "JetWritePageRow",
                             "RawWritePageRow", 2.0},
                            {"a return's 60 sections added in one transaction", "JetAddReturnRows",
                             "RawAddReturnRows", 0}});
}
