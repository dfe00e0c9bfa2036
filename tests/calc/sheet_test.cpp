/*
 * Checks the four calculator sheets without running a calculation. The layout tests expand a short
 * list of box ranges and compare it, in order, with what calc::boxNames gives for each calculator.
 * The tests after them build a calc::Sheet and show that whole-number boxes are reached through
 * the index operator, currency boxes through money(), and that the wrong way in, or a name the
 * sheet lacks, throws std::logic_error. The parameterized test at the end ties each listed role to
 * its box on each sheet.
 */
#include "calc/rules/sheet.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using calc::Calculator;
using calc::Role;

namespace {

// "F46_1..F46_7", "F49A..F49G", "F29..F44" or a single name, as the result tables list them.
std::vector<std::string> sheetExpand(std::initializer_list<std::string> items)
{
    // The left end of a range decides its form: an underscore, a closing letter, or else a number
    // after a one-character prefix. A range whose end lies before its start adds no names.
    std::vector<std::string> names;
    for (const std::string& item : items) {
        const auto dots = item.find("..");
        if (dots == std::string::npos) {
            names.push_back(item);
            continue;
        }
        const std::string from = item.substr(0, dots);
        const std::string to = item.substr(dots + 2);
        // The underscore has to be looked for first. In the number branch "W25_1..W25_6" would be
        // read as 25 to 25, because stoi stops at the underscore, and would give just "W25".
        if (const auto bar = from.find('_'); bar != std::string::npos) {
            // The right end is cut at the left end's underscore, so both need equally long text
            // before it. "G70_1..G70_10" counts 1 to 10 and gives ten names.
            for (int i = std::stoi(from.substr(bar + 1)); i <= std::stoi(to.substr(bar + 1)); ++i)
                names.push_back(from.substr(0, bar + 1) + std::to_string(i));
        } else if (std::isalpha(static_cast<unsigned char>(from.back()))) {
            // Only the last letter of the right end counts; the rest of each name comes from the
            // left end. "F49A..F49G" gives seven names.
            for (char c = from.back(); c <= to.back(); ++c)
                names.push_back(from.substr(0, from.size() - 1) + c);
        } else {
            for (int i = std::stoi(from.substr(1)); i <= std::stoi(to.substr(1)); ++i)
                names.push_back(from.substr(0, 1) + std::to_string(i));
        }
    }
    return names;
}

std::vector<std::string> sheetNames(Calculator calculator)
{
    // The views are copied into strings so that the result has the same type as sheetExpand's and
    // the two vectors can be compared directly.
    std::vector<std::string> names;
    for (std::string_view name : calc::boxNames(calculator))
        names.emplace_back(name);
    return names;
}

} // namespace

TEST(SheetBoxes, StandardSheetHasTheFigureColumnsOfTaxcalcInOrder)
{
    // Comparing whole vectors checks count, spelling and position at once. Sub-lines belong
    // straight after their parent, so W23_1 to W23_3 must stand between W23 and W24.
    EXPECT_EQ(sheetNames(Calculator::Standard),
              sheetExpand({"W1..W23", "W23_1..W23_3", "W24", "W25", "W25_1..W25_6", "W26", "W27", "W28",
                           "W28_1..W28_5", "W29..W42", "W42_1..W42_7", "W43", "W44", "W44_1..W44_4",
                           "W45..W53", "W53_1..W53_9", "W54..W57", "W57A", "W58..W63", "W64A", "W64B",
                           "W65..W70"}));
}

TEST(SheetBoxes, GainsSheetHasTheFigureColumnsOfTaxgainInOrder)
{
    // Case matters in the suffixes: G82A and G82B are capitals, G90a and G90b are not.
    EXPECT_EQ(sheetNames(Calculator::Gains),
              sheetExpand({"G1..G23", "G23_1..G23_3", "G24", "G25", "G25_1..G25_6", "G26..G31", "G31_1..G31_5",
                           "G32..G59", "G59_1..G59_7", "G60", "G61", "G61_1..G61_4", "G62..G70",
                           "G70_1..G70_10", "G71..G75", "G75A", "G76..G81", "G82A", "G82B", "G83..G89",
                           "G90a", "G90b"}));
}

TEST(SheetBoxes, BothSheetHasTheFigureColumnsOfTaxbothInOrder)
{
    EXPECT_EQ(sheetNames(Calculator::Both),
              sheetExpand({"F1..F23",   "F23_1", "F23_2", "F23_3", "F24", "F25", "F25_1..F25_6", "F26", "F27",
                           "F28",       "F28A", "F29..F44", "F44A", "F45", "F46", "F46_1..F46_7", "F47",
                           "F48",       "F49", "F49A..F49G", "F50..F53", "F53A", "F53B", "F53C", "F54..F60",
                           "F60A",      "F60B", "F60C", "F61..F64", "F64_1..F64_7", "F65..F75",
                           "F75_1..F75_10", "F76..F79", "F79A", "F80..F85", "F86A", "F86B", "F86C",
                           "F87..F91",  "F92a", "F92b"}));
}

TEST(SheetBoxes, LumpSheetHasTheFigureColumnsOfTaxlumpInOrder)
{
    // This sheet has L86A alone where the combined one has F86A to F86C, and it has no
    // counterparts to F28A, F44A or F49A to F49G.
    EXPECT_EQ(sheetNames(Calculator::Lump),
              sheetExpand({"L1..L23", "L23_1..L23_3", "L24", "L25", "L25_1..L25_6", "L26..L46", "L46_1..L46_7",
                           "L47..L64", "L64_1..L64_7", "L65..L75", "L75_1..L75_10", "L76..L79", "L79A",
                           "L80..L85", "L86A", "L87..L91", "L92a", "L92b"}));
}

TEST(SheetBoxes, OnlyThePaymentsOnAccountKeepPence)
{
    for (Calculator calculator : calc::Calculators) {
        calc::Sheet sheet(calculator);
        std::vector<std::string> money;
        for (std::string_view name : sheet.names()) {
            if (calc::isMoneyBox(name)) {
                money.emplace_back(name);
                EXPECT_EQ(sheet.money(name), vb::Currency(0));
                // Each accessor refuses the other's kind of box, so a currency amount cannot be
                // read as a whole number by mistake. A new sheet reads zero in both kinds.
                EXPECT_THROW(sheet[name], std::logic_error);
            } else {
                EXPECT_EQ(sheet[name], 0) << name;
                EXPECT_THROW(sheet.money(name), std::logic_error);
            }
        }
        const std::vector<std::vector<std::string>> expected = {{"W70"}, {"G90a", "G90b"}, {"F92a", "F92b"},
                                                                {"L92a", "L92b"}};
        // The enumerator's value is the index, so the rows must stay in the order Standard, Gains,
        // Both, Lump.
        EXPECT_EQ(money, expected[std::size_t(calculator)]);
    }
}

TEST(SheetBoxes, ABoxTheSheetLacksIsAFault)
{
    // G12 is a real box, but on the gains sheet, and W71 is one past this sheet's last box, W70.
    // Both must be refused.
    calc::Sheet sheet(Calculator::Standard);
    EXPECT_FALSE(sheet.has("G12"));
    EXPECT_THROW(sheet["G12"], std::logic_error);
    EXPECT_THROW(sheet["W71"], std::logic_error);
}

namespace {

struct RoleCase
{
    Role role;
    const char* standard;
    const char* gains;
    const char* both;
    const char* lump;
};

class SheetRoles : public ::testing::TestWithParam<RoleCase>
{
};

} // namespace

TEST_P(SheetRoles, NameTheSameLineOnEachSheet)
{
    const RoleCase& c = GetParam();
    // This order follows the numeric values of Calculator, as the cast below uses them as the
    // index.
    const char* expected[] = {c.standard, c.gains, c.both, c.lump};
    for (Calculator calculator : calc::Calculators) {
        calc::Sheet sheet(calculator);
        const std::string_view box = expected[std::size_t(calculator)];
        EXPECT_EQ(calc::boxOf(calculator, c.role), box);
        // The value goes in by role and is read back by name, which shows that both reach the same
        // box. A new box holds 0, so a write that landed elsewhere would fail the check.
        sheet[c.role] = 5;
        EXPECT_EQ(sheet[box], 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SheetRoles,
                         ::testing::Values(RoleCase{Role::TotalIncome, "W12", "G12", "F12", "L12"},
                                           RoleCase{Role::IncomeLessDeductions, "W21", "G21", "F21", "L21"},
                                           RoleCase{Role::TotalAllowances, "W25_6", "G25_6", "F25_6", "L25_6"},
                                           RoleCase{Role::MarriedAllowance, "W42_1", "G59_1", "F64_1", "L64_1"},
                                           RoleCase{Role::TotalTaxAllowances, "W42_7", "G59_7", "F64_7",
                                                    "L64_7"}));
