// The calculator with capital gains from page rows to the gains tax and the payments. Every
// expected figure was worked by hand from the 1996-97 rates and bands with the gains as the top
// slice above all the income, savings included: 20% to 3,900, 24% to 25,500 (raised by a
// deficiency relief), 40% above; box 8.8 is already net of the 6,300 exemption.
#include "calc/income/calculate.h"
#include "calc/rules/sheet.h"
#include "calc/tax/gainstax.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

using calc::Calculator;
using taxcase::boxRow;
using taxcase::Row;
using taxcase::TaxCase;

namespace {

// The figures below rest on the 3765 allowance this person gets, as in 20000 - 3765 = 16235 for
// G26. Keep it above GainsCases, which copies it: objects at namespace scope in one source are
// initialised from top to bottom.
const taxcase::Person GainsSingle = {.dob = vb::Date::fromYmd(1955, 9, 1)};

Row gainsPage(const char* net, const char* offshore = "")
{
    return boxRow("_CG1", 0, {{"8_8", net}, {"8_9", offshore}});
}

// The PAYE in box 1.11 comes off the income tax and not the gains tax: in the first case 3740 -
// 3740 leaves G73 at 0 while G74 still holds the 4518 due on the gains.
Row gainsEmployment(const char* pay, const char* paye = "0")
{
    return boxRow("_EP1", 1, {{"1_8", pay}, {"1_11", paye}});
}

// The gains tax is built in layers: 20% on all the gains (G29), 4% more on the part above band 1
// (G36 or G40) and 16% more on the part above band 2 (G52). In the first case that is 3000 + 600 +
// 918 = 4518. Each layer is rounded to whole pounds before the sum, so the total can differ from
// the exact tax, here 4517.6. A limit must be passed, not just met: with income and gains of
// exactly 3900 or 25500, the lines for the next band stay at 0.
const TaxCase GainsCases[] = {
    {.name = "basic rate taxpayer, gains crossing into the higher rate",
     .person = GainsSingle,
     .rows = {gainsEmployment("20000", "3740"), gainsPage("15000")},
     .figures = {{"G26", 16235, "20000 - 3765"},
                 {"G28", 15000, "box 8.8"},
                 {"G29", 3000, "15000 at 20%"},
                 {"G30", 31235, "16235 + 15000"},
                 {"G35", 493, "12335 at 4% = 493.4"},
                 {"G36", 600, "band 1 used by the income: all the gains take the 4%"},
                 {"G38", 0, ""},
                 {"G44", 0, "16235 is below 25500"},
                 {"G49", 3740, "780 + 12335 at 24%"},
                 {"G50", 9265, "25500 - 16235 left in band 2"},
                 {"G51", 5735, "15000 - 9265"},
                 {"G52", 918, "5735 at 16% = 917.6"},
                 {"G53", 4518, "9265 at 24% + 5735 at 40% = 4517.6, each line rounded"},
                 {"G56", 4518, ""},
                 {"G64", 3740, ""},
                 {"G73", 0, "3740 - 3740 PAYE"},
                 {"G74", 4518, "the gains tax in the total due"},
                 {"G84", 4518, ""},
                 {"G85", 0, "the gains tax stays out of the payments on account"},
                 {"G90a", 0, ""}}},
    {.name = "income leaving part of band 1 unused",
     .person = GainsSingle,
     .rows = {gainsEmployment("5000"), gainsPage("8000")},
     .figures = {{"G26", 1235, ""},
                 {"G27", 247, ""},
                 {"G30", 9235, ""},
                 {"G36", 0, ""},
                 {"G37", 9235, "8000 + 1235"},
                 {"G38", 2665, "3900 - 1235 of the gains in band 1"},
                 {"G39", 5335, "9235 - 3900"},
                 {"G40", 213, "5335 at 4% = 213.4"},
                 {"G45", 0, "band 2 not reached"},
                 {"G49", 247, ""},
                 {"G53", 1813, "2665 at 20% + 5335 at 24% = 1813.4"},
                 {"G56", 1813, ""}}},
    {.name = "taxable income all savings filling band 1: none of the gains at 20% alone",
     .person = GainsSingle,
     .rows = {gainsEmployment("3765"), boxRow("_TR3", 0, {{"10_1", "8235"}}), gainsPage("1000")},
     .figures = {{"G26", 8235, "12000 - 3765"},
                 {"G27", 1647, "savings at 20%"},
                 {"G31", 8235, ""},
                 {"G32", 0, "no other income above the allowance"},
                 {"G36", 40, "8235 of savings fill band 1: 1000 at 4%"},
                 {"G38", 0, "no gains in band 1"},
                 {"G49", 1647, ""},
                 {"G53", 240, "1000 at 24%"},
                 {"G56", 240, ""},
                 {"G74", 1887, "1647 + 240"}}},
    {.name = "savings and gains crossing 25500",
     .person = GainsSingle,
     .rows = {gainsEmployment("3765"), boxRow("_TR3", 0, {{"10_1", "20000"}}), gainsPage("10000")},
     .figures = {{"G26", 20000, ""},
                 {"G30", 30000, ""},
                 {"G36", 400, "band 1 full: 10000 at 4%"},
                 {"G44", 0, "20000 below 25500"},
                 {"G47", 0, ""},
                 {"G49", 4000, "20000 of savings at 20%"},
                 {"G50", 5500, "25500 - 20000"},
                 {"G51", 4500, "10000 - 5500"},
                 {"G52", 720, "4500 at 16%"},
                 {"G53", 3120, "5500 at 24% + 4500 at 40%"}}},
    {.name = "higher rate taxpayer",
     .person = GainsSingle,
     .rows = {gainsEmployment("40000", "9000"), gainsPage("5000")},
     .figures = {{"G26", 36235, ""},
                 {"G35", 1293, "32335 at 4% = 1293.4"},
                 {"G44", 10735, "36235 - 25500"},
                 {"G45", 1718, "10735 at 16% = 1717.6"},
                 {"G49", 10258, "780 + 5184 + 10735 at 40%"},
                 {"G50", 0, "no band 2 left"},
                 {"G51", 5000, ""},
                 {"G53", 2000, "all at 40%"},
                 {"G73", 1258, "10258 - 9000"},
                 {"G74", 3258, "1258 + 2000"},
                 {"G83", 2000, ""},
                 {"G85", 1258, "3258 - 2000"},
                 {"G89", 2052, "10258 / 5 = 2051.6"},
                 {"G90a", 0, "1258 is below the fifth"}}},
    {.name = "gains with deficiency relief on page 4",
     .person = GainsSingle,
     .rows = {gainsEmployment("20000", "3740"), gainsPage("15000"), boxRow("_TR4", 0, {{"12_9", "2000"}})},
     .figures = {{"G41", 14235, "16235 - 2000"},
                 {"G44", 0, ""},
                 {"G50", 11265, "2000 + 25500 - 16235"},
                 {"G51", 3735, "15000 - 11265"},
                 {"G52", 598, "3735 at 16% = 597.6"},
                 {"G53", 4198, "11265 at 24% + 3735 at 40% = 4197.6, each line rounded"}}},
    {.name = "offshore trusts liability with no gains",
     .person = GainsSingle,
     .rows = {gainsPage("0", "300"), boxRow("_FR3", 1, {{"6_10", "100"}})},
     .figures =
         {{"G28", 0, ""}, {"G54", 300, "box 8.9"}, {"G55", 100, "box 6.10"}, {"G56", 200, "300 - 100"}}},
    {.name = "tax credit relief on gains larger than the gains tax",
     .person = GainsSingle,
     .rows = {gainsPage("1000"), boxRow("_FR3", 1, {{"6_10", "500"}})},
     .figures = {{"G30", 1000, "no income"},
                 {"G53", 200, "1000 at 20%"},
                 {"G56", 0, "200 - 500 raised to 0"}}},
    {.name = "reliefs larger than the income tax are not set against the gains tax",
     .person = GainsSingle,
     .rows = {gainsEmployment("10000"), gainsPage("5000"), boxRow("_TR5", 0, {{"15_7", "10000"}})},
     .figures = {{"G49", 1340, "6235 at 20% + 2335 at 4% = 1247 + 93"},
                 {"G57", 10000, ""},
                 {"G58", 2000, ""},
                 {"G64", 0, "1340 - 2000 raised to 0"},
                 {"G53", 1200, "5000 at 24%"},
                 {"G56", 1200, "not reduced"}}},
    {.name = "VCT subscriptions above 100,000",
     .person = GainsSingle,
     .rows = {gainsEmployment("10000"), boxRow("_TR5", 0, {{"15_7", "120000"}, {"15_8", "100001"}})},
     .figures = {{"G57", 200000, "each scheme counts at most 100000"}}},
    {.name = "income and gains of exactly 3900",
     .person = GainsSingle,
     .rows = {gainsPage("3900")},
     .figures = {{"G30", 3900, ""},
                 {"G33", 0, "the band lines are not worked"},
                 {"G38", 0, ""},
                 {"G53", 780, "20%"}}},
    {.name = "income and gains of exactly 25500",
     .person = GainsSingle,
     .rows = {gainsPage("25500")},
     .figures = {{"G30", 25500, ""},
                 {"G38", 3900, "band 1 all gains"},
                 {"G39", 21600, ""},
                 {"G40", 864, ""},
                 {"G42", 0, "band 2 lines not worked"},
                 {"G50", 0, ""},
                 {"G53", 5964, "780 + 21600 at 24%"}}},
};

class GainsTax : public ::testing::TestWithParam<TaxCase>
{
};

} // namespace

TEST_P(GainsTax, Figures)
{
    // The Gains calculator works on the sheet whose members have G names, so the boxes in
    // GainsCases have to use those names.
    EXPECT_TRUE(taxcase::runTaxCase(GetParam(), Calculator::Gains));
}

// Makes a separate test of each array element, so a wrong case does not stop the others and a new
// one needs just an entry in GainsCases.
INSTANTIATE_TEST_SUITE_P(Cases, GainsTax, ::testing::ValuesIn(GainsCases));

namespace {

// The shown texts of one control's elements, in the order shown, as "index=text".
std::vector<std::string> gainsShown(const calc::RunRecord& record, std::string_view control)
{
    // Repeats and order are kept: an element shown twice gives two entries, so comparing the whole
    // vector also catches an extra show or a changed order. A control that was not shown gives an
    // empty vector.
    std::vector<std::string> shown;
    for (const calc::RunEvent& event : record.events())
        if (event.kind == calc::RunEvent::Kind::Show && event.control == control)
            shown.push_back(std::to_string(event.value) + "=" + event.text.toStdString());
    return shown;
}

// Runs one person with a single employment and a single gains page through the Gains calculator.
// The installation is a local and is destroyed on return, so a caller can check the Result but
// can't go back to the rows.
calc::Result gainsRun(const char* pay, const char* gains)
{
    testdb::TempInstallation installation;
    const std::int32_t person = testdb::addPerson(installation.db());
    testdb::addPageRow(installation.db(), QStringLiteral("_EP1"), person, 1,
                       {{QStringLiteral("1_8"), QString::fromLatin1(pay)}});
    testdb::addPageRow(installation.db(), QStringLiteral("_CG1"), person, 0,
                       {{QStringLiteral("8_8"), QString::fromLatin1(gains)}});
    return calc::calculate(installation.db(), person, Calculator::Gains);
}

} // namespace

// Pay of 40000 less the 3765 allowance is 36235, which passes 25500 by 10735. Nothing of band 2 is
// left, so the whole gain of 5000 ends up in element 5.
TEST(GainsDisplay, TheBand2LineShowsTheLimitInElement10AndTheExcessInElement9)
{
    const calc::Result result = gainsRun("40000", "5000");
    const std::vector<std::string> calcShown = gainsShown(result.record, "mskCalc");
    // Presence is all that is checked here, so other texts of mskCalc and their order stay open.
    // The list for mskGain below is exact, with element 4 shown before element 3.
    EXPECT_NE(std::find(calcShown.begin(), calcShown.end(), "10=25500"), calcShown.end());
    EXPECT_NE(std::find(calcShown.begin(), calcShown.end(), "9=10735"), calcShown.end());
    EXPECT_EQ(gainsShown(result.record, "mskGain"),
              (std::vector<std::string>{"0=5000", "1=5000", "2=0", "4=0", "3=0", "5=5000"}));
}

// Pay of 5000 leaves 1235 taxable, so 3900 - 1235 = 2665 of the gains fit in band 1 and 5335 lie
// above it. Income and gains reach 9235, short of 25500, so mskGain must show nothing after
// element 2.
TEST(GainsDisplay, TheGainsBeyondBand2AreNotShownBelowIt)
{
    const calc::Result result = gainsRun("5000", "8000");
    EXPECT_EQ(gainsShown(result.record, "mskGain"), (std::vector<std::string>{"0=8000", "1=8000", "2=5335"}));
    // 1600 is 20% of 8000 and 213 is 4% of 5335, rounded from 213.4; together they make the 1813
    // in element 5. The zeros are shown too, with element 6 ahead of element 1.
    EXPECT_EQ(gainsShown(result.record, "mskTaxG"),
              (std::vector<std::string>{"0=1600", "6=0", "1=213", "2=0", "3=0", "4=0", "5=1813"}));
}

namespace {

// One call of bothGainBands and its outcome. The first three amounts go onto the sheet, the
// deficiency relief is an argument, and the two event amounts are handed over through a callback.
struct BothBandsCase
{
    const char* name;
    std::int32_t gains;      // F28A
    std::int32_t taxable;    // F26
    std::int32_t reliefs;    // F23
    std::int32_t deficiency; // lDeficiencyRelief
    std::int32_t eventGains; // the chargeable event gains in the income
    // A double so that a case can hold pence; the test converts it to vb::Currency, and 0.40 has
    // to vanish when the income is rounded.
    double annualEquivalents; // their annual equivalents
    // The room left in band 2, not capped at the gains themselves: 8500 is expected for gains of
    // 1000.
    std::int32_t expected;
    bool eventsRead;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BothBandsCase. It makes a failing case print its name instead of a dump of the struct.
void PrintTo(const BothBandsCase& c, std::ostream* out)
{
    *out << c.name;
}

class BothGainBands : public ::testing::TestWithParam<BothBandsCase>
{
};

} // namespace

// The expected room is 25500 plus the deficiency relief, less the income with its event gains
// replaced by their annual equivalents. That income counts as at least 3900, and the room stops at
// 0. For the gain of 8000 over 4 years, 24235 - 8000 + 2000 = 18235, and 25500 - 18235 = 7265.
TEST_P(BothGainBands, RoomInBand2)
{
    const BothBandsCase& c = GetParam();
    // The F members belong to the sheet of the Both calculator. They have to be set before the
    // call, since the gains, the income and the reliefs reach bothGainBands through the sheet.
    calc::Sheet sheet(Calculator::Both);
    sheet["F28A"] = c.gains;
    sheet["F26"] = c.taxable;
    sheet["F23"] = c.reliefs;
    // Set by the callback alone, so it tells whether the function asked for the events at all. It
    // must not ask when there are no gains, and must ask otherwise, even if the event gains turn
    // out to be 0.
    bool read = false;
    const std::int32_t room = calc::tax::bothGainBands(
        sheet, c.deficiency,
        [&] {
            read = true;
            return calc::EventIncome{.gains = c.eventGains,
                                     .annualEquivalents = vb::Currency::fromDouble(c.annualEquivalents)};
        },
        kelbase::Year1996_97);
    EXPECT_EQ(room, c.expected);
    EXPECT_EQ(read, c.eventsRead);
}

// The limits are covered one by one: income of 2235 counts as 3900 and leaves 21600; relief of
// 1000 lifts the top to 26500 and leaves 6500 above 20000; and 30000 - 2000 + 500 = 28500 passes
// that raised top, so the room is 0 and not -2000.
INSTANTIATE_TEST_SUITE_P(
    Cases, BothGainBands,
    ::testing::Values(BothBandsCase{"no gains: 0 and the events not read", 0, 20000, 0, 0, 5000, 0, 0, false},
                      BothBandsCase{"annual equivalents with pence: 20000 - 3000 + 0.40 rounds to 17000", 1000,
                                    20000, 0, 0, 3000, 0.40, 8500, true},
                      // Pay 20000 and an event gain of 8000 over 4 years: the income for the rate
                      // is 16235 of other taxable income and the 2000 slice.
                      BothBandsCase{"an event gain counts by its annual equivalent: 25500 - (24235 - 8000 + 2000)",
                                    10000, 24235, 0, 0, 8000, 2000, 7265, true},
                      BothBandsCase{"a gain of unknown years counts whole: 25500 - 24235", 10000, 24235, 0, 0, 8000,
                                    8000, 1265, true},
                      BothBandsCase{"income with the slices above 25500 plus the deficiency relief: 28000 - 2000 "
                                    "+ 500",
                                    1000, 30000, 0, 1000, 2000, 500, 0, true},
                      BothBandsCase{"deficiency relief raises the top", 1000, 20000, 0, 1000, 0, 0, 6500, true},
                      BothBandsCase{"savings filling band 1 take their place below the gains", 1000, 8235, 0,
                                    0, 0, 0, 17265, true},
                      BothBandsCase{"income counted as at least band 1", 1000, 2235, 0, 0, 0, 0, 21600, true}));
