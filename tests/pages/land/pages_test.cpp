// Land and property pages 1 and 2 driven as a user would: the totals each works out, page 2's copies
// of page 1's boxes, the missing page 1 row, the ticks, the toolbar's tooltips part by part, a save
// that fails and the printed pages.
#include "pages/land/registration.h"
#include "pages/pagefixture.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/reports.h"
#include "vb/text.h"

#include <QTabBar>
#include <QTest>
#include <string_view>

namespace {

using testpages::closeQuietly;

// Box 5.n of page 1 is element n - 1 of the control array: 5.1 is mtxAmount(0) and 5.18 is
// mtxAmount(17).
QString lp1Box(int n)
{
    return QStringLiteral("mtxAmount(%1)").arg(n - 1);
}
QString lp2Box(int n)
{
    return QStringLiteral("mtxAmount(%1)").arg(n - 19);
}
QString lpText(const char* text)
{
    return QString::fromUtf8(text);
}

class LandPagesTest : public testpages::PageFixture
{
protected:
    void registerPages() override { land::registerLandPages(); }

    // The open page's print as a PDF file in the folder KELODGE_SCREENSHOTS names, for looking at.
    void keepPrint()
    {
        // With no folder named this returns at once, so an ordinary run goes on to the next check.
        // Otherwise a page must be open, since openedPage() is used without a test for null.
        const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        // Set just before the print and unset after it, so the setting does not reach the prints
        // of later tests in the same process.
        qputenv("KELODGE_PRINT_TO_PDF", folder.toUtf8());
        openedPage()->FormPrint();
        // When no preview window came up, nothing is printed here and the test does not fail for
        // it.
        if (reports::PreviewWindow* window = kelbase::reportControl().previewWindow()) {
            EXPECT_TRUE(window->printReport());
            window->close();
        }
        qunsetenv("KELODGE_PRINT_TO_PDF");
    }

    // Both sections are put in the return whatever is passed. With `withPage1` false page 1 keeps
    // its section but gets no _LP1 row, which is the state page 2 has to cope with when it finds
    // nothing to copy from.
    std::int32_t addLand(const testdb::Values& page1, const testdb::Values& page2 = {}, bool withPage1 = true)
    {
        return addReturn({{.form = "LP", .page = 1, .values = page1, .withRow = withPage1},
                          {.form = "LP", .page = 2, .values = page2}});
    }
};

struct Lp1Case
{
    const char* name;
    testdb::Values stored;
    int box; // typed into and left
    const char* typed;
    // Box number n of 5.n and its exact text. The leading space counts: a worked-out figure of
    // zero or more carries one, as in " 3200", while the side of the profit or loss split that
    // receives nothing holds a bare "0".
    std::vector<std::pair<int, const char*>> expected;
};

class Lp1TotalsTest : public LandPagesTest, public ::testing::WithParamInterface<Lp1Case>
{};

const testdb::Values HolidayLetting = {{"5_1", QStringLiteral("5000")}, {"5_2", QStringLiteral("1000")},
                                       {"5_3", QStringLiteral("500")},  {"5_4", QStringLiteral("0")},
                                       {"5_5", QStringLiteral("0")},    {"5_6", QStringLiteral("0")},
                                       {"5_7", QStringLiteral("0")},    {"5_10", QStringLiteral("100")},
                                       {"5_11", QStringLiteral("0")},   {"5_13", QStringLiteral("400")}};

TEST_P(Lp1TotalsTest, LeavingATypedBoxWorksOutTheFiveTotals)
{
    const Lp1Case& c = GetParam();
    addLand(c.stored);
    ASSERT_NE(openPage(QStringLiteral("LP"), 1), nullptr);
    // The focus has to go to a different box for the typed one to be left, so box 5.2 takes it
    // when 5.1 is typed into, and 5.1 in the other cases.
    typeAndLeave(lp1Box(c.box), lpText(c.typed), lp1Box(c.box == 1 ? 2 : 1));
    for (const auto& [n, expected] : c.expected)
        EXPECT_EQ(text(lp1Box(n)), lpText(expected)) << "box 5." << n;
    closeQuietly(openedPage());
}

INSTANTIATE_TEST_SUITE_P(
    Page1, Lp1TotalsTest,
    ::testing::Values(
        Lp1Case{"AProfit", HolidayLetting, 4, "0", {{8, " 1500"}, {9, " 3500"}, {12, " 100"}, {14, " 3200"}, {15, "0"}}},
        Lp1Case{"ALoss", HolidayLetting, 1, "1000", {{9, "-500"}, {14, "0"}, {15, "-800"}}},
        Lp1Case{"ExactlyNothing",
                {{"5_1", QStringLiteral("500")}, {"5_13", QStringLiteral("500")}},
                10,
                "0",
                {{9, " 500"}, {12, " 0"}, {14, "0"}, {15, " 0"}}},
        Lp1Case{"AnEmptyIncomeCountsNothing",
                {{"5_2", QStringLiteral("1000")}, {"5_7", QStringLiteral("500")}},
                3,
                "",
                {{8, " 1500"}, {9, "-1500"}}},
        Lp1Case{"AHalfGoesToTheEvenPoundBelow", {}, 1, "250.50", {{1, "250.50"}, {9, " 250"}}},
        Lp1Case{"AHalfGoesToTheEvenPoundAbove", {}, 1, "251.50", {{9, " 252"}}},
        Lp1Case{"ThousandsSeparators", {}, 1, "1,250", {{9, " 1250"}, {14, " 1250"}}},
        // Six boxes at the check's limit add up beyond 32 bits without wrapping round.
        Lp1Case{"BeyondThirtyTwoBits",
                {{"5_2", QStringLiteral("2147483647")}, {"5_3", QStringLiteral("2147483647")}},
                4,
                "2147483647",
                {{8, " 6442450941"}, {9, "-6442450941"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandPagesTest, PageOneShowsWhatIsStoredUntilATypedBoxIsLeft)
{
    // The stored totals contradict the boxes on purpose: 5.14 holds -70 and 5.15 holds 12, which
    // no working out would give. If opening the page recalculated, these figures would change and
    // the checks below would fail.
    addLand({{"5_1", QStringLiteral("100")},
             {"5_2", QStringLiteral("150")},
             {"5_8", QStringLiteral("150")},
             {"5_13", QStringLiteral("20")},
             {"5_14", QStringLiteral("-70")},
             {"5_15", QStringLiteral("12")}});
    ASSERT_NE(openPage(QStringLiteral("LP"), 1), nullptr);
    EXPECT_EQ(text(lp1Box(14)), QStringLiteral("-70"));
    EXPECT_EQ(text(lp1Box(15)), QStringLiteral("12"));
    EXPECT_EQ(text(lp1Box(9)), QString()); // a Null column shows an empty box
    // Leaving 5.16 to 5.18 works nothing out.
    for (int n : {16, 17, 18})
        typeAndLeave(lp1Box(n), QStringLiteral("5"), lp1Box(n == 18 ? 16 : n + 1));
    EXPECT_EQ(text(lp1Box(14)), QStringLiteral("-70"));
    EXPECT_EQ(text(lp1Box(9)), QString());
    // The figure typed is the one already stored, so leaving the box is enough to work the totals
    // out: 5.9 = 100 - 150 = -50, then -50 - 20 = -70, which goes to 5.15 and sets 5.14 to 0.
    typeAndLeave(lp1Box(13), QStringLiteral("20"), lp1Box(10));
    EXPECT_EQ(text(lp1Box(9)), QStringLiteral("-50"));
    EXPECT_EQ(text(lp1Box(14)), QStringLiteral("0"));
    EXPECT_EQ(text(lp1Box(15)), QStringLiteral("-70"));
    closeQuietly(openedPage());
}

TEST_F(LandPagesTest, TheAnswersAndTheJointLettingTickAreStoredAndShownAgain)
{
    const std::int32_t person = addLand({}, {});
    ASSERT_NE(openPage(QStringLiteral("LP"), 1), nullptr);
    // On page 1 chkMain(0) is stored in RENT and chkMain(1) in HOLIDAY. On page 2 the same name
    // chkMain(0) is a different tick, stored in 5_47.
    testui::click(control(QStringLiteral("chkMain(0)")));
    saveByNext(); // opens page 2
    ASSERT_NE(openedPage(), nullptr);
    ASSERT_EQ(openedPage()->objectName(), QStringLiteral("frmLP2"));
    EXPECT_EQ(column(QStringLiteral("_LP1"), person, QStringLiteral("RENT")).toBool(), true);
    EXPECT_EQ(column(QStringLiteral("_LP1"), person, QStringLiteral("HOLIDAY")).toBool(), false);
    QWidget* joint = control(QStringLiteral("chkMain(0)"));
    showPartOf(joint);
    testui::click(joint);
    saveByNext();
    EXPECT_EQ(column(QStringLiteral("_LP2"), person, QStringLiteral("5_47")).toBool(), true);
    ASSERT_NE(openPage(QStringLiteral("LP"), 1), nullptr);
    EXPECT_EQ(tick(QStringLiteral("chkMain(0)")), 1);
    EXPECT_EQ(tick(QStringLiteral("chkMain(1)")), 0);
    closeQuietly(openedPage());
    ASSERT_NE(openPage(QStringLiteral("LP"), 2), nullptr);
    EXPECT_EQ(tick(QStringLiteral("chkMain(0)")), 1);
    closeQuietly(openedPage());
}

TEST_F(LandPagesTest, PageTwoCopiesPageOnesBoxesOnEveryOpeningAndWorksItsTotalsOut)
{
    // 5.19, 5.23 and 5.38 are stored with stale figures (999, 1 and 888), so the right ones can
    // come only from page 1's row and from the working out as page 2 opens.
    const std::int32_t person = addLand({{"5_14", QStringLiteral("3,000")}, {"5_18", QStringLiteral("200")}},
                                        {{"5_19", QStringLiteral("999")},
                                         {"5_20", QStringLiteral("1,000")},
                                         {"5_21", QStringLiteral("700")},
                                         {"5_22", QStringLiteral("250")},
                                         {"5_23", QStringLiteral("1")},
                                         {"5_25", QStringLiteral("100")},
                                         {"5_38", QStringLiteral("888")}});
    ASSERT_NE(openPage(QStringLiteral("LP"), 2), nullptr);
    // The copy is of the text, so the thousands separator survives in 5.19, while the totals
    // worked out from it have none.
    EXPECT_EQ(text(lp2Box(19)), QStringLiteral("3,000"));
    EXPECT_EQ(text(lp2Box(38)), QStringLiteral("200"));
    // 5.23 = 3000 + 1000 + 250 = 4250, without the 700 of 5.21. Less the expenses of 100 that is
    // 4150 in 5.31, and less the 200 copied into 5.38 it is 3950 in 5.40.
    EXPECT_EQ(text(lp2Box(23)), QStringLiteral(" 4250"));
    EXPECT_EQ(text(lp2Box(30)), QStringLiteral(" 100")); // 5.24 empty
    EXPECT_EQ(text(lp2Box(31)), QStringLiteral(" 4150"));
    EXPECT_EQ(text(lp2Box(39)), QStringLiteral(" 200"));
    EXPECT_EQ(text(lp2Box(40)), QStringLiteral(" 3950"));
    // 5.21 counts in no total.
    typeAndLeave(lp2Box(21), QStringLiteral("5000"), lp2Box(20));
    EXPECT_EQ(text(lp2Box(23)), QStringLiteral(" 4250"));
    saveByNext();
    EXPECT_EQ(vb::trim(column(QStringLiteral("_LP2"), person, QStringLiteral("5_19")).toString()),
              QStringLiteral("3,000"));
    EXPECT_EQ(column(QStringLiteral("_LP2"), person, QStringLiteral("5_23")).toString(), QStringLiteral(" 4250"));
    // Page 1 changes; page 2 follows at its next opening, whatever it stored.
    db().Execute(QStringLiteral("update _LP1 set \"5_14\" = ? where PERSONNO = ?"),
                 {vb::Variant(QStringLiteral("0")), vb::Variant(person)});
    // Page 1's row was changed straight in the database, not by saving page 1, so the 0 must be
    // read by page 2 as it opens: 5.23 = 0 + 1000 + 250 = 1250.
    ASSERT_NE(openPage(QStringLiteral("LP"), 2), nullptr);
    EXPECT_EQ(text(lp2Box(19)), QStringLiteral("0"));
    EXPECT_EQ(text(lp2Box(23)), QStringLiteral(" 1250"));
    closeQuietly(openedPage());
}

struct Lp2SplitCase
{
    const char* name;
    testdb::Values stored;
    const char* profit; // 5.40
    const char* loss;   // 5.41
    const char* forYear; // 5.43
};

class Lp2SplitTest : public LandPagesTest, public ::testing::WithParamInterface<Lp2SplitCase>
{};

TEST_P(Lp2SplitTest, TheAdjustedFigureGoesToTheProfitOrTheLoss)
{
    const Lp2SplitCase& c = GetParam();
    // Page 1 gets a row with no figures: nothing is carried into 5.19 or 5.38, yet the row exists,
    // without which page 2 would not work its totals out. Nothing is typed, so the results come
    // from the opening itself.
    addLand({}, c.stored);
    ASSERT_NE(openPage(QStringLiteral("LP"), 2), nullptr);
    EXPECT_EQ(text(lp2Box(40)), lpText(c.profit));
    EXPECT_EQ(text(lp2Box(41)), lpText(c.loss));
    EXPECT_EQ(text(lp2Box(43)), lpText(c.forYear));
    closeQuietly(openedPage());
}

// Zero goes to the loss side, as on page 1: "0" in 5.40 and " 0" in 5.41. A loss of 500 stays in
// 5.41 and leaves 5.43 at 0. AfterAdjustments is 1000 + 300 - 100 = 1200. In the last case 5.43 =
// 1200 - 1500 = -300: it is not cut off at zero.
INSTANTIATE_TEST_SUITE_P(
    Page2, Lp2SplitTest,
    ::testing::Values(
        Lp2SplitCase{"AProfit", {{"5_20", QStringLiteral("1200")}}, " 1200", "0", " 1200"},
        Lp2SplitCase{"Nothing", {}, "0", " 0", " 0"},
        Lp2SplitCase{"ALoss", {{"5_24", QStringLiteral("500")}}, "0", "-500", " 0"},
        Lp2SplitCase{"AfterAdjustments",
                     {{"5_20", QStringLiteral("1000")}, {"5_33", QStringLiteral("300")}, {"5_36", QStringLiteral("100")}},
                     " 1200",
                     "0",
                     " 1200"},
        Lp2SplitCase{"MoreLossBroughtForwardThanProfit",
                     {{"5_20", QStringLiteral("1200")}, {"5_42", QStringLiteral("1500")}},
                     " 1200",
                     "0",
                     "-300"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LandPagesTest, PageTwoWithoutPageOnesRowSaysSoAndIsNotSaved)
{
    const std::int32_t person = addLand({}, {{"5_20", QStringLiteral("1200")}, {"5_40", QStringLiteral("7")}}, false);
    // The script must be in place before the page is opened, because the message comes up during
    // the opening.
    testui::MessageScript messages;
    messages.expect(QString(), QStringLiteral("An error has occured"));
    pages::PageBase* page = openPage(QStringLiteral("LP"), 2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(messages.pending(), 0);
    // The page counts as having no row although its own _LP2 row exists and its boxes are filled
    // from it.
    EXPECT_FALSE(page->rowFound());
    EXPECT_EQ(text(lp2Box(20)), QStringLiteral("1200"));
    EXPECT_EQ(text(lp2Box(40)), QStringLiteral("7")); // not worked out
    // Leaves a changed figure on the page, so that a close which saved would put 5 in the row in
    // place of 1200.
    typeAndLeave(lp2Box(20), QStringLiteral("5"), lp2Box(22));
    // Closing asks nothing and writes nothing.
    page->close();
    testui::settle();
    // The one message is that of the opening; a question at closing would make it two.
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(column(QStringLiteral("_LP2"), person, QStringLiteral("5_20")).toString(), QStringLiteral("1200"));
    EXPECT_EQ(sectionStatus(person, QStringLiteral("LP"), 2), 1);
}

struct TipsCase
{
    int page;
    int part;
    const char* back;
    const char* next;
};

TEST_F(LandPagesTest, EachPartSetsTheToolbarsTooltips)
{
    const char* First = "Go to previous form";
    const char* Previous = "Go back to previous part of form";
    const char* NextPart = "Move to next part of form";
    const char* NextForm = "Move to next form";
    const TipsCase cases[] = {
        {1, 1, First, NextPart},    {1, 2, Previous, NextPart}, {1, 3, Previous, NextForm},
        {2, 1, First, NextPart},    {2, 2, Previous, NextPart}, {2, 3, Previous, NextForm},
    };
    addLand({}, {});
    for (const TipsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " part " << c.part);
        pages::PageBase* page = openedPage();
        // The cases are grouped by page, so a page stays open for its three parts and is replaced
        // when the page number changes.
        if (!page || page->definition().name != std::string_view(c.page == 1 ? "frmLP1" : "frmLP2")) {
            if (page)
                closeQuietly(page);
            page = openPage(QStringLiteral("LP"), c.page);
        }
        ASSERT_NE(page, nullptr);
        // The tabs in the order shown, stepped to from the far end so every tip is set anew.
        QTabBar* bar = page->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        // A bar that has not been laid out has no tab rectangles to aim the clicks at.
        ASSERT_GT(bar->height(), 0);
        // Tab indexes count from 0 and parts from 1. Part 1 is reached from index 2, parts 2 and 3
        // from index 0, so the second click lands on a different tab from the first and really
        // changes the part.
        const int from = c.part == 1 ? 2 : 0;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(from).center());
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(c.part - 1).center());
        testui::settle();
        EXPECT_EQ(page->currentPart(), c.part);
        EXPECT_EQ(backTip(), lpText(c.back));
        EXPECT_EQ(nextTip(), lpText(c.next));
    }
    closeQuietly(openedPage());
}

TEST_F(LandPagesTest, ASaveThatFailsKeepsThePageOpenWithWhatWasTypedAndTheRowAsItWas)
{
    const std::int32_t person = addLand({{"5_1", QStringLiteral("100")}});
    ASSERT_NE(openPage(QStringLiteral("LP"), 1), nullptr);
    typeAndLeave(lp1Box(1), QStringLiteral("900"), lp1Box(2));
    saveByNextWhileRowLocked(person);
    ASSERT_NE(openedPage(), nullptr);
    EXPECT_EQ(openedPage()->objectName(), QStringLiteral("frmLP1"));
    EXPECT_EQ(text(lp1Box(1)), QStringLiteral("900"));
    EXPECT_EQ(column(QStringLiteral("_LP1"), person, QStringLiteral("5_1")).toString(), QStringLiteral("100"));
    // Leaving 5.1 worked 5.9 out on the screen. A Null here shows that the failed save wrote no
    // total either, not just that the typed box was held back.
    EXPECT_EQ(column(QStringLiteral("_LP1"), person, QStringLiteral("5_9")).isNull(), true);
    EXPECT_NE(sectionStatus(person, QStringLiteral("LP"), 1), 3);
    closeQuietly(openedPage());
}

TEST_F(LandPagesTest, AnAmountTooLongIsRefusedAndKeptInItsBox)
{
    addLand({});
    ASSERT_NE(openPage(QStringLiteral("LP"), 1), nullptr);
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Data entered too long."));
    // Ten digits fit the box but lie beyond what an amount holds.
    typeAndLeave(lp1Box(2), QStringLiteral("9999999999"), lp1Box(3));
    EXPECT_EQ(messages.pending(), 0);
    // The focus was on its way to 5.3 and has been brought back to the refused box.
    EXPECT_EQ(testui::focused(), control(lp1Box(2)));
    EXPECT_EQ(text(lp1Box(2)), QStringLiteral("9999999999"));
    // The refusal comes before the totals are worked out, so 5.8 stays empty.
    EXPECT_EQ(text(lp1Box(8)), QString());
    closeQuietly(openedPage());
}

TEST_F(LandPagesTest, EachPagePrintsItsBoxesForThePerson)
{
    // Another person's return with its own figures, there to show that a print is limited to the
    // person chosen. The amounts are looked for below as printed, with the separator: 4321 as
    // 4,321.
    addReturn({{.form = "LP", .page = 1, .values = {{"5_1", QStringLiteral("4321")}}},
               {.form = "LP", .page = 2, .values = {{"5_20", QStringLiteral("8765")}}}},
              QStringLiteral("Someone Else"));
    addLand({{"5_1", QStringLiteral("5000")}, {"5_16", QStringLiteral("77")}, {"RENT", vb::Variant(true)}},
            {{"5_20", QStringLiteral("1200")}, {"5_46", QStringLiteral("66")}});
    ASSERT_NE(openPage(QStringLiteral("LP"), 1), nullptr);
    const QString page1 = printedText();
    keepPrint();
    closeQuietly(openedPage());
    ASSERT_NE(openPage(QStringLiteral("LP"), 2), nullptr);
    const QString page2 = printedText();
    keepPrint();
    closeQuietly(openedPage());
    // An empty text is taken to mean the tool is missing. The test comes after both pages are
    // closed and their prints kept, so a skip leaves no page open and still gives the PDF files.
    if (page1.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(page1.contains(QStringLiteral("Furnished holiday lettings")));
    EXPECT_TRUE(page1.contains(QStringLiteral("5,000")));
    EXPECT_TRUE(page1.contains(QStringLiteral("77")));
    EXPECT_FALSE(page1.contains(QStringLiteral("4,321")));
    EXPECT_TRUE(page2.contains(QStringLiteral("Other property income")));
    EXPECT_TRUE(page2.contains(QStringLiteral("1,200")));
    EXPECT_TRUE(page2.contains(QStringLiteral("66")));
    EXPECT_FALSE(page2.contains(QStringLiteral("8,765")));
}

TEST_F(LandPagesTest, Screenshots)
{
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    // 5.14 is stored as 5000 - 1000 = 4000 because page 1 does not work its totals out on opening,
    // and page 2 copies it: 5.23 shows 4000 + 12000 = 16000.
    addLand({{"5_1", QStringLiteral("5000")}, {"5_2", QStringLiteral("1000")}, {"5_14", QStringLiteral(" 4000")}},
            {{"5_20", QStringLiteral("12000")}, {"5_24", QStringLiteral("2500")}});
    for (int number : {1, 2}) {
        pages::PageBase* page = openPage(QStringLiteral("LP"), number);
        ASSERT_NE(page, nullptr);
        // Parts count from 1 to partCount() inclusive, and the number goes into the picture's
        // name, so pictures of different parts do not overwrite one another.
        for (int part = 1; part <= page->partCount(); ++part) {
            page->selectPart(part);
            testui::settle();
            screenshot(QStringLiteral("frmLP%1-part%2").arg(number).arg(part));
        }
        closeQuietly(page);
    }
}

} // namespace
