/*
 * Checks how the calculators gather income from page rows into the income lines, their total, the
 * losses, the tax already deducted and the Class 4 amount. IncomeCases is written once with W
 * names and run twice: on the Standard sheet as it stands, and on the Gains sheet after
 * incomeOnGainsSheet has renamed the boxes. The two tests at the end call calc::calculate directly
 * for what a table of figures can't express: the order in which lines are shown and repainted, and
 * how a run ends when a sum overflows.
 */
#include "calc/income/calculate.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

#include <map>

using calc::Calculator;
using taxcase::Row;
using taxcase::TaxCase;

namespace {

using taxcase::boxRow;

// Copies of a page add up whatever the order of their rows, so some cases list copy 2 first. W12
// sums the income lines; losses go to W18 and are not taken off it. Rounding follows each
// addition: 10.5 becomes 10, then 10 + 2.5 = 12.5 becomes 12, where a single sum would give 13.
// Floors belong to single lines: W7, W8 and W11 are raised to 0, while W1, W2 and W9 can go
// negative and pull W12 down. The amounts under .others must not reach the figures.
const TaxCase IncomeCases[] = {
    {.name = "two employments",
     .rows = {boxRow("_EP1", 2, {{"1_8", "5000"}, {"1_14", "1200"}, {"1_22", "300"}, {"1_11", "900"}}),
              boxRow("_EP1", 1,
                        {{"1_8", "20000"}, {"1_9", "150"}, {"1_10", "50"}, {"1_12", "100"}, {"1_16", "3000"},
                         {"1_17", "800"}, {"1_23", "200"}, {"1_11", "4000"}}),
              {.table = QStringLiteral("_EP2"),
               .copy = 1,
               .values = {{QStringLiteral("1_27"), "1000"}, {QStringLiteral("1_29"), "2500"},
                          {QStringLiteral("1_31"), "400"}, {QStringLiteral("1_32"), "600"},
                          {QStringLiteral("1_34"), "150"}, {QStringLiteral("1_30"), "350"},
                          {QStringLiteral("1_36"), true}}},
              boxRow("_EP2", 2, {{"1_28", "700"}, {"1_33", "100"}, {"1_35", "250"}, {"1_37", "500"},
                                    {"1_38", "75"}, {"1_30", "140"}})},
     .figures = {{"W1", 32925,
                  "page 1: 20000+150+50+100+3000+800+200 = 24300 and 5000+1200+300 = 6500; page 2: "
                  "1000+2500-400-600-150 = 2350 and 700-100-250-500-75 = -225; the tick 1.36 not read"},
                 {"W53_1", 5390, "4000+900 on page 1, 350+140 on page 2"},
                 {"W12", 32925, "the employment line alone"}},
     .others = {boxRow("_EP1", 1, {{"1_8", "99999"}, {"1_11", "11111"}}), boxRow("_EP2", 1, {{"1_27", "88888"}})}},
    {.name = "expenses larger than pay",
     .rows = {boxRow("_EP1", 1, {{"1_8", "2000"}}), boxRow("_EP2", 1, {{"1_32", "2600"}, {"1_35", "150"}})},
     .figures = {{"W1", -750, "2000-2600-150, no floor"}, {"W12", -750, "the negative line lowers the total"}}},
    {.name = "two businesses",
     .rows = {boxRow("_SE3", 2, {{"3_89", "4000"}, {"3_82", "1,200"}}),
              boxRow("_SE3", 1, {{"3_89", "18000"}, {"3_82", "0"}}),
              boxRow("_SE4", 1, {{"3_92", "1008"}, {"3_93", "125"}}),
              boxRow("_SE4", 2, {{"3_92", ""}, {"3_93", "450"}})},
     .figures = {{"W3", 22000, "3.89: 18000+4000"},
                 {"W18", 1200, "3.82: 0+1200, never off the line"},
                 {"W53_2", 575, "SC60 deductions 3.93: 125+450"},
                 {"W49", 1008, "Class 4 at the maximum, 6% of (23660-6860), on one business; none on the other"},
                 {"W12", 22000, "the self-employment line"}}},
    {.name = "partnerships with two copies of each page",
     .rows = {boxRow("_PS1", 1, {{"4_12", "300"}, {"4_22", "500"}}),
              boxRow("_PS1", 2, {{"4_22", "200"}}),
              boxRow("_PS2", 1, {{"4_65", "200"}, {"4_68", "5000"}, {"4_72", "40"}, {"4_74", "1500"}, {"4_75", "300"}}),
              boxRow("_PS2", 2, {{"4_68", "1000"}, {"4_74", "250"}, {"4_75", "100"}}),
              boxRow("_PF1", 1, {{"4_22", "150"}}),
              boxRow("_PF1", 2, {{"4_12", "80"}}),
              boxRow("_PF2", 1, {{"4_32", "700"}}),
              boxRow("_PF2", 2, {{"4_32", "-100"}}),
              boxRow("_PF3", 1,
                        {{"4_65", "60"}, {"4_68", "2000"}, {"4_58", "400"}, {"4_72", "12"}, {"4_74", "600"}, {"4_75", "50"}}),
              boxRow("_PF3", 2, {{"4_68", "-500"}, {"4_58", "250"}})},
     .figures = {{"W4", 8360, "short 200+5000+1000, full 700-100 and 60+2000-500"},
                 {"W18", 1030, "losses 300 (4.12 short), 80 (4.12 full), 400+250 (4.58)"},
                 {"W49", 400, "4.22: 500+200+150, less 4.75: 300+100+50"},
                 {"W53_3", 52, "4.72: 40+12"},
                 {"W64A", 2800, "4.74 and 4.75: 1500+300+250+100 short, 600+50 full"},
                 {"W12", 8360, "the partnership line"}}},
    {.name = "land with losses on both pages and foreign pages 1 and 2",
     .rows = {boxRow("_LP1", 0, {{"5_16", "900"}}),
              boxRow("_LP2", 0, {{"5_43", "4500"}, {"5_44", "300"}, {"5_21", "220"}}),
              boxRow("_FR1", 0, {{"6_2", "800"}, {"6_1", "120"}}),
              boxRow("_FR2", 0, {{"6_4", "1000"}, {"6_5", "250"}, {"6_8", "2400"}, {"6_3", "150"}})},
     .figures = {{"W5", 4500, "5.43 alone: the losses go to Losses"},
                 {"W18", 1200, "5.16 900 + 5.44 300"},
                 {"W53_4", 220, "5.21"},
                 {"W6", 4450, "6.2 800 + 6.4 1000 + 6.5 250 + 6.8 2400"},
                 {"W53_5", 270, "6.1 120 + 6.3 150"},
                 {"W12", 8950, "4500 + 4450"}}},
    // A loss on a property abroad is only carried forward: it is not set against the foreign
    // pension. The rows count, not a total stored before the rule (5000 - 2000).
    {.name = "foreign page 2: a property loss abroad beside a pension",
     .rows = {boxRow("_FR2", 0, {{"AC1", "5000"}, {"AC13", "-2000"}, {"6_4", " 3000"}, {"6_3", "0"}})},
     .figures = {{"W6", 5000, "the pension 5000; the property row's loss counts 0"},
                 {"W12", 5000, "the foreign line"}}},
    {.name = "foreign page 2: rows in whole pounds, properties only by their profits",
     .rows = {boxRow("_FR2", 0, {{"AC1", "100.50"}, {"AC2", "-50"}, {"AC13", "400"}, {"AC14", "(300)"},
                                 {"AC20", "1,250.50"}, {"6_4", " 0"}})},
     .figures = {{"W6", 1700, "100.50 -> 100, - 50 (a pension row counts below 0), + 400, + 0, + 1250.50 -> 1250"}}},
    {.name = "floors: trusts, UK savings and other income; negative pensions",
     .rows = {boxRow("_TS1", 0, {{"7_3", "300"}, {"7_6", "200"}, {"7_19", "800"}, {"7_2", "75"}, {"7_5", "40"}}),
              boxRow("_TR3", 0, {{"10_1", "100"}, {"10_4", "-400"}, {"10_3", "60"}}),
              boxRow("_TR4", 0,
                        {{"11_1", "3000"}, {"11_12", "500"}, {"11_13", "4000"}, {"11_11", "100"}, {"12_3", "250"},
                         {"13_3", "400"}, {"13_5", "900"}, {"13_2", "80"}})},
     .figures = {{"W7", 0, "300+200-800 = -300, raised to 0"},
                 {"W53_6", 115, "7.2 75 + 7.5 40, no floor needed"},
                 {"W8", 0, "100-400 = -300, raised to 0"},
                 {"W53_7", 60, "10.3"},
                 {"W9", -500, "3000+500-4000, no floor"},
                 {"W10", 250, "12.3"},
                 {"W11", 0, "400-900 = -500, raised to 0"},
                 {"W53_8", 100, "11.11"},
                 {"W53_9", 80, "13.2 in full"},
                 {"W12", -250, "0+0-500+250+0"}}},
    {.name = "fresh return with every page row empty",
     .rows = {boxRow("_EP1", 1, {}), boxRow("_EP2", 1, {}), boxRow("_SS1", 1, {}), boxRow("_SE3", 1, {}),
              boxRow("_SE4", 1, {}), boxRow("_PS1", 1, {}), boxRow("_PS2", 1, {}), boxRow("_PF1", 1, {}),
              boxRow("_PF2", 1, {}), boxRow("_PF3", 1, {}), boxRow("_LP1", 0, {}), boxRow("_LP2", 0, {}),
              boxRow("_FR1", 0, {}), boxRow("_FR2", 0, {}), boxRow("_TS1", 0, {}), boxRow("_TR3", 0, {}),
              boxRow("_TR4", 0, {})},
     .figures = {{"W1", 0, "empty"},    {"W3", 0, "empty"},    {"W4", 0, "empty"},   {"W12", 0, "empty"},
                 {"W18", 0, "empty"},   {"W49", 0, "empty"},   {"W53_1", 0, "empty"}, {"W64A", 0, "empty"}}},
    {.name = "stored forms, each box rounded half to even",
     .rows = {boxRow("_TR3", 0, {{"10_1", " 3700"}, {"10_4", "1,234"}, {"10_7", "12.5"}, {"10_8", "abc"}, {"10_11", "13.5"}}),
              boxRow("_EP1", 1, {{"1_8", "10.5"}, {"1_9", "2.5"}}),
              boxRow("_SS1", 1, {{"2_31", "-35.5"}})},
     .figures = {{"W8", 4960, "3700, +1234 = 4934, +12.5 = 4946.5 -> 4946, +0 (abc), +13.5 = 4959.5 -> 4960"},
                 {"W1", 12, "10.5 -> 10, +2.5 = 12.5 -> 12"},
                 {"W2", -36, "-35.5 -> -36, negative share schemes lower the total"},
                 {"W12", 4936, "12 - 36 + 4960"}}},
};

// A suite name apart from IncomeGains lets a failure tell which of the two sheets is wrong,
// although both run the same cases.
class IncomeStandard : public ::testing::TestWithParam<TaxCase>
{
};

class IncomeGains : public ::testing::TestWithParam<TaxCase>
{
};

// The gains sheet keeps the same members under its own names.
TaxCase incomeOnGainsSheet(const TaxCase& standard)
{
    // More than a change of letter: W1 to W12 and W18 keep their numbers, but W49 becomes G66,
    // W53_1 to W53_9 become G70_1 to G70_9, and W64A becomes G82A. A box newly used in IncomeCases
    // needs an entry here.
    static const std::map<std::string, const char*> Names = {
        {"W1", "G1"},      {"W2", "G2"},      {"W3", "G3"},      {"W4", "G4"},      {"W5", "G5"},
        {"W6", "G6"},      {"W7", "G7"},      {"W8", "G8"},      {"W9", "G9"},      {"W10", "G10"},
        {"W11", "G11"},    {"W12", "G12"},    {"W18", "G18"},    {"W49", "G66"},    {"W53_1", "G70_1"},
        {"W53_2", "G70_2"}, {"W53_3", "G70_3"}, {"W53_4", "G70_4"}, {"W53_5", "G70_5"}, {"W53_6", "G70_6"},
        {"W53_7", "G70_7"}, {"W53_8", "G70_8"}, {"W53_9", "G70_9"}, {"W64A", "G82A"},
    };
    TaxCase gains = standard;
    // For a box without an entry, at throws std::out_of_range, so the test ends with an error
    // rather than checking a wrong name. The amounts are left alone, because both sheets have to
    // agree on them.
    for (taxcase::Figure& figure : gains.figures)
        figure.box = Names.at(figure.box);
    return gains;
}

} // namespace

TEST_P(IncomeStandard, GathersTheIncomeColumn)
{
    EXPECT_TRUE(taxcase::runTaxCase(GetParam(), Calculator::Standard));
}

TEST_P(IncomeGains, GathersTheSameMembersUnderItsOwnNames)
{
    EXPECT_TRUE(taxcase::runTaxCase(incomeOnGainsSheet(GetParam()), Calculator::Gains));
}

INSTANTIATE_TEST_SUITE_P(Cases, IncomeStandard, ::testing::ValuesIn(IncomeCases));
// Uses the same array as the line above, so the figures of a new case have to hold on both sheets.
INSTANTIATE_TEST_SUITE_P(Cases, IncomeGains, ::testing::ValuesIn(IncomeCases));

// The total in element 11 is shown ahead of the line that changed it and already includes that
// line: for land, 11=4500 comes before 4=4500. Page 4 then adds 3000, which gives 7500.
TEST(IncomeColumn, ShowsTheTotalBeforeEachLineAndRepaintsOncePerBlock)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(db);
    // Land and page 4 raise the total at different points of the list, which shows that it runs on
    // from line to line. The self-employment row fills just the Class 4 box, so its line stays at
    // 0.
    testdb::addPageRow(db, QStringLiteral("_LP2"), person, 0, {{QStringLiteral("5_43"), "4500"}});
    testdb::addPageRow(db, QStringLiteral("_TR4"), person, 0, {{QStringLiteral("11_1"), "3000"}});
    testdb::addPageRow(db, QStringLiteral("_SE4"), person, 1, {{QStringLiteral("3_92"), "600"}});

    const calc::Result result = calc::calculate(db, person, Calculator::Standard);
    // Shows and repaints go into one flat list, with "|" for a repaint, so a single comparison
    // covers the texts, their order and their grouping.
    std::vector<std::string> shown;
    bool inIncome = false;
    for (const calc::RunEvent& event : result.record.events()) {
        // A Step event carries the name of the step in its control field. The flag therefore turns
        // on at GetIncome and off at the next step with another name, which keeps the shows of the
        // later tax steps out of the list.
        if (event.kind == calc::RunEvent::Kind::Step)
            inIncome = event.control == "GetIncome";
        else if (inIncome && event.kind == calc::RunEvent::Kind::Show)
            shown.push_back(std::to_string(event.value) + "=" + event.text.toStdString());
        else if (inIncome && event.kind == calc::RunEvent::Kind::Repaint)
            shown.push_back("|");
    }
    // Each block ends in one repaint, even on page 4, where three lines are filled together. Lines
    // that have no rows are still shown, as 0.
    const std::vector<std::string> expected = {
        "11=0",    "|",                             // the start
        "11=0",    "0=0",    "|",                   // employment
        "11=0",    "1=0",    "|",                   // share schemes
        "11=0",    "2=0",    "|",                   // self-employment: its Class 4 is read after the show
        "11=0",    "3=0",    "|",                   // partnerships
        "11=4500", "4=4500", "|",                   // land and property
        "11=4500", "5=0",    "|",                   // foreign
        "11=4500", "6=0",    "|",                   // trusts
        "11=4500", "7=0",    "|",                   // UK savings
        "11=7500", "8=3000", "9=0", "10=0", "|",    // page 4
    };
    EXPECT_EQ(shown, expected);
    // The 600 from box 3.92 appears in none of the shown texts, so the sheet is where to see that
    // it was gathered.
    EXPECT_EQ(result.sheet["W49"], 600);
}

// 2147483647 is the largest signed 32-bit value. The second employment adds 1, and the sum of
// 2147483648 no longer fits, so the run must end in an error instead of wrapping to a negative
// income.
TEST(IncomeColumn, ABoxNearTheLimitStopsTheGatheringWithOverflow)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(db);
    testdb::addPageRow(db, QStringLiteral("_EP1"), person, 1, {{QStringLiteral("1_8"), "2147483647"}});
    testdb::addPageRow(db, QStringLiteral("_EP1"), person, 2, {{QStringLiteral("1_8"), "1"}});
    // Taken after the rows are added, so the comparison at the end covers the calculation alone.
    const QByteArray before = taxcase::databaseHash(installation.databasePath());
    try {
        calc::calculate(db, person, Calculator::Gains);
        // Reached when calculate returns normally. FAIL records the failure and leaves the test,
        // so the hash is not compared in that case.
        FAIL() << "the gathering went on";
    } catch (const calc::StepError& error) {
        // The error has to name the step that was running as well as carry the overflow number; an
        // overflow raised in a later step would fail here. Exceptions of other types are not
        // caught and fail the test.
        EXPECT_EQ(error.step(), "GetIncome");
        EXPECT_EQ(error.number(), vb::err::Overflow);
    }
    // A run that stops partway must leave the database file with the hash it had before.
    EXPECT_EQ(taxcase::databaseHash(installation.databasePath()), before);
}
