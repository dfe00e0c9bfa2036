// Date bounds from the box table: a fixed date, today, or the text another date box shows when the
// check runs.
#include "fixture.h"

namespace basetest {
namespace {

using forms::answer::No;
using forms::answer::Yes;

const QString DatesTitle = QStringLiteral("Check Date");
const QString DatesBefore = QStringLiteral("Date before valid date range. Is this correct ?");
const QString DatesAfter = QStringLiteral("Date after valid date range. Is this correct ?");

// Drives the date boxes by typing and moving the focus, since the bounds are tested when a box is
// left.
class DatesTest : public BaseTest
{
protected:
    QString boxName(int index) const { return QStringLiteral("mtxDate(%1)").arg(index); }
    // Types a date ("01051996") into a date box and leaves it for the next one.
    void typeDate(int index, const QString& digits)
    {
        // Box 6 goes on to box 0, so the last box also has another one to move to.
        typeAndLeave(boxName(index), digits, boxName(index == 6 ? 0 : index + 1));
    }
};

TEST_F(DatesTest, EachSchemeTakesItsBoundWhenTheBoxIsLeft)
{
    const struct
    {
        const char* scheme;
        // When set, this box is filled before the message script is made, so the script covers
        // only the box under test.
        int boundBox; // -1: none filled first
        const char* bound;
        int box;
        const char* typed;
        const QString* question; // nullptr: no message
    } cases[] = {
        {"fixed lower bound", -1, "", 0, "01041996", &DatesBefore},
        {"fixed lower bound", -1, "", 0, "06041996", nullptr},
        {"upper bound of the year", -1, "", 2, "06041997", &DatesAfter},
        {"upper bound today", -1, "", 6, "01012099", &DatesAfter},
        {"start box empty", -1, "", 1, "01011990", nullptr},
        {"start box filled", 0, "01051996", 1, "01041996", &DatesBefore},
        {"start box filled", 0, "01051996", 1, "02051996", nullptr},
        {"pair start filled", 2, "01051996", 3, "30041996", &DatesBefore},
        {"pair start empty", -1, "", 3, "30041990", nullptr},
        {"common start meets itself", -1, "", 4, "01051996", nullptr},
        {"common end before start", 4, "01051996", 5, "30041996", &DatesBefore},
        {"common end empty start", -1, "", 5, "30041990", nullptr},
    };
    // A new return and page for each case, so no date from an earlier case can act as a bound. The
    // fixed lower bound asks about 1 April 1996 but accepts 6 April 1996. An empty start box sets
    // no bound, so even a date in 1990 passes in box 1, 3 or 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scheme << " " << c.typed);
        addTestReturn();
        openTestPage();
        if (c.boundBox >= 0)
            typeDate(c.boundBox, QString::fromLatin1(c.bound));
        testui::MessageScript messages;
        if (c.question)
            messages.expect(DatesTitle, *c.question, Yes);
        typeDate(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(messages.pending(), 0);
        closeQuietly(openedPage());
    }
}

TEST_F(DatesTest, ADateRefusedEmptiesTheBoxAndKeepsTheFocus)
{
    addTestReturn();
    openTestPage();
    typeDate(0, QStringLiteral("01051996"));
    testui::MessageScript messages;
    messages.expect(DatesTitle, DatesBefore, No);
    typeDate(1, QStringLiteral("01041996"));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(text(boxName(1)), u"__/__/____");
    // typeDate tried to move on to box 2, so finding the focus on box 1 shows that the refusal
    // brought it back.
    EXPECT_EQ(testui::focused(), control(boxName(1)));
}

// Changing the start date later does not test the end date again.
TEST_F(DatesTest, ALaterStartDoesNotTestTheEndAgain)
{
    addTestReturn();
    openTestPage();
    typeDate(0, QStringLiteral("01051996"));
    typeDate(1, QStringLiteral("01061996"));
    testui::MessageScript messages;
    // 1 July is after the end date of 1 June. Leaving box 0 tests only that box, and box 1 merely
    // receives the focus, so no question comes.
    typeDate(0, QStringLiteral("01071996"));
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(text(boxName(1)), u"01/06/1996");
}

} // namespace
} // namespace basetest
