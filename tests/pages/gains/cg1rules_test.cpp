// The worked-out boxes of capital gains page 1 from its typed boxes.
#include "pages/gains/cg1rules.h"

#include <gtest/gtest.h>
#include <vector>
#include <utility>

namespace {

using Cg1Values = std::vector<std::pair<int, std::int64_t>>;

// One run of the rules on plain numbers, without a page: typed is laid over prepared boxes and
// expected lists just the boxes the case is about. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct Cg1Case
{
    const char* name;
    Cg1Values typed;
    Cg1Values expected; // the boxes checked after the rules ran
};

class Cg1RulesCases : public ::testing::TestWithParam<Cg1Case>
{};

TEST_P(Cg1RulesCases, WorkOutTheDerivedBoxes)
{
    const Cg1Case& c = GetParam();
    // The expected figures rest on untyped boxes counting as zero: NetGain gets 2000 in 8.17
    // because 8.14 to 8.16 take nothing off.
    gains::Cg1Boxes boxes{};
    // Stale worked-out boxes are replaced, whatever they held.
    for (int k : gains::Cg1DerivedBoxes)
        gains::box(boxes, k) = 999;
    for (const auto& [k, value] : c.typed)
        gains::box(boxes, k) = value;
    gains::CalcCg1Totals(boxes);
    for (const auto& [k, value] : c.expected)
        EXPECT_EQ(gains::box(boxes, k), value) << "box 8." << k;
    // The rules may write worked-out boxes only, so each typed figure must come through unchanged.
    for (const auto& [k, value] : c.typed)
        EXPECT_EQ(gains::box(boxes, k), value) << "typed box 8." << k;
}

// LossesAndExemption runs 10000 - 1000 - 2000 = 7000 in 8.7, which is 700 over the 6300 exemption.
// LossesAboveTheGains would reach -500 and stops at 0, whereas 8.12 may go negative: 100 - 400 =
// -300.
INSTANTIATE_TEST_SUITE_P(
    Page1, Cg1RulesCases,
    ::testing::Values(
        Cg1Case{"NetGain", {{1, 5000}, {2, 2000}}, {{3, 3000}, {4, 0}, {13, 2000}, {17, 2000}}},
        Cg1Case{"NetLoss", {{1, 2000}, {2, 5000}}, {{3, 0}, {4, 3000}, {7, 0}, {8, 0}}},
        Cg1Case{"NoNet", {{1, 4000}, {2, 4000}}, {{3, 0}, {4, 0}}},
        Cg1Case{"LossesAndExemption",
                {{1, 10000}, {5, 1000}, {6, 2000}},
                {{3, 10000}, {7, 7000}, {8, 700}, {11, 2000}}},
        Cg1Case{"GainsAtTheExemption", {{1, 6300}}, {{7, 6300}, {8, 0}}},
        Cg1Case{"OnePoundOverTheExemption", {{1, 6301}}, {{7, 6301}, {8, 1}}},
        Cg1Case{"LossesAboveTheGains", {{1, 3000}, {5, 2000}, {6, 1500}}, {{7, 0}, {8, 0}}},
        Cg1Case{"MoreBroughtForwardUsedThanHeld", {{6, 400}, {10, 100}}, {{11, 400}, {12, -300}}},
        Cg1Case{"ThisYearsLossesUsedUp", {{2, 1000}, {14, 600}, {16, 500}}, {{13, 1000}, {17, 0}}},
        Cg1Case{"ThisYearsLossesCarriedForward",
                {{2, 1000}, {14, 300}, {15, 100}, {16, 200}},
                {{17, 400}}},
        Cg1Case{"OffshoreTrustsUntouched", {{9, 1234}}, {{9, 1234}, {8, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
