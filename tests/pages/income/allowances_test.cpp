// Pages 6 and 7: tick pairs that exclude each other, date bounds, the day count, the calculators'
// hint.
#include "fixture.h"

#include "shell/kelbase.h"
#include "vb/dates.h"

#include <QTest>

namespace incometest {
namespace {

using forms::answer::No;
using forms::answer::Yes;

const QString Tick = QStringLiteral("chkMain(%1)");
const QString Date = QStringLiteral("mtxDate(%1)");
const QString Number = QStringLiteral("mtxNumber(%1)");
const QString CheckDate = QStringLiteral("Check Date");
const QString After = QStringLiteral("Date after valid date range. Is this correct ?");
const QString Before = QStringLiteral("Date before valid date range. Is this correct ?");

// Gives the digits as a user types them, with no separators, because the box's mask shows the
// slashes itself: 6 April 1996 is typed as 06041996 and read back as 06/04/1996.
QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("ddMMyyyy"));
}

class AllowancesTest : public IncomeTest
{
};

struct PairCase
{
    int page;
    int tick;    // ticked by the user
    int partner; // cleared by it
    int part;
};

// Each pair stands here twice, once from either side: on page 6 ticking 2 must clear 3, and
// ticking 3 must clear 2. A new pair needs both rows, or one direction goes untested.
const PairCase Pairs[] = {{6, 2, 3, 2}, {6, 3, 2, 2}, {6, 4, 5, 3}, {6, 5, 4, 3}, {7, 5, 6, 2}, {7, 6, 5, 2}};

TEST_F(AllowancesTest, TickingOneOfAPairClearsThePartnerAndClearingLeavesIt)
{
    for (const PairCase& c : Pairs) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " tick " << c.tick);
        addReturn(c.page);
        ASSERT_NE(openPage(c.page), nullptr);
        openedPage()->selectPart(c.part);
        // The partner is ticked first; without this the zero expected of it after the second click
        // would hold even if nothing were cleared.
        testui::click(control(Tick.arg(c.partner)));
        testui::click(control(Tick.arg(c.tick)));
        EXPECT_EQ(tick(Tick.arg(c.tick)), 1);
        EXPECT_EQ(tick(Tick.arg(c.partner)), 0);
        // The first click ticks the partner and so clears the other box, the second unticks the
        // partner. The zero that follows shows that unticking brings nothing back.
        testui::click(control(Tick.arg(c.partner)));
        testui::click(control(Tick.arg(c.partner)));
        EXPECT_EQ(tick(Tick.arg(c.tick)), 0);
        testui::click(control(Tick.arg(c.tick)));
        testui::click(control(Tick.arg(c.tick)));
        EXPECT_EQ(tick(Tick.arg(c.partner)), 0);
        closeQuietly(openedPage());
    }
}

TEST_F(AllowancesTest, IndependentTicksMayBothBeTicked)
{
    addReturn(6);
    ASSERT_NE(openPage(6), nullptr);
    openedPage()->selectPart(5);
    testui::click(control(Tick.arg(7)));
    testui::click(control(Tick.arg(8)));
    EXPECT_EQ(tick(Tick.arg(7)), 1);
    EXPECT_EQ(tick(Tick.arg(8)), 1);
}

// A row with both ticks of a pair set shows, and is saved with, only the later one.
TEST_F(AllowancesTest, ARowWithBothTicksOfAPairKeepsTheLaterOne)
{
    // The ticks go straight into the row, since clicking cannot leave both of a pair set. 16_8
    // with 16_10 and 16_13 with 16_15 exclude each other; 16_25 and 16_26 do not, and must both
    // survive the save.
    const std::int32_t person = addReturn(6, {{QStringLiteral("16_8"), vb::Variant(true)},
                                              {QStringLiteral("16_10"), vb::Variant(true)},
                                              {QStringLiteral("16_13"), vb::Variant(true)},
                                              {QStringLiteral("16_15"), vb::Variant(true)},
                                              {QStringLiteral("16_25"), vb::Variant(true)},
                                              {QStringLiteral("16_26"), vb::Variant(true)}});
    ASSERT_NE(openPage(6), nullptr);
    EXPECT_EQ(tick(Tick.arg(2)), 0);
    EXPECT_EQ(tick(Tick.arg(3)), 1);
    EXPECT_EQ(tick(Tick.arg(4)), 0);
    EXPECT_EQ(tick(Tick.arg(5)), 1);
    // The table is read only after saving: opening the page corrects what is shown, and the save
    // carries that into the row, so 16_8 goes from true to false.
    saveByNext();
    EXPECT_FALSE(column(6, person, QStringLiteral("16_8")).toBool());
    EXPECT_TRUE(column(6, person, QStringLiteral("16_10")).toBool());
    EXPECT_FALSE(column(6, person, QStringLiteral("16_13")).toBool());
    EXPECT_TRUE(column(6, person, QStringLiteral("16_15")).toBool());
    EXPECT_TRUE(column(6, person, QStringLiteral("16_25")).toBool());
    EXPECT_TRUE(column(6, person, QStringLiteral("16_26")).toBool());

    const std::int32_t other = addReturn(
        7, {{QStringLiteral("19_1"), vb::Variant(true)}, {QStringLiteral("19_2"), vb::Variant(true)}});
    ASSERT_NE(openPage(7), nullptr);
    EXPECT_EQ(tick(Tick.arg(5)), 0);
    EXPECT_EQ(tick(Tick.arg(6)), 1);
    saveByNext();
    EXPECT_FALSE(column(7, other, QStringLiteral("19_1")).toBool());
    EXPECT_TRUE(column(7, other, QStringLiteral("19_2")).toBool());
}

struct DateCase
{
    int page;
    QString box;
    QDate typed;
    const QString* question; // nullptr: passes without one
};

TEST_F(AllowancesTest, DatesAreCheckedAgainstTheirBoundsInclusively)
{
    // Some boxes are bounded by the current day and not by a tax year, so their cases are built
    // from it: today passes, tomorrow asks. It is read once so that the whole table uses one day.
    const QDate today = QDate::currentDate();
    // Where both sides of a bound are tried they are neighbouring days: for boxes 1 and 3, 5 April
    // 1996 asks, 6 April 1996 and 5 April 1997 pass, 6 April 1997 asks.
    const DateCase cases[] = {
        {6, Date.arg(1), {1996, 4, 5}, &Before},
        {6, Date.arg(1), {1996, 4, 6}, nullptr},
        {6, Date.arg(1), {1997, 4, 5}, nullptr},
        {6, Date.arg(1), {1997, 4, 6}, &After},
        {6, Date.arg(3), {1996, 4, 5}, &Before},
        {6, Date.arg(3), {1996, 4, 6}, nullptr},
        {6, Date.arg(3), {1997, 4, 5}, nullptr},
        {6, Date.arg(3), {1997, 4, 6}, &After},
        {6, Date.arg(2), {1932, 4, 5}, nullptr},
        {6, Date.arg(2), {1932, 4, 6}, &After},
        {6, Date.arg(0), today, nullptr},
        {6, Date.arg(0), today.addDays(1), &After},
        {6, Date.arg(4), today.addDays(1), &After},
        {6, Date.arg(5), {1899, 12, 31}, &Before},
        {7, QStringLiteral("mtxDate"), today, nullptr},
        {7, QStringLiteral("mtxDate"), today.addDays(1), &After},
        {7, QStringLiteral("mtxDate"), {1900, 1, 1}, nullptr},
        {7, QStringLiteral("mtxDate"), {1899, 12, 31}, &Before},
    };
    addReturn();
    for (const DateCase& c : cases) {
        SCOPED_TRACE((c.box + QLatin1Char(' ') + c.typed.toString(Qt::ISODate)).toStdString());
        ASSERT_NE(openPage(c.page), nullptr);
        testui::MessageScript messages;
        if (c.question)
            messages.expect(CheckDate, *c.question, No);
        // The check runs on leaving the box, so each date needs another box to move to. Date box 5
        // is the one that reaches the last branch.
        const QString next = c.page == 7                                    ? QStringLiteral("mtxText(14)")
                             : c.box == Date.arg(0)                         ? QStringLiteral("mtxText(0)")
                             : c.box == Date.arg(1) || c.box == Date.arg(2) ? QStringLiteral("mtxText(1)")
                             : c.box == Date.arg(3)                         ? QStringLiteral("mtxText(3)")
                             : c.box == Date.arg(4)                         ? QStringLiteral("mtxText(5)")
                                                                            : QStringLiteral("mtxAmount(1)");
        typeAndLeave(c.box, dayText(c.typed), next);
        EXPECT_EQ(messages.pending(), 0);
        // Refused, the box is emptied and keeps the focus.
        EXPECT_EQ(text(c.box),
                  c.question ? QStringLiteral("__/__/____") : c.typed.toString(QStringLiteral("dd/MM/yyyy")));
        // Comparing two truth values tests both outcomes at once: after a refusal the focus must
        // be in the box, after a pass it must be elsewhere.
        EXPECT_EQ(testui::focused() == control(c.box), c.question != nullptr);
        closeQuietly(openedPage());
    }
}

TEST_F(AllowancesTest, ADateOutsideItsBoundsAnsweredYesStands)
{
    addReturn();
    ASSERT_NE(openPage(6), nullptr);
    testui::MessageScript messages;
    messages.expect(CheckDate, After, Yes);
    // The last day that passes unasked in this box is 5 April 1932, so 7 April is outside; Yes
    // keeps it as typed.
    typeAndLeave(Date.arg(2), QStringLiteral("07041932"), QStringLiteral("mtxText(1)"));
    EXPECT_EQ(text(Date.arg(2)), u"07/04/1932");
}

struct DaysCase
{
    const char* typed; // into 16.22
    const char* other; // stored in 16.23
    int beeps;
    const char* message; // nullptr: none
};

TEST_F(AllowancesTest, DaysAboveAYearTogetherOnlyBeep)
{
    // The two counts are added and 366 is the most that stays silent: 200 + 200 = 400 beeps, 366 +
    // 0 does not, 366 + 1 = 367 does. 367 in one box also brings the message, and an empty second
    // count adds nothing.
    const DaysCase cases[] = {
        {"200", "200", 1, nullptr},           {"366", "0", 0, nullptr}, {"366", "1", 1, nullptr},
        {"367", "0", 1, "Number too large."}, {"100", "", 0, nullptr},
    };
    for (const DaysCase& c : cases) {
        SCOPED_TRACE(c.typed);
        addReturn(6, {{QStringLiteral("16_23"), vb::Variant(QString::fromLatin1(c.other))}});
        ASSERT_NE(openPage(6), nullptr);
        testui::MessageScript messages;
        if (c.message)
            messages.expect(QStringLiteral("Check Number"), QString::fromLatin1(c.message));
        // Made inside the loop so that every case counts from zero, and before the typing so that
        // the beep on leaving the box is caught.
        BeepCounter beeps;
        typeAndLeave(Number.arg(1), QString::fromLatin1(c.typed), Number.arg(2));
        EXPECT_EQ(beeps.count, c.beeps);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(text(Number.arg(1)), QString::fromLatin1(c.typed));
        closeQuietly(openedPage());
    }
}

TEST_F(AllowancesTest, TheSharePercentageGoesUpToAHundred)
{
    addReturn();
    ASSERT_NE(openPage(6), nullptr);
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Check Number"), QStringLiteral("Number too large."));
        typeAndLeave(Number.arg(0), QStringLiteral("101"), Number.arg(1));
        EXPECT_EQ(testui::focused(), control(Number.arg(0)));
    }
    typeAndLeave(Number.arg(0), QStringLiteral("100"), Number.arg(1));
    EXPECT_EQ(testui::focused(), control(Number.arg(1)));
}

// The return creator writes only the keys: Null numbers show as empty boxes and the rest of the row
// is still read; a stored number shows with a blank before it.
TEST_F(AllowancesTest, NumbersShowInNumberFormAndNullAsEmpty)
{
    addReturn(6, {{QStringLiteral("16_22"), vb::Variant(QStringLiteral("50"))},
                  {QStringLiteral("16_24"), vb::Variant(QStringLiteral("01/02/1996"))},
                  {QStringLiteral("16_28"), vb::Variant(QStringLiteral("400"))}});
    // Set up before the page opens, so messages raised while the row loads are counted as well as
    // those from leaving the emptied box.
    testui::MessageScript none;
    ASSERT_NE(openPage(6), nullptr);
    EXPECT_TRUE(openedPage()->rowFound());
    EXPECT_EQ(text(Number.arg(0)), u"");
    EXPECT_EQ(text(Number.arg(1)), u" 50");
    EXPECT_EQ(text(Date.arg(5)), u"01/02/1996");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(2)")), u"400");
    typeAndLeave(Number.arg(1), QString(), Number.arg(2));
    EXPECT_TRUE(none.shown().isEmpty());
}

TEST_F(AllowancesTest, TheCalculatorsHintShowsFromWizardAndFromABeginnersPressOnQuestion18)
{
    const QString title = QStringLiteral("Tax Return Page 7");
    const QString hint = QStringLiteral(
        "If you want to calculate your tax at this point, close this section and choose the appropriate tax "
        "calculator from the Tools menu.");
    // The stored 12 is there to show, at the end of the Wizard check, that Wizard has not touched
    // the row.
    const std::int32_t person = addReturn(7, {{QStringLiteral("18_3"), vb::Variant(QStringLiteral("12"))}});
    ASSERT_NE(openPage(7), nullptr);
    QWidget* q18 = control(Tick.arg(1));
    {
        testui::MessageScript messages;
        messages.expect(title, hint, forms::answer::OK, forms::mb::Information);
        openedPage()->Wizard();
        EXPECT_EQ(messages.pending(), 0);
        // Expert: a press shows nothing.
        testui::click(q18);
        // The one message is Wizard's own; a second would mean that the press had shown the hint
        // too.
        EXPECT_EQ(messages.shown().size(), 1);
    }
    EXPECT_EQ(openedPage()->currentPart(), 1);
    EXPECT_EQ(column(7, person, QStringLiteral("18_3")).toString(), u"12");

    // 1 makes the user a beginner. The level is a global, so it is set back to 0 at the end for
    // the tests that follow.
    kelbase::giUserLevel = 1;
    testui::click(q18); // clears the tick the expert's press made
    {
        // The hint is a real message box: the button comes up over it, not over the tick box.
        testui::ModalScript modals;
        // The press opens the box while the button is still down, so the release goes to the
        // message box, as it would for a user, before the box is dismissed.
        modals.expect(title, [](QWidget* box) {
            QTest::mouseRelease(box, Qt::LeftButton, {}, box->rect().center());
            testui::ModalScript::dismiss(box);
        });
        QTest::mousePress(q18, Qt::LeftButton, {}, QPoint(6, q18->height() / 2));
        testui::settle();
        EXPECT_EQ(modals.pending(), 0);
    }
    testui::MessageScript messages;
    // The tick box got a press but no release, and must be ticked all the same.
    ASSERT_EQ(tick(Tick.arg(1)), 1);
    testui::click(q18);                  // on the ticked box: nothing
    testui::click(control(Tick.arg(0))); // another tick box: nothing
    EXPECT_TRUE(messages.shown().isEmpty());
    kelbase::giUserLevel = 0;
}

} // namespace
} // namespace incometest
