/*
 * Checks the whole-pound arithmetic of calc against two tables of cases: one pairs a calculation
 * with the pound figure it must give, the other with the number of the run-time error it must
 * raise. Each case holds its calculation as a callable, so nothing is worked out until the
 * parameterised test body runs it. The case's text is printed when a check fails.
 */
#include "calc/rules/arithmetic.h"
#include "db/testdb.h"
#include "vb/error.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct RoundingCase
{
    const char* what;
    std::function<std::int32_t()> work;
    std::int32_t expected;
};

class WholePounds : public ::testing::TestWithParam<RoundingCase>
{
};

vb::Currency arithmeticPence(std::int64_t pence)
{
    // Scale / 100 is the raw units in a penny, so 1250 becomes 12.50. The sum stays in integers,
    // which keeps a half pound exact and makes the tie cases true ties.
    return vb::Currency::fromRaw(pence * (vb::Currency::Scale / 100));
}

} // namespace

TEST_P(WholePounds, RoundAHalfToTheEvenNeighbour)
{
    EXPECT_EQ(GetParam().work(), GetParam().expected) << GetParam().what;
}

// 268.5 and 447.5 are both ties yet go opposite ways, to 268 and 448, so rounding halves up would
// fail the first. 1791 at 15% is 268.65, no tie, and goes to the nearest pound. 100 - 0.5 is 99.5,
// whose even neighbour is 100.
INSTANTIATE_TEST_SUITE_P(
    Lines, WholePounds,
    ::testing::Values(
        RoundingCase{"268.5", [] { return calc::whole(268.5); }, 268},
        RoundingCase{"447.5", [] { return calc::whole(447.5); }, 448},
        RoundingCase{"-0.5", [] { return calc::whole(-0.5); }, 0},
        RoundingCase{"-1.5", [] { return calc::whole(-1.5); }, -2},
        // 1790 at 15% is 268.5 in double precision.
        RoundingCase{"1790 at 15%", [] { return calc::atRate(1790, 0.15); }, 268},
        RoundingCase{"1791 at 15%", [] { return calc::atRate(1791, 0.15); }, 269},
        RoundingCase{"12345 at 24%", [] { return calc::atRate(12345, 0.24); }, 2963},
        RoundingCase{"240 grossed up by 100/24", [] { return calc::atRate(240, 100.0 / 24.0); }, 1000},
        // Half of an excess of 3, 5 and 7.
        RoundingCase{"3 / 2", [] { return calc::quotient(3, 2); }, 2},
        RoundingCase{"5 / 2", [] { return calc::quotient(5, 2); }, 2},
        RoundingCase{"7 / 2", [] { return calc::quotient(7, 2); }, 4},
        RoundingCase{"-7 / 2", [] { return calc::quotient(-7, 2); }, -4},
        // A stored amount added to a box of 0, rounded at once.
        RoundingCase{"0 + 12.5", [] { return calc::plusAmount(0, arithmeticPence(1250)); }, 12},
        RoundingCase{"0 + 13.5", [] { return calc::plusAmount(0, arithmeticPence(1350)); }, 14},
        RoundingCase{"100 - 0.5", [] { return calc::minusAmount(100, arithmeticPence(50)); }, 100},
        RoundingCase{"Currency 500.50", [] { return calc::whole(arithmeticPence(50050)); }, 500},
        // Each line is rounded by itself before the lines are added: 268.5 + 268.5 is 536, not 537.
        RoundingCase{"two lines",
                     [] { return calc::plus(calc::atRate(1790, 0.15), calc::atRate(1790, 0.15)); }, 536},
        RoundingCase{"largest sum", [] { return calc::plus(2147483646, 1); }, 2147483647},
        RoundingCase{"smallest difference", [] { return calc::minus(-2147483647, 1); }, -2147483647 - 1}));

namespace {

struct FailureCase
{
    const char* what;
    std::function<void()> work;
    int error;
};

class WholePoundFailures : public ::testing::TestWithParam<FailureCase>
{
};

} // namespace

TEST_P(WholePoundFailures, RaiseTheRunTimeError)
{
    EXPECT_EQ(testdb::errorOf(GetParam().work), GetParam().error) << GetParam().what;
}

// Several cases land just past the 32-bit range: 65536 x 32768 is 2147483648, and 2147483647 +
// 0.50 is a tie whose even neighbour is that same number. 0 / 0 must raise Overflow, unlike 1 / 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, WholePoundFailures,
    ::testing::Values(FailureCase{"2147483647 + 1", [] { calc::plus(2147483647, 1); }, vb::err::Overflow},
                      FailureCase{"-2147483648 - 1", [] { calc::minus(-2147483647 - 1, 1); }, vb::err::Overflow},
                      FailureCase{"65536 x 32768", [] { calc::times(65536, 32768); }, vb::err::Overflow},
                      FailureCase{"rate beyond the range", [] { calc::atRate(2000000000, 1.5); }, vb::err::Overflow},
                      FailureCase{"amount beyond the range",
                                  [] { calc::plusAmount(2147483647, arithmeticPence(50)); }, vb::err::Overflow},
                      FailureCase{"1 / 0", [] { calc::quotient(1, 0); }, vb::err::DivisionByZero},
                      FailureCase{"0 / 0", [] { calc::quotient(0, 0); }, vb::err::Overflow},
                      FailureCase{"infinity", [] { calc::whole(1e308 * 10); }, vb::err::Overflow}));
