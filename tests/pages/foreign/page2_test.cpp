// Foreign page 2: its 147 columns read and written back, the row rule and totals, the read that
// reworks a row whose relief tick it sets, boxes 6.5 to 6.8, Enter, the toolbar tooltips, the foreign
// wizard, a failed write, printing and pictures.
#include "fixture.h"
#include "../selfemp/saveways.h"

#include "forms/msgbox.h"
#include "jet/database.h"
#include "shell/menucommands.h"
#include "ui/modalscript.h"

#include <QCoreApplication>

namespace foreigntest {
namespace {

using forms::answer::No;

// Adds nothing to ForeignTest; it gives these tests a suite name of their own and the
// parameterised Page2RuleTest a base to build on.
class Page2Test : public ForeignTest
{
};

// Nine columns are stored and the rest left unset. The page is opened, read, and saved by moving
// on without a key typed, so whatever the row then holds comes from the read and the save alone.
TEST_F(Page2Test, EveryColumnComesBackTrimmedAndNoneIsLeftNull)
{
    // The spaces around 65, and around Portugal below, are there to be lost: the box must show the
    // trimmed text, and the save must put the trimmed text back into the row.
    testdb::Values values{{QStringLiteral("6_5"), vb::Variant(QStringLiteral(" 65 "))},
                          {QStringLiteral("6_8"), vb::Variant(QStringLiteral("68"))},
                          {QStringLiteral("ADD_INF"), vb::Variant(QStringLiteral("A note"))},
                          {QStringLiteral("CO20"), vb::Variant(QStringLiteral(" Portugal "))},
                          {QStringLiteral("CO20_UNREM"), vb::Variant(true)},
                          {QStringLiteral("ABT20"), vb::Variant(QStringLiteral("3000"))},
                          {QStringLiteral("AC20"), vb::Variant(QStringLiteral("3000"))},
                          {QStringLiteral("AC20_RELIEF"), vb::Variant(true)},
                          {QStringLiteral("UKT1"), vb::Variant(QStringLiteral("12"))}};
    const std::int32_t person = addForeign({.page2 = values});
    openForeign(2);
    // Controls count from 0 and columns from 1, so index 19 is the row of CO20, ABT20, AC20 and
    // AC20_RELIEF. The same shift of one holds in all the tests of this page.
    EXPECT_EQ(shown("mtxCountry", 19), u"Portugal");
    EXPECT_EQ(tick(box("chkCountry", 19)), 1);
    EXPECT_EQ(text(QStringLiteral("mtxMain(0)")), u"65");
    EXPECT_EQ(shown("mtxAmtCharg", 19), u"3000");
    saveByNext();
    const QMap<QString, vb::Variant> row = wholeRow(2, person);
    // The whole row holds two columns more than the 147 of the page. A column added to or dropped
    // from the table shows up here first.
    EXPECT_EQ(row.size(), 149);
    // Most columns were not given a value above, so a Null left by addForeign and not overwritten
    // by the save fails here. The trace names the column, which the failure message alone would
    // not.
    for (auto it = row.begin(); it != row.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_FALSE(it.value().isNull());
    }
    EXPECT_EQ(row.value(QStringLiteral("CO20")).toString(), u"Portugal");
    EXPECT_EQ(row.value(QStringLiteral("6_5")).toString(), u"65");
    EXPECT_EQ(row.value(QStringLiteral("ADD_INF")).toString(), u"A note");
    EXPECT_TRUE(row.value(QStringLiteral("AC20_RELIEF")).toBool());
    // An unticked box must be stored as False. The loop above has already ruled out Null, which
    // toBool would also turn into false.
    EXPECT_FALSE(row.value(QStringLiteral("AC19_RELIEF")).toBool());
    EXPECT_EQ(row.value(QStringLiteral("ABT19")).toString(), u"");
    // The read set row 20's relief tick, so the totals were worked out over every row.
    EXPECT_EQ(row.value(QStringLiteral("6_3")).toString(), u" 12");
    // A worked-out total that is not negative carries a leading space in the place of the sign,
    // and it is stored that way. Here 3,000 is AC20 alone and the 12 of 6.3 is UKT1 alone.
    EXPECT_EQ(row.value(QStringLiteral("6_4")).toString(), u" 3000");
}

// One keystroke case for the row rule: what is typed in which box, how often the relief tick is
// then clicked, and the three figures the page must show afterwards. The expected figures are
// compared as text, leading space and separators included.
struct Page2Case
{
    const char* name;
    // Counts from 0, as the control indices do: row 12 here is column ABT13, the first property
    // abroad.
    int row;
    const char* array;
    const char* typed;
    // Clicks made after the typing, each of which turns the tick over; 0 leaves it unticked, since
    // no case stores a relief tick.
    int reliefClicks;
    const char* chargeable;
    const char* ukTotal;
    const char* chargeableTotal;
};

class Page2RuleTest : public Page2Test, public ::testing::WithParamInterface<Page2Case>
{
};

// Row 1 holds B 1,200 and D 250.5, row 2 E 10 and a C that is no number, and row 13 (the first
// property abroad) B 1,000, as stored.
TEST_P(Page2RuleTest, RowsAndTotalsFollowWhatIsTyped)
{
    const Page2Case& c = GetParam();
    // No amount chargeable is stored for rows 1 and 13, so they add nothing to 6.4 until the case
    // touches them. That leaves the 10 of row 2 in every E total, and the 7 of UKT3 in every UK
    // tax total, as the word in UKT2 counts for nothing.
    addForeign({.page2 = {{QStringLiteral("ABT1"), vb::Variant(QStringLiteral("1,200"))},
                          {QStringLiteral("FT1"), vb::Variant(QStringLiteral("250.5"))},
                          {QStringLiteral("AC2"), vb::Variant(QStringLiteral("10"))},
                          {QStringLiteral("UKT2"), vb::Variant(QStringLiteral("none"))},
                          {QStringLiteral("UKT3"), vb::Variant(QStringLiteral("7"))},
                          {QStringLiteral("ABT13"), vb::Variant(QStringLiteral("1,000"))}}});
    openForeign(2);
    typeIn(c.array, c.row, QString::fromLatin1(c.typed));
    // The clicks come after the typing so that the tick works on the figure just typed. In
    // ReliefTakesBeforeTax D is 250.5, yet E becomes the whole 1200.
    for (int i = 0; i < c.reliefClicks; ++i)
        clickTick("chkAmtCharg", c.row);
    EXPECT_EQ(shown("mtxAmtCharg", c.row), QString::fromLatin1(c.chargeable));
    EXPECT_EQ(text(QStringLiteral("mtxUKTaxTotal")), QString::fromLatin1(c.ukTotal));
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), QString::fromLatin1(c.chargeableTotal));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Page2RuleTest,
    ::testing::Values(Page2Case{"BeforeTaxLessForeignTax", 0, "mtxBefTax", "1,200", 0, "949.5", " 7", " 960"},
                      Page2Case{"ReliefTakesBeforeTax", 0, "mtxFortax", "250.5", 1, "1200", " 7", " 1210"},
                      Page2Case{"EmptyBeforeTaxTicked", 4, "mtxBefTax", "", 1, "0", " 7", " 10"},
                      Page2Case{"SeparatorsAndPenceRound", 5, "mtxAmtCharg", "1,499.50", 0, "1,499.50", " 7", " 1510"},
                      Page2Case{"HalfDownToEven", 5, "mtxAmtCharg", "2.5", 0, "2.5", " 7", " 12"},
                      Page2Case{"HalfUpToEven", 5, "mtxAmtCharg", "3.5", 0, "3.5", " 7", " 14"},
                      Page2Case{"UkTaxOfAnotherRow", 6, "mtxUKTax", "100", 0, "", " 107", " 10"},
                      // A property abroad counts its profit; a loss is only carried forward.
                      Page2Case{"PropertyProfitCounts", 12, "mtxFortax", "400", 0, "600", " 7", " 610"},
                      Page2Case{"PropertyLossCountsNothing", 12, "mtxFortax", "3000", 0, "-2000", " 7", " 10"},
                      Page2Case{"PensionLossCounts", 0, "mtxFortax", "1,500", 0, "-300", " 7", "-290"}),
    [](const auto& info) { return std::string(info.param.name); });

// A return saved before page 4 carried its figures: page 2's property row shows what page 4 holds
// (6.29 empty: 6.26 5,000 less 6.28 600 is 4,400; 6.30 400 of foreign tax, 4,000 chargeable),
// 6.4 follows (pension 1,000 + 4,000), and the save stores it. Copy 2's page 4 holds nothing: its
// row stays as stored.
TEST_F(Page2Test, AReturnSavedBeforeTakesItsPropertyRowsFromPageFour)
{
    // The two entries of properties are copies 1 and 2 of page 4, which belong to rows 13 and 14
    // here. The zeros stored in ABT13 and AC13 are the old figures that have to give way; the 25
    // in row 14 must survive because copy 2 is empty.
    const std::int32_t person = addForeign(
        {.page2 = {{QStringLiteral("ABT1"), vb::Variant(QStringLiteral("1000"))},
                   {QStringLiteral("AC1"), vb::Variant(QStringLiteral("1000"))},
                   {QStringLiteral("ABT13"), vb::Variant(QStringLiteral("0"))},
                   {QStringLiteral("AC13"), vb::Variant(QStringLiteral("0"))},
                   {QStringLiteral("ABT14"), vb::Variant(QStringLiteral("25"))},
                   {QStringLiteral("AC14"), vb::Variant(QStringLiteral("25"))},
                   {QStringLiteral("6_4"), vb::Variant(QStringLiteral(" 1025"))}},
         .properties = {{{QStringLiteral("6_11"), vb::Variant(QStringLiteral("5000"))},
                         {QStringLiteral("6_26"), vb::Variant(QStringLiteral(" 5000"))},
                         {QStringLiteral("6_28"), vb::Variant(QStringLiteral("600"))},
                         {QStringLiteral("6_30"), vb::Variant(QStringLiteral("400"))}},
                        {}}});
    openForeign(2);
    // Checked before anything is typed, so these figures can come only from opening the page.
    EXPECT_EQ(shown("mtxBefTax", 12), u"4400");
    EXPECT_EQ(shown("mtxFortax", 12), u"400");
    EXPECT_EQ(shown("mtxAmtCharg", 12), u"4000");
    EXPECT_EQ(shown("mtxBefTax", 13), u"25");
    // All three rows with an amount chargeable count: 1,000 for the pension, 4,000 for property
    // row 13 and 25 for row 14. The stored total was 1025.
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), u" 5025");
    saveByNext();
    EXPECT_EQ(stored(2, person, QStringLiteral("ABT13")).toString(), u"4400");
    EXPECT_EQ(stored(2, person, QStringLiteral("AC13")).toString(), u"4000");
    EXPECT_EQ(stored(2, person, QStringLiteral("6_4")).toString().trimmed(), u"5025");
}

// A row whose amount chargeable is empty; one that holds a figure of its own keeps it (below).
TEST_F(Page2Test, TheReadReworksARowOnlyWhenItSetsItsReliefTick)
{
    // Each round stores a new person. With the tick, E takes B's 1,000 and leaves D's 300 out, and
    // the totals are worked out afresh: 1,000 and 25 make 1025. Without it, the 1 and 2 stored as
    // totals stay, although they do not match the rows, which shows that nothing was reworked.
    for (bool relief : {true, false}) {
        SCOPED_TRACE(relief);
        addForeign({.page2 = {{QStringLiteral("ABT3"), vb::Variant(QStringLiteral("1,000"))},
                              {QStringLiteral("FT3"), vb::Variant(QStringLiteral("300"))},
                              {QStringLiteral("AC3"), vb::Variant(relief ? QStringLiteral("") : QStringLiteral("700"))},
                              {QStringLiteral("AC3_RELIEF"), vb::Variant(relief)},
                              {QStringLiteral("UKT1"), vb::Variant(QStringLiteral("5"))},
                              {QStringLiteral("AC20"), vb::Variant(QStringLiteral("25"))},
                              {QStringLiteral("6_3"), vb::Variant(QStringLiteral(" 1"))},
                              {QStringLiteral("6_4"), vb::Variant(QStringLiteral(" 2"))}}});
        openForeign(2);
        EXPECT_EQ(shown("mtxAmtCharg", 2), relief ? u"1000" : u"700");
        EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), relief ? u" 1025" : u"2");
        EXPECT_EQ(text(QStringLiteral("mtxUKTaxTotal")), relief ? u" 5" : u"1");
        // The next round opens page 2 for another person, so this page has to be gone first,
        // without a question about saving.
        closeQuietly(openedPage());
    }
}

// The user may type a row's amount chargeable E. The row rule, run when B or D is left or the relief
// tick is clicked, replaces such a figure only on a yes (Enter answers No); while B, D and the tick
// give the figure they gave before, a typed E stays without a question. A figure stored in E stays
// on reading, the relief tick set or not. What is stored follows, by toolbar Save and Esc then Yes.
TEST_F(Page2Test, ATypedAmountChargeableIsReplacedOnlyOnAYes)
{
    // TabD types the 300 that D already holds, so D is left with an unchanged figure; TypeD enters
    // a new one.
    enum Step { TypeE, TypeD, TabD, ClickRelief };
    // None means that no question may appear. PressEnter sends a real key to the message box,
    // which tests its default button; No and Yes are answers handed over by the script.
    enum Answer { None, PressEnter, No, Yes };
    // With B 2,000 and D 300 the rule gives 1,700, so a stored 1700 counts as worked out and a
    // stored 1900 as a figure of the user's own. D changed to 200 gives 1800 on a yes. With the
    // relief tick set the rule gives B's 2,000 whatever D holds, so changing D to 250 alters
    // nothing and asks nothing.
    const struct
    {
        const char* name;
        const char* storedE; // AC1, over B 2,000 and D 300
        bool relief;         // AC1_RELIEF
        std::vector<std::pair<Step, const char*>> steps;
        Answer answer;       // to the question of the last step
        const char* shownE;
        const char* total;   // 6.4
    } cases[] = {
        {"typed, then D changed: Enter keeps it", "1700", false, {{TypeE, "1900"}, {TypeD, "200"}}, PressEnter, "1900",
         " 1900"},
        {"typed, then D changed: No keeps it", "1700", false, {{TypeE, "1900"}, {TypeD, "200"}}, No, "1900", " 1900"},
        {"typed, then D changed: Yes replaces it", "1700", false, {{TypeE, "1900"}, {TypeD, "200"}}, Yes, "1800",
         " 1800"},
        {"stored, then D changed: No keeps it", "1900", false, {{TypeD, "250"}}, No, "1900", " 1900"},
        {"stored with the relief tick set: shown as stored, kept on No", "1900", true, {{TypeD, "250"}}, None, "1900",
         " 1900"},
        {"typed, D left as it was: no question", "1700", false, {{TypeE, "1900"}, {TabD, "300"}}, None, "1900", " 1900"},
        {"typed, relief claimed: No keeps it", "1700", false, {{TypeE, "1900"}, {ClickRelief, nullptr}}, No, "1900",
         " 1900"},
        {"worked out, D changed: replaced without a question", "1700", false, {{TypeD, "500"}}, None, "1500", " 1500"},
    };
    for (const auto& c : cases) {
        // Both ways of saving run on every case, each with a new person, so the stored figures
        // checked at the end cannot be left over from the round before.
        for (saveways::Way way : {saveways::Way::ToolbarSave, saveways::Way::EscapeYes}) {
            SCOPED_TRACE(std::string(c.name) + " by " + saveways::nameOf(way));
            const std::int32_t person =
                addForeign({.page2 = {{QStringLiteral("ABT1"), vb::Variant(QStringLiteral("2,000"))},
                                      {QStringLiteral("FT1"), vb::Variant(QStringLiteral("300"))},
                                      {QStringLiteral("AC1"), vb::Variant(QString::fromLatin1(c.storedE))},
                                      {QStringLiteral("AC1_RELIEF"), vb::Variant(c.relief)}}});
            pages::PageBase* page = openForeign(2);
            // The page pointer is handed to saveBy further down, so the test stops here if the
            // page did not open.
            ASSERT_NE(page, nullptr);
            testui::activate(m_main.get());
            EXPECT_EQ(shown("mtxAmtCharg", 0), QString::fromLatin1(c.storedE));
            const QString question = QStringLiteral("Box E of row 1 holds a figure. Replace it ?");
            for (std::size_t k = 0; k < c.steps.size(); ++k) {
                const auto& [step, typed] = c.steps[k];
                // The step and its text are copied into names of the lambda's own, because C++17
                // does not let a lambda capture structured bindings directly.
                const auto act = [&, step = step, typed = typed] {
                    switch (step) {
                    case TypeE: typeIn("mtxAmtCharg", 0, QString::fromLatin1(typed)); break;
                    case TypeD:
                    case TabD: typeIn("mtxFortax", 0, QString::fromLatin1(typed)); break;
                    case ClickRelief: clickTick("chkAmtCharg", 0); break;
                    }
                };
                // The question may come at the last step alone. An earlier step such as typing E
                // must pass in silence, or the answer would be spent on the wrong box.
                const bool last = k + 1 == c.steps.size();
                if (last && c.answer == PressEnter) {
                    testui::ModalScript box;
                    // This has to be set up before act runs: the box is modal, so act does not
                    // return until something has answered it.
                    box.expect(QCoreApplication::applicationName(),
                               [&](QWidget* shownBox) { testui::pressEnterIn(shownBox, question); });
                    act();
                    EXPECT_EQ(box.pending(), 0);
                } else {
                    testui::MessageScript messages;
                    // The answers are spelled out in full because the enumerators No and Yes of
                    // the local enum hide the name brought in at the top. The flags are part of
                    // the check: DefaultButton2 makes No the default, which is why Enter keeps the
                    // figure.
                    if (last && c.answer != None)
                        messages.expect(QString(), question, c.answer == Yes ? forms::answer::Yes : forms::answer::No,
                                        forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2);
                    act();
                    EXPECT_EQ(messages.pending(), 0);
                    // An empty pending list does not prove that the page kept quiet, so steps
                    // without an expected question also check that no message was shown.
                    if (!last || c.answer == None) {
                        EXPECT_TRUE(messages.shown().isEmpty());
                    }
                }
            }
            EXPECT_EQ(shown("mtxAmtCharg", 0), QString::fromLatin1(c.shownE));
            EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), QString::fromLatin1(c.total));
            // Another figure typed, so that Esc asks to save.
            typeIn("mtxUKTax", 1, QStringLiteral("1"));
            saveways::saveBy(way, *m_main, page);
            // Whether the page is still open depends on the way of saving, so it is closed only if
            // it is there.
            if (openedPage())
                closeQuietly(openedPage());
            EXPECT_EQ(stored(2, person, QStringLiteral("AC1")).toString(), QString::fromLatin1(c.shownE));
            // The stored total keeps its leading space, as in " 1900", while E above is stored
            // just as it is shown.
            EXPECT_EQ(stored(2, person, QStringLiteral("6_4")).toString(), QString::fromLatin1(c.total));
        }
    }
}

TEST_F(Page2Test, LifeInsuranceYearsAreCheckedAsAnAmount)
{
    addForeign();
    openForeign(2);
    testui::MessageScript messages;
    // No refuses the figure. The expectation is set before the typing because the question comes
    // up while the box is being left.
    messages.expect(QStringLiteral("Check Currency"), QStringLiteral("Value is less than zero. Is this correct ?"), No);
    typeAndLeave(QStringLiteral("mtxMain(1)"), QStringLiteral("-1"), QStringLiteral("mtxMain(2)"));
    EXPECT_EQ(messages.pending(), 0);
    // typeAndLeave aims for mtxMain(2), but after a No the focus must be back in the box with the
    // refused figure.
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxMain(1)")));
}

TEST_F(Page2Test, EnterInABoxMovesOnAsTab)
{
    addForeign();
    openForeign(2);
    // One box from the grid of rows and one that stands alone.
    for (const QString& name : {box("mtxBefTax", 0), QStringLiteral("mtxMain(0)")}) {
        SCOPED_TRACE(name.toStdString());
        QWidget* start = control(name);
        // The two boxes need not be on the same part of the form, and a widget on a hidden part
        // cannot take the focus.
        showPartOf(start);
        testui::focus(start);
        testui::type(QStringLiteral("5"));
        testui::press(Qt::Key_Return);
        testui::settle();
        EXPECT_NE(testui::focused(), start);
        // Moving away is not enough: the focus must land on another widget of the same page, so
        // Enter may not leave the form.
        EXPECT_TRUE(openedPage()->isAncestorOf(testui::focused()));
    }
}

TEST_F(Page2Test, TheToolbarTooltipsOfEachPart)
{
    addForeign();
    pages::PageBase* page = openForeign(2);
    struct Tips
    {
        int part;
        const char* back;
        const char* next;
    };
    // The order matters, as part 4 is visited twice with different back tips. Reached from part 1
    // it still says "previous form"; reached from part 3 it says "previous part of form". Sorting
    // the list or dropping a visit would break the expectations.
    const Tips tips[] = {{2, "Go back to previous part of form", "Move to next part of form"},
                         {1, "Go to previous form", "Move to next part of form"},
                         {4, "Go to previous form", "Go to next form"},
                         {3, "Go back to previous part of form", "Move to next part of form"},
                         {4, "Go back to previous part of form", "Go to next form"}};
    for (const Tips& t : tips) {
        SCOPED_TRACE(t.part);
        clickTab(page, t.part);
        EXPECT_EQ(backTip(), QString::fromLatin1(t.back));
        EXPECT_EQ(nextTip(), QString::fromLatin1(t.next));
    }
}

TEST_F(Page2Test, TheWizardOpensBetweenTheWriteAndTheRead)
{
    const std::int32_t person = addForeign();
    openForeign(2);
    typeIn("mtxUKTax", 0, QStringLiteral("40"));
    QString seen;
    // Stands in for the wizard's window. It runs inside Wizard(), so what it reads from the
    // database shows whether the page was written first, and what it changes there shows whether
    // the page is read again afterwards.
    menucommands::setWindow(QStringLiteral("frmForeign"), [&] {
        seen = stored(2, person, QStringLiteral("UKT1")).toString();
        // Sets B and the relief tick of row 13 but no amount chargeable. The 1100 expected in E
        // and in the total therefore has to come from the row rule run by the read.
        db().Execute(QStringLiteral("update _FR2 set ABT13 = '1100', AC13_RELIEF = -1 where PERSONNO = ?"),
                     {vb::Variant(person)});
    });
    openedPage()->Wizard();
    EXPECT_EQ(seen, u"40");
    EXPECT_EQ(shown("mtxBefTax", 12), u"1100");
    EXPECT_EQ(shown("mtxAmtCharg", 12), u"1100");
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), u" 1100");
    closeQuietly(openedPage());
}

TEST_F(Page2Test, AFailedWriteLeavesTheRowAndThePageAsTheyWere)
{
    const std::int32_t person = addForeign();
    pages::PageBase* page = openForeign(2);
    typeIn("mtxBefTax", 8, QStringLiteral("300"));
    saveByNextWhileRowLocked(person);
    // The same page object must still be open: a save that fails may not move on to the next page,
    // or the typed 300 would be lost.
    EXPECT_EQ(openedPage(), page);
    EXPECT_EQ(shown("mtxBefTax", 8), u"300");
    // Index 8 is column ABT9. Null is what addForeign left there, so the failed write changed
    // nothing.
    EXPECT_TRUE(stored(2, person, QStringLiteral("ABT9")).isNull());
}

TEST_F(Page2Test, TheReportPrintsThePersonsRowsAndBoxes)
{
    addForeign({.page2 = {{QStringLiteral("CO1"), vb::Variant(QStringLiteral("France"))},
                          {QStringLiteral("ABT1"), vb::Variant(QStringLiteral("8765"))},
                          {QStringLiteral("CO13"), vb::Variant(QStringLiteral("Villa Rosa"))},
                          {QStringLiteral("6_5"), vb::Variant(QStringLiteral("4321"))},
                          {QStringLiteral("ADD_INF"), vb::Variant(QStringLiteral("Paid quarterly"))}}});
    openForeign(2);
    const QString printed = printedText();
    // Empty text is taken to mean that the tool is missing, so the test is skipped instead of
    // failing on such a machine.
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    // The amounts are stored without separators, 8765 and 4321, and must be printed with them.
    for (const char* expected : {"Foreign - Page 2", "France", "8,765", "Villa Rosa", "4,321", "Paid quarterly"})
        EXPECT_TRUE(printed.contains(QLatin1String(expected))) << expected;
}

// The column letters and heads stand over their boxes on every part of rows, in a window of the
// usual size and maximised.
TEST_F(Page2Test, TheHeadsStandOverTheirColumns)
{
    // The indices count from 0, so 12 is the first property row.
    expectHeadsOverTheirColumns(2, {0, 5, 12});
}

TEST_F(Page2Test, PicturesOfEachPart)
{
    // Pictures are made on request only; an ordinary run skips this test.
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    m_main->showNormal();
    m_main->resize(1100, 800);
    addForeign({.page2 = {{QStringLiteral("CO1"), vb::Variant(QStringLiteral("France"))},
                          {QStringLiteral("ABT1"), vb::Variant(QStringLiteral("8765"))}}});
    pages::PageBase* page = openForeign(2);
    // Parts are numbered from 1, unlike the controls, so the loop includes partCount itself.
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("fr2-part%1").arg(part));
    }
    closeQuietly(page);
}

} // namespace
} // namespace foreigntest
