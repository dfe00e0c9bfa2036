// GetIncome of the two sheets with lump sums, run by itself over page rows: the eleven lines and
// their total, the taxes paid at source, and the values kept apart for the top slicing and the
// tax on event gains.
#include "calc/income/calculate.h"
#include "calc/income/lumpincome.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using calc::Calculator;
using taxcase::boxRow;

namespace {

// A figure on the sheet with lump sums and gains (F..), or a working field (l..).
struct LumpFigure
{
    // An F name is turned into an L name for the other sheet; a name beginning with l is looked up
    // among the working fields.
    const char* name;
    std::int32_t expected;
    // Printed when the figure is wrong, so it should show the sum that leads to it.
    const char* working;
};

struct LumpCase
{
    const char* name;
    QList<taxcase::Row> rows;
    QList<LumpFigure> figures;
};

// Prints the name alone, as the rows and figures would bury it in the test output.
void PrintTo(const LumpCase& c, std::ostream* out)
{
    *out << c.name;
}

const LumpCase LumpIncomeCases[] = {
    {"two employments, each with a lump sum in 1.29",
     {boxRow("_EP1", 1, {{"1_8", "20000"}, {"1_11", "4000"}}), boxRow("_EP1", 2, {{"1_8", "8000"}, {"1_11", "1500"}}),
      boxRow("_EP2", 1, {{"1_29", "3000"}, {"1_30", "600"}}), boxRow("_EP2", 2, {{"1_29", "2000"}, {"1_32", "500"}})},
     {{"F1", 32500, "20000 + 8000 + 3000 + 2000 - 500"},
      {"F75_1", 6100, "1.11: 4000 + 1500, 1.30: 600"},
      {"lLumpSums", 5000, "1.29 of both copies: 3000 + 2000, not the last copy's alone"},
      {"F12", 32500, "the employment line"}}},
    {"three businesses",
     {boxRow("_SE3", 1, {{"3_89", "1000"}}), boxRow("_SE3", 2, {{"3_89", "2000"}}),
      boxRow("_SE3", 3, {{"3_89", "3000"}, {"3_82", "700"}}), boxRow("_SE4", 1, {{"3_92", "500"}, {"3_93", "100"}}),
      boxRow("_SE4", 2, {{"3_92", "300"}})},
     {{"F3", 6000, "3.89: 1000 + 2000 + 3000"},
      {"F18", 700, "3.82, never off the line"},
      {"F75_2", 100, "3.93"},
      {"F71", 800, "3.92: 500 + 300"},
      {"F12", 6000, "the self-employment line"}}},
    {"short and full partnerships, two copies of each",
     {boxRow("_PS1", 1, {{"4_12", "300"}, {"4_22", "500"}}), boxRow("_PS1", 2, {{"4_22", "200"}}),
      boxRow("_PS2", 1, {{"4_65", "200"}, {"4_68", "5000"}, {"4_72", "40"}, {"4_74", "1500"}, {"4_75", "300"}}),
      boxRow("_PS2", 2, {{"4_68", "1000"}, {"4_74", "250"}, {"4_75", "100"}}), boxRow("_PF1", 1, {{"4_22", "150"}}),
      boxRow("_PF2", 1, {{"4_32", "700"}}),
      boxRow("_PF3", 1,
             {{"4_65", "60"}, {"4_68", "2000"}, {"4_58", "400"}, {"4_72", "12"}, {"4_74", "600"}, {"4_75", "50"}}),
      boxRow("_PF3", 2, {{"4_74", "100"}, {"4_75", "30"}})},
     {{"F4", 8960, "short 200 + 5000 + 1000, full 700 and 60 + 2000"},
      {"F18", 700, "4.12 300, 4.58 400"},
      {"F71", 450, "4.22: 500 + 200 + 150, less the short pages' 4.75: 300 + 100; the full pages' stays"},
      {"F75_3", 52, "4.72: 40 + 12"},
      {"F86A", 2930, "4.74 and 4.75: 1500 + 300 + 250 + 100 short, 600 + 50 + 100 + 30 full"},
      {"lPartnershipNotionalTax", 2450, "4.74 of both versions: 1500 + 250 + 600 + 100"},
      {"lPFClass4Share", 80, "the full pages' 4.75: 50 + 30"},
      {"F12", 8960, "the partnership line"}}},
    {"land and property with chargeable premiums",
     {boxRow("_LP1", 0, {{"5_16", "900"}}),
      boxRow("_LP2", 0, {{"5_43", "1000"}, {"5_22", "300"}, {"5_44", "200"}, {"5_21", "50"}})},
     {{"F5", 1000, "5.43, which holds the premiums already"},
      {"F18", 1100, "5.16 900 + 5.44 200"},
      {"F75_4", 50, "5.21"},
      {"lPremiums", 300, "5.22 kept apart"},
      {"F12", 1000, "the land line"}}},
    {"foreign page 2 with gains on foreign policies",
     {boxRow("_FR2", 0, {{"6_4", "1000"}, {"6_8", "2400"}, {"6_3", "150"}, {"6_6", "5"}, {"6_7", "500"}})},
     {{"F6", 3400, "6.4 1000 + 6.8 2400; 6.6 and 6.7 not read"}, {"F75_5", 150, "6.3"}, {"F12", 3400, "foreign"}}},
    {"foreign page 2: a property loss abroad is not set against a pension",
     {boxRow("_FR2", 0, {{"AC1", "5000"}, {"AC13", "-2000"}, {"6_4", " 3000"}})},
     {{"F6", 5000, "the pension row 5000, the property row's loss 0"}, {"F12", 5000, "foreign"}}},
    {"trusts: 7.19 larger than the income",
     {boxRow("_TS1", 0, {{"7_3", "300"}, {"7_18", "400"}, {"7_19", "900"}, {"7_2", "75"}, {"7_17", "99"}})},
     {{"F7", 0, "300 + 400 - 900 = -200, raised to 0"},
      {"F46_1", 400, "7.18 by itself"},
      {"F75_6", 75, "7.2; 7.17 is not read"},
      {"F12", 0, "nothing joins the total"}}},
    {"trusts: 7.18 alone",
     {boxRow("_TS1", 0, {{"7_18", "400"}})},
     {{"F7", 400, "7.18 in the line"}, {"F46_1", 400, "and apart"}, {"F12", 400, "the trusts line"}}},
    {"page 4 with event gains, deficiency relief and AVC refunds",
     {boxRow("_TR4", 0,
             {{"11_1", "3000"}, {"12_1", "999"}, {"12_3", "100"}, {"12_5", "600"}, {"12_8", "700"}, {"12_9", "400"},
              {"12_12", "250"}, {"13_3", "300"}, {"13_5", "500"}, {"13_2", "20"}})},
     {{"F9", 3000, "11.1"},
      {"F10", 1650, "12.3 100 + 12.5 600 + 12.8 700 + 12.12 250; 12.9 in no line"},
      {"F11", 0, "300 - 500 = -200, raised to 0"},
      {"F75_9", 20, "13.2"},
      {"lPolicyGains", 600, "12.5"},
      {"lPolicyGainsNT", 700, "12.8"},
      {"lDeficiencyRelief", 400, "12.9"},
      {"lAVCRefunds", 250, "12.12"},
      {"F12", 4650, "3000 + 1650 + 0"}}},
    {"a fresh return with every page row empty",
     {boxRow("_EP1", 1, {}), boxRow("_EP2", 1, {}), boxRow("_SS1", 1, {}), boxRow("_SE3", 1, {}),
      boxRow("_SE4", 1, {}), boxRow("_PS1", 1, {}), boxRow("_PS2", 1, {}), boxRow("_PF1", 1, {}),
      boxRow("_PF2", 1, {}), boxRow("_PF3", 1, {}), boxRow("_LP1", 0, {}), boxRow("_LP2", 0, {}),
      boxRow("_FR1", 0, {}), boxRow("_FR2", 0, {}), boxRow("_TS1", 0, {}), boxRow("_TR3", 0, {}),
      boxRow("_TR4", 0, {})},
     {{"F1", 0, "empty boxes count as 0"}, {"F10", 0, "empty"}, {"F12", 0, "empty"}, {"F71", 0, "empty"},
      {"lLumpSums", 0, "empty"}, {"lPremiums", 0, "empty"}}},
};

// Only GetIncome, so that what it leaves is what is compared.
calc::StepTable incomeOnly()
{
    calc::StepTable steps;
    // The step comes from the table of Calculator::Both even when the run is for Lump, so one
    // GetIncome serves both sheets and the calculator passed to the run decides whether F or L
    // boxes are filled.
    steps.set(calc::StepId::GetIncome, calc::calculatorSteps(Calculator::Both).get(calc::StepId::GetIncome));
    return steps;
}

// Empty for a name that is not a working field, which tells the caller to look on the sheet
// instead. A new l figure in the cases needs an entry in this map, or it would be sought as a box.
std::optional<std::int32_t> lumpFieldOf(const calc::WorkingFields& f, std::string_view name)
{
    // Pointers to members let one table, built on the first call, serve the fields of any run.
    static const std::map<std::string_view, std::int32_t calc::WorkingFields::*> Fields = {
        {"lLumpSums", &calc::WorkingFields::lLumpSums},
        {"lPremiums", &calc::WorkingFields::lPremiums},
        {"lPolicyGains", &calc::WorkingFields::lPolicyGains},
        {"lPolicyGainsNT", &calc::WorkingFields::lPolicyGainsNT},
        {"lDeficiencyRelief", &calc::WorkingFields::lDeficiencyRelief},
        {"lAVCRefunds", &calc::WorkingFields::lAVCRefunds},
        {"lPartnershipNotionalTax", &calc::WorkingFields::lPartnershipNotionalTax},
        {"lPFClass4Share", &calc::WorkingFields::lPFClass4Share},
    };
    const auto found = Fields.find(name);
    if (found == Fields.end())
        return std::nullopt;
    return f.*(found->second);
}

// The figure's name on the calculator's sheet: F.. on the one with gains, L.. on the other.
std::string lumpBoxOn(Calculator calculator, const char* name)
{
    // Only the first letter differs between the sheets: F75_1 becomes L75_1 for Lump and stays as
    // it is for Both. The name must not be empty, since its first character is read.
    std::string box = name;
    if (calculator == Calculator::Lump && box.front() == 'F')
        box.front() = 'L';
    return box;
}

// Each pairing of a case with a calculator gets a fixture of its own, and with it a fresh
// installation, so no rows are left over from another test.
class LumpIncome : public ::testing::TestWithParam<std::tuple<LumpCase, Calculator>>
{
protected:
    testdb::TempInstallation inst;
    // Stores a new person with a full set of rows and returns the number to calculate for. Calling
    // it again with the same rows gives a second person whose rows differ only in their owner.
    std::int32_t addRows(const QList<taxcase::Row>& rows, const QString& name)
    {
        const std::int32_t person = testdb::addPerson(inst.db(), name);
        for (const taxcase::Row& row : rows)
            testdb::addPageRow(inst.db(), row.table, person, row.copy, row.values);
        return person;
    }
};

} // namespace

TEST_P(LumpIncome, GathersTheLinesAndTheValuesKeptApart)
{
    const auto& [c, calculator] = GetParam();
    // Another person's rows on either side of the case's own count for nothing.
    addRows(c.rows, QStringLiteral("Before"));
    const std::int32_t person = addRows(c.rows, QStringLiteral("Case"));
    addRows(c.rows, QStringLiteral("After"));
    // Taken once all three people are stored, so that any later difference can only come from the
    // calculation.
    const QByteArray before = taxcase::databaseHash(inst.databasePath());
    const calc::Result result = calc::calculate(inst.db(), person, calculator, incomeOnly());
    // Without a person found there are no figures worth comparing, so the test stops here.
    ASSERT_TRUE(result.found);
    for (const LumpFigure& f : c.figures) {
        // The working fields are tried first, and a name not found there is read as a box on the
        // sheet.
        const std::optional<std::int32_t> field = lumpFieldOf(result.fields, f.name);
        const std::string box = lumpBoxOn(calculator, f.name);
        EXPECT_EQ(field ? *field : result.sheet[box], f.expected) << box << ": " << f.working;
    }
    // The eleven lines make the total, and the boxes show line i + 1 at index i as the run ends.
    const char prefix = calculator == Calculator::Lump ? 'L' : 'F';
    // Adds up the lines separately from the sheet's own total, to be compared with it after the
    // loop.
    std::int32_t lines = 0;
    // Keyed by the index of the box. A later Show of the same index replaces the earlier one, so
    // what remains is what the window holds at the end.
    std::map<int, std::int32_t> shown;
    for (const calc::RunEvent& event : result.record.events())
        if (event.kind == calc::RunEvent::Kind::Show && event.control == "mskIncome")
            shown[event.value] = event.text.toInt();
    for (int i = 0; i < 12; ++i) {
        const std::int32_t line = result.sheet[prefix + std::to_string(i + 1)];
        // Index 11 is the total itself; adding it would double the sum.
        if (i < 11)
            lines += line;
        EXPECT_EQ(shown[i], line) << "index " << i;
    }
    EXPECT_EQ(lines, result.sheet[prefix + std::string("12")]);
    // A second run over the same rows gives the same figures: nothing is carried over or doubled.
    const calc::Result again = calc::calculate(inst.db(), person, calculator, incomeOnly());
    // Takes in every box of the sheet that is not money, not just those named in the case, so a
    // value carried over shows up wherever it lands.
    for (std::string_view box : result.sheet.names())
        if (!calc::isMoneyBox(box)) {
            EXPECT_EQ(again.sheet[box], result.sheet[box]) << box;
        }
    EXPECT_EQ(again.fields, result.fields);
    // Covers both runs: gathering the income must leave the database file as it was.
    EXPECT_EQ(taxcase::databaseHash(inst.databasePath()), before);
}

// Every case runs for both calculators. The last generator varies fastest, so the two runs of a
// case stand next to each other, Both before Lump.
INSTANTIATE_TEST_SUITE_P(Cases, LumpIncome,
                         ::testing::Combine(::testing::ValuesIn(LumpIncomeCases),
                                            ::testing::Values(Calculator::Both, Calculator::Lump)));

// The two gains belong to the same line, F10 or L10, and 2147483647 is the largest 32-bit integer,
// so adding 1 cannot be held. The calculation must end with an error, not a wrapped figure.
TEST(LumpIncomeRun, AnOverflowStopsTheGatheringAndWritesNothing)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(db);
    testdb::addPageRow(db, QStringLiteral("_TR4"), person, 0,
                       {{QStringLiteral("12_5"), "2147483647"}, {QStringLiteral("12_8"), "1"}});
    const QByteArray before = taxcase::databaseHash(installation.databasePath());
    for (Calculator calculator : {Calculator::Both, Calculator::Lump}) {
        try {
            // All the steps are in play here, not only GetIncome, so a run that went on past the
            // error would reach the later ones.
            calc::calculate(db, person, calculator);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the second calculator is still tried.
            ADD_FAILURE() << "the gathering went on";
        } catch (const calc::StepError& error) {
            // The error must name the step that was running, which also shows that the run stopped
            // there.
            EXPECT_EQ(error.step(), "GetIncome");
            EXPECT_EQ(error.number(), vb::err::Overflow);
        }
    }
    // Compared after both failed runs, so neither may have stored a part of its result.
    EXPECT_EQ(taxcase::databaseHash(installation.databasePath()), before);
}
