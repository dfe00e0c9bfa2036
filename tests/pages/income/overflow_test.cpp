// Pages 3 to 5: a working-out that would leave the whole-number range refuses the value just typed
// with the amount check's message, keeps the focus and the typed text in the box and leaves the
// other boxes as they were; the program goes on.
#include "fixture.h"

#include "ui/endtrap.h"

namespace incometest {
namespace {

const QString OverflowAmount = QStringLiteral("mtxAmount(%1)");
const QString OverflowTitle = QStringLiteral("Check Currency");
const QString TooLong = QStringLiteral("Data entered too long.");

struct OverflowCase
{
    const char* name;
    int page;
    testdb::Values stored;
    int box; // mtxAmount index typed into and left
    const char* typed;
    bool negative; // the "less than zero" question comes first and is answered Yes
    int next;      // the box the focus is sent to, in the same part
    int first;     // the row (or group) of three to check, by its first box
    const char* expected[3];
};

const QString Big = QStringLiteral("2000000000");

const OverflowCase OverflowCases[] = {
    {"NetWhoseGrossIsTooLarge", 3, {}, 1, "2000000000", false, 0, 1, {"2000000000", "", ""}},
    {"TaxWhoseGrossIsTooLarge", 3, {{"10_2", Big}}, 2, "2000000000", false, 1, 1,
     {"2000000000", "2000000000", ""}},
    {"GrossCheckedAgainstATooLargeSum",
     3,
     {{"10_2", Big}, {"10_3", QStringLiteral("500000000")}, {"10_4", QStringLiteral("7")}},
     3,
     "5",
     false,
     2,
     1,
     {"2000000000", "500000000", "5"}},
    {"LastRowOfPage3", 3, {{"10_30", Big}}, 30, "2000000000", false, 29, 29,
     {"2000000000", "2000000000", ""}},
    {"PensionWhoseGrossIsTooLarge", 4, {{"11_10", Big}}, 10, "2000000000", false, 9, 9,
     {"2000000000", "2000000000", ""}},
    {"MaintenanceLessANegativeExemption", 4, {{"12_1", Big}}, 14, "-999999999", true, 13, 13,
     {"2000000000", "-999999999", ""}},
    {"ReliefLessANegativePayment", 5, {{"14_1", Big}}, 1, "-999999999", true, 0, 0,
     {"2000000000", "-999999999", ""}},
};

class OverflowTest : public IncomeTest, public ::testing::WithParamInterface<OverflowCase>
{
};

TEST_P(OverflowTest, IsRefusedAsTooLongAndTheProgramGoesOn)
{
    const OverflowCase& c = GetParam();
    addReturn(c.page, c.stored);
    ASSERT_NE(openPage(c.page), nullptr);
    testui::EndTrap end;
    testui::MessageScript messages;
    if (c.negative)
        messages.expect(OverflowTitle, QStringLiteral("Value is less than zero. Is this correct ?"),
                        forms::answer::Yes);
    messages.expect(OverflowTitle, TooLong);
    typeAndLeave(OverflowAmount.arg(c.box), QString::fromLatin1(c.typed), OverflowAmount.arg(c.next));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_FALSE(end.ended());
    EXPECT_EQ(testui::focused(), control(OverflowAmount.arg(c.box)));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text(OverflowAmount.arg(c.first + i)), QString::fromLatin1(c.expected[i]))
            << "box " << c.first + i;
}

INSTANTIATE_TEST_SUITE_P(Pages3To5, OverflowTest, ::testing::ValuesIn(OverflowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The refused value is put right in the same box and the page saves what it then shows.
TEST_F(OverflowTest, TheRefusedBoxCanBePutRightAndThePageSaved)
{
    const std::int32_t person = addReturn(3);
    ASSERT_NE(openPage(3), nullptr);
    {
        testui::MessageScript messages;
        messages.expect(OverflowTitle, TooLong);
        typeAndLeave(OverflowAmount.arg(1), Big, OverflowAmount.arg(0));
        EXPECT_EQ(messages.pending(), 0);
    }
    testui::typeInto(control(OverflowAmount.arg(1)), QStringLiteral("100"));
    testui::focus(control(OverflowAmount.arg(0)));
    EXPECT_EQ(text(OverflowAmount.arg(3)), u"125");
    saveByNext();
    EXPECT_EQ(column(3, person, QStringLiteral("10_2")).toString(), u"100");
    EXPECT_EQ(column(3, person, QStringLiteral("10_3")).toString(), u"25");
    EXPECT_EQ(column(3, person, QStringLiteral("10_4")).toString(), u"125");
}

} // namespace
} // namespace incometest
