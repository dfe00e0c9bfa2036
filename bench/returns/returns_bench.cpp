// Finishing the return details dialog for the largest return it allows (every part ticked, every
// count at 32767, the most a count box takes) against the same final rows inserted with raw SQLite
// statements in one transaction, in one run. A smaller return shows the cost at an everyday size.
// The ratio of each pair is the cost of the return writer and the database layer together.
#include "db/testdb.h"
#include "persons/parts.h"
#include "persons/returns.h"
#include "ratios.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

persons::ReturnDetails everyPart(int copies)
{
    persons::ReturnDetails d;
    d.name = QStringLiteral("Largest Return");
    d.birthDate = QStringLiteral("12/05/1950");
    for (const persons::Part& p : persons::parts()) {
        d.ticks[static_cast<std::size_t>(p.index)] = 1;
        const auto i = static_cast<std::size_t>(p.countBoxIndex);
        if (p.countBox == persons::CountBox::Number)
            d.numberTexts[i] = QString::number(copies);
        else if (p.countBox == persons::CountBox::Pages)
            d.pagesTexts[i] = QString::number(copies);
    }
    return d;
}

struct Stmt
{
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const QString& sql)
    {
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr);
    }
    ~Stmt() { sqlite3_finalize(s); }
    void text(int at, const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text(s, at, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void run()
    {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
};

// The rows the writer leaves, inserted directly: the person, its sections with their page rows
// (repeating pages for every copy, the others once) and the diary.
std::int64_t rawReturn(sqlite3* db, int copies)
{
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "insert into PERSONS (NAME, STATUS, FORM) values ('Largest Return', 1, 1)", nullptr,
                 nullptr, nullptr);
    const std::int64_t person = sqlite3_last_insert_rowid(db);
    Stmt section(db,
                 QStringLiteral("insert into PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, NAME, CONTENTS, "
                                "DESCRIPTION, STATUS, FORMORDER) select ?, FORM, PAGE, ?, NAME, CONTENTS, "
                                "?, 1, ? from SECTIONS where FORM = ? and PAGE = ?"));
    for (const persons::Part& p : persons::parts()) {
        for (int page = 1; page <= p.pages; ++page) {
            const int last =
                p.countBox != persons::CountBox::None && persons::pageRepeats(p, page) ? copies : 1;
            Stmt row(db, p.pagesHaveCopy ? QStringLiteral("insert into %1 (PERSONNO, COPY) values (?, ?)")
                                               .arg(persons::pageTable(p, page))
                                         : QStringLiteral("insert into %1 (PERSONNO) values (?)")
                                               .arg(persons::pageTable(p, page)));
            for (int c = 1; c <= last; ++c) {
                sqlite3_bind_int64(section.s, 1, person);
                sqlite3_bind_int(section.s, 2, c);
                section.text(3, persons::initialDescription(p, page, c));
                sqlite3_bind_int(section.s, 4, persons::formOrder(p, page));
                section.text(5, QString(p.code));
                sqlite3_bind_int(section.s, 6, page);
                section.run();
                sqlite3_bind_int64(row.s, 1, person);
                if (p.pagesHaveCopy)
                    sqlite3_bind_int(row.s, 2, c);
                row.run();
            }
        }
    }
    Stmt diary(db,
               QStringLiteral("insert into PERSON_DIARY (PERSON_NO, \"DATE\", DESCRIPTION, NOTES, COMPLETE) "
                              "select ?, \"DATE\", DESCRIPTION, NOTES, 0 from DIARY"));
    sqlite3_bind_int64(diary.s, 1, person);
    diary.run();
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return person;
}

void WriterReturn(benchmark::State& state)
{
    const int copies = int(state.range(0));
    const persons::ReturnDetails details = everyPart(copies);
    for (auto _ : state) {
        state.PauseTiming();
        auto inst = std::make_unique<testdb::TempInstallation>();
        const jet::Database& db = inst->db();
        state.ResumeTiming();
        const persons::Outcome out = persons::saveReturn(db, details);
        benchmark::DoNotOptimize(out.personNo);
        state.PauseTiming();
        if (!out.ok) {
            state.SkipWithError(out.description.toUtf8().constData());
            break;
        }
        inst.reset();
        state.ResumeTiming();
    }
}

void RawReturn(benchmark::State& state)
{
    const int copies = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto inst = std::make_unique<testdb::TempInstallation>();
        sqlite3* raw = nullptr;
        sqlite3_open_v2(inst->databasePath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(rawReturn(raw, copies));
        state.PauseTiming();
        sqlite3_close(raw);
        inst.reset();
        state.ResumeTiming();
    }
}

// Each iteration makes an installation outside the timed part: a fixed count keeps the run short.
BENCHMARK(WriterReturn)->Arg(3)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReturn)->Arg(3)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(WriterReturn)->Arg(32767)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReturn)->Arg(32767)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return benchratio::run(argc, argv,
                           {{"the largest return the dialog allows", "WriterReturn/32767", "RawReturn/32767", 1.5},
                            {"a return of every part, 3 copies each", "WriterReturn/3", "RawReturn/3", 0}},
                           {benchratio::ManyRepetitions});
}
