// Pages 3 and 4: leaving a box of a row of three keeps the row in step; the box left decides how.
#include "fixture.h"

#include "shell/core/checks.h"

#include <vector>

namespace incometest {
namespace {

using forms::answer::No;
using forms::answer::Yes;

const QString Amount = QStringLiteral("mtxAmount(%1)");
const QString CheckCurrency = QStringLiteral("Check Currency");
const QString BelowZero = QStringLiteral("Value is less than zero. Is this correct ?");

struct TripleCase
{
    const char* name;
    int page;
    testdb::Values stored; // the row as the page reads it
    int box;               // mtxAmount index typed into and left
    const char* typed;
    int first; // the row of three to check, by its first box
    const char* expected[3];
};

// The net, tax and gross boxes of each row start from the stored row.
const TripleCase Cases[] = {
    {"NetSetsTaxAtAQuarterAndGross", 3, {}, 1, "100", 1, {"100", "25", "125"}},
    {"TaxHalfRoundsToEven", 3, {}, 1, "10", 1, {"10", "2", "12"}},
    {"TaxHalfRoundsUpToEven", 3, {}, 1, "14", 1, {"14", "4", "18"}},
    {"NetWithPenceIsKeptAsTyped", 3, {}, 1, "10.5", 1, {"10.5", "3", "14"}},
    {"TaxLeftSetsGrossOnly", 3, {{"10_2", QStringLiteral("100")}}, 2, "30", 1, {"100", "30", "130"}},
    {"GrossThatComesToTheSumStays",
     3,
     {{"10_2", QStringLiteral("100")}, {"10_3", QStringLiteral("25")}},
     3,
     "125.4",
     1,
     {"100", "25", "125.4"}},
    {"GrossThatDiffersIsReplaced",
     3,
     {{"10_2", QStringLiteral("100")}, {"10_3", QStringLiteral("25")}},
     3,
     "126",
     1,
     {"100", "25", "125"}},
    {"GrossOfEmptyRowBecomesZero", 3, {}, 3, "300", 1, {"", "", "0"}},
    {"LastRowOfPage", 3, {}, 29, "40", 29, {"40", "10", "50"}},
    {"FourthPartFirstRow", 3, {}, 26, "40", 26, {"40", "10", "50"}},
    {"SingleBoxChangesNothing", 3, {{"10_3", QStringLiteral("7")}}, 0, "100", 1, {"", "7", ""}},
    {"PensionTaxLeftSetsGross", 4, {{"11_10", QStringLiteral("760")}}, 10, "240", 9, {"760", "240", "1000"}},
    {"PensionNetLeftAddsNoTax", 4, {{"11_11", QStringLiteral("240")}}, 9, "760", 9, {"760", "240", "1000"}},
    {"PensionGrossThatDiffersIsReplaced",
     4,
     {{"11_10", QStringLiteral("760")}, {"11_11", QStringLiteral("240")}},
     11,
     "1200",
     9,
     {"760", "240", "1000"}},
    {"PensionGrossThatAgreesStays",
     4,
     {{"11_10", QStringLiteral("760")}, {"11_11", QStringLiteral("240")}},
     11,
     "1000",
     9,
     {"760", "240", "1000"}},
    {"RefundsAddUp", 4, {{"12_10", QStringLiteral("60")}}, 21, "15", 20, {"60", "15", "75"}},
    {"OtherIncomeAddsUp", 4, {{"13_2", QStringLiteral("5")}}, 23, "20", 23, {"20", "5", "25"}},
    {"MaintenanceTakesExemptOff",
     4,
     {{"12_1", QStringLiteral("500")}},
     14,
     "800",
     13,
     {"500", "800", "-300"}},
    {"MaintenanceThirdThatDiffersIsReplaced",
     4,
     {{"12_1", QStringLiteral("500")}, {"12_2", QStringLiteral("200")}},
     15,
     "250",
     13,
     {"500", "200", "300"}},
    {"MaintenanceThirdThatAgreesStays",
     4,
     {{"12_1", QStringLiteral("500")}, {"12_2", QStringLiteral("200")}},
     15,
     "300",
     13,
     {"500", "200", "300"}},
    {"IncapacityBenefitIsNoGroup", 4, {{"11_9", QStringLiteral("9")}}, 7, "100", 7, {"100", "9", ""}},
};

class TriplesTest : public IncomeTest, public ::testing::WithParamInterface<TripleCase>
{
};

TEST_P(TriplesTest, LeavingABoxKeepsItsRowInStep)
{
    const TripleCase& c = GetParam();
    addReturn(c.page, c.stored);
    ASSERT_NE(openPage(c.page), nullptr);
    // Leaving for the box before it, in the same part (the tick box of page 4's parts 3 and 4).
    const QString next = c.box == 0 ? QStringLiteral("chkMain") : Amount.arg(c.box - 1);
    typeAndLeave(Amount.arg(c.box), QString::fromLatin1(c.typed),
                 c.page == 4 && (c.box == 13 || c.box == 23)
                     ? QStringLiteral("chkMain(%1)").arg(c.box == 13 ? 1 : 2)
                     : next);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text(Amount.arg(c.first + i)), QString::fromLatin1(c.expected[i])) << "box " << c.first + i;
}

INSTANTIATE_TEST_SUITE_P(Pages3And4, TriplesTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The tax suggested on leaving the amount after tax replaces a tax the user typed (or the page read)
// only on a yes, default No; No keeps it and the gross follows the two boxes. The page's own
// suggestion follows the amount after tax unasked, and a refused suggestion is not asked again.
struct TaxStep
{
    int box;            // mtxAmount index typed into and left for the box before it
    const char* typed;
    int answer;         // to "Box 10.3 holds a figure. Replace it ?"; 0: no question
};

struct TypedTaxCase
{
    const char* name;
    testdb::Values stored;
    std::vector<TaxStep> steps;
    const char* expected[3]; // 10.2, 10.3, 10.4
};

class TypedTaxTest : public IncomeTest, public ::testing::WithParamInterface<TypedTaxCase>
{};

TEST_P(TypedTaxTest, LeavingTheAmountAfterTaxAsksBeforeItReplacesATypedTax)
{
    const TypedTaxCase& c = GetParam();
    const std::int32_t person = addReturn(3, c.stored);
    ASSERT_NE(openPage(3), nullptr);
    for (const TaxStep& step : c.steps) {
        testui::MessageScript messages;
        if (step.answer != 0)
            messages.expect(QString(), QStringLiteral("Box 10.3 holds a figure. Replace it ?"), step.answer,
                            forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2);
        typeAndLeave(Amount.arg(step.box), QString::fromLatin1(step.typed), Amount.arg(step.box - 1));
        EXPECT_EQ(messages.pending(), 0) << step.typed;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text(Amount.arg(1 + i)), QString::fromLatin1(c.expected[i])) << "box " << 1 + i;
    saveByNext();
    EXPECT_EQ(kelbase::vNullToText(column(3, person, QStringLiteral("10_3"))), QString::fromLatin1(c.expected[1]));
}

const testdb::Values TypedBefore{{"10_2", QStringLiteral("1,600")}, {"10_3", QStringLiteral("400")}};

INSTANTIATE_TEST_SUITE_P(
    Page3, TypedTaxTest,
    ::testing::Values(TypedTaxCase{"StoredTaxKeptOnNo", TypedBefore, {{1, "2,400", No}}, {"2,400", "400", "2800"}},
                      TypedTaxCase{"StoredTaxReplacedOnYes", TypedBefore, {{1, "2,400", Yes}}, {"2,400", "600", "3000"}},
                      TypedTaxCase{"TaxTypedOverTheSuggestion",
                                   {},
                                   {{1, "1600", 0}, {2, "350", 0}, {1, "2400", No}},
                                   {"2400", "350", "2750"}},
                      TypedTaxCase{"TheSuggestionFollowsUnasked", {}, {{1, "1600", 0}, {1, "2400", 0}}, {"2400", "600", "3000"}},
                      TypedTaxCase{"ARefusedSuggestionIsNotAskedAgain",
                                   TypedBefore,
                                   {{1, "2,400", No}, {1, "2,400", 0}},
                                   {"2,400", "400", "2800"}},
                      TypedTaxCase{"TheSameTaxAsksNothing", TypedBefore, {{1, "1,600", 0}}, {"1,600", "400", "2000"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriplesTest, ANegativeNetAnsweredYesIsWorkedOutAndNoKeepsTheFocus)
{
    addReturn(3);
    ASSERT_NE(openPage(3), nullptr);
    {
        testui::MessageScript messages;
        messages.expect(CheckCurrency, BelowZero, Yes);
        typeAndLeave(Amount.arg(1), QStringLiteral("-100"), Amount.arg(0));
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(text(Amount.arg(2)), u"-25");
    EXPECT_EQ(text(Amount.arg(3)), u"-125");

    testui::MessageScript messages;
    messages.expect(CheckCurrency, BelowZero, No);
    typeAndLeave(Amount.arg(4), QStringLiteral("-8"), Amount.arg(0));
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(testui::focused(), control(Amount.arg(4)));
    EXPECT_EQ(text(Amount.arg(5)), u"");
    EXPECT_EQ(text(Amount.arg(6)), u"");
}

// An amount above the long range, or a text that is no amount, is refused: it stays in the box with
// the focus and nothing of the row is worked out from it.
TEST_F(TriplesTest, AnAmountTheCheckRefusesStaysAndNothingIsWorkedOut)
{
    const struct
    {
        const char* typed;
        const char* message;
    } cases[] = {{"9999999999", "Data entered too long."}, {"abc", "Data entered is not a valid amount."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        addReturn(3);
        ASSERT_NE(openPage(3), nullptr);
        testui::MessageScript messages;
        messages.expect(CheckCurrency, QString::fromLatin1(c.message));
        typeAndLeave(Amount.arg(1), QString::fromLatin1(c.typed), Amount.arg(0));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(testui::focused(), control(Amount.arg(1)));
        EXPECT_EQ(text(Amount.arg(1)), QString::fromLatin1(c.typed));
        EXPECT_EQ(text(Amount.arg(2)), u"");
        EXPECT_EQ(text(Amount.arg(3)), u"");
        closeQuietly(openedPage());
    }
}

TEST_F(TriplesTest, TabbingThroughAnEmptyBoxFillsZeroAndItsRow)
{
    addReturn(4, {{QStringLiteral("13_2"), vb::Variant(QStringLiteral("7"))}});
    ASSERT_NE(openPage(4), nullptr);
    openedPage()->selectPart(4);
    testui::focus(control(Amount.arg(23)));
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(text(Amount.arg(23)), u"0");
    EXPECT_EQ(text(Amount.arg(25)), u"7");
}

TEST_F(TriplesTest, EnterMovesOnFromAnAmountBoxAndFromPage4sNumberBoxes)
{
    addReturn(4);
    ASSERT_NE(openPage(4), nullptr);
    openedPage()->selectPart(3);
    testui::focus(control(Amount.arg(13)));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), control(Amount.arg(14)));
    testui::focus(control(QStringLiteral("mtxNumber(0)")));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), control(Amount.arg(16)));
}

TEST_F(TriplesTest, TickingTheQuestionChangesNoBox)
{
    addReturn(3, {{QStringLiteral("10_2"), vb::Variant(QStringLiteral("100"))}});
    ASSERT_NE(openPage(3), nullptr);
    testui::click(control(QStringLiteral("chkMain")));
    testui::click(control(QStringLiteral("chkMain")));
    EXPECT_EQ(text(Amount.arg(1)), u"100");
    EXPECT_EQ(text(Amount.arg(2)), u"");
}

} // namespace
} // namespace incometest
