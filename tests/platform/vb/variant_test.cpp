#include "vb/error.h"
#include "vb/text.h"
#include "vb/variant.h"

#include <gtest/gtest.h>

namespace {

TEST(Variant, WholeNumberConversionRoundsHalfToEven)
{
    const struct { double in; int out; } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {2.4999, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(vb::Variant(c.in).toInteger(), c.out) << c.in;
}

TEST(Variant, IntegerOverflowRaisesError6)
{
    EXPECT_EQ(vb::Variant(32767.0).toInteger(), 32767);
    try {
        (void)vb::Variant(32768.0).toInteger();
        FAIL() << "no overflow";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.description(), QStringLiteral("Overflow"));
    }
}

} // namespace
