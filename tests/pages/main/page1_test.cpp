// Page 1's date of issue: between 1 January 1900 and today, both included.
#include "fixture.h"

#include <QDate>

namespace pagestest {
namespace {

using forms::answer::No;
using forms::answer::Yes;

const QString Title = QStringLiteral("Check Date");
const QString After = QStringLiteral("Date after valid date range. Is this correct ?");
const QString Before = QStringLiteral("Date before valid date range. Is this correct ?");
const QString Invalid = QStringLiteral("Not a valid date. Enter date as dd/mm/yyyy.");

// Gives the date as it is typed, without the slashes that the box shows: 5 April 1997 becomes
// 05041997.
QString digits(const QDate& date)
{
    return date.toString(QStringLiteral("ddMMyyyy"));
}

struct DateCase
{
    QString typed;
    QString message; // empty: none
    // Not used when message is empty; those cases carry 0.
    int answer;
    QString shown; // what the box shows afterwards
    bool focusBack;
};

class DateCheckTest : public PagesTest
{
};

TEST_F(DateCheckTest, TheDateOfIssueIsCheckedOnLeavingItsBox)
{
    // The upper bound moves with the clock, so today and tomorrow are worked out at run time from
    // this one reading.
    const QDate today = QDate::currentDate();
    const QString todayText = today.toString(QStringLiteral("dd/MM/yyyy"));
    const QString tomorrowText = today.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    // Both ends of the range pass silently, and the day beyond each end asks. A two-digit year is
    // completed, 97 to 1997. 31 February is no date at all, so it offers no choice and is cleared.
    // Tomorrow answered Yes shows that a date out of range may stand.
    const DateCase cases[] = {
        {QStringLiteral("050497"), QString(), 0, QStringLiteral("05/04/1997"), false},
        {digits(today), QString(), 0, todayText, false},
        {QStringLiteral("01011900"), QString(), 0, QStringLiteral("01/01/1900"), false},
        {digits(today.addDays(1)), After, No, QStringLiteral("__/__/____"), true},
        {digits(today.addDays(1)), After, Yes, tomorrowText, false},
        {QStringLiteral("31121899"), Before, No, QStringLiteral("__/__/____"), true},
        {QStringLiteral("31021997"), Invalid, forms::answer::OK, QStringLiteral("__/__/____"), true},
    };
    choose(addReturn());
    openRow(0);
    QWidget* date = control(QStringLiteral("mtxDate(0)"));
    QWidget* next = control(QStringLiteral("mtxText(3)"));
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // After a refused case the focus is still in the date box. Leaving it here, before the
        // script exists, relies on an empty date raising no message.
        testui::focus(next);
        testui::typeInto(date, c.typed);
        // Created after the typing and before the leaving, because the check runs only when the
        // focus moves on.
        testui::MessageScript messages;
        if (!c.message.isEmpty())
            messages.expect(Title, c.message, c.answer);
        testui::focus(next);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(pages::textOf(date), c.shown);
        EXPECT_EQ(testui::focused(), c.focusBack ? date : next);
    }
}

TEST_F(DateCheckTest, AnEmptiedDateIsStoredAsNull)
{
    const std::int32_t person =
        addReturn({{QStringLiteral("ISS_DATE"), vb::Variant(QStringLiteral("06/04/1996"))}});
    choose(person);
    openRow(0);
    QWidget* date = control(QStringLiteral("mtxDate(0)"));
    EXPECT_EQ(pages::textOf(date), u"06/04/1996");
    testui::focus(date);
    // One Delete right after the box gets the focus clears the whole date, not just one digit.
    testui::press(Qt::Key_Delete);
    testui::focus(control(QStringLiteral("mtxText(3)")));
    EXPECT_EQ(pages::textOf(date), u"__/__/____");
    testui::MessageScript messages;
    // Yes makes the page write its row; the blank mask must arrive there as null, not as
    // underscores.
    messages.expect(QStringLiteral("Close Section"), QStringLiteral("Do you want to save changes first ?"),
                    Yes);
    testui::press(Qt::Key_Escape);
    EXPECT_TRUE(column(QStringLiteral("_TR1"), person, QStringLiteral("ISS_DATE")).isNull());
}

TEST_F(DateCheckTest, ATextBoxTakesNoMoreThanItsLimit)
{
    choose(addReturn());
    openRow(0);
    QWidget* name = control(QStringLiteral("mtxText(10)"));
    // One character more than the box takes: 31 are typed and 30 remain.
    testui::typeInto(name, QString(31, QLatin1Char('a')));
    EXPECT_EQ(pages::textOf(name).size(), 30);
}

} // namespace
} // namespace pagestest
