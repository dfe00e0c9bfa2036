// The tax code checker: the estimate alone and the window opened to a completed run, each against
// reading the same rows once through the database layer, and the window against a bare form of its
// widgets showing the same figures, for a person with a row on every page the estimate reads and
// two company vehicles.
#include "coder/income/check.h"
#include "coder/window/frmtaxcoder.h"
#include "db/testdb.h"
#include "forms/bars.h"
#include "openedwindow.h"
#include "ratios.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The tables the estimate reads for a person, each row read once.
const char* const CoderTables[] = {"_EP1", "_EP2", "_SS1", "_SE3", "_PS2", "_PF2", "_PF3", "_LP2", "_FR1",
                                   "_FR2", "_TS1", "_TR3", "_TR4", "_TR5", "_TR6", "_TR7", "_NR1", "WIZ_VEH"};
const char* const CopyTables[] = {"_EP1", "_EP2", "_SE3", "_PS2", "_PF2", "_PF3"};

QString name(const char* text)
{
    return QString::fromLatin1(text);
}

struct CoderReturn
{
    testdb::TempInstallation inst;
    std::int32_t person = 0;

    CoderReturn()
    {
        const jet::Database& db = inst.db();
        person = testdb::addPerson(db, name("Coder Bench"), {{name("DOB"), vb::Date::fromYmd(1960, 6, 1)}});
        for (const char* table : CopyTables)
            for (int copy = 1; copy <= 2; ++copy)
                testdb::addPageRow(db, name(table), person, copy);
        for (const char* table : {"_SS1", "_LP2", "_FR1", "_FR2", "_TS1", "_TR3", "_TR4", "_TR6", "_NR1"})
            testdb::addPageRow(db, name(table), person);
        testdb::addPageRow(db, name("_EP1"), person, 3, {{name("1_8"), name("15000")}, {name("1_14"), name("1200")}});
        testdb::addPageRow(db, name("_TR5"), person, 0, {{name("15_3"), name("200")}});
        testdb::addPageRow(db, name("_TR7"), person, 0, {{name("18_2"), name("250")}});
        for (int copy = 1; copy <= 2; ++copy) {
            jet::Recordset rs = db.OpenRecordset(name("WIZ_VEH"), jet::RecordsetType::Dynaset);
            // The vehicle wizard's rows, as its transfer leaves them.
            rs.AddNew();
            rs.SetField(name("PERSONNO"), person);
            rs.SetField(name("COPY"), copy);
            rs.SetField(name("VEHICLE"), name("Saloon"));
            rs.SetField(name("VEH_VALUE"), vb::Currency(16000));
            rs.SetField(name("MILES"), 10000);
            rs.SetField(name("VEH_AGE"), 1);
            rs.SetField(name("AVAILABLE"), 365);
            rs.SetField(name("ENGINE"), 1600);
            rs.SetField(name("PETROL"), true);
            rs.Update();
        }
    }
};

CoderReturn& coderReturn()
{
    static CoderReturn r;
    return r;
}

// Every field of the person's rows, read once.
void ReadRows(benchmark::State& state)
{
    CoderReturn& r = coderReturn();
    const jet::Database& db = r.inst.db();
    for (auto _ : state) {
        std::int64_t fields = 0;
        jet::Recordset person =
            db.OpenRecordset(name("select * from PERSONS where REFNO = ?"), {r.person});
        for (const QString& field : person.FieldNames())
            benchmark::DoNotOptimize(person.Field(field));
        for (const char* table : CoderTables) {
            jet::Recordset rs =
                db.OpenRecordset(QStringLiteral("select * from %1 where PERSONNO = ?").arg(name(table)), {r.person});
            const QStringList names = rs.FieldNames();
            for (; !rs.Eof(); rs.MoveNext())
                for (const QString& field : names) {
                    benchmark::DoNotOptimize(rs.Field(field));
                    ++fields;
                }
        }
        benchmark::DoNotOptimize(fields);
    }
}

void Estimate(benchmark::State& state)
{
    CoderReturn& r = coderReturn();
    for (auto _ : state) {
        const coder::CheckResult result = coder::estimate(r.inst.db(), r.person);
        if (!result.found) {
            state.SkipWithError("the person was not found");
            break;
        }
        benchmark::DoNotOptimize(result.values.lTotalBenefits);
    }
}

// The window made, shown and activated, until its progress bar stands at the end of the run.
bool runComplete(frmTaxCoder& window)
{
    return window.prgStatus->value() >= window.prgStatus->max();
}

void CheckerOpened(benchmark::State& state)
{
    CoderReturn& r = coderReturn();
    benchwindow::openedToCompletedRun<frmTaxCoder>(state, r.inst.db(), r.person, runComplete);
}

// The bare form of the checker: its tabs, labels and read-only boxes with the figures.
void CheckerBare(benchmark::State& state)
{
    CoderReturn& r = coderReturn();
    benchwindow::bareFormOf<frmTaxCoder>(state, r.inst.db(), r.person, runComplete);
}

BENCHMARK(ReadRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(Estimate)->Unit(benchmark::kMicrosecond);
BENCHMARK(CheckerOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckerBare)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return benchratio::run(argc, argv,
                           {{"the estimate against reading its rows once", "Estimate", "ReadRows", 0},
                            {"the checker opened to a completed run against its bare form", "CheckerOpened",
                             "CheckerBare", 1.3},
                            {"the checker opened to a completed run against reading its rows once",
                             "CheckerOpened", "ReadRows", 0}});
}
