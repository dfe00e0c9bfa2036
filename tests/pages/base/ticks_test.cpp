// Tick groups and tick reactions, by clicks and while the row is read.
#include "fixture.h"

namespace basetest {
namespace {

class TicksTest : public BaseTest
{
protected:
    QString tickName(int index) const { return QStringLiteral("chkMain(%1)").arg(index); }
    QString ticks()
    {
        QString shown;
        for (int i = 0; i <= 3; ++i)
            shown += QString::number(tick(tickName(i)));
        return shown;
    }
};

// chkMain(0) and (1): ticking clears the other, clearing leaves it. chkMain(2) and (3): exactly one
// ticked once touched.
TEST_F(TicksTest, EachGroupKeepsItsRuleUnderClicks)
{
    addTestReturn();
    openTestPage();
    openedPage()->selectPart(3);
    const struct
    {
        int clicked;
        const char* after;
    } steps[] = {
        {0, "1000"}, {1, "0100"}, {1, "0000"}, {2, "0010"}, {3, "0001"}, {3, "0010"}, {2, "0001"},
        // A group written with two ticks has no third member: the other group is left alone.
        {0, "1001"}, {3, "1010"},
    };
    for (const auto& s : steps) {
        testui::click(control(tickName(s.clicked)));
        EXPECT_EQ(ticks(), QString::fromLatin1(s.after)) << "after clicking " << s.clicked;
    }
}

TEST_F(TicksTest, AStoredRowWithTwoTicksOfAGroupShowsTheLaterOne)
{
    const testdb::Values both{{QStringLiteral("C0"), vb::Variant(true)}, {QStringLiteral("C1"), vb::Variant(true)},
                              {QStringLiteral("C2"), vb::Variant(true)}, {QStringLiteral("C3"), vb::Variant(true)}};
    addTestReturn(both);
    openTestPage();
    EXPECT_EQ(ticks(), u"0101");
}

TEST_F(TicksTest, AReactionRunsWhileTheRowIsReadUnlessItTestsReading)
{
    addTestReturn({{QStringLiteral("C4"), vb::Variant(true)}, {QStringLiteral("C5"), vb::Variant(true)}});
    openTestPage();
    EXPECT_EQ(frmBaseTest::reactionRuns, 1);
    EXPECT_EQ(frmBaseTest::readingReactionRuns, 1);
    EXPECT_EQ(frmBaseTest::guardedReactionRuns, 0);
    openedPage()->selectPart(3);
    testui::click(control(tickName(5)));
    testui::click(control(tickName(4)));
    EXPECT_EQ(frmBaseTest::guardedReactionRuns, 1);
    EXPECT_EQ(frmBaseTest::reactionRuns, 2);
    EXPECT_EQ(frmBaseTest::readingReactionRuns, 1);
    EXPECT_EQ(tick(tickName(5)), 0);
}

} // namespace
} // namespace basetest
