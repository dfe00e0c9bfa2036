// Capital gains page 1 driven as a user would: leaving a typed box works out the derived boxes in
// the page's plain form, the two warnings, and the toolbar's tooltips part by part.
#include "pages/gains/registration.h"
#include "pages/pagefixture.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/core/checks.h"
#include "shell/reports.h"

#include <QLabel>
#include <memory>

namespace {

using testpages::closeQuietly;

QString cg1Box(int boxNumber)
{
    return QStringLiteral("mtxAmount(%1)").arg(boxNumber - 1);
}

class Cg1Test : public testpages::PageFixture
{
protected:
    void registerPages() override { gains::registerGainsPages(); }

    // Stores values as the page's row before opening it, so they arrive as saved data and not as
    // typing. Keys are column names such as 8_1. The result can be null, which callers assert on
    // first.
    pages::PageBase* openWith(const testdb::Values& values)
    {
        addReturn({{.form = "CG", .page = 1, .values = values}});
        return openPage(QStringLiteral("CG"), 1);
    }
    QString shown(int boxNumber) const { return text(cg1Box(boxNumber)); }
};

// Print with changes not yet saved asks to save them first: Yes saves and prints what was typed, No
// prints what is stored and keeps the typing, Cancel prints nothing. An unchanged page prints
// without a question.
struct PrintCase
{
    const char* name;
    const char* typed; // into 8.1 over the stored 1000; nullptr: nothing typed
    int answer;        // 0: no question
    const char* stored;
    const char* printed; // nullptr: nothing printed
};

// Cg1Test already brings the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second base.
class Cg1PrintTest : public Cg1Test, public ::testing::WithParamInterface<PrintCase>
{};

TEST_P(Cg1PrintTest, PrintAsksToSaveChangesFirst)
{
    const PrintCase& c = GetParam();
    // The row is added here and not through openWith because the person's number is needed later
    // to read the stored column.
    const std::int32_t person = addReturn({{.form = "CG", .page = 1, .values = {{"8_1", QStringLiteral("1000")}}}});
    ASSERT_NE(openPage(QStringLiteral("CG"), 1), nullptr);
    // Moving on to 8.2 makes the page handle 8.1 as left before Print is clicked.
    if (c.typed)
        typeAndLeave(cg1Box(1), QString::fromLatin1(c.typed), cg1Box(2));
    {
        testui::MessageScript messages;
        // With answer 0 no question is scripted, so the unchanged case has nothing pending from
        // the start.
        if (c.answer)
            messages.expect(QStringLiteral("Print"), QStringLiteral("Do you want to save changes first ?"), c.answer,
                            forms::mb::YesNoCancel + forms::mb::Question);
        testui::click(testui::child<QWidget>(m_main.get(), QStringLiteral("cmdMain_2")));
        EXPECT_EQ(messages.pending(), 0);
    }
    // The unique_ptr takes over the preview window, so it is deleted here even when a check fails.
    // It is null when nothing was printed.
    std::unique_ptr<QWidget> preview(kelbase::reportControl().previewWindow());
    QStringList texts;
    // The text of each drawing step on each sheet is gathered. Without a preview the cast gives
    // null and the list stays empty.
    if (auto* shown = dynamic_cast<reports::PreviewWindow*>(preview.get()))
        for (const reports::Page& sheet : shown->document().pages)
            for (const reports::DrawStep& step : sheet.steps)
                texts.append(step.text);
    if (c.printed) {
        ASSERT_NE(preview, nullptr);
        // The list is searched for a whole entry, so the figure must be a step's complete text.
        // Print groups thousands, giving 1,500 where the box shows 1500.
        EXPECT_TRUE(texts.contains(QString::fromLatin1(c.printed))) << texts.join(QLatin1Char('|')).toStdString();
    } else {
        EXPECT_EQ(preview, nullptr);
    }
    preview.reset();
    // Reads the table, not the page: after No or Cancel it still holds 1000 while 8.1 goes on
    // showing the typed 1500.
    EXPECT_EQ(kelbase::vNullToText(column(QStringLiteral("_CG1"), person, QStringLiteral("8_1"))),
              QString::fromLatin1(c.stored));
    EXPECT_EQ(shown(1), QString::fromLatin1(c.typed ? c.typed : "1000"));
    closeQuietly(openedPage());
}

INSTANTIATE_TEST_SUITE_P(
    Gains, Cg1PrintTest,
    ::testing::Values(PrintCase{"YesSavesAndPrintsTheTyping", "1500", forms::answer::Yes, "1500", "1,500"},
                      PrintCase{"NoPrintsTheStoredFigures", "1500", forms::answer::No, "1000", "1,000"},
                      PrintCase{"CancelPrintsNothing", "1500", forms::answer::Cancel, "1000", nullptr},
                      PrintCase{"UnchangedPrintsUnasked", nullptr, 0, "1000", "1,000"}),
    [](const auto& info) { return std::string(info.param.name); });

// One typed box on a stored row: typed goes into box, focus moves to next, and expected gives the
// texts then shown. Leaving out refusal means that no message may appear.
struct Cg1PageCase
{
    const char* name;
    testdb::Values stored;
    int box; // the box typed into and left
    const char* typed;
    int next;
    std::vector<std::pair<int, const char*>> expected;
    const char* refusal = nullptr; // the check's message when it refuses what was typed
};

class Cg1RecalcTest : public Cg1Test, public ::testing::WithParamInterface<Cg1PageCase>
{};

TEST_P(Cg1RecalcTest, LeavingATypedBoxWorksOutTheDerivedBoxes)
{
    const Cg1PageCase& c = GetParam();
    ASSERT_NE(openWith(c.stored), nullptr);
    {
        testui::MessageScript messages;
        if (c.refusal)
            messages.expect(QStringLiteral("Check Currency"), QString::fromUtf8(c.refusal));
        typeAndLeave(cg1Box(c.box), QString::fromUtf8(c.typed), cg1Box(c.next));
        // Counts the messages that really appeared, so an accepted figure must bring none and a
        // refused one exactly one.
        EXPECT_EQ(messages.shown().size(), c.refusal ? 1 : 0);
    }
    for (const auto& [k, expected] : c.expected)
        EXPECT_EQ(shown(k), QString::fromUtf8(expected)) << "box 8." << k;
    if (c.refusal) {
        // A refused box takes the focus back, although the typing helper had moved on to the next
        // one.
        EXPECT_EQ(testui::focused(), control(cg1Box(c.box)));
    }
    closeQuietly(openedPage());
}

// Halves round to the even pound in the derived box only: 12.5 gives 12 and 13.5 gives 14, while
// 8.1 keeps 12.5. In LettersAreRefused the stored 99 in 8.3 does not follow from the other boxes,
// so any recalculation would replace it; its survival shows that none ran.
INSTANTIATE_TEST_SUITE_P(
    Page1, Cg1RecalcTest,
    ::testing::Values(
        Cg1PageCase{"NetGain", {{"8_1", QStringLiteral("5000")}}, 2, "2000", 1, {{3, "3000"}, {4, "0"}, {13, "2000"}}},
        Cg1PageCase{"NetLoss", {{"8_1", QStringLiteral("2000")}}, 2, "5000", 1, {{3, "0"}, {4, "3000"}}},
        Cg1PageCase{"LossesAndTheExemption",
                {{"8_1", QStringLiteral("10000")}, {"8_5", QStringLiteral("1000")}},
                6,
                "2000",
                5,
                {{3, "10000"}, {7, "7000"}, {8, "700"}, {11, "2000"}}},
        Cg1PageCase{"AtTheExemption", {}, 1, "6300", 2, {{7, "6300"}, {8, "0"}}},
        Cg1PageCase{"OnePoundOver", {}, 1, "6301", 2, {{8, "1"}}},
        Cg1PageCase{"AHalfGoesToTheEvenBelow", {}, 1, "12.5", 2, {{1, "12.5"}, {3, "12"}}},
        Cg1PageCase{"AHalfGoesToTheEvenAbove", {}, 1, "13.5", 2, {{3, "14"}}},
        // Letters are refused and kept, and nothing is worked out from them.
        Cg1PageCase{"LettersAreRefused",
                    {{"8_3", QStringLiteral("99")}},
                    1,
                    "abc",
                    2,
                    {{1, "abc"}, {3, "99"}},
                    "Data entered is not a valid amount."}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaving 8.6 with nothing in 8.10 gives 0 - 400 = -400 in 8.12 and is not the moment of the
// warning. That comes on leaving 8.10, once 100 is held against the 400 used.
TEST_F(Cg1Test, MoreLossesUsedThanHeldWarnsAndTheNextRecalculationShowsIt)
{
    ASSERT_NE(openWith({}), nullptr);
    typeAndLeave(cg1Box(6), QStringLiteral("400"), cg1Box(5));
    EXPECT_EQ(shown(11), QStringLiteral("400"));
    EXPECT_EQ(shown(12), QStringLiteral("-400"));
    {
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Capital Gains - Page 1"),
                        QStringLiteral("Losses brought forward in 8.6 exceed those available in 8.10. please "
                                       "enter the correct figure here, or go back to 8.6 and correct."));
        typeAndLeave(cg1Box(10), QStringLiteral("100"), cg1Box(9));
        EXPECT_EQ(messages.pending(), 0);
    }
    // Nothing is worked out after the warning.
    EXPECT_EQ(shown(12), QStringLiteral("-400"));
    // The zero in 8.9 changes no loss figure; leaving the box is just what starts the next
    // recalculation, which now gives 100 - 400 = -300.
    typeAndLeave(cg1Box(9), QStringLiteral("0"), cg1Box(10));
    EXPECT_EQ(shown(12), QStringLiteral("-300"));
    closeQuietly(openedPage());
}

// The stored row is consistent, 1000 - 600 - 0 = 400 in 8.17. Typing 500 into 8.16 brings the
// losses used to 1100, which is 100 too many.
TEST_F(Cg1Test, ThisYearsLossesUsedBeyondTheTotalWarnOnceAPass)
{
    ASSERT_NE(openWith({{"8_2", QStringLiteral("1000")},
                        {"8_13", QStringLiteral("1000")},
                        {"8_14", QStringLiteral("600")},
                        {"8_15", QStringLiteral("0")},
                        {"8_17", QStringLiteral("400")}}),
              nullptr);
    const QString title = QStringLiteral("Capital Gains - Page 1");
    const QString text = QStringLiteral("Total used gains exceeds those available.");
    {
        testui::MessageScript messages;
        messages.expect(title, text);
        typeAndLeave(cg1Box(16), QStringLiteral("500"), cg1Box(15));
        EXPECT_EQ(messages.pending(), 0);
    }
    EXPECT_EQ(testui::focused(), control(cg1Box(16)));
    // The warning stops the pass before the boxes are worked out, so 8.17 keeps its stored figure.
    EXPECT_EQ(shown(17), QStringLiteral("400"));
    // Leaving it again with the same figures passes and works the boxes out.
    testui::focus(control(cg1Box(15)));
    // The sum is now 1000 - 600 - 0 - 500 = -100, and 8.17 stops at 0 instead of going negative.
    EXPECT_EQ(shown(17), QStringLiteral("0"));
    // The next excess warns again.
    testui::MessageScript again;
    again.expect(title, text);
    // With 700 in 8.14 the use rises to 1200. The warning now comes from a different box, so the
    // earlier pass did not silence it for good.
    typeAndLeave(cg1Box(14), QStringLiteral("700"), cg1Box(15));
    EXPECT_EQ(again.pending(), 0);
    closeQuietly(openedPage());
}

TEST_F(Cg1Test, ANewRowOpensWithoutAMessageAndEachPartSetsItsToolbarTips)
{
    pages::PageBase* page = openWith({});
    ASSERT_NE(page, nullptr);
    // An empty column shows as an empty box, not as 0.
    EXPECT_EQ(shown(1), QString());
    EXPECT_EQ(page->currentPart(), 1);
    EXPECT_EQ(backTip(), QStringLiteral("Go to previous form"));
    // Move_Next steps through the parts of the page while there are more. The second step reaches
    // the part whose Next leads out of the form, which changes that tooltip.
    page->Move_Next();
    EXPECT_EQ(page->currentPart(), 2);
    EXPECT_EQ(backTip(), QStringLiteral("Go back to previous part of form"));
    EXPECT_EQ(nextTip(), QStringLiteral("Move to next part of form"));
    page->Move_Next();
    EXPECT_EQ(backTip(), QStringLiteral("Go back to previous part of form"));
    EXPECT_EQ(nextTip(), QStringLiteral("Move to next form"));
    page->Move_Previous();
    page->Move_Previous();
    // Part 1 leaves Next's tooltip as part 2 left it.
    EXPECT_EQ(backTip(), QStringLiteral("Go to previous form"));
    EXPECT_EQ(nextTip(), QStringLiteral("Move to next part of form"));
    closeQuietly(page);
}

// Box 8.5's long caption wraps where the label's width ends it, whole, and on the second part
// the losses' headings stand over the losses, below the gains of 8.7 to 8.9.
TEST_F(Cg1Test, TheCaptionsStandAsOnThePaperPage)
{
    pages::PageBase* page = openWith({});
    ASSERT_NE(page, nullptr);
    auto* caption = qobject_cast<QLabel*>(control(QStringLiteral("lblMain(5)")));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("less          Trading losses, losses from furnished holiday lettings, "
                                              "post-cessation expenditure, or post-employment deductions "
                                              "deductible from chargeable gains"));
    EXPECT_TRUE(caption->wordWrap());
    // The caption's part has to be in view and its layout settled before the heights are measured.
    showPartOf(caption);
    testui::settle();
    // heightForWidth is the height the wrapped text needs at the label's present width; a lower
    // label would cut off its last lines.
    EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
    QWidget* box89 = control(cg1Box(9));
    showPartOf(box89);
    testui::settle();
    // Gives a widget's top edge in page coordinates, so that widgets with different parents can be
    // compared. It also checks visibility, since a position on a hidden part would prove nothing.
    const auto top = [page](const char* name, const QWidget* widget) {
        EXPECT_TRUE(widget->isVisibleTo(page)) << name;
        return widget->mapTo(page, QPoint(0, 0)).y();
    };
    const int gains = top("8.9", box89);
    // Positions grow downwards, so each heading must lie strictly between the tops of 8.9 and
    // 8.10.
    for (const char* heading : {"lblMain(7)", "lblMain(8)"}) {
        const int at = top(heading, control(QString::fromLatin1(heading)));
        EXPECT_GT(at, gains) << heading;
        EXPECT_LT(at, top("8.10", control(cg1Box(10)))) << heading;
        EXPECT_GT(at, top("8.7", control(cg1Box(7)))) << heading;
    }
    closeQuietly(page);
}

TEST_F(Cg1Test, Screenshots)
{
    // Pictures are made on request only; otherwise the test counts as skipped, not as passed.
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    pages::PageBase* page = openWith({{"8_1", QStringLiteral("12000")}, {"8_2", QStringLiteral("2000")}});
    ASSERT_NE(page, nullptr);
    // Parts count from 1, so the loop includes partCount itself and the first picture is
    // frmCG1-part1.
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        testui::settle();
        screenshot(QStringLiteral("frmCG1-part%1").arg(part));
    }
    closeQuietly(page);
}

} // namespace
