// Keldbfix's compaction of a database against the least the work needs: opening the file, checking
// it whole, VACUUM INTO a new file, checking the new file's pages, closing both.
#include "install/install.h"
#include "jet/credentials.h"
#include "ratios.h"
#include "repair/filework.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

void run(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The shipped database with 2,000 persons and their sections, half of them deleted again.
class Database
{
public:
    Database()
    {
        install::makeDatabase(QStringLiteral(KELODGE_SOURCE_DIR "/data"), m_dir.path(), jet::newCredentials());
        sqlite3* db = nullptr;
        sqlite3_open_v2(path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        run(db, "BEGIN;"
                "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 2000)"
                "  INSERT INTO PERSONS (NAME, STATUS, FORM) SELECT printf('Person %05d', x), 1, 1 FROM n;"
                "INSERT INTO PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, NAME, CONTENTS, DESCRIPTION, STATUS,"
                "  FORMORDER) SELECT p.REFNO, s.FORM, s.PAGE, 1, s.NAME, s.CONTENTS, ' ', 1, 0"
                "  FROM PERSONS p, SECTIONS s WHERE s.FORM = 'TR';"
                "DELETE FROM PERSONS_SECTIONS WHERE PERSONNO % 2 = 0;"
                "DELETE FROM PERSONS WHERE REFNO % 2 = 0;"
                "COMMIT;");
        sqlite3_close(db);
    }
    QString path() const { return m_dir.filePath(QStringLiteral("Kelodge.mdb")); }
    QString spare() const { return m_dir.filePath(QStringLiteral("compacted.mdb")); }

private:
    QTemporaryDir m_dir;
};

Database& database()
{
    static Database d;
    return d;
}

void KeldbfixCompaction(benchmark::State& state)
{
    const QString path = database().path();
    for (auto _ : state)
        benchmark::DoNotOptimize(repair::compactFile(path));
}
BENCHMARK(KeldbfixCompaction)->Unit(benchmark::kMillisecond);

void OpenCheckVacuumIntoCheckClose(benchmark::State& state)
{
    const QByteArray path = database().path().toUtf8();
    const QString spare = database().spare();
    const QByteArray into = "VACUUM INTO '" + spare.toUtf8() + "'";
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        run(db, "PRAGMA integrity_check");
        run(db, into.constData());
        sqlite3_close(db);
        sqlite3* copy = nullptr;
        sqlite3_open_v2(spare.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
        run(copy, "PRAGMA quick_check");
        sqlite3_close(copy);
        state.PauseTiming();
        QFile::remove(spare);
        state.ResumeTiming();
    }
}
BENCHMARK(OpenCheckVacuumIntoCheckClose)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Both write and flush a file of some megabytes, and how long the disk takes drifts from one
    // second to the next: they are compared by the processor time of their work, which the wait
    // for the disk leaves out.
    return benchratio::run(argc, argv,
                           {{"Keldbfix compaction, against open + checks + VACUUM INTO + close", "KeldbfixCompaction",
                             "OpenCheckVacuumIntoCheckClose", 1.1}});
}
