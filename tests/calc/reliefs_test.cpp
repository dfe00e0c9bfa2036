/*
 * Runs page rows through whole calculations and compares the deduction, relief, savings and
 * notional tax lines with figures worked by hand. The cases are written once under the standard
 * sheet's box names, and two helpers rename the boxes so that the same rows can be checked on the
 * gains sheet and the two lump-sum sheets. The last two tests store one person themselves and look
 * at what a single case cannot show: that the total agrees with its lines, that a second run
 * repeats the first, and in what order the lines appear.
 */
#include "calc/income/calculate.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

using calc::Calculator;
using taxcase::TaxCase;

namespace {

using taxcase::boxRow;

// The boxes with 9999 must stay out of every line; one of them read by mistake would stand out in
// the total. The case has a name of its own because the lump-sum test and reliefsPerson use it
// too. It has to stand above ReliefCases, which copies it at start-up, when objects are built in
// the order they are defined.
const TaxCase PensionsAndGrossing{
    .name = "pensions of every kind, grossed payments, old maintenance",
    .rows = {boxRow("_TR5", 0,
                    {{"14_5", "1000"}, {"14_10", "500"}, {"14_15", "300"}, {"14_16", "250"}, {"14_17", "200"},
                     {"15_1", "76"}, {"15_2", "9999"}, {"15_3", "2400"}, {"15_4", "9999"}, {"15_5", "9999"},
                     {"15_6", "600"}, {"15_7", "9999"}, {"15_8", "9999"}, {"15_9", "100"}, {"15_10", "38"},
                     {"15_12", "40"}})},
    .figures = {{"W13", 2250, "14.5 1000 + 14.10 500 + 14.15 300 + 14.16 250 + 14.17 200"},
                {"W14", 100, "15.1 76 x 100/76, exact"},
                {"W15", 2400, "15.3; 15.2 is not a deduction here"},
                {"W16", 600, "15.6, the old-rules maintenance over 1790; 15.4 and 15.5 not read"},
                {"W17", 182, "15.9 100 x 100/76 = 131.58 -> 132, then + 15.10 38 x 100/76 = 50"},
                {"W18", 0, "no losses"},
                {"W19", 40, "15.12"},
                {"W20", 5572, "2250 + 100 + 2400 + 600 + 182 + 0 + 40"},
                {"W23_1", 500, "14.15 300 + 14.17 200"},
                {"W23_2", 100, "the vocational training line"},
                {"W23_3", 600, "500 + 100"}},
};

// Shows a rounding that the case above cannot: there 131.58 + 50 = 181.58 and 132 + 50 both end at
// 182. Here rounding after each box gives 2 and rounding once gives 3.
const TaxCase EachBoxRounded{
    .name = "each grossed box rounded by itself",
    .rows = {boxRow("_TR5", 0, {{"15_1", "100"}, {"15_9", "1"}, {"15_10", "1"}})},
    .figures = {{"W14", 132, "100 x 100/76 = 131.58 -> 132"},
                {"W17", 2, "1 x 100/76 = 1.32 -> 1, then 1 + 1.32 = 2.32 -> 2, not 2 x 100/76 = 2.63 -> 3"},
                {"W20", 134, "132 + 2"},
                {"W23_2", 132, "the vocational training line"},
                {"W23_3", 132, "no pension payments"}},
};

// These run on the standard and the gains sheets. Pages that can repeat are given two copies, so
// that reading only the first would show: 4_65 of 100 and 50 must count as 150. 7_18 is filled in
// but stays out of the savings, 10 + 20 + 40 = 70. Negative boxes lower their line below 0, which
// no floor stops.
const TaxCase ReliefCases[] = {
    PensionsAndGrossing,
    EachBoxRounded,
    {.name = "losses of the income pages, capital losses and 15.11",
     .rows = {boxRow("_SE3", 1, {{"3_82", "300"}}), boxRow("_CG1", 1, {{"8_16", "200"}}),
              boxRow("_TR5", 0, {{"15_11", "100"}})},
     .figures = {{"W18", 600, "3.82 300 from the income column + 8.16 200 + 15.11 100"},
                 {"W20", 600, "the losses alone"}}},
    {.name = "partnership savings and notional tax, two copies of each page",
     .rows = {boxRow("_PS2", 1, {{"4_65", "100"}, {"4_74", "100"}}), boxRow("_PS2", 2, {{"4_65", "50"}, {"4_74", "10"}}),
              boxRow("_PF2", 1, {{"4_32", "20"}}), boxRow("_PF2", 2, {{"4_32", "5"}}),
              boxRow("_PF3", 1, {{"4_65", "30"}, {"4_73", "20"}, {"4_74", "30"}}),
              boxRow("_PF3", 2, {{"4_65", "7"}, {"4_73", "3"}})},
     .figures = {{"W28_1", 212, "4.65 short 100+50, 4.32 full 20+5, 4.65 full 30+7"},
                 {"W28_5", 212, "the partnership savings alone"},
                 {"W44_1", 163, "4.74 short 100+10, 4.73 full 20+3, 4.74 full 30"},
                 {"W44_4", 163, "the partnership notional tax alone"}}},
    {.name = "dividends with notional tax, estate income with both non-repayable taxes",
     .rows = {boxRow("_TR3", 0, {{"10_1", "500"}, {"10_22", "10"}, {"10_23", "50"}, {"10_25", "20"}, {"10_28", "30"}, {"10_31", "40"}}),
              boxRow("_TS1", 0, {{"7_6", "10"}, {"7_12", "20"}, {"7_14", "25"}, {"7_15", "40"}, {"7_17", "60"}, {"7_18", "240"}}),
              boxRow("_FR1", 0, {{"6_2", "300"}})},
     .figures = {{"W44_2", 100, "10.22 10 + 10.25 20 + 10.28 30 + 10.31 40"},
                 {"W44_3", 85, "7.14 25 + 7.17 60: the tax borne by 7.18, which is charged in full"},
                 {"W44_4", 185, "0 + 100 + 85"},
                 {"W28_2", 550, "the UK savings line: 10.1 500 + 10.23 50"},
                 {"W28_3", 300, "6.2"},
                 {"W28_4", 70, "7.6 10 + 7.12 20 + 7.15 40"},
                 {"W28_5", 920, "0 + 550 + 300 + 70"}}},
    {.name = "no page 5 row, negative boxes lowering their lines",
     .rows = {boxRow("_SE3", 1, {{"3_82", "-50"}}), boxRow("_TR3", 0, {{"10_22", "-15"}})},
     .figures = {{"W13", 0, "no page 5"},   {"W14", 0, "no page 5"},   {"W17", 0, "no page 5"},
                 {"W19", 0, "no page 5"},   {"W18", -50, "3.82 -50, no floor"},
                 {"W20", -50, "the losses alone"}, {"W23_3", 0, "no page 5"},
                 {"W44_2", -15, "10.22 -15, no floor"}, {"W44_4", -15, "the scrip line alone"}}},
};

class ReliefsStandard : public ::testing::TestWithParam<TaxCase>
{
};

// A separate class over the same cases, since one class cannot tell its test which sheet to run.
class ReliefsGains : public ::testing::TestWithParam<TaxCase>
{
};

// The gains sheet keeps the lines 13 to 23 under the same numbers, savings at 31 and notional tax at 61.
TaxCase reliefsOnGainsSheet(const TaxCase& standard)
{
    static const std::map<std::string, const char*> Names = {
        {"W13", "G13"},     {"W14", "G14"},     {"W15", "G15"},     {"W16", "G16"},     {"W17", "G17"},
        {"W18", "G18"},     {"W19", "G19"},     {"W20", "G20"},     {"W23_1", "G23_1"}, {"W23_2", "G23_2"},
        {"W23_3", "G23_3"}, {"W28_1", "G31_1"}, {"W28_2", "G31_2"}, {"W28_3", "G31_3"}, {"W28_4", "G31_4"},
        {"W28_5", "G31_5"}, {"W44_1", "G61_1"}, {"W44_2", "G61_2"}, {"W44_3", "G61_3"}, {"W44_4", "G61_4"},
    };
    // Works on a copy, because the case is shared with the standard sheet's test.
    TaxCase gains = standard;
    for (taxcase::Figure& figure : gains.figures)
        figure.box = Names.at(figure.box);
    return gains;
}

// The lump-sum sheets: the same deductions and reliefs under the F or L names.
TaxCase reliefsOnLumpSheet(const TaxCase& standard, char sheet)
{
    // Static because the returned case holds bare pointers into these strings and is used after
    // the function has returned. In a vector, growth would move short strings and leave the
    // pointers dangling.
    static std::deque<std::string> names; // the figures point into this; a deque keeps them in place
    TaxCase lump = standard;
    for (taxcase::Figure& figure : lump.figures) {
        names.push_back(sheet + std::string(figure.box).substr(1));
        figure.box = names.back().c_str();
    }
    return lump;
}

// A person with the pension and grossing case's page 5 and the rows given.
std::int32_t reliefsPerson(const jet::Database& db, const QList<taxcase::Row>& more)
{
    const std::int32_t person = testdb::addPerson(db);
    for (const QList<taxcase::Row>& rows : {PensionsAndGrossing.rows, more})
        for (const taxcase::Row& row : rows)
            testdb::addPageRow(db, row.table, person, row.copy, row.values);
    return person;
}

} // namespace

TEST_P(ReliefsStandard, GatherTheDeductionReliefSavingsAndNotionalLines)
{
    EXPECT_TRUE(taxcase::runTaxCase(GetParam(), Calculator::Standard));
}

TEST_P(ReliefsGains, GatherTheSameLinesUnderItsOwnNames)
{
    // The renaming happens here and not in the list of cases, so both suites are built from one
    // table.
    EXPECT_TRUE(taxcase::runTaxCase(reliefsOnGainsSheet(GetParam()), Calculator::Gains));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReliefsStandard, ::testing::ValuesIn(ReliefCases));
INSTANTIATE_TEST_SUITE_P(Cases, ReliefsGains, ::testing::ValuesIn(ReliefCases));

TEST(ReliefsLumpSheets, GatherTheSameDeductionsAndReliefs)
{
    for (const TaxCase& c : {PensionsAndGrossing, EachBoxRounded}) {
        EXPECT_TRUE(taxcase::runTaxCase(reliefsOnLumpSheet(c, 'F'), Calculator::Both));
        EXPECT_TRUE(taxcase::runTaxCase(reliefsOnLumpSheet(c, 'L'), Calculator::Lump));
    }
}

TEST(ReliefsColumns, TheTotalIsTheSumOfItsLinesAndASecondRunGivesTheSame)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = reliefsPerson(db, {boxRow("_LP1", 0, {{"5_16", "-75"}})});

    const calc::Result first = calc::calculate(db, person, Calculator::Standard);
    std::int32_t lines = 0;
    for (const char* line : {"W13", "W14", "W15", "W16", "W17", "W18", "W19"})
        lines += first.sheet[line];
    // Checked against the sheet's own lines first and then against the figure by hand, 5497: the
    // first finds a line left out of the total, the second a wrong line.
    EXPECT_EQ(first.sheet["W20"], lines);
    EXPECT_EQ(first.sheet["W20"], 5572 - 75);

    const calc::Result second = calc::calculate(db, person, Calculator::Standard);
    // Money boxes are passed over because they are read through money() and not by index.
    for (std::string_view box : first.sheet.names())
        if (!calc::isMoneyBox(box)) {
            EXPECT_EQ(second.sheet[box], first.sheet[box]) << box;
        }
}

// Sorts the recorded events by step and compares the text shown, since the order on screen is part
// of what must be kept and the final figures do not reveal it.
TEST(ReliefsColumns, ShowTheirLinesAndTotalsInTheirOwnOrder)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person =
        reliefsPerson(db, {boxRow("_TR3", 0, {{"10_1", "400"}, {"10_22", "10"}}), boxRow("_TS1", 0, {{"7_14", "5"}})});

    const calc::Result result = calc::calculate(db, person, Calculator::Standard);
    // Looking up a step that never ran gives an empty list, so the comparison fails plainly.
    std::map<std::string, std::vector<std::string>> shown;
    std::string step;
    for (const calc::RunEvent& event : result.record.events()) {
        // A step event comes before the events of that step, so its name is held for the ones that
        // follow.
        if (event.kind == calc::RunEvent::Kind::Step)
            step = std::string(event.control);
        else if (event.kind == calc::RunEvent::Kind::Show)
            shown[step].push_back(std::string(event.control) + "(" + std::to_string(event.value) +
                                  ")=" + event.text.toStdString());
        else if (event.kind == calc::RunEvent::Kind::Repaint)
            shown[step].push_back("|");
    }
    using Lines = std::vector<std::string>;
    // Index 7 is the total. It shows 0, then 2250 with the pensions, and then 5572 before the six
    // lines that it already includes.
    EXPECT_EQ(shown["GetDeductions"],
              (Lines{"mskDeduct(7)=0", "|",                                   // the start; the capital losses show nothing
                     "mskDeduct(0)=2250", "mskDeduct(7)=2250", "|",            // the pension line, then the total
                     "mskDeduct(7)=5572", "mskDeduct(1)=100", "mskDeduct(2)=2400", "mskDeduct(3)=600",
                     "mskDeduct(4)=182", "mskDeduct(5)=0", "mskDeduct(6)=40", "|"}));
    EXPECT_EQ(shown["GetReliefs"], (Lines{"mskRelief(2)=0", "|", "mskRelief(0)=500", "mskRelief(2)=500", "|",
                                          "mskRelief(1)=100", "mskRelief(2)=600", "|"}));
    // Here each line comes before the total, and the total is shown again even when the line adds
    // 0: it stays at 400 after the interest.
    EXPECT_EQ(shown["GetSavings"],
              (Lines{"mskSavings(4)=0", "|", "mskSavings(0)=0", "mskSavings(4)=0", "|", "mskSavings(1)=400",
                     "mskSavings(4)=400", "|", "mskSavings(2)=0", "mskSavings(4)=400", "|", "mskSavings(3)=0",
                     "mskSavings(4)=400", "|"}));
    // Index 3 is the total. The partnership line comes before it, but the next two come after: 10
    // is shown before the line of 10, and 15 before the line of 5.
    EXPECT_EQ(shown["GetNotionalTax"],
              (Lines{"mskNotion(3)=0", "|", "mskNotion(0)=0", "mskNotion(3)=0", "|", "mskNotion(3)=10",
                     "mskNotion(1)=10", "|", "mskNotion(3)=15", "mskNotion(2)=5", "|"}));
}
