#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

using calc::Calculator;

namespace {

// A person with nothing on the return yet: no income, so every line is 0.
const taxcase::TaxCase EmptyReturn{
    .name = "empty return",
    .person = {.dob = vb::Date::fromYmd(1950, 6, 1)},
    .rows = {{.table = QStringLiteral("_TR3"), .values = {{QStringLiteral("10_1"), "1,500"}}}},
    .figures = {{"W12", 0, "no income line is gathered yet"}, {"W70", 0, "no payment on account"}},
};

} // namespace

TEST(TaxCaseHarness, RunsACaseAndComparesEveryBox)
{
    EXPECT_TRUE(taxcase::runTaxCase(EmptyReturn, Calculator::Standard));
}

TEST(TaxCaseHarness, ReportsEachWrongFigureWithBoxExpectedAndGot)
{
    taxcase::TaxCase wrong = EmptyReturn;
    wrong.figures = {{"W12", 1500, "deliberately wrong"},
                     {"W21", 0, "right"},
                     {"W70", vb::Currency::fromRaw(5005000), "deliberately wrong"},
                     {"G12", 0, "not on this sheet"}};
    const ::testing::AssertionResult result = taxcase::runTaxCase(wrong, Calculator::Standard);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("W12: expected 1500, got 0 (deliberately wrong)"), std::string::npos) << message;
    EXPECT_NE(message.find("W70: expected 500.5, got 0"), std::string::npos) << message;
    EXPECT_NE(message.find("G12: no such box on this sheet"), std::string::npos) << message;
    EXPECT_EQ(message.find("W21"), std::string::npos) << message;
}
