/*
 * Runs the whole estimate against temporary databases and checks what it makes of stored page
 * rows. A table of cases covers the gathering of income and deductions, with the expected sums
 * worked by hand. The single tests follow the run itself: the order of its steps and advances, an
 * overflow, a person who does not exist, and the path from stored rows to the tax code. The
 * estimate must only read, so several tests hash the database file before and after it.
 */
#include "coder/income/check.h"
#include "calc/rules/sequence.h"
#include "coderows.h"
#include "vb/error.h"

#include <gtest/gtest.h>

#include <ostream>

using taxcase::Row;

namespace {

using codertest::row;

// The cases use designated initialisers, which C++ accepts only in the order of these members. A
// case that leaves out others still gets its two neighbours, but they have no page rows.
struct CodeCase
{
    const char* name;
    QList<Row> rows;
    // Each box is added to a whole-number head and the sum rounded at once, a half going to the
    // even number. So 1 + 100.5 = 101.5 becomes 102, whereas rounding 100.5 first would give 100
    // and a sum of 101.
    std::int32_t income;
    // Neither capped by the income nor held at 0: 25000 against an income of 20000 stays 25000,
    // and a bracketed 200 stays -200. Some payments count for more than was entered, such as 132
    // for the 100 in 15.1.
    std::int32_t deductions;
    // Held at 0 when the deductions exceed the income. A negative deduction raises it: 1336 + 200
    // = 1536.
    std::int32_t afterDeductions;
    const char* working; // how the figures were found by hand
    // Rows of two other persons, one added before the case's person and one after; none may count.
    QList<Row> others = {};
};

void PrintTo(const CodeCase& codeCase, std::ostream* out)
{
    *out << codeCase.name;
}

// The heads differ in what a negative sum does. Trusts, UK savings and other income stop at 0, so
// a loss there cannot reduce another head: trusts of 500 + 100 - 800 count 0 beside land of 1000.
// Employments and pensions keep the minus, so pensions of 3000 less 3500 take 500 off the
// maintenance of 2000. On foreign page 2 the filled AC columns count in place of 6_4: the result
// is the 5000 of AC1, not the 3000 stored beside it.
const CodeCase CodeCases[] = {
    {.name = "two employments with benefits and expenses, one with expenses above pay",
     .rows = {row("_EP1", 1,
                      {{"1_8", "20000"}, {"1_9", "150"}, {"1_12", "100"}, {"1_16", "3000"}, {"1_17", "800"},
                       {"1_23", "200"}, {"1_11", "4000"}}),
              row("_EP2", 1, {{"1_27", "1000"}, {"1_31", "400"}, {"1_32", "600"}, {"1_30", "350"}}),
              row("_EP1", 2, {{"1_8", "2000"}, {"1_14", "500"}}),
              row("_EP2", 2, {{"1_32", "2600"}, {"1_35", "400"}, {"1_38", "75"}})},
     .income = 23675,
     .deductions = 0,
     .afterDeductions = 23675,
     .working = "copy 1: 20000+150+100+3000+800+200 +1000-400-600 = 24250 (tax 1.11, 1.30 not read); "
                "copy 2: 2000+500 -2600-400-75 = -575, not floored",
     .others = {row("_EP1", 1, {{"1_8", "99999"}}), row("_TR5", 0, {{"15_3", "5000"}})}},
    {.name = "share schemes",
     .rows = {row("_SS1", 0, {{"2_31", "700"}})},
     .income = 700,
     .deductions = 0,
     .afterDeductions = 700,
     .working = "2.31 itself"},
    {.name = "two businesses",
     .rows = {row("_SE3", 2, {{"3_89", "2000"}}), row("_SE3", 1, {{"3_89", "8000"}, {"3_82", "900"}})},
     .income = 10000,
     .deductions = 0,
     .afterDeductions = 10000,
     .working = "3.89: 8000+2000; the losses 3.82 not read"},
    {.name = "two partnerships of each version",
     .rows = {row("_PS2", 1, {{"4_65", "200"}, {"4_68", "5000"}, {"4_72", "40"}}),
              row("_PS2", 2, {{"4_68", "1000"}}),
              row("_PF2", 1, {{"4_32", "700"}}),
              row("_PF2", 2, {{"4_32", "-100"}}),
              row("_PF3", 1, {{"4_65", "60"}, {"4_68", "2000"}, {"4_58", "400"}}),
              row("_PF3", 2, {{"4_68", "-500"}})},
     .income = 8360,
     .deductions = 0,
     .afterDeductions = 8360,
     .working = "short 200+5000+1000; full 700-100 and 60+2000-500; every copy counts"},
    {.name = "trusts with foreign tax above the income",
     .rows = {row("_TS1", 0, {{"7_3", "500"}, {"7_6", "100"}, {"7_19", "800"}, {"7_2", "75"}}),
              row("_LP2", 0, {{"5_43", "1000"}, {"5_44", "300"}})},
     .income = 1000,
     .deductions = 0,
     .afterDeductions = 1000,
     .working = "trusts 500+100-800 = -200 held at 0; land 5.43 alone"},
    {.name = "UK savings below zero, with foreign income",
     .rows = {row("_TR3", 0, {{"10_1", "100"}, {"10_4", "-400"}, {"10_3", "60"}}),
              row("_FR1", 0, {{"6_2", "800"}, {"6_1", "120"}}),
              row("_FR2", 0, {{"6_4", "1000"}, {"6_5", "250"}, {"6_8", "2400"}})},
     .income = 4450,
     .deductions = 0,
     .afterDeductions = 4450,
     .working = "savings 100-400 held at 0 (tax 10.3 not read); foreign 800+1000+250+2400"},
    {.name = "foreign page 2: a property loss abroad is not set against a pension",
     .rows = {row("_FR2", 0, {{"AC1", "5000"}, {"AC13", "-2000"}, {"6_4", " 3000"}})},
     .income = 5000,
     .deductions = 0,
     .afterDeductions = 5000,
     .working = "the pension row 5000; the property row's loss counts 0, only carried forward"},
    {.name = "pensions with an exemption larger than them",
     .rows = {row("_TR4", 0, {{"11_1", "3000"}, {"11_13", "3500"}, {"11_8", "100"}, {"12_3", "2000"}})},
     .income = 1500,
     .deductions = 0,
     .afterDeductions = 1500,
     .working = "pensions 3000-3500 = -500 kept; maintenance 2000"},
    {.name = "other income with a loss larger than it",
     .rows = {row("_TR4", 0, {{"11_1", "3000"}, {"13_3", "1000"}, {"13_5", "1500"}, {"13_2", "200"}})},
     .income = 3000,
     .deductions = 0,
     .afterDeductions = 3000,
     .working = "other 1000-1500 held at 0; pensions 3000"},
    {.name = "other income with a smaller loss",
     .rows = {row("_TR4", 0, {{"13_3", "1000"}, {"13_5", "400"}})},
     .income = 600,
     .deductions = 0,
     .afterDeductions = 600,
     .working = "1000-400"},
    {.name = "page 5 deductions with grossing",
     .rows = {row("_EP1", 1, {{"1_8", "30000"}}),
              row("_TR5", 0,
                      {{"14_5", "100"}, {"14_10", "200"}, {"14_15", "2000"}, {"14_16", "300"}, {"14_17", "400"},
                       {"15_1", "100"}, {"15_2", "9999"}, {"15_3", "250"}, {"15_4", "9999"}, {"15_5", "9999"},
                       {"15_6", "500"}, {"15_9", "1"}, {"15_10", "1"}, {"15_11", "50"}, {"15_12", "300"}})},
     .income = 30000,
     .deductions = 4234,
     .afterDeductions = 25766,
     .working = "pensions 3000 as entered; 15.1 100 -> 132; 15.3 250; 15.6 500; 15.9 and 15.10 1 -> 1 each; "
                "15.11 50; 15.12 300; 15.2, 15.4, 15.5 not read"},
    {.name = "income after deductions at 0",
     .rows = {row("_EP1", 1, {{"1_8", "20000"}}), row("_TR5", 0, {{"15_3", "25000"}})},
     .income = 20000,
     .deductions = 25000,
     .afterDeductions = 0,
     .working = "20000-25000 held at 0; the deductions are not capped"},
    {.name = "income after deductions at the limit",
     .rows = {row("_EP1", 1, {{"1_8", "100000"}}), row("_TR5", 0, {{"15_3", "21400"}})},
     .income = 100000,
     .deductions = 21400,
     .afterDeductions = 78600,
     .working = "100000-21400 = 78600 exactly"},
    {.name = "income after deductions one below the limit",
     .rows = {row("_EP1", 1, {{"1_8", "100000"}}), row("_TR5", 0, {{"15_3", "21401"}})},
     .income = 100000,
     .deductions = 21401,
     .afterDeductions = 78599,
     .working = "100000-21401"},
    {.name = "fresh return with empty rows",
     .rows = {row("_EP1", 1, {}), row("_EP2", 1, {}), row("_SS1", 0, {}), row("_SE3", 1, {}),
              row("_PS2", 1, {}), row("_PF2", 1, {}), row("_PF3", 1, {}), row("_LP2", 0, {}),
              row("_FR1", 0, {}), row("_FR2", 0, {}), row("_TS1", 0, {}), row("_TR3", 0, {}),
              row("_TR4", 0, {}), row("_TR5", 0, {})},
     .income = 0,
     .deductions = 0,
     .afterDeductions = 0,
     .working = "every box empty counts 0"},
    {.name = "stored forms, each box rounded into its head at once",
     .rows = {row("_EP1", 1, {{"1_8", "1"}, {"1_9", "100.5"}}),
              row("_TR3", 0, {{"10_1", "abc"}, {"10_4", "1,234"}}),
              row("_TR5", 0, {{"15_12", "(200)"}})},
     .income = 1336,
     .deductions = -200,
     .afterDeductions = 1536,
     .working = "1 + 100.5 = 101.5 -> 102; abc counts 0, 1,234; a bracketed deduction is negative"},
};

class CodeIncomeCases : public ::testing::TestWithParam<CodeCase>
{
};

} // namespace

// Compares only the three sums of the gathering with the case. The later steps run too, and their
// results enter through the comparison of the two runs.
TEST_P(CodeIncomeCases, GathersIncomeAndDeductions)
{
    const CodeCase& codeCase = GetParam();
    // A new database for each case keeps the rows of one out of the next.
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    // Stored ahead of the person, so a read that took the first matching row would find the wrong
    // one: in the first case 99999 would stand where 20000 belongs.
    codertest::addRows(db, testdb::addPerson(db, QStringLiteral("Before")), codeCase.others);
    const std::int32_t person = testdb::addPerson(db);
    codertest::addRows(db, person, codeCase.rows);
    codertest::addRows(db, testdb::addPerson(db, QStringLiteral("After")), codeCase.others);
    // Taken once all rows are in and compared at the very end, so it covers both runs of the
    // estimate.
    const QByteArray before = taxcase::databaseHash(installation.databasePath());

    const coder::CheckResult first = coder::estimate(db, person);
    // Stops the test here, because without a person there are no figures to compare.
    ASSERT_TRUE(first.found);
    // Adds the hand calculation to the failures that follow, so a wrong sum is reported beside its
    // working.
    SCOPED_TRACE(codeCase.working);
    EXPECT_EQ(first.values.lTotalIncome, codeCase.income);
    EXPECT_EQ(first.values.lTotalDeductions, codeCase.deductions);
    EXPECT_EQ(first.values.lIncomeAfterDeductions, codeCase.afterDeductions);
    // Compares the values as a whole, so nothing may be carried over from one run into the next.
    EXPECT_EQ(coder::estimate(db, person).values, first.values) << "a second run differs";
    EXPECT_EQ(taxcase::databaseHash(installation.databasePath()), before) << "the run changed the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, CodeIncomeCases, ::testing::ValuesIn(CodeCases));

// The person has no page rows, yet each step runs and advances as usual: the number of advances
// does not depend on the data.
TEST(CodeIncomeRun, AdvancesTheBarTwentyTwoTimesStepByStep)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(db);
    const coder::CheckResult result = coder::estimate(db, person);
    std::vector<std::string> seen;
    for (const calc::RunEvent& event : result.record.events()) {
        // Step names and advance numbers go into one list, so the comparison checks which step an
        // advance falls in as well as how many there are. Shows are left out.
        if (event.kind == calc::RunEvent::Kind::Step)
            seen.emplace_back(event.control);
        else if (event.kind == calc::RunEvent::Kind::Advance)
            seen.push_back(std::to_string(event.value));
    }
    // Nine advances for income, three for deductions, six for benefits, none for CalcNetIncome,
    // two for the allowances and one for each of the last two steps make 22. An advance added
    // early on shifts the numbers after it, here and in the benefits test.
    const std::vector<std::string> expected = {"GetCodeIncome", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                               "GetCodeDeductions", "10", "11", "12",
                                               "GetBenefits", "13", "14", "15", "16", "17", "18",
                                               "CalcNetIncome", "CalcCodeAllowances", "19", "20",
                                               "CalcRestriction", "21", "GetTaxCode", "22"};
    EXPECT_EQ(seen, expected);
}

TEST(CodeIncomeRun, AnOverflowStopsTheRunNamingTheStepAndWritesNothing)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(db);
    // The largest 32-bit value still fits by itself; only the 1 from the second copy goes past it.
    // The error therefore comes from the adding and not from reading a box.
    testdb::addPageRow(db, QStringLiteral("_EP1"), person, 1, {{QStringLiteral("1_8"), "2147483647"}});
    testdb::addPageRow(db, QStringLiteral("_EP1"), person, 2, {{QStringLiteral("1_8"), "1"}});
    const QByteArray before = taxcase::databaseHash(installation.databasePath());
    try {
        coder::estimate(db, person);
        // Reached only if nothing was thrown; without it a run that went on would pass unnoticed.
        FAIL() << "the run went on";
    } catch (const calc::StepError& error) {
        // The error names the step that was running and keeps the number of the overflow, so a
        // caller can tell both where and why the run stopped.
        EXPECT_EQ(error.step(), "GetCodeIncome");
        EXPECT_EQ(error.number(), vb::err::Overflow);
    }
    // The file must be untouched even when the run breaks off halfway.
    EXPECT_EQ(taxcase::databaseHash(installation.databasePath()), before);
}

// No person with this number was added. That differs from a person without page rows, who is found
// and goes through each step: here found is false and not even a first step is recorded.
TEST(CodeIncomeRun, APersonWithoutARowRunsNoStep)
{
    testdb::TempInstallation installation;
    const coder::CheckResult result = coder::estimate(installation.db(), 424242);
    EXPECT_FALSE(result.found);
    EXPECT_TRUE(result.record.events().empty());
}

// The dates of birth and the marriage come from the person's own row, the pay from the page. The
// man is 68 and his wife 60, so the age parts rest on him, and 12000 is too low for them to be
// tapered.
TEST(CodeIncomeRun, RunsFromThePageRowsToTheCode)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(
        db, QStringLiteral("Married man of 68"),
        {{QStringLiteral("DOB"), vb::Date::fromYmd(1930, 1, 1)}, {QStringLiteral("WIFEDOB"), vb::Date::fromYmd(1938, 1, 1)},
         {QStringLiteral("MARRIED"), true}});
    codertest::addRows(db, person, {row("_EP1", 1, {{"1_8", "12000"}}), row("_TR6", 0, {})});
    const coder::CheckResult result = coder::estimate(db, person);
    EXPECT_EQ(result.values.lNetIncome, 12000);
    EXPECT_EQ(result.values.lTotalAllowances, 5220);    // 4045 + 1175
    EXPECT_EQ(result.values.lTotalTaxAllowances, 3185); // 1830 + 1355
    EXPECT_EQ(result.values.lRestriction, 1108);        // taxable 12000 - 5220 = 6780, m 23%: 3185 x 8/23 = 1107.8
    EXPECT_EQ(result.values.lNetAllowances, 7297);      // 3185 + 5220 - 1108
    // 7297 loses its last digit; V is the letter the allowance cases give a married man of 65 to
    // 74.
    EXPECT_EQ(result.values.sTaxCode.toStdString(), "729V");
}

// Non-residence page 1 as stored: 9.2 alone takes every personal allowance away, 9.2 with the claim
// of 9.7 gives them back. A married man of 70, wife 76, pension 12000, blind (16.1), maintenance 500.
TEST(CodeIncomeRun, NonResidenceAndTheClaimAreReadFromThePage)
{
    // Person and money are the same in both cases; claims is the only input that changes, and the
    // other members are expected results.
    struct NonResidenceCase
    {
        bool claims;
        std::int32_t allowances, taxAllowances, restriction, net;
        const char* code;
        const char* working;
    };
    // Both cases use m 23, since 12000 - 0 and 12000 - 6500 = 5500 lie above 4100 and not above
    // 26100. The restrictions differ only because 500 or 3725 is given as tax.
    const NonResidenceCase cases[] = {
        {false, 0, 500, 174, 326, "32V", "maintenance alone; taxable 12000, m 23: 500 x 8/23 = 173.9; 500 - 174"},
        {true, 6500, 3725, 1296, 8929, "892V",
         "4045 + 1175 + 1280; 1830 + 1395 + 500; taxable 5500, m 23: 3725 x 8/23 = 1295.7; 6500 + 3725 - 1296"},
    };
    for (const NonResidenceCase& c : cases) {
        // A new database for each pass keeps the first case's ticks away from the second.
        testdb::TempInstallation installation;
        const jet::Database& db = installation.db();
        const std::int32_t person = testdb::addPerson(
            db, QStringLiteral("Married man of 70"),
            {{QStringLiteral("DOB"), vb::Date::fromYmd(1928, 1, 1)},
             {QStringLiteral("WIFEDOB"), vb::Date::fromYmd(1922, 1, 1)},
             {QStringLiteral("MARRIED"), true}});
        // Ticks are stored as Booleans while codertest::row takes only texts, so this page is put
        // together by hand. Without the claim 9_7 is left out altogether and not stored as false.
        QList<std::pair<QString, vb::Variant>> page9 = {{QStringLiteral("9_2"), true}};
        if (c.claims)
            page9.append({QStringLiteral("9_7"), true});
        // The blind registration is a date kept as box text and must still bring 1280 once the
        // allowances are claimed. Without the claim it counts for nothing, and only the 500 in
        // 15_4 remains.
        codertest::addRows(db, person,
                           {row("_EP1", 1, {{"1_8", "12000"}}), row("_TR6", 0, {{"16_1", "01/05/1990"}}),
                            row("_TR5", 0, {{"15_4", "500"}}), {.table = QStringLiteral("_NR1"), .values = page9}});
        const coder::CodeValues v = coder::estimate(db, person).values;
        SCOPED_TRACE(c.working);
        EXPECT_EQ(v.lTotalAllowances, c.allowances);
        EXPECT_EQ(v.lTotalTaxAllowances, c.taxAllowances);
        EXPECT_EQ(v.lRestriction, c.restriction);
        EXPECT_EQ(v.lNetAllowances, c.net);
        EXPECT_EQ(v.sTaxCode.toStdString(), c.code);
    }
}

// The benefits column is not added to the income again: 11.1 and the employment benefits are in both.
TEST(CodeIncomeRun, NetIncomeCountsEachBenefitOnce)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(db);
    // 1_14 and 11_1 enter the income and also the benefits, 4200 in all. The benefits then serve
    // only to reduce the allowances; adding them to the net income would give 18200 in place of
    // 14000.
    codertest::addRows(db, person,
                       {row("_EP1", 1, {{"1_8", "10000"}, {"1_14", "1200"}}), row("_TR4", 0, {{"11_1", "3000"}}),
                        row("_TR5", 0, {{"15_3", "200"}})});
    const coder::CodeValues values = coder::estimate(db, person).values;
    EXPECT_EQ(values.lTotalBenefits, 4200);    // 3000 + 1200
    EXPECT_EQ(values.lNetIncome, 14000);       // 10000 + 1200 + 3000 - 200, the benefits not again
    EXPECT_EQ(values.lNetAllowances, -155);    // 4045 - 4200
    // -155 is rounded down to -16 tens, hence K16 and not K15.
    EXPECT_EQ(values.sTaxCode.toStdString(), "K16");
}
