// The four calculators' headless runs and the windows of the four calculators opened to a
// completed run, each against reading the same page rows once through the database layer, and each
// window against a bare form of its widgets showing the same figures, for a person with a row on
// every page the calculations read and two copies of the pages that have copies, with capital gains
// and a chargeable event gain so that every line of the sheets with lump sums runs.
#include "calc/income/calculate.h"
#include "calc/windows/frmtaxboth.h"
#include "calc/windows/frmtaxcalc.h"
#include "calc/windows/frmtaxgain.h"
#include "calc/windows/frmtaxlump.h"
#include "db/testdb.h"
#include "openedwindow.h"
#include "ratios.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const CopyTables[] = {"_EP1", "_EP2", "_SE3", "_SE4"};
const char* const SingleTables[] = {"_SS1", "_PS1", "_PS2", "_PF1", "_PF2", "_PF3", "_LP1", "_LP2", "_FR1", "_FR2",
                                    "_TS1", "_TR3", "_TR5", "_TR6", "_TR7", "_NR1", "_FR3"};

calc::Calculator calculatorOf(const benchmark::State& state)
{
    return calc::Calculators[std::size_t(state.range(0))];
}

QString name(const char* text)
{
    return QString::fromLatin1(text);
}

struct CalcReturn
{
    testdb::TempInstallation inst;
    std::int32_t person = 0;
    std::map<calc::Calculator, std::vector<std::string>> tables;

    CalcReturn()
    {
        const jet::Database& db = inst.db();
        person = testdb::addPerson(db, name("Calc Bench"), {{name("DOB"), vb::Date::fromYmd(1960, 6, 1)}});
        for (const char* table : CopyTables)
            for (int copy = 1; copy <= 2; ++copy)
                testdb::addPageRow(db, name(table), person, copy);
        for (const char* table : SingleTables)
            testdb::addPageRow(db, name(table), person);
        testdb::addPageRow(db, name("_EP1"), person, 3, {{name("1_8"), name("25000")}, {name("1_11"), name("4000")}});
        testdb::addPageRow(db, name("_TR4"), person, 0, {{name("12_5"), name("6000")}});
        testdb::addPageRow(db, name("_CG1"), person, 0, {{name("8_8"), name("5000")}});
        testdb::addPageRow(db, name("WIZ_INTR"), person, 0,
                           {{name("ITEM"), name("12_5")}, {name("NET"), vb::Currency(6000)}, {name("YEARS"), 3}});
        // The tables each run reads, as the run itself reports them.
        for (calc::Calculator calculator : calc::Calculators)
            tables[calculator] = calc::calculate(db, person, calculator).tablesRead;
    }
};

CalcReturn& calcReturn()
{
    static CalcReturn r;
    return r;
}

// Every field of the person's PERSONS row and page rows, read once.
void ReadRows(benchmark::State& state)
{
    CalcReturn& r = calcReturn();
    const jet::Database& db = r.inst.db();
    const std::vector<std::string>& tables = r.tables.at(calculatorOf(state));
    for (auto _ : state) {
        std::int64_t fields = 0;
        jet::Recordset person = db.OpenRecordset(name("select * from PERSONS where REFNO = ?"), {r.person});
        for (const QString& field : person.FieldNames())
            benchmark::DoNotOptimize(person.Field(field));
        for (const std::string& table : tables) {
            jet::Recordset rs = db.OpenRecordset(
                QStringLiteral("select * from %1 where PERSONNO = ?").arg(QString::fromStdString(table)), {r.person});
            const QStringList names = rs.FieldNames();
            for (; !rs.Eof(); rs.MoveNext())
                for (const QString& field : names) {
                    benchmark::DoNotOptimize(rs.Field(field));
                    ++fields;
                }
        }
        benchmark::DoNotOptimize(fields);
    }
    state.counters["tables"] = double(tables.size());
}

void Headless(benchmark::State& state)
{
    CalcReturn& r = calcReturn();
    const calc::Calculator calculator = calculatorOf(state);
    for (auto _ : state) {
        const calc::Result result = calc::calculate(r.inst.db(), r.person, calculator);
        if (!result.found) {
            state.SkipWithError("the person was not found");
            break;
        }
        benchmark::DoNotOptimize(result.sheet.names().size());
    }
}

// A calculator window made, shown and activated, until its run is complete.
template <class Window> void openedWindow(benchmark::State& state)
{
    CalcReturn& r = calcReturn();
    benchwindow::openedToCompletedRun<Window>(state, r.inst.db(), r.person,
                                              [](Window& window) { return window.runComplete(); });
}

// The bare form of the calculator window: tabs, panes, labels and read-only boxes with the figures.
template <class Window> void bareForm(benchmark::State& state)
{
    CalcReturn& r = calcReturn();
    benchwindow::bareFormOf<Window>(state, r.inst.db(), r.person,
                                    [](Window& window) { return window.runComplete(); });
}

void CalculatorOpened(benchmark::State& state)
{
    openedWindow<frmTaxCalc>(state);
}

void GainsCalculatorOpened(benchmark::State& state)
{
    openedWindow<frmTaxGain>(state);
}

void BothCalculatorOpened(benchmark::State& state)
{
    openedWindow<frmTaxBoth>(state);
}

void LumpCalculatorOpened(benchmark::State& state)
{
    openedWindow<frmTaxLump>(state);
}

void CalculatorBare(benchmark::State& state)
{
    bareForm<frmTaxCalc>(state);
}

void GainsCalculatorBare(benchmark::State& state)
{
    bareForm<frmTaxGain>(state);
}

void BothCalculatorBare(benchmark::State& state)
{
    bareForm<frmTaxBoth>(state);
}

void LumpCalculatorBare(benchmark::State& state)
{
    bareForm<frmTaxLump>(state);
}

// The argument is the calculator: 0 standard, 1 with gains, 2 with lump sums and gains, 3 with lump sums.
BENCHMARK(ReadRows)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(Headless)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(CalculatorOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(GainsCalculatorOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BothCalculatorOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(LumpCalculatorOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculatorBare)->Unit(benchmark::kMillisecond);
BENCHMARK(GainsCalculatorBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BothCalculatorBare)->Unit(benchmark::kMillisecond);
BENCHMARK(LumpCalculatorBare)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Every ratio in processor time: each step runs in this thread alone.
    struct Sheet
    {
        const char* calculator; // as the ratios name it
        const char* window;     // the window's benchmarks, before "Opened" and "Bare"
    };
    const Sheet sheets[] = {{"calculator", "Calculator"},
                            {"gains calculator", "GainsCalculator"},
                            {"lump sums and gains calculator", "BothCalculator"},
                            {"lump sums calculator", "LumpCalculator"}};
    std::vector<benchratio::Ratio> ratios;
    for (std::size_t i = 0; i < std::size(sheets); ++i) {
        const std::string the = std::string("the ") + sheets[i].calculator;
        const std::string rows = "ReadRows/" + std::to_string(i);
        const std::string window = sheets[i].window;
        ratios.push_back({the + "'s headless run against reading its rows once", "Headless/" + std::to_string(i), rows,
                          1.1, true});
        ratios.push_back({the + " opened to a completed run against its bare form", window + "Opened", window + "Bare",
                          1.3, true});
        ratios.push_back({the + " opened to a completed run against reading its rows once", window + "Opened", rows, 0,
                          true});
    }
    return benchratio::run(argc, argv, ratios, {benchratio::ManyRepetitions});
}
