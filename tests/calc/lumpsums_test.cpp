// The income taxed in an order of its own on the sheets with lump sums (GetLumpSums), the slices of
// the chargeable event gains that the interest wizard's items record, and the top slicing relief.
#include "calc/income/calculate.h"
#include "calc/income/pagereader.h"
#include "calc/rules/events.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

using calc::Calculator;
using taxcase::boxRow;

namespace {

struct LumpSumsCase
{
    const char* name;
    QList<taxcase::Row> rows;
    // F27, F29, F32, F35, F40, F46_1 and lForeignPolicyGains, worked by hand.
    std::array<std::int32_t, 7> expected;
    // Printed when the figures differ, so it has to be kept in step with expected.
    const char* working;
};

// googletest finds this by argument-dependent lookup, also for the element inside the tuple that
// Combine builds, and prints the name instead of the bytes of the struct.
void PrintTo(const LumpSumsCase& c, std::ostream* out)
{
    *out << c.name;
}

const LumpSumsCase LumpSumsCases[] = {
    {"no row in any table", {}, {0, 0, 0, 0, 0, 0, 0}, "nothing"},
    {"page 3: notional tax lines to 29, savings to 32",
     {boxRow("_TR3", 0,
             {{"10_1", "100"}, {"10_4", "200"}, {"10_7", "1"}, {"10_8", "2"}, {"10_11", "3"}, {"10_14", "4"},
              {"10_17", "50"}, {"10_20", "60"}, {"10_23", "1000"}, {"10_26", "20"}, {"10_29", "30"}, {"10_32", "40"},
              {"10_3", "999"}})},
     {0, 1090, 420, 1510, 0, 0, 0},
     "29: 1000+20+30+40; 32: 100+200+1+2+3+4+50+60; 35 = 29 + 32; 10.3 not read"},
    {"page 4: event gains",
     {boxRow("_TR4", 0, {{"12_5", "600"}, {"12_8", "700"}, {"12_12", "250"}, {"12_9", "400"}})},
     {950, 0, 0, 1550, 600, 250, 0},
     "27: 12.8 + 12.12; 35: 600+700+250; 40: 12.5; 46_1: 12.12 (no trusts row, so 0 before); 12.9 not here"},
    {"two employments with 1.29 and trusts",
     {boxRow("_EP2", 1, {{"1_29", "3000"}}), boxRow("_EP2", 2, {{"1_29", "2000"}}),
      boxRow("_TS1", 0, {{"7_6", "100"}, {"7_12", "50"}, {"7_15", "80"}, {"7_18", "400"}})},
     {400, 80, 150, 5630, 5000, 400, 0},
     "every copy: 40 = 3000+2000; 27: 7.18; 29: 7.15; 32: 7.6+7.12; 35: 5000+400 + 80 + 150; 46_1: 7.18 from GetIncome"},
    {"foreign 6.8 with 6.7 of 240, and 6.2",
     {boxRow("_FR1", 0, {{"6_2", "300"}}), boxRow("_FR2", 0, {{"6_7", "240"}, {"6_8", "1000"}})},
     {1000, 0, 300, 1300, 0, 0, 1000},
     "240 x 4.1666665 = 999.99996 -> 1000 into 27 and out of 40; 35: 1000 + 300"},
    {"foreign 6.7 of 9 grosses to 37, 40 below 0",
     {boxRow("_FR2", 0, {{"6_7", "9"}})},
     {37, 0, 0, 0, -37, 0, 0},
     "9 x 4.16666651 = 37.4999986 -> 37 (not 38); 40 has no floor"},
    {"full partnership 4.73 larger than its savings, two copies of each version",
     {boxRow("_PF3", 1, {{"4_73", "100"}, {"4_65", "300"}}), boxRow("_PF3", 2, {{"4_65", "50"}}),
      boxRow("_PS2", 1, {{"4_65", "20"}}), boxRow("_PS2", 2, {{"4_65", "30"}})},
     {0, 500, 0, 500, 0, 0, 0},
     "29: 100 x 5; 32: 20 + 30 - 500 + 300 + 50 = -100, raised to 0; 35 = 500 + 0"},
};

calc::StepTable incomeAndLumpSums(Calculator calculator)
{
    const calc::StepTable all = calc::calculatorSteps(calculator);
    calc::StepTable steps;
    for (calc::StepId id : {calc::StepId::GetIncome, calc::StepId::GetLumpSums})
        steps.set(id, all.get(id));
    return steps;
}

class LumpSums : public ::testing::TestWithParam<std::tuple<LumpSumsCase, Calculator>>
{
};

} // namespace

// Stores the rows of the case in a fresh database, runs the two steps and compares the seven
// figures as one array, so a failure shows them side by side with the working.
TEST_P(LumpSums, GathersTheBoxesTaxedInAnOrderOfTheirOwn)
{
    const auto& [c, calculator] = GetParam();
    testdb::TempInstallation inst;
    const std::int32_t person = testdb::addPerson(inst.db());
    for (const taxcase::Row& row : c.rows)
        testdb::addPageRow(inst.db(), row.table, person, row.copy, row.values);
    const std::int32_t other = testdb::addPerson(inst.db(), QStringLiteral("Other"));
    testdb::addPageRow(inst.db(), QStringLiteral("_TR4"), other, 0, {{QStringLiteral("12_5"), "77777"}});
    const calc::Result r = calc::calculate(inst.db(), person, calculator, incomeAndLumpSums(calculator));
    // The two sheets number these lines alike and differ in the letter, so one set of expected
    // figures serves both.
    const std::string s = calculator == Calculator::Lump ? "L" : "F";
    // The order must stay that of LumpSumsCase::expected, since the arrays are compared place by
    // place. The last figure is a working field and not a box of the sheet.
    const std::array<std::int32_t, 7> got = {r.sheet[s + "27"], r.sheet[s + "29"], r.sheet[s + "32"],
                                             r.sheet[s + "35"], r.sheet[s + "40"], r.sheet[s + "46_1"],
                                             r.fields.lForeignPolicyGains};
    EXPECT_EQ(got, c.expected) << c.working;
}

// Pairs the seven cases with the two sheets, which gives fourteen tests.
INSTANTIATE_TEST_SUITE_P(Cases, LumpSums,
                         ::testing::Combine(::testing::ValuesIn(LumpSumsCases),
                                            ::testing::Values(Calculator::Both, Calculator::Lump)));

namespace {

// One row of the wizard's table. The amount and the years are variants so that a case can leave
// them empty, which a plain number could not express.
struct EventItem
{
    const char* item;
    vb::Variant net;
    vb::Variant years;
};

// Puts an item under the column names of WIZ_INTR. An empty variant is passed on as it is, so the
// reading code has to cope with it.
testdb::Values eventItemValues(const EventItem& e)
{
    return {{QStringLiteral("ITEM"), QString::fromLatin1(e.item)}, {QStringLiteral("NET"), e.net},
            {QStringLiteral("YEARS"), e.years}};
}

// The items of one person and the four figures eventSlices must give. Their order counts, because
// lastYears is taken from the last item that is a gain.
struct EventsCase
{
    const char* name;
    QList<EventItem> items;
    calc::EventSlices expected;
};

void PrintTo(const EventsCase& c, std::ostream* out)
{
    *out << c.name;
}

// In the worked example 10000 / 4 = 2500, 5000 / 3 = 1666.67 -> 1667 and 7 / 2 = 3.5 -> 4 make
// 4171, where rounding only the sum would give 4170. In the case of halves 2.5 goes to 2 twice;
// rounding up would give 6. In the last case the interest item at the end has 1 year, yet
// lastYears stays 2, since items that are not gains change none of the four figures.
const EventsCase EventsCases[] = {
    {"no items", {}, {}},
    {"the worked example: each slice rounded by itself",
     {{"12_5", vb::Currency(10000), 4}, {"12_8", vb::Currency(5000), 3}, {"6_8", vb::Currency(7), 2}},
     {.slices = vb::Currency(4171), .count = 3, .lastYears = 2, .amounts = vb::Currency(15007)}},
    {"halves to even: 5 and 5 over 2 years give 2 + 2",
     {{"12_5", vb::Currency(5), 2}, {"12_5", vb::Currency(5), 2}},
     {.slices = vb::Currency(4), .count = 2, .lastYears = 2, .amounts = vb::Currency(10)}},
    // A gain of less than one complete year is its own slice: no top slicing relief.
    {"0 and negative years slice as one year",
     {{"12_8", vb::Currency(900), 0}, {"6_8", vb::Currency(300), -2}},
     {.slices = vb::Currency(1200), .count = 2, .lastYears = 1, .amounts = vb::Currency(1200)}},
    {"no years and no amount count as 0",
     {{"12_5", vb::Variant(), vb::Variant()}, {"12_5", vb::Currency(7), 1}},
     {.slices = vb::Currency(7), .count = 2, .lastYears = 1, .amounts = vb::Currency(7)}},
    {"interest items are not read",
     {{"10_4", vb::Currency(5000), 1}, {"12_5", vb::Currency(7), 2}, {"10_17", vb::Currency(100), 1}},
     {.slices = vb::Currency(4), .count = 1, .lastYears = 2, .amounts = vb::Currency(7)}},
};

class EventSlices : public ::testing::TestWithParam<EventsCase>
{
};

} // namespace

// Stores the person's items between those of two other persons and slices what the page reader
// returns, so the choice of rows and the arithmetic are tested together.
TEST_P(EventSlices, SlicesThePersonsGainItems)
{
    const EventsCase& c = GetParam();
    testdb::TempInstallation inst;
    const jet::Database& db = inst.db();
    const std::int32_t before = testdb::addPerson(db, QStringLiteral("Before"));
    const std::int32_t person = testdb::addPerson(db);
    const std::int32_t after = testdb::addPerson(db, QStringLiteral("After"));
    // Gains of the neighbours on both sides, large enough that one row too many would be plain in
    // slices and amounts.
    testdb::addPageRow(db, QStringLiteral("WIZ_INTR"), before, 0, eventItemValues({"12_5", vb::Currency(99999), 1}));
    for (const EventItem& e : c.items)
        testdb::addPageRow(db, QStringLiteral("WIZ_INTR"), person, 0, eventItemValues(e));
    testdb::addPageRow(db, QStringLiteral("WIZ_INTR"), after, 0, eventItemValues({"6_8", vb::Currency(88888), 1}));
    calc::PageReader pages(db, person);
    const calc::EventSlices got = calc::eventSlices(pages.rows("WIZ_INTR"));
    // Compared one by one, so that a failure names the figure that is wrong.
    EXPECT_EQ(got.slices, c.expected.slices);
    EXPECT_EQ(got.count, c.expected.count);
    EXPECT_EQ(got.lastYears, c.expected.lastYears);
    EXPECT_EQ(got.amounts, c.expected.amounts);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventSlices, ::testing::ValuesIn(EventsCases));

namespace {

// The income figures, the slices to hand out when asked, the relief in whole pounds, and whether
// the slices should be asked for at all.
struct TopSlicingCase
{
    const char* name;
    calc::TopSlicingInput input;
    calc::EventSlices events;
    std::int32_t relief;
    bool eventsRead;
};

void PrintTo(const TopSlicingCase& c, std::ostream* out)
{
    *out << c.name;
}

// The division is between integers and drops any remainder, so the gain should divide evenly by
// the years, as 30000 / 3 = 10000 does. Years must not be 0.
calc::EventSlices oneItem(int gain, std::int16_t years)
{
    return {.slices = vb::Currency(gain / years), .count = 1, .lastYears = years, .amounts = vb::Currency(gain)};
}

// The slices are asked for when the income without the gains is below 25500. 35500 - 10000 = 25500
// and 60000 - 1000 = 59000 do not ask; 20000 - 5000 = 15000 does, although the relief is then 0.
// Rounding comes last: 2964.8 gives 2965 and 445.28 gives 445.
const TopSlicingCase TopSlicingCases[] = {
    // 26235 - 10000 = 16235; +2000 below 25500: no excess; (26235 - 25500) x 16% = 117.6.
    {"one item over five years, the slice below the band", {.income = 26235, .policyGains = 10000},
     oneItem(10000, 5), 118, true},
    // 16235 + 10000 - 25500 = 735, x 16% = 117.6, x 3 = 352.8; 20735 x 16% = 3317.6; 2964.8.
    {"one item over three years", {.income = 46235, .policyGains = 30000}, oneItem(30000, 3), 2965, true},
    // With no item the years are unknown: the whole 30000 is the slice, excess 20735, the same 3317.6
    // as the tax on the gains, and no relief (as over one year).
    {"gains on page 4 but no item in the wizard", {.income = 46235, .policyGains = 30000}, {}, 0, true},
    {"an item of no complete year", {.income = 46235, .policyGains = 30000},
     {.slices = vb::Currency(30000), .count = 1, .lastYears = 1, .amounts = vb::Currency(30000)}, 0, true},
    // The item covers 10000 over 5 years (slice 2000); the other 20000 has no known years and is a
    // slice of its own: 22000. Excess 16235 + 22000 - 25500 = 12735, x 16% = 2037.6, x 30000 / 22000 =
    // 2778.5455; 3317.6 - 2778.5455 = 539.05.
    {"an item covering part of the gains", {.income = 46235, .policyGains = 30000}, oneItem(10000, 5), 539, true},
    // Gains 16000, without them 24235, slices 5000: excess 3735, 597.6; x 16000 / 5000 = 1912.32;
    // 14735 x 16% = 2357.6; 445.28.
    {"two items with different years",
     {.income = 40235, .policyGains = 10000, .foreignPolicyGains = 6000},
     {.slices = vb::Currency(5000), .count = 2, .lastYears = 2, .amounts = vb::Currency(16000)}, 445, true},
    // 46235 - 5000 - 1000 = 40235 with the gains, 10235 without: excess 0; 14735 x 16% = 2357.6.
    {"lump sums and premiums count in neither income",
     {.income = 46235, .lumpSums = 5000, .premiums = 1000, .policyGains = 30000}, oneItem(30000, 3), 2358, true},
    {"the income without the gains exactly 25500", {.income = 35500, .policyGainsNT = 10000}, oneItem(10000, 2), 0,
     false},
    {"the income without the gains above 25500", {.income = 60000, .policyGains = 1000}, oneItem(1000, 1), 0, false},
    // 20000 - 25500 < 0: the tax on the gains is negative.
    {"the income with the gains below 25500", {.income = 20000, .policyGains = 5000}, oneItem(5000, 5), 0, true},
};

class TopSlicing : public ::testing::TestWithParam<TopSlicingCase>
{
};

} // namespace

// The slices are passed as a function, not as a value, so the test can see whether the relief
// needed them; a real run can then skip reading the wizard's items.
TEST_P(TopSlicing, GivesTheHigherRateAdditionOnTheGainsLessOnTheirSlices)
{
    const TopSlicingCase& c = GetParam();
    // Stays false unless the function below is called.
    bool read = false;
    const std::int32_t relief = calc::topSlicingRelief(
        c.input,
        [&] {
            read = true;
            return c.events;
        },
        kelbase::Year1996_97);
    EXPECT_EQ(relief, c.relief);
    EXPECT_EQ(read, c.eventsRead);
}

INSTANTIATE_TEST_SUITE_P(Cases, TopSlicing, ::testing::ValuesIn(TopSlicingCases));
