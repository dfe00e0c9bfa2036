/*
 * Checks the income side of the code estimate: grossing up net payments, limiting income after
 * deductions, totalling the heads and totalling the deductions. Two parameterised suites run
 * tables of edge values through one function each, and three plain tests combine several boxes or
 * heads. The results are whole pounds in 32 bits, so the tables concentrate on rounding, on the
 * lower and upper limits and on sums that no longer fit.
 */
#include "coder/rules/income.h"
#include "vb/error.h"

#include <gtest/gtest.h>

namespace {

struct CodeGrossingCase
{
    const char* payment;
    std::int32_t gross;
};

class CodeGrossing : public ::testing::TestWithParam<CodeGrossingCase>
{
};

struct CodeLimitCase
{
    std::int32_t income;
    std::int32_t deductions;
    std::int32_t after;
};

class CodeIncomeAfterDeductions : public ::testing::TestWithParam<CodeLimitCase>
{
};

vb::Currency codeAmount(const char* text)
{
    // The result of parse is dereferenced without a check, so a case may only use text that reads
    // as an amount.
    return *vb::Currency::parse(QString::fromLatin1(text));
}

} // namespace

TEST_P(CodeGrossing, GrossesANetPaymentToTheNearestPound)
{
    EXPECT_EQ(coder::grossedUp(codeAmount(GetParam().payment)), GetParam().gross);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodeGrossing,
                         ::testing::Values(CodeGrossingCase{"76", 100},      // exactly 100
                                           CodeGrossingCase{"100", 132},     // 131.58
                                           CodeGrossingCase{"1000", 1316},   // 1315.79
                                           CodeGrossingCase{"1", 1},         // 1.32
                                           CodeGrossingCase{"0", 0},
                                           CodeGrossingCase{"-76", -100})); // a negative box keeps its sign

TEST_P(CodeIncomeAfterDeductions, IsHeldWithinZeroAndTheLimit)
{
    // The limit seen in the cases is 78600: 100000 less 1000 leaves 99000 and is cut to 78600,
    // while 100000 less 21401 leaves 78599 and passes unchanged. Below zero, -500 with no
    // deductions becomes 0.
    EXPECT_EQ(coder::incomeAfterDeductions(GetParam().income, GetParam().deductions), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodeIncomeAfterDeductions,
                         ::testing::Values(CodeLimitCase{20000, 25000, 0}, CodeLimitCase{20000, 20000, 0},
                                           CodeLimitCase{100000, 1000, 78600}, CodeLimitCase{100000, 21400, 78600},
                                           CodeLimitCase{100000, 21401, 78599}, CodeLimitCase{-500, 0, 0}));

TEST(CodeIncomeRules, FloorsOnlyTrustsSavingsAndOtherIncome)
{
    // The braces zero the heads that are not set below, so they add nothing to the expected sum.
    coder::IncomeHeads heads{};
    heads[coder::Employment] = -1000;
    heads[coder::Trusts] = -300;
    heads[coder::UKSavings] = -50;
    heads[coder::UKPensions] = -500;
    heads[coder::OtherIncome] = -200;
    heads[coder::Maintenance] = 2000;
    EXPECT_EQ(coder::totalIncome(heads), 500); // -1000 - 500 + 2000; the three floored heads count 0
}

TEST(CodeIncomeRules, DeductionsAddEachGrossedBoxRoundedByItself)
{
    coder::DeductionBoxes boxes;
    boxes.pensions = {100, 200, 2000, 300, 400};
    boxes.vocationalTraining = 100; // 132
    boxes.covenants = 1;            // 1.32 -> 1
    boxes.giftAid = 1;              // 1.32 -> 1, not 2.63 -> 3 together
    boxes.deathBenefits = 300;      // as entered, no halving
    const std::int32_t pensions = coder::pensionTotal(boxes);
    EXPECT_EQ(pensions, 3000);
    // 3000 of pensions + 132 + 1 + 1 + 300 = 3434; grossing the two boxes of 1 together would give
    // 3435.
    EXPECT_EQ(coder::totalDeductions(pensions, boxes), 3434);
}

TEST(CodeIncomeRules, NetIncomeIsNeverNegativeAndSumsOverflow)
{
    EXPECT_EQ(coder::netIncome(10000, 15000), 0);
    EXPECT_EQ(coder::netIncome(10000, 5000), 5000);
    // Taking away -1 adds 1 to the largest 32-bit value, so the subtraction must raise an error
    // and not wrap to a negative income that would then be floored at 0.
    EXPECT_THROW(coder::netIncome(INT32_MAX, -1), vb::Error);
    coder::IncomeHeads heads{};
    heads[coder::Employment] = INT32_MAX;
    heads[coder::Maintenance] = 1;
    EXPECT_THROW(coder::totalIncome(heads), vb::Error);
}
