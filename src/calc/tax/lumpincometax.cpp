#include "calc/tax/lumpincometax.h"

#include "calc/rules/arithmetic.h"
#include "calc/rules/events.h"
#include "calc/tax/gainstax.h"
#include "calc/tax/incometax.h"
#include "calc/tax/show.h"
#include "shell/core/checks.h"

#include <initializer_list>
#include <string>

namespace calc::tax {

namespace {

constexpr TaxableBoxes BothTaxable = {.incomeLessDeductions = "F21",
                                      .income = "F22",
                                      .reliefsTotal = "F23_3",
                                      .reliefs = "F23",
                                      .withReliefs = "F24",
                                      .allowancesTotal = "F25_6",
                                      .allowances = "F25",
                                      .taxable = "F26",
                                      .lowerRate = "F44"};

constexpr TaxableBoxes LumpTaxable = {.incomeLessDeductions = "L21",
                                      .income = "L22",
                                      .reliefsTotal = "L23_3",
                                      .reliefs = "L23",
                                      .withReliefs = "L24",
                                      .allowancesTotal = "L25_6",
                                      .allowances = "L25",
                                      .taxable = "L26",
                                      .lowerRate = "L44"};

// The boxes of either sheet by their number: "27" is F27 on the sheet with lump sums and gains and
// L27 on the one with lump sums; the gains boxes, which only the first has, go by their full name.
class Ladder
{
public:
    explicit Ladder(RunState& state)
        : m_state(state), m_both(state.calculator == Calculator::Both), m_show(state.sheet, state.record)
    {
    }

    bool both() const { return m_both; }
    RunState& state() { return m_state; }
    const kelbase::TaxYear& year() const { return m_state.year; }
    Sheet& sheet() { return m_state.sheet; }
    WorkingFields& fields() { return m_state.fields; }
    Shower& shower() { return m_show; }

    std::int32_t& operator[](std::string_view number) { return m_state.sheet[name(number)]; }

    // The lines numbered from to to, without their sub-lines.
    void zero(int from, int to)
    {
        for (int number = from; number <= to; ++number)
            (*this)[std::to_string(number)] = 0;
    }
    void zero(std::initializer_list<std::string_view> numbers)
    {
        for (std::string_view number : numbers)
            (*this)[number] = 0;
    }

    void calc(std::string_view number, int index) { m_show.calc(name(number), index); }
    void tax(std::string_view number, int index) { m_show.tax(name(number), index); }

private:
    std::string name(std::string_view number) const
    {
        std::string box(1, m_both ? 'F' : 'L');
        box += number;
        return box;
    }

    RunState& m_state;
    bool m_both;
    Shower m_show;
};

// The amounts charged only at the basic rate, at most the taxable income, and what is left.
void basicRateAmounts(Ladder& x)
{
    x["27"] = kelbase::lMin(x["26"], x["27"]);
    x["45"] = atRate(x["27"], basicRateOf(x.year()));
    x.calc("27", 4);
    x.calc("27", 7);
    x.tax("45", 1);
    x["28"] = notBelow0(minus(x["26"], x["27"]));
    x.calc("28", 5);
}

// The rest of the taxable income taken apart from the top: the income with notional tax, the
// savings, then the non-savings income, whose ordinary part fills band 1 before the lump sums and
// event gains. Each layer that leaves nothing clears the ones below it.
void layers(Ladder& x)
{
    x["30"] = kelbase::lMin(x["28"], x["29"]);
    x["31"] = notBelow0(minus(x["28"], x["30"]));
    if (x["31"] == 0)
        return x.zero(32, 42);
    x["33"] = kelbase::lMin(x["31"], x["32"]);
    x["34"] = notBelow0(minus(x["31"], x["33"]));
    if (x["34"] == 0)
        return x.zero(35, 42);
    x["36"] = x["12"];
    x["37"] = notBelow0(minus(x["36"], x["35"]));
    x["38"] = kelbase::lMin(kelbase::lMin(x["37"], x["34"]), x.year().lowerBand);
    x["39"] = notBelow0(minus(x["34"], x["38"]));
    if (x["39"] == 0)
        return x.zero(40, 42);
    x["41"] = kelbase::lMin(x["39"], x["40"]);
    x["42"] = notBelow0(minus(x["39"], x["41"]));
}

void lowerRate(Ladder& x)
{
    x["43"] = plus(plus(plus(plus(x["33"], x["30"]), x["38"]), x["41"]), x["42"]);
    x["44"] = atRate(x["43"], lowerRateOf(x.year()));
    x.calc("43", 6);
    x.tax("44", 0);
}

// The band 1 measure of the non-savings income: the ordinary income with the estate income and
// the refunds fills band 1 first, then the income with notional tax and the savings, and the lump
// sums and event gains come last; the 4% falls on the measure above band 1.
void band1Measure(Ladder& x)
{
    const std::int32_t band1 = x.year().lowerBand;
    x["46"] = 0;
    x["46_1"] = plus(plus(x["46_1"], x["42"]), x["38"]);
    x["46_2"] = plus(plus(x["41"], x["38"]), x["42"]);
    x["46_3"] = plus(x["41"], band1);
    x.zero({"46_4", "46_5", "46_6"});
    std::int32_t measure = 0;
    if (x["46_1"] >= band1) {
        measure = kelbase::lMax(x["46_2"], x["46_3"]);
    } else {
        x["46_4"] = plus(plus(x["46_1"], x["30"]), x["33"]);
        if (x["46_4"] >= band1) {
            x["46_5"] = plus(x["41"], band1);
            measure = x["46_5"];
        } else {
            x["46_6"] = plus(x["41"], x["46_4"]);
            measure = x["46_6"];
        }
    }
    x["46_7"] = measure;
    x["46"] = measure;
    x.calc("46", 8);
    x["47"] = band1;
    x["48"] = notBelow0(minus(x["46"], x["47"]));
    x["49"] = atRate(x["48"], basicAdditionOf(x.year()));
    x.calc("47", 9);
    x.calc("48", 10);
    x.tax("49", 2);
}

// The gains on top of the income for band 1: all of them pay the 4% when the income less the
// reliefs passes band 1 by itself, else the part of them beyond it.
void gainsInBand1(Sheet& f, const kelbase::TaxYear& year)
{
    if (f["F28A"] <= 0) {
        for (std::string_view box : {"F49A", "F49B", "F49C", "F49D", "F49E", "F49G"})
            f[box] = 0;
        return;
    }
    f["F49B"] = 0;
    f["F49A"] = minus(f["F26"], f["F23"]);
    if (f["F49A"] > year.lowerBand) {
        f["F49B"] = atRate(f["F28A"], basicAdditionOf(year));
        f["F49G"] = f["F49B"];
        for (std::string_view box : {"F49C", "F49D", "F49E", "F49F"})
            f[box] = 0;
        return;
    }
    f["F49C"] = plus(f["F28A"], f["F49A"]);
    f["F49D"] = notBelow0(minus(kelbase::lMin(f["F49C"], year.lowerBand), f["F49A"]));
    f["F49E"] = notBelow0(minus(f["F49C"], year.lowerBand));
    f["F49F"] = atRate(f["F49E"], basicAdditionOf(year));
    f["F49G"] = f["F49F"];
}

// Trusts page 1's estate income bearing non-repayable basic-rate tax; without a row the field
// keeps what it holds.
void readEstateIncome(RunState& state)
{
    if (const PageRow* trusts1 = state.pages.first("_TS1"))
        state.fields.lEstateIncome = whole(trusts1->amount("7_18"));
}

// The savings and the income with notional tax stacked on the other income against band 2, raised
// by the reliefs and the deficiency relief: the part above it pays the 4% again.
void savingsAboveBand2(Ladder& x)
{
    if (x["30"] == 0 && x["33"] == 0)
        return x.zero(54, 59);
    const WorkingFields& fields = x.fields();
    x["54"] = plus(x["33"], x["30"]);
    x["55"] = plus(plus(plus(plus(x["42"], x["38"]), x["54"]), fields.lAVCRefunds), fields.lEstateIncome);
    std::int32_t limit = plus(plus(x["23"], x.year().basicBand), fields.lDeficiencyRelief);
    if (x.both())
        limit = minus(limit, x["49D"]);
    x["56"] = notBelow0(limit);
    x["57"] = notBelow0(minus(x["55"], x["56"]));
    x["58"] = kelbase::lMin(x["54"], x["57"]);
    x["59"] = atRate(x["58"], basicAdditionOf(x.year()));
}

// The gains beyond what band 2 leaves them, at 16%.
void gainsAboveBand2(RunState& state)
{
    Sheet& f = state.sheet;
    f["F53A"] = bothGainBands(f, state.fields.lDeficiencyRelief, [&state] { return eventIncome(state); }, state.year);
    if (f["F28A"] <= 0) {
        f["F53B"] = 0;
        f["F53C"] = 0;
        return;
    }
    f["F53B"] = notBelow0(minus(minus(f["F28A"], f["F49D"]), f["F53A"]));
    f["F53C"] = atRate(f["F53B"], higherAdditionOf(state.year));
}

void band2Lines(Ladder& x)
{
    const WorkingFields& fields = x.fields();
    x["50"] = minus(minus(x["26"], x["23"]), fields.lDeficiencyRelief);
    if (x.both())
        x["50"] = plus(x["49D"], x["50"]);
    const std::int32_t band2 = x.year().basicBand;
    x["51"] = band2;
    x.calc("50", 11);
    x.calc("51", 12);
    const std::int32_t tested = x.both() ? plus(x["50"], x["28A"]) : x["50"];
    if (tested <= band2)
        return x.zero(52, 59);
    if (x.both())
        gainsAboveBand2(x.state());
    x["52"] = notBelow0(minus(x["50"], x["51"]));
    x["53"] = atRate(x["52"], higherAdditionOf(x.year()));
    x.calc("52", 13);
    x.tax("53", 3);
    savingsAboveBand2(x);
}

// At or below band 1 no band line is worked and trusts page 1 is not read.
void clearBandLines(Ladder& x)
{
    x.zero({"46_1", "46_2", "46_3", "46_4", "46_5", "46_6", "46_7"});
    if (x.both()) {
        x.zero({"46", "53A", "53B", "53C"});
        x.zero(52, 58);
    } else {
        x.zero(47, 58);
    }
    x["59"] = 0;
}

void bands(Ladder& x)
{
    if (x["26"] == 0) {
        x.zero(29, 44);
    } else {
        layers(x);
        lowerRate(x);
    }
    std::int32_t tested = x["26"];
    if (x.both()) {
        x["44A"] = x["28A"] > 0 ? notBelow0(atRate(x["28A"], lowerRateOf(x.year()))) : 0;
        tested = plus(tested, x["28A"]);
    }
    if (tested <= x.year().lowerBand)
        return clearBandLines(x);
    band1Measure(x);
    if (x.both())
        gainsInBand1(x.sheet(), x.year());
    readEstateIncome(x.state());
    band2Lines(x);
}

} // namespace

void CalcLumpIncomeTax(RunState& state)
{
    Ladder x(state);
    taxableLines(x.both() ? BothTaxable : LumpTaxable, state.sheet, x.shower());
    basicRateAmounts(x);
    if (!x.both() && x["26"] == 0) {
        // Without taxable income the sheet with lump sums shows nothing more until the tax due.
        x.zero(29, 46);
        clearBandLines(x);
    } else {
        bands(x);
    }
    const bool charged = !x.both() || x["26"] > 0;
    x["60"] = charged ? plus(plus(plus(plus(x["44"], x["45"]), x["49"]), x["53"]), x["59"]) : 0;
    x.tax("60", 4);
}

} // namespace calc::tax
