/*
 * Tests the case runner itself rather than the tax rules. One small return is run on the standard
 * sheet twice: once with right figures, which must pass, and once with wrong ones, whose failure
 * message is then read.
 */
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

using calc::Calculator;

namespace {

// A person whose only income is bank interest without tax.
const taxcase::TaxCase InterestOnly{
    .name = "interest only",
    .person = {.dob = vb::Date::fromYmd(1950, 6, 1)},
    .rows = {{.table = QStringLiteral("_TR3"), .values = {{QStringLiteral("10_1"), "1,500"}}}},
    .figures = {{"W8", 1500, "UK savings: box 10.1"},
                {"W12", 1500, "total income: the savings line alone"},
                {"W70", 0, "no payment on account"}},
};

} // namespace

TEST(TaxCaseHarness, RunsACaseAndComparesEveryBox)
{
    EXPECT_TRUE(taxcase::runTaxCase(InterestOnly, Calculator::Standard));
}

TEST(TaxCaseHarness, ReportsEachWrongFigureWithBoxExpectedAndGot)
{
    // The copy keeps the person and the rows, so the calculator still arrives at 1500 and only the
    // expectations differ.
    taxcase::TaxCase wrong = InterestOnly;
    // Raw currency counts ten-thousandths, so 5005000 is 500.5, which shows that fractions survive
    // into the message.
    wrong.figures = {{"W12", 1600, "deliberately wrong"},
                     {"W21", 1500, "right: income less no deductions"},
                     {"W70", vb::Currency::fromRaw(5005000), "deliberately wrong"},
                     {"G12", 0, "not on this sheet"}};
    const ::testing::AssertionResult result = taxcase::runTaxCase(wrong, Calculator::Standard);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("W12: expected 1600, got 1500 (deliberately wrong)"), std::string::npos) << message;
    EXPECT_NE(message.find("W70: expected 500.5, got 0"), std::string::npos) << message;
    EXPECT_NE(message.find("G12: no such box on this sheet"), std::string::npos) << message;
    // W21 was expected correctly, so it must not appear: the message lists mismatches only.
    EXPECT_EQ(message.find("W21"), std::string::npos) << message;
}
