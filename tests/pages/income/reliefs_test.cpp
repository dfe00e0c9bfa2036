// Page 5: the three relief-claimed boxes are worked out when a box they come from is left.
#include "fixture.h"

namespace incometest {
namespace {

// The index is one less than the box's number within question 14: mtxAmount(0) is box 14.1 and
// mtxAmount(4) is 14.5.
const QString ReliefAmount = QStringLiteral("mtxAmount(%1)");
constexpr int Totals[] = {4, 9, 14};

struct ReliefCase
{
    // Names the gtest instance, so it must be unique and hold only letters, digits or underscores.
    const char* name;
    testdb::Values stored;
    int box; // mtxAmount index typed into and left
    const char* typed;
    int next;                // the box the focus goes to, in the same part
    const char* expected[3]; // 14.5, 14.10, 14.15
};

// Each total is the first box of its group less the next two: with 14.6 at 900, 14.7 at 100 and
// 14.8 at 200, box 14.10 comes to 600. A worked-out figure of zero or more carries a leading space
// where a minus would stand, so "99" is a stored text left alone, while " 0" was worked out.
// Leaving 14.4 starts nothing, so the last case keeps its 99 and two empty totals.
const ReliefCase ReliefCases[] = {
    {"EmptyBoxesCountAsZero", {}, 0, "1000", 1, {" 1000", " 0", " 0"}},
    {"AnUnvisitedFirstBoxCountsAsZero", {}, 1, "300", 2, {"-300", " 0", " 0"}},
    {"AllThreeGroupsAreWorkedOut",
     {{"14_6", QStringLiteral("50")}, {"14_11", QStringLiteral("70")}, {"14_13", QStringLiteral("20")}},
     2,
     "5",
     1,
     {"-5", " 50", " 50"}},
    {"AHalfGoesToTheEvenBelow", {}, 0, "100.5", 1, {" 100", " 0", " 0"}},
    {"AHalfGoesToTheEvenAbove", {}, 0, "101.5", 1, {" 102", " 0", " 0"}},
    {"BothSubtractionsTakeOff",
     {{"14_6", QStringLiteral("900")}, {"14_7", QStringLiteral("100")}},
     7,
     "200",
     6,
     {" 0", " 600", " 0"}},
    {"ATextThatIsNoWholeNumberCountsAsZero",
     {{"14_11", QStringLiteral("9,000,000,000,000")}, {"14_12", QStringLiteral("40")}},
     12,
     "10",
     11,
     {" 0", " 0", "-50"}},
    {"PaymentsBroughtBackStartNoWorkingOut",
     {{"14_1", QStringLiteral("10")}, {"14_5", QStringLiteral("99")}},
     3,
     "500",
     2,
     {"99", "", ""}},
};

class ReliefsTest : public IncomeTest, public ::testing::WithParamInterface<ReliefCase>
{
};

TEST_P(ReliefsTest, LeavingASourceBoxWorksOutEveryReliefClaimed)
{
    const ReliefCase& c = GetParam();
    addReturn(5, c.stored);
    ASSERT_NE(openPage(5), nullptr);
    typeAndLeave(ReliefAmount.arg(c.box), QString::fromLatin1(c.typed), ReliefAmount.arg(c.next));
    // All three totals are checked whichever group was typed into, since leaving one source box
    // works out the other groups too.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text(ReliefAmount.arg(Totals[i])), QString::fromLatin1(c.expected[i])) << "total " << i;
}

INSTANTIATE_TEST_SUITE_P(Page5, ReliefsTest, ::testing::ValuesIn(ReliefCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 500 less -100 gives 600. The fixture takes parameters but this is a TEST_F, so GetParam must not
// be called here.
TEST_F(ReliefsTest, ANegativeAmountAcceptedIsAddedBack)
{
    addReturn(5, {{QStringLiteral("14_1"), vb::Variant(QStringLiteral("500"))}});
    ASSERT_NE(openPage(5), nullptr);
    testui::MessageScript messages;
    // The script has to be in place before the box is left, as the question comes up while the
    // focus moves.
    messages.expect(QStringLiteral("Check Currency"),
                    QStringLiteral("Value is less than zero. Is this correct ?"), forms::answer::Yes);
    typeAndLeave(ReliefAmount.arg(1), QStringLiteral("-100"), ReliefAmount.arg(0));
    EXPECT_EQ(text(ReliefAmount.arg(4)), u" 600");
}

// The worked-out boxes take no typing; a stored total that disagrees shows as it is, and the save
// works it out from the boxes it comes from.
TEST_F(ReliefsTest, TotalsAreDisabledAndAStoredTotalIsWorkedOutAgainBySaving)
{
    const std::int32_t person = addReturn(5, {{QStringLiteral("14_1"), vb::Variant(QStringLiteral("10"))},
                                              {QStringLiteral("14_5"), vb::Variant(QStringLiteral("99"))}});
    ASSERT_NE(openPage(5), nullptr);
    for (int total : Totals)
        EXPECT_FALSE(control(ReliefAmount.arg(total))->isEnabled());
    // Opening the page works nothing out: 14.1 holds 10, yet the stored 99 shows.
    EXPECT_EQ(text(ReliefAmount.arg(4)), u"99");
    testui::click(control(QStringLiteral("chkMain(0)")));
    saveByNext();
    EXPECT_EQ(column(5, person, QStringLiteral("14_5")).toString(), u" 10");
    EXPECT_TRUE(column(5, person, QStringLiteral("Q14")).toBool());
}

} // namespace
} // namespace incometest
