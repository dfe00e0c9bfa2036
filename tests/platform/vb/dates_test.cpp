/*
 * Covers dates as text, as day serials and as formatted output. Parsing reads numeric forms day
 * first, unless the year leads, and yields no value for anything else; formatting takes either a
 * date value or text that parses as one.
 */
#include "vb/dates.h"
#include "vb/text.h"

#include <gtest/gtest.h>

namespace {

TEST(Dates, ParsesTheFormsTheProgramUses)
{
    const struct
    {
        const char* in;
        QDate out;
    } cases[] = {
        {"6 apr 1996", {1996, 4, 6}},
        {"06 Apr 1996", {1996, 4, 6}},
        {"5 APRIL 1997", {1997, 4, 5}},
        {"01 jan 1900", {1900, 1, 1}},
        {"06-Apr-96", {1996, 4, 6}},
        {"06/04/1996", {1996, 4, 6}},
        {"6/4/96", {1996, 4, 6}},
        {"06-04-1996", {1996, 4, 6}},
        {" 05/04/1997 ", {1997, 4, 5}},
        {"29/02/1996", {1996, 2, 29}},
        {"1996-04-06", {1996, 4, 6}},
        {"13/05/1996", {1996, 5, 13}},
        // Two-digit years: 00 to 29 in the 2000s, 30 to 99 in the 1900s.
        {"06/04/97", {1997, 4, 6}},
        {"05/04/05", {2005, 4, 5}},
        {"01/01/29", {2029, 1, 1}},
        {"01/01/30", {1930, 1, 1}},
        {"01/01/00", {2000, 1, 1}},
    };
    // The ASSERT guards the dereference of d. isDate must agree with parseDate on each form.
    for (const auto& c : cases) {
        const auto d = vb::parseDate(QString::fromUtf8(c.in));
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->toQDate(), c.out) << c.in;
        EXPECT_TRUE(vb::isDate(QString::fromUtf8(c.in)));
    }
}

TEST(Dates, RefusesImpossibleAndMaskedDates)
{
    // 1997 is no leap year, so 29 February fails. 05/13/1996 is refused rather than read month
    // first. Also refused are input masks with blanks left in them, mixed separators, and a month
    // cut to two letters.
    const char* cases[] = {"31/02/1996", "29/02/1997", "31/04/1996", "00/01/1996", "05/13/1996", "32/01/1996",
                           "__/__/____", "05/04/97__", "",           "  ",         "6 foo 1996", "1996",
                           "6/4",        "abc",        "06/04-1996", "6 ap 1996"};
    for (const char* c : cases)
        EXPECT_FALSE(vb::isDate(QString::fromUtf8(c))) << c;
}

TEST(Dates, EpochAndSerials)
{
    // Serials count days from 30 December 1899, which is 0; negative ones run backwards, so -1 is
    // the 29th.
    EXPECT_EQ(vb::Date::fromYmd(1899, 12, 30).serial(), 0.0);
    EXPECT_EQ(vb::Date::fromYmd(1996, 4, 6).serial(), 35161.0);
    EXPECT_EQ(vb::Date(-1.0).toQDate(), QDate(1899, 12, 29));
}

TEST(Format, DatePatterns)
{
    const vb::Date d = vb::Date::fromYmd(1996, 4, 6);
    // Patterns and named formats are matched without regard to letter case.
    const struct
    {
        const char* pattern;
        const char* out;
    } cases[] = {
        {"dd/mm/yyyy", "06/04/1996"}, {"dd mmm yyyy", "06 Apr 1996"}, {"DD MMM YYYY", "06 Apr 1996"},
        {"Short Date", "06/04/1996"}, {"MEDIUM DATE", "06-Apr-96"},   {"Long Date", "6 April 1996"},
        {"dd/mm/yy", "06/04/96"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::format(vb::Variant(d), QString::fromUtf8(c.pattern)), QString::fromUtf8(c.out))
            << c.pattern;
    // A date held as text, as the date columns hold it.
    EXPECT_EQ(vb::format(vb::Variant("6/4/96"), QStringLiteral("dd/mm/yyyy")), QStringLiteral("06/04/1996"));
    // Text that is no date passes through unchanged, whereas Null gives an empty string.
    EXPECT_EQ(vb::format(vb::Variant("__/__/____"), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("__/__/____"));
    EXPECT_EQ(vb::format(vb::Null, QStringLiteral("dd/mm/yyyy")), QString());
}

} // namespace
