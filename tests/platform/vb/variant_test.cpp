/*
 * Pins down the value rules of the vb types: conversions between Variant, Currency, text and
 * dates, the error numbers they raise, and the text that str and format produce. Most tests walk a
 * table of inputs and expected results. errorOf turns a raised error into its number, with 0
 * meaning that none was raised, so success and failure can share one table. Two rounding rules
 * meet here: conversions and Currency take a half to the even neighbour, while format takes it
 * away from zero.
 */
#include "errorof.h"
#include "vb/error.h"
#include "vb/numeric.h"
#include "vb/text.h"
#include "vb/variant.h"

#include <gtest/gtest.h>

namespace {

using testsupport::errorOf;
using vb::Variant;

TEST(Variant, WholeNumberConversionRoundsHalfToEven)
{
    const struct
    {
        double in;
        int out;
    } cases[] = {{2.5, 2}, {3.5, 4},    {-2.5, -2},  {-3.5, -4}, {0.5, 0},
                 {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0}};
    // The same rounding must hold from a double, through Currency and through text.
    // QString::number keeps six significant digits by default, so an input with more would change
    // on its way into the last check.
    for (const auto& c : cases) {
        EXPECT_EQ(Variant(c.in).toInteger(), c.out) << c.in;
        EXPECT_EQ(Variant(c.in).toLong(), c.out) << c.in;
        EXPECT_EQ(Variant(vb::Currency::fromDouble(c.in)).toLong(), c.out) << c.in;
        EXPECT_EQ(Variant(QString::number(c.in)).toInteger(), c.out) << c.in;
    }
}

TEST(Variant, OverflowAtTheTypeBounds)
{
    // Rounding comes before the range check. 32767.5 goes to the even 32768 and overflows an
    // Integer, while -32768.5 goes to -32768 and fits. The same happens at the Long bounds with
    // 2147483647.5 and -2147483648.5.
    const struct
    {
        double in;
        int integerError;
        int longError;
    } cases[] = {
        {32767.0, 0, 0},       {32767.5, 6, 0},       {32768.0, 6, 0},      {-32768.0, 0, 0},
        {-32768.5, 0, 0},      {-32769.0, 6, 0},      {2147483647.0, 6, 0}, {2147483648.0, 6, 6},
        {-2147483648.0, 6, 0}, {-2147483649.0, 6, 6}, {2147483647.5, 6, 6}, {-2147483648.5, 6, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { (void)Variant(c.in).toInteger(); }), c.integerError) << c.in;
        EXPECT_EQ(errorOf([&] { (void)Variant(c.in).toLong(); }), c.longError) << c.in;
        EXPECT_EQ(errorOf([&] { (void)Variant(vb::Currency::fromDouble(c.in)).toLong(); }), c.longError)
            << c.in;
    }
    EXPECT_EQ(vb::Error(6).description(), QStringLiteral("Overflow"));
}

TEST(Variant, NullAndNonNumbersRaiseTheirErrors)
{
    // Null raises 94 and text that is no number raises 13. An empty string counts as such text,
    // but a Variant without a value converts without error.
    const struct
    {
        Variant in;
        int error;
    } cases[] = {
        {vb::Null, 94}, {Variant("abc"), 13}, {Variant(""), 13},     {Variant("12abc"), 13},
        {Variant(), 0}, {Variant(" 12 "), 0}, {Variant("1,234"), 0}, {Variant(true), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { (void)c.in.toLong(); }), c.error);
        EXPECT_EQ(errorOf([&] { (void)c.in.toCurrency(); }), c.error);
    }
    EXPECT_EQ(errorOf([] { (void)Variant(vb::Null).toString(); }), 94);
    EXPECT_EQ(errorOf([] { (void)Variant(vb::Null).toDate(); }), 94);
    // True converts to -1, not 1.
    EXPECT_EQ(Variant(true).toInteger(), -1);
    EXPECT_EQ(Variant("1,234").toLong(), 1234);
}

TEST(Variant, DatesOutsideTheRunTimeRangeOverflow)
{
    EXPECT_EQ(errorOf([] { (void)Variant("1e400").toDouble(); }), 6);
    // Three million days after the end of 1899 is past the year 10000, and 700,000 days before it
    // is earlier than year 1. Both must raise Overflow.
    EXPECT_EQ(errorOf([] { (void)Variant(3e6).toDate(); }), 6);
    EXPECT_EQ(errorOf([] { (void)Variant(-7e5).toDate(); }), 6);
    EXPECT_EQ(Variant(35161.0).toDate().toQDate(), QDate(1996, 4, 6));
}

TEST(Text, IsNumeric)
{
    // An exponent may be written with D, and a pound sign or an &H prefix is accepted. A comma
    // needs digits after it. A Variant without a value is numeric, Null and a date value are not.
    const struct
    {
        Variant in;
        bool numeric;
    } cases[] = {
        {Variant("12"), true},
        {Variant(" 12 "), true},
        {Variant("-0.5"), true},
        {Variant("1e3"), true},
        {Variant("1D3"), true},
        {Variant("1,234"), true},
        {Variant(".5"), true},
        {Variant("5."), true},
        {Variant("£12.50"), true},
        {Variant("&H1F"), true},
        {Variant(""), false},
        {Variant(" "), false},
        {Variant("12abc"), false},
        {Variant("abc"), false},
        {Variant("1e"), false},
        {Variant("1.2.3"), false},
        {Variant("1,"), false},
        {Variant(","), false},
        {Variant("-"), false},
        {Variant("__/__/____"), false},
        {Variant(), true},
        {vb::Null, false},
        {Variant(3.0), true},
        {Variant(true), true},
        {Variant(vb::Date(1.0)), false},
    };
    // Only text inputs are shown in the message, because toString raises an error on Null.
    for (const auto& c : cases)
        EXPECT_EQ(vb::isNumeric(c.in), c.numeric) << (c.in.isString() ? c.in.toString().toStdString() : "");
}

TEST(Text, IsDateOfValues)
{
    // The serial 35161 is a date only when held as a Date; the bare number is not.
    const struct
    {
        Variant in;
        bool date;
    } cases[] = {
        {Variant("6 apr 1996"), true},
        {Variant(vb::Date(35161.0)), true},
        {Variant("31/02/1996"), false},
        {Variant(35161.0), false},
        {vb::Null, false},
        {Variant(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::isDate(c.in), c.date);
}

TEST(Text, Val)
{
    // val reads as far as the text makes a number and ignores the rest, giving 0 if nothing fits.
    // Blanks are skipped even between digits, so "1 2 3" is 123, but a comma ends the reading.
    // Unlike isNumeric, it does not accept a pound sign.
    const struct
    {
        const char* in;
        double out;
    } cases[] = {
        {"12abc", 12}, {" 12", 12},    {"abc", 0},   {"1e3", 1000}, {"-0.5", -0.5}, {"", 0},
        {".5", 0.5},   {"1 2 3", 123}, {"1,234", 1}, {"&H1F", 31},  {"1e", 1},      {"-", 0},
        {"+7", 7},     {"2.5.1", 2.5}, {"1D2", 100}, {"£5", 0},     {"\t 9", 9},    {"0012", 12},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::val(QString::fromUtf8(c.in)), c.out) << c.in;
    EXPECT_EQ(errorOf([] { (void)vb::val(QStringLiteral("1e999")); }), 6);
}

TEST(Text, StrGivesALeadingBlankToANonNegativeNumber)
{
    // The blank takes the place of the minus sign, so numeric text gets it as well. Fractions are
    // cut to 15 significant digits. True is written as a word with no blank, and Null gives an
    // empty string.
    const struct
    {
        Variant in;
        const char* out;
    } cases[] = {
        {Variant(7.0), " 7"},
        {Variant(-7.0), "-7"},
        {Variant(0.0), " 0"},
        {Variant(std::int32_t(1234)), " 1234"},
        {Variant(vb::Currency::fromDouble(12.5)), " 12.5"},
        {Variant(vb::Currency::fromDouble(-0.0001)), "-0.0001"},
        {Variant(0.25), " 0.25"},
        {Variant(1e15), " 1E+15"},
        {Variant(1.0 / 3), " 0.333333333333333"},
        {Variant("7"), " 7"},
        {Variant(), " 0"},
        {Variant(true), "True"},
        {vb::Null, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::str(c.in), QString::fromUtf8(c.out));
    EXPECT_EQ(errorOf([] { (void)vb::str(Variant("abc")); }), 13);
    // Small numbers change to exponent form between these two values.
    EXPECT_EQ(vb::numberText(0.0001), QStringLiteral("0.0001"));
    EXPECT_EQ(vb::numberText(0.00001), QStringLiteral("1E-05"));
}

TEST(Currency, SumsDoNotDrift)
{
    vb::Currency sum;
    double drifting = 0.0;
    for (int i = 0; i < 1000; ++i) {
        // Each tenth is exactly 1000 ten-thousandths, so a thousand of them make exactly 100. The
        // double 0.1 is not exact, and its error builds up.
        sum += *vb::Currency::parse(QStringLiteral("0.1"));
        drifting += 0.1;
    }
    EXPECT_EQ(sum, vb::Currency(100));
    EXPECT_NE(drifting, 100.0); // what the Currency type is there to avoid
    EXPECT_EQ((vb::Currency::fromDouble(0.1) + vb::Currency::fromDouble(0.2)).raw(), 3000);
    EXPECT_EQ((vb::Currency::fromDouble(1.5) * vb::Currency::fromDouble(0.25)).toString(),
              QStringLiteral("0.375"));
    // 2.5 goes down to 2 and 3.5 up to 4, both to the even side.
    EXPECT_EQ((vb::Currency::fromDouble(10) * vb::Currency::fromDouble(0.25)).toInteger(), 2);
    EXPECT_EQ((vb::Currency::fromDouble(14) * vb::Currency::fromDouble(0.25)).toInteger(), 4);
}

TEST(Currency, ReadsTextExactly)
{
    // raw counts ten-thousandths. 0.00015 is 1.5 of them and rounds to 2, 0.00005 is 0.5 and
    // rounds to 0, while 0.000051 is just over the half and rounds to 1. The two extremes have 19
    // digits, more than a double can hold, so the text must not pass through one.
    const struct
    {
        const char* in;
        std::int64_t raw;
    } cases[] = {
        {"0.1", 1000},
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        {"1,234.5", 12345000},
        {"0.00005", 0}, // halves to even at the fourth decimal
        {"0.00015", 2},
        {"0.000051", 1},
        {"1e2", 1000000},
        {"  -3 ", -30000},
    };
    for (const auto& c : cases) {
        const auto v = vb::Currency::parse(QString::fromUtf8(c.in));
        ASSERT_TRUE(v.has_value()) << c.in;
        EXPECT_EQ(v->raw(), c.raw) << c.in;
    }
    EXPECT_FALSE(vb::Currency::parse(QStringLiteral("922337203685477.5808")));
    EXPECT_FALSE(vb::Currency::parse(QStringLiteral("abc")));
    EXPECT_EQ(errorOf([] { (void)Variant("1e20").toCurrency(); }), 6);
    // One unit above the largest value must raise Overflow instead of wrapping round.
    EXPECT_EQ(errorOf([] { (void)(vb::Currency::fromRaw(INT64_MAX) + vb::Currency::fromRaw(1)); }), 6);
}

TEST(Format, NumberPatterns)
{
    // Halves go away from zero here: 2.5 gives 3 and -1234.5 gives -1,235. The double nearest to
    // 1.005 lies slightly below it, so 1.01 can come only from rounding its decimal digits. A
    // result that rounds to zero loses its minus sign, and "#####" shows nothing for zero.
    const struct
    {
        Variant in;
        const char* pattern;
        const char* out;
    } cases[] = {
        {Variant(3021.0), "#####", "3021"},
        {Variant(0.0), "#####", ""},
        {Variant(-5.0), "#####", "-5"},
        {Variant(std::int16_t(6)), "#####", "6"},
        {Variant(1234567.0), "#,##0", "1,234,567"},
        {Variant(0.0), "#,##0", "0"},
        {Variant(-1234.5), "#,##0", "-1,235"},
        {Variant(2.5), "#,##0", "3"},
        {Variant("1234"), "#,##0", "1,234"},
        {Variant("abc"), "#,##0", "abc"},
        {Variant(2.5), "0", "3"},
        {Variant(1.005), "0.00", "1.01"},
        {Variant(1234.5), "Fixed", "1234.50"},
        {Variant(-0.001), "Fixed", "0.00"},
        {Variant(1234.5), "Standard", "1,234.50"},
        {Variant(vb::Currency::fromDouble(1234.5)), "Currency", "£1,234.50"},
        {Variant(-5.0), "Currency", "-£5.00"},
        {Variant(0.0), "Currency", "£0.00"},
        {Variant(999.995), "Currency", "£1,000.00"},
        {Variant(1500.0), "General Number", "1500"},
        {Variant(true), "Yes/No", "Yes"},
        {Variant(std::int16_t(0)), "Yes/No", "No"},
        {Variant(std::int16_t(-1)), "Yes/No", "Yes"},
        {vb::Null, "#,##0", ""},
        {Variant(), "#####", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::format(c.in, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.out)) << c.pattern;
}

} // namespace

namespace {

TEST(Error, StandardTexts)
{
    // A number alone must bring its standard description.
    const struct
    {
        int number;
        const char* text;
    } cases[] = {
        {5, "Invalid procedure call"},
        {6, "Overflow"},
        {13, "Type mismatch"},
        {53, "File not found"},
        {61, "Disk full"},
        {75, "Path/File access error"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {94, "Invalid use of Null"},
        {380, "Invalid property value"},
        {31999, "Application-defined or object-defined error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::Error(c.number).description(), QString::fromUtf8(c.text)) << c.number;
        EXPECT_EQ(vb::Error(c.number).number(), c.number);
    }
    // A description passed in takes the place of the standard one.
    EXPECT_EQ(vb::Error(3021, QStringLiteral("No current record.")).description(),
              QStringLiteral("No current record."));
    // what() puts the number before the description.
    EXPECT_STREQ(vb::Error(6).what(), "6 - Overflow");
}

} // namespace
