// The calculators on another year's table: every figure of a year (allowances, limits, bands, rates,
// reliefs, age dates, grossing) comes from the table the run is given, so a figure written into a
// rule instead shows up here as a box that did not follow. The year is taxcase::OtherYear (2000-01:
// personal 4000, additions 1000 / 1200, married 2000 with 1100 / 1300, blind 1500, additional
// personal 2100, widow's 2200, taper from 16000, maintenance up to 1900, bands 4000 and 28000 at
// 10%, 25% and 50%, allowances relieved at 12%, subscriptions at 30% on up to 50000).
#include "calc/rules/events.h"
#include "taxcase/otheryear.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

using calc::Calculator;
using taxcase::boxRow;
using taxcase::TaxCase;

namespace {

struct YearCase
{
    Calculator calculator;
    TaxCase taxCase;
};

void PrintTo(const YearCase& yearCase, std::ostream* out)
{
    *out << yearCase.taxCase.name;
}

taxcase::Row yearPension(const char* amount)
{
    return boxRow("_TR4", 0, {{"11_12", amount}});
}

// A married man under 65 married on 6 May 2000 with a pension of 40000: the same income tax on
// every sheet. The married couple's allowance is eleven twelfths of 2000 = 1833.3, 1833, relieved
// at 12%: 220. Taxable 40000 - 4000 = 36000: 10% on it 3600, the basic rate's 15% more on
// 36000 - 4000 = 32000 is 4800, the higher rate's 25% more on 36000 - 28000 = 8000 is 2000; tax
// 10400, less 220: 10180.
TaxCase yearMarriedInMay(const char* name, QList<taxcase::Figure> figures)
{
    return {.name = name,
            .person = {.dob = vb::Date::fromYmd(1960, 6, 1), .wifeDob = vb::Date::fromYmd(1962, 6, 1), .married = true},
            .rows = {yearPension("40000"), boxRow("_TR6", 0, {{"16_6", "06/05/2000"}})},
            .figures = figures,
            .year = &taxcase::OtherYear};
}

const YearCase YearCases[] = {
    {Calculator::Standard,
     {.name = "standard: a single woman of 66 at 5 April 2001, blind, widowed, with a child",
      .person = {.dob = vb::Date::fromYmd(1934, 6, 1), .female = true},
      .rows = {yearPension("18013"),
               boxRow("_TR5", 0, {{"15_2", "300"}, {"15_4", "2500"}, {"15_7", "1000"}, {"15_9", "760"}}),
               boxRow("_TR6", 0, {{"16_1", "01/09/2000"}, {"16_16", "Anna"}, {"16_24", "01/01/2000"}})},
      .figures = {{"W17", 1013, "covenant 760 x 100 / 75 = 1013.3"},
                  {"W20", 1013, "the covenant"},
                  {"W21", 17000, "18013 - 1013"},
                  {"W25_1", 4000, "personal"},
                  {"W25_2", 500, "66 on 5 April 2001: 5000 - (17000 - 16000) / 2 = 4500, less 4000"},
                  {"W25_3", 1500, "blind"},
                  {"W25_6", 6000, "4000 + 500 + 1500"},
                  {"W42_3", 2100, "additional personal"},
                  {"W42_4", 2200, "death on 1 January 2000, in the year before"},
                  {"W42_5", 300, "15.2"},
                  {"W42_6", 1900, "2500 relieved up to 1900"},
                  {"W42_7", 6500, "2100 + 2200 + 300 + 1900"},
                  {"W26", 11000, "17000 - 6000"},
                  {"W27", 1100, "10% of 11000"},
                  {"W30", 4000, "lower band"},
                  {"W32", 1050, "15% of 11000 - 4000"},
                  {"W34", 28000, "basic band"},
                  {"W39", 2150, "1100 + 1050"},
                  {"W41", 300, "30% of 1000"},
                  {"W43", 780, "12% of 6500"},
                  {"W47", 1070, "2150 - 300 - 780"},
                  {"W48", 253, "25% of 1013 = 253.25"}},
      .year = &taxcase::OtherYear}},
    {Calculator::Standard,
     {.name = "standard: a married man of 70 and a wife of 75 inside the taper of their own limit",
      .person = {.dob = vb::Date::fromYmd(1930, 6, 1), .wifeDob = vb::Date::fromYmd(1925, 6, 1), .married = true},
      .rows = {yearPension("20300")},
      .figures = {{"W25_2", 0, "limit 16000 + 2 x (1000 + 1300) = 20600; 5000 - 4300 / 2 = 2850, below 4000"},
                  {"W42_1", 2150, "2000 + 1300 by the wife's age, less 4000 - 2850 = 1150"},
                  {"W26", 16300, "20300 - 4000"},
                  {"W39", 3475, "1630 + 15% of 12300 = 1845"},
                  {"W43", 258, "12% of 2150"},
                  {"W47", 3217, "3475 - 258"}},
      .year = &taxcase::OtherYear}},
    {Calculator::Standard,
     {.name = "standard: subscriptions above the limit",
      .person = {.dob = vb::Date::fromYmd(1960, 6, 1)},
      .rows = {yearPension("40000"), boxRow("_TR5", 0, {{"15_7", "60000"}})},
      .figures = {{"W40", 50000, "60000 counts up to 50000"}, {"W41", 15000, "30% of 50000"},
                  {"W47", 0, "10400 - 15000, not below 0"}},
      .year = &taxcase::OtherYear}},
    {Calculator::Standard,
     yearMarriedInMay("standard: married in May",
                      {{"W25_6", 4000, "personal"}, {"W42_1", 1833, "2000 x 11 / 12"}, {"W27", 3600, "10%"},
                       {"W32", 4800, "15%"}, {"W35", 8000, "above 28000"}, {"W36", 2000, "25%"},
                       {"W39", 10400, "3600 + 4800 + 2000"}, {"W43", 220, "12% of 1833 = 219.96"},
                       {"W47", 10180, "10400 - 220"}})},
    {Calculator::Gains,
     yearMarriedInMay("gains: married in May",
                      {{"G25_6", 4000, "personal"}, {"G59_1", 1833, "2000 x 11 / 12"}, {"G27", 3600, "10%"},
                       {"G33", 4000, "lower band"}, {"G35", 4800, "15%"}, {"G42", 28000, "basic band"},
                       {"G45", 2000, "25% of 8000"}, {"G49", 10400, "the tax"}, {"G60", 220, "12% of 1833"},
                       {"G64", 10180, "10400 - 220"}})},
    {Calculator::Both,
     yearMarriedInMay("lump sums and gains: married in May",
                      {{"F25_6", 4000, "personal"}, {"F64_1", 1833, "2000 x 11 / 12"}, {"F44", 3600, "10%"},
                       {"F47", 4000, "lower band"}, {"F49", 4800, "15%"}, {"F51", 28000, "basic band"},
                       {"F53", 2000, "25% of 8000"}, {"F60", 10400, "the tax"}, {"F65", 220, "12% of 1833"},
                       {"F69", 10180, "10400 - 220"}})},
    {Calculator::Lump,
     yearMarriedInMay("lump sums: married in May",
                      {{"L25_6", 4000, "personal"}, {"L64_1", 1833, "2000 x 11 / 12"}, {"L44", 3600, "10%"},
                       {"L47", 4000, "lower band"}, {"L49", 4800, "15%"}, {"L51", 28000, "basic band"},
                       {"L53", 2000, "25% of 8000"}, {"L60", 10400, "the tax"}, {"L65", 220, "12% of 1833"},
                       {"L69", 10180, "10400 - 220"}})},
    {Calculator::Gains,
     {.name = "gains: gains beyond the basic rate band",
      .person = {.dob = vb::Date::fromYmd(1960, 6, 1)},
      .rows = {yearPension("24000"), boxRow("_CG1", 0, {{"8_8", "20000"}})},
      .figures = {{"G26", 20000, "24000 - 4000"},
                  {"G29", 2000, "10% of the gains"},
                  {"G35", 2400, "15% of 20000 - 4000"},
                  {"G36", 3000, "the income fills the lower band: 15% of all the gains"},
                  {"G49", 4400, "2000 + 2400"},
                  {"G50", 8000, "28000 - 20000 left for them"},
                  {"G52", 3000, "25% of 20000 - 8000"},
                  {"G53", 8000, "3000 + 2000 + 3000"}},
      .year = &taxcase::OtherYear}},
    {Calculator::Lump,
     {.name = "lump sums: foreign policy tax grossed at the basic rate",
      .person = {.dob = vb::Date::fromYmd(1960, 6, 1)},
      .rows = {yearPension("10000"), boxRow("_FR2", 0, {{"6_7", "100"}})},
      .figures = {{"L27", 400, "100 x 100 / 25"}, {"L45", 100, "25% of 400"}},
      .year = &taxcase::OtherYear}},
};

class YearTableCases : public ::testing::TestWithParam<YearCase>
{
};

} // namespace

TEST_P(YearTableCases, EveryFigureFollowsTheYearsTable)
{
    EXPECT_TRUE(taxcase::runTaxCase(GetParam().taxCase, GetParam().calculator));
}

INSTANTIATE_TEST_SUITE_P(Cases, YearTableCases, ::testing::ValuesIn(YearCases));

// Income 45000 with a gain of 20000 over 4 years: the slice 5000 on the income without the gain
// (25000) passes the basic rate band by 2000, 25% of it is 500, 2000 over the years; 25% of
// 45000 - 28000 is 4250; relief 4250 - 2000.
TEST(YearTableTopSlicing, FollowsTheYearsBandAndRates)
{
    const calc::TopSlicingInput input{.income = 45000, .policyGains = 20000};
    const calc::EventSlices events{.slices = 5000, .count = 1, .lastYears = 4, .amounts = 20000};
    EXPECT_EQ(calc::topSlicingRelief(input, [&] { return events; }, taxcase::OtherYear), 2250);
    // On 1996-97's: the slice passes 25500 by 4500, 16% x 4 = 2880; 16% of 19500 = 3120.
    EXPECT_EQ(calc::topSlicingRelief(input, [&] { return events; }, kelbase::Year1996_97), 240);
}
