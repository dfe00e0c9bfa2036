// Tax cases from page rows to what a save leaves in the database: the result row and page 7's
// 18.3, 18.6 and 18.8. Every figure was worked by hand from the 1996-97 rates: personal allowance
// 3,765; 20% on the first 3,900 of taxable income, 24% to 25,500, 40% above; gains as the top
// slice above the income; chargeable event gains at 24% with the notional tax on them allowed; payments on
// account of half the net payable each, none below 500 or below a fifth of the liability; the capital gains
// tax in the total due but not in the payments.
#include "calc/income/calculate.h"
#include "calc/windows/savecalcs.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>
#include <optional>

using calc::Calculator;
using taxcase::boxRow;
using taxcase::Row;

namespace {

// Puts each hand-worked case through a whole round on a fresh temporary database: its page rows
// are stored, calculate reads them back by person number, SaveCalcs writes the sheet, and the
// tables are then read again. A case carries both its input and its expected figures, so one
// parameterised test body serves the three calculators, and the calculator named in the case also
// decides which result table is checked. The rows must be in the database before the calculation,
// which is given nothing but the connection, the person and the calculator. A second person with
// page 7 typed but nothing calculated shows that a save touches one person only.
QString savedText(const char* text)
{
    return QString::fromUtf8(text);
}

// What page 7 shows after the save.
struct SavedPage7
{
    // Compared as text, so the form counts: whole pounds, no thousands separator, a leading minus
    // when overpaid. It equals the total before boxes 18.4 and 18.5 come in: 1471 in the first
    // standard case, not the 1521 of W62.
    const char* total18_3;
    // Also compared as text, with two decimals even for nothing: "0.00", not "0".
    const char* first18_6;
    // In the cases below this is true exactly where first18_6 is "0.00".
    bool ticked18_8;
};

// The cases use designated initialisers, which C++ accepts only in the order of declaration, so a
// field moved here has to move in every case too.
struct SavedCase
{
    // A sentence with spaces, which gtest does not accept as part of a test name; it reaches the
    // output through PrintTo instead.
    const char* name;
    // Picks the rules and, through calc::resultTable, the table read back, so the boxes in stored
    // must be columns of that table: W for Standard, G for Gains, F for Both.
    Calculator calculator;
    QList<Row> rows;                 // a page 7 row among them or not
    QList<taxcase::Figure> stored;   // columns of the result row
    std::optional<SavedPage7> page7; // nothing: the person has no page 7 row, and gets none
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of SavedCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const SavedCase& c, std::ostream* out)
{
    *out << c.name;
}

// The employment is stored as copy 1, while the other pages in these cases are copy 0. Pay and
// PAYE are given as text, the way a box holds them.
Row savedEmployment(const char* pay, const char* paye)
{
    return boxRow("_EP1", 1, {{"1_8", pay}, {"1_11", paye}});
}

// The figure goes in as the net gain and is taxed in full: for 15000 the worked lines tax 9265 +
// 5735 = 15000, with no exemption taken off.
Row savedGains(const char* net)
{
    return boxRow("_CG1", 0, {{"8_8", net}});
}

// Needed only for the halves, since whole pounds are written as plain integers. A value ending in
// .5 is exact in binary, so the conversion from double brings in no rounding of its own.
vb::Currency savedPounds(double amount)
{
    return vb::Currency::fromDouble(amount);
}

// The payment rule is tried from both sides of its limits. A balance of 499 gives no payments,
// though a fifth of 3740 is 748 and would rule them out as well; a balance of 500 against a
// liability of 2500 meets both limits exactly, 2500 / 5 = 500, and gives 250. Tax is rounded to
// the pound before PAYE comes off: 5420.4 is stored as 5420, and 5420 + 151 - 4100 = 1471.
const SavedCase SavedStandardCases[] = {
    {.name = "employed with earlier years typed on page 7, an odd balance",
     .calculator = Calculator::Standard,
     .rows = {savedEmployment("27000", "4000"),
              boxRow("_TR7", 0, {{"18_1", "151"}, {"18_2", "99.60"}, {"18_4", "75"}, {"18_5", "25"}})},
     .stored = {{"W26", 23235, "27000 - 3765"},
                {"W39", 5420, "780 + 19335 at 24% = 5420.4"},
                {"W51", 151, "box 18.1"},
                {"W54", 100, "box 18.2, 99.60 to the pound"},
                {"W56", 1471, "5420 + 151 - (4000 + 100)"},
                {"W57", 75, "box 18.4"},
                {"W58", 1546, "1471 + 75"},
                {"W59", 25, "box 18.5"},
                {"W62", 1521, "1546 - 25"},
                {"W65", 1471, ""},
                {"W69", 1084, "5420 / 5"},
                {"W70", savedPounds(735.5), "1471 halved"}},
     .page7 = SavedPage7{"1471", "735.50", false}},
    {.name = "PAYE above the tax: a negative total due and the payment ticked",
     .calculator = Calculator::Standard,
     .rows = {savedEmployment("10000", "2000"), boxRow("_TR7", 0, {})},
     .stored = {{"W39", 1340, "780 + 2335 at 24% = 1340.4"},
                {"W56", -660, "1340 - 2000"},
                {"W62", 0, ""},
                {"W63", 660, "overpaid"},
                {"W65", 0, "not below 0"},
                {"W70", 0, ""}},
     .page7 = SavedPage7{"-660", "0.00", true}},
    {.name = "a balance of 499: no payments on account",
     .calculator = Calculator::Standard,
     .rows = {savedEmployment("20000", "3241"), boxRow("_TR7", 0, {})},
     .stored = {{"W39", 3740, "780 + 12335 at 24% = 3740.4"},
                {"W56", 499, "3740 - 3241"},
                {"W66", 0, "below 500: the lines stay 0"},
                {"W69", 0, ""},
                {"W70", 0, ""}},
     .page7 = SavedPage7{"499", "0.00", true}},
    {.name = "a balance of 500 that is exactly a fifth of the liability: the payments are due",
     .calculator = Calculator::Standard,
     .rows = {savedEmployment("14830", "2000"), boxRow("_TR7", 0, {})},
     .stored = {{"W26", 11065, "14830 - 3765"},
                {"W39", 2500, "2213 + 7165 at 4% = 286.6, or 780 + 7165 at 24% = 2499.6"},
                {"W56", 500, "2500 - 2000"},
                {"W68", 2500, ""},
                {"W69", 500, "2500 / 5"},
                {"W70", 250, "500 halved"}},
     .page7 = SavedPage7{"500", "250.00", false}},
    {.name = "interest and dividends above band 2, no page 7 row",
     .calculator = Calculator::Standard,
     .rows = {savedEmployment("27000", "4000"),
              boxRow("_TR3", 0, {{"10_1", "1000"}, {"10_16", "400"}, {"10_17", "2000"}})},
     .stored = {{"W12", 30000, "27000 + 1000 + 2000"},
                {"W28", 3000, "the savings"},
                {"W37", 735, "26235 - 25500 of the savings above band 2"},
                {"W39", 6167, "780 + 19335 at 24% + 2265 at 20% + 735 at 40% = 6167.4"},
                {"W53", 4400, "PAYE and the dividend credit"},
                {"W56", 1767, "6167 - 4400"},
                {"W70", savedPounds(883.5), "1767 halved"}},
     .page7 = std::nullopt},
};

// Gains start where taxable income ends. In the first case income fills 16235, leaving 25500 -
// 16235 = 9265 below the higher rate and 15000 - 9265 = 5735 above it. The lines are 15000 at 20%
// = 3000, 15000 at 4% = 600 and 5735 at 16% = 917.6, stored as 918, which makes 4518. G85 takes
// this tax out again before the payments are halved, so a balance made up of gains tax alone leads
// to none.
const SavedCase SavedGainsCases[] = {
    {.name = "gains into the higher rate, the whole balance gains tax: no payment",
     .calculator = Calculator::Gains,
     .rows = {savedEmployment("20000", "3740"), savedGains("15000"), boxRow("_TR7", 0, {})},
     .stored = {{"G49", 3740, "income tax as on the standard sheet"},
                {"G53", 4518, "3000 + 600 + 9265 at 24% + 5735 at 40%, each line rounded"},
                {"G56", 4518, ""},
                {"G73", 0, "3740 - 3740"},
                {"G74", 4518, "the gains tax in the total due"},
                {"G85", 0, "4518 - 4518 gains tax"},
                {"G90a", 0, ""},
                {"G90b", 0, ""}},
     .page7 = SavedPage7{"4518", "0.00", true}},
    {.name = "higher rate with gains and an odd balance: pence on both payments",
     .calculator = Calculator::Gains,
     .rows = {savedEmployment("40000", "8001"), savedGains("5000"), boxRow("_TR7", 0, {{"18_4", "100"}})},
     .stored = {{"G49", 10258, "7247 + 1293 + 1718"},
                {"G56", 2000, "5000 at 40%"},
                {"G73", 2257, "10258 - 8001"},
                {"G74", 4257, "2257 + 2000"},
                {"G75", 100, "box 18.4"},
                {"G80", 4357, "4257 + 100"},
                {"G85", 2257, "4257 - 2000"},
                {"G89", 2052, "10258 / 5 = 2051.6"},
                {"G90a", savedPounds(1128.5), "2257 halved"},
                {"G90b", savedPounds(1128.5), "2257 - 1128.50"}},
     .page7 = SavedPage7{"4257", "1128.50", false}},
    {.name = "PAYE above the income tax, small gains: a negative total due, no page 7 row",
     .calculator = Calculator::Gains,
     .rows = {savedEmployment("20000", "4000"), savedGains("1000")},
     .stored = {{"G56", 240, "band 1 full: 1000 at 24%"},
                {"G73", -260, "3740 - 4000"},
                {"G74", -20, "-260 + 240"},
                {"G81", 20, "overpaid"},
                {"G85", 0, "-20 - 240, not below 0"},
                {"G90a", 0, ""}},
     .page7 = std::nullopt},
};

// Rates are built in layers here: 20% on everything, 4% more above band 1 and 16% more above band
// 2, which add up to 20, 24 and 40%. Each layer is rounded by itself, as in 7247 + 1293 + 1718 =
// 10258. An event gain leaves the layers and is taxed in one line, 2000 at 24% = 480, and the same
// 480 comes back as notional tax, so 4220 - 480 = 3740 is what the PAYE is set against.
const SavedCase SavedBothCases[] = {
    {.name = "lump sums and gains sheet, employment only: the ordinary ladder",
     .calculator = Calculator::Both,
     .rows = {savedEmployment("27000", "4000"), boxRow("_TR7", 0, {})},
     .stored = {{"F26", 23235, "27000 - 3765"},
                {"F28", 23235, "no event gains"},
                {"F38", 3900, "ordinary income within band 1"},
                {"F43", 23235, "all of it at the lower rate line"},
                {"F44", 4647, "23235 at 20%"},
                {"F48", 19335, "23235 - 3900"},
                {"F49", 773, "19335 at 4% = 773.4"},
                {"F60", 5420, "4647 + 773"},
                {"F78", 1420, "5420 - 4000"},
                {"F87", 1420, ""},
                {"F91", 1084, "5420 / 5"},
                {"F92a", 710, "1420 halved"},
                {"F92b", 710, ""}},
     .page7 = SavedPage7{"1420", "710.00", false}},
    {.name =
         "lump sums and gains sheet, higher rate with gains: the gains tax in the total, out of the payments",
     .calculator = Calculator::Both,
     .rows = {savedEmployment("40000", "8001"), savedGains("5000"), boxRow("_TR7", 0, {})},
     .stored = {{"F28A", 5000, "box 8.8"},
                {"F44", 7247, "36235 at 20%"},
                {"F44A", 1000, "5000 at 20%"},
                {"F49", 1293, "32335 at 4% = 1293.4"},
                {"F49G", 200, "band 1 full: 5000 at 4%"},
                {"F52", 10735, "36235 - 25500"},
                {"F53", 1718, "10735 at 16% = 1717.6"},
                {"F53B", 5000, "all the gains above band 2"},
                {"F53C", 800, "5000 at 16%"},
                {"F60", 10258, "7247 + 1293 + 1718"},
                {"F60C", 2000, "1000 + 200 + 800: 5000 at 40%"},
                {"F78", 4257, "10258 - 8001 + 2000"},
                {"F86C", 2000, ""},
                {"F87", 2257, "4257 - 2000"},
                {"F91", 2052, "10258 / 5 = 2051.6"},
                {"F92a", savedPounds(1128.5), "2257 halved"},
                {"F92b", savedPounds(1128.5), ""}},
     .page7 = SavedPage7{"4257", "1128.50", false}},
    {.name = "lump sums and gains sheet, a life policy gain with notional tax for a basic rate taxpayer",
     .calculator = Calculator::Both,
     .rows = {savedEmployment("20000", "3740"), boxRow("_TR4", 0, {{"12_8", "2000"}}), boxRow("_TR7", 0, {})},
     .stored = {{"F12", 22000, "20000 + the gain in line 10"},
                {"F26", 18235, "22000 - 3765"},
                {"F27", 2000, "the event gain at the basic rate"},
                {"F28", 16235, "18235 - 2000 through the bands"},
                {"F44", 3247, "16235 at 20%"},
                {"F45", 480, "2000 at 24%"},
                {"F49", 493, "12335 at 4% = 493.4"},
                {"F60", 4220, "3247 + 480 + 493"},
                {"F61", 0, "no top slicing relief below the higher rate"},
                {"F66", 480, "the gain's notional tax"},
                {"F69", 3740, "4220 - 480: the gain costs nothing more"},
                {"F78", 0, "3740 - 3740 PAYE"},
                {"F92a", 0, ""}},
     .page7 = SavedPage7{"0", "0.00", true}},
};

class SavedCases : public ::testing::TestWithParam<SavedCase>
{
protected:
    // Table and key column are put into the statement as text because SQL cannot bind identifiers;
    // the person number is bound. The key differs by table: REFNO in PERSONS, PERSONNO in the
    // result tables and page 7.
    jet::Recordset savedRow(const QString& table, const char* key, std::int32_t person)
    {
        return inst.db().OpenRecordset(
            QStringLiteral("select * from %1 where %2 = ?").arg(table, savedText(key)), {person});
    }
    // gtest builds a new fixture for each case, so no case sees another's rows. The recordsets
    // opened in the test body are gone before this member is destroyed.
    testdb::TempInstallation inst;
};

} // namespace

TEST_P(SavedCases, TheResultRowAndPage7HoldTheHandWorkedFigures)
{
    const SavedCase& c = GetParam();
    const jet::Database& db = inst.db();
    // Born in 1960, the person is 37 at the end of 1996-97, well below the age-related allowances,
    // so the 3765 in the worked figures holds.
    const testdb::Values born = {{savedText("DOB"), vb::Date::fromYmd(1960, 3, 1)}};
    const std::int32_t person = testdb::addPerson(db, savedText("Case"), born);
    for (const Row& row : c.rows)
        testdb::addPageRow(db, row.table, person, row.copy, row.values);
    // Someone else's page 7 and result table stay as they were.
    const std::int32_t other = testdb::addPerson(db, savedText("Other"), born);
    // Only box 18.1 is filled, which leaves 18.3 null: an update that forgot its person condition
    // would show there.
    testdb::addPageRow(db, savedText("_TR7"), other, 0, {{savedText("18_1"), savedText("5")}});

    const calc::Result result = calc::calculate(db, person, c.calculator);
    // Stops the case here, before a sheet without a person behind it could be saved.
    ASSERT_TRUE(result.found);
    calcwindows::SaveCalcs(db, person, result.sheet);

    const QString table = QString::fromLatin1(calc::resultTable(c.calculator).data());
    // Counts the whole table, not the person's rows, so a row added for the other person would
    // fail here too.
    EXPECT_EQ(testdb::countRows(db, table), 1);
    jet::Recordset row = savedRow(table, "PERSONNO", person);
    // Reading a field needs a current row, so a missing result ends the test instead of going on
    // to the comparisons.
    ASSERT_FALSE(row.Eof());
    // Figure.box serves as the column name. Comparing as Currency lets whole pounds and halves
    // such as 735.50 go through the same exact check, and a failure prints the working beside the
    // box.
    for (const taxcase::Figure& figure : c.stored)
        EXPECT_EQ(row.Field(savedText(figure.box)).toCurrency(), figure.expected)
            << figure.box << " (" << figure.working << ")";
    // TAXCALC is here a column of PERSONS, not the result table of the same name; the save sets it
    // to 2.
    EXPECT_EQ(savedRow(savedText("PERSONS"), "REFNO", person).Field(savedText("TAXCALC")).toLong(), 2);

    if (c.page7) {
        jet::Recordset page7 = savedRow(savedText("_TR7"), "PERSONNO", person);
        EXPECT_EQ(page7.Field(savedText("18_3")).toString(), savedText(c.page7->total18_3));
        EXPECT_EQ(page7.Field(savedText("18_6")).toString(), savedText(c.page7->first18_6));
        EXPECT_EQ(page7.Field(savedText("18_8")).toBool(), c.page7->ticked18_8);
        // The boxes the calculation read keep what was typed, byte for byte.
        for (const Row& typed : c.rows)
            if (typed.table == savedText("_TR7")) {
                // In the first case box 18.2 must still read "99.60", although the sheet worked
                // with 100. A page 7 row given without boxes has nothing to compare.
                for (const auto& [column, text] : typed.values)
                    EXPECT_EQ(page7.Field(column).toString(), text.toString()) << column.toStdString();
            }
    } else {
        // The save may update page 7 but must not create it for a person who has none.
        EXPECT_EQ(testdb::countRows(db, savedText("_TR7"), savedText("PERSONNO = ?"), {person}), 0);
    }
    // Null rather than 0 is asked for, because null shows that the columns were not written at
    // all.
    jet::Recordset untouched = savedRow(savedText("_TR7"), "PERSONNO", other);
    EXPECT_TRUE(untouched.Field(savedText("18_3")).isNull());
    EXPECT_EQ(untouched.Field(savedText("18_1")).toString(), savedText("5"));
    EXPECT_TRUE(savedRow(savedText("PERSONS"), "REFNO", other).Field(savedText("TAXCALC")).isNull());
}

// No name generator is passed, so gtest numbers the cases within each group; the trailing number
// is the position in the array.
INSTANTIATE_TEST_SUITE_P(Standard, SavedCases, ::testing::ValuesIn(SavedStandardCases));
INSTANTIATE_TEST_SUITE_P(Gains, SavedCases, ::testing::ValuesIn(SavedGainsCases));
INSTANTIATE_TEST_SUITE_P(LumpSumsAndGains, SavedCases, ::testing::ValuesIn(SavedBothCases));
