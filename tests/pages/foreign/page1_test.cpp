// Foreign page 1: its 26 rows and two totals read and written back, the row rule and the totals as
// the user types and ticks, the read that shows what is stored, the toolbar tooltips, Enter, the
// foreign wizard, a failed write, printing and pictures.
#include "fixture.h"

#include "jet/database.h"
#include "shell/menucommands.h"

#include <QTabBar>
#include <QTest>

namespace foreigntest {
namespace {

using forms::answer::Yes;

// Gives the page 1 tests a suite name of their own and RowRuleTest a base to build on.
class Page1Test : public ForeignTest
{
};

// Every one of the 184 columns, by its kind: row n's texts carry n and blanks around them.
testdb::Values everyColumn()
{
    // The 184 are these two totals and 26 rows of 7 columns. The totals disagree with the rows on
    // purpose: UKT adds up to 351 and AC to 2457, so a page that showed worked out totals on
    // reading could not pass for one that shows the stored 17 and 9999.
    testdb::Values values{{QStringLiteral("6_1"), vb::Variant(QStringLiteral(" 17 "))},
                          {QStringLiteral("6_2"), vb::Variant(QStringLiteral("9999"))}};
    for (int n = 1; n <= 26; ++n) {
        values.append({QStringLiteral("CO%1").arg(n), vb::Variant(QStringLiteral("  Land %1 ").arg(n))});
        values.append({QStringLiteral("CO%1_UNREM").arg(n), vb::Variant(n % 2 == 0)});
        values.append({QStringLiteral("ABT%1").arg(n), vb::Variant(QString::number(n * 1000))});
        values.append({QStringLiteral("UKT%1").arg(n), vb::Variant(QStringLiteral(" %1 ").arg(n))});
        values.append({QStringLiteral("FT%1").arg(n), vb::Variant(QStringLiteral("%1.5").arg(n))});
        values.append({QStringLiteral("AC%1").arg(n), vb::Variant(QStringLiteral("%1").arg(n * 7))});
        // 26 is not a multiple of 3, so it is named to give the last row a relief tick. Row 26
        // then has both ticks set and row 1 neither.
        values.append({QStringLiteral("AC%1_RELIEF").arg(n), vb::Variant(n % 3 == 0 || n == 26)});
    }
    return values;
}

TEST_F(Page1Test, EveryColumnIsShownTrimmedAndWrittenBack)
{
    const std::int32_t person = addForeign({.page1 = everyColumn()});
    openForeign(1);
    EXPECT_EQ(text(QStringLiteral("mtxUKTaxTotal")), u"17");
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), u"9999");
    // Control indexes count from 0 and columns from 1: index 25 is row 26, the last one, with 26 *
    // 7 = 182 in column E.
    EXPECT_EQ(shown("mtxCountry", 25), u"Land 26");
    EXPECT_EQ(shown("mtxBefTax", 25), u"26000");
    EXPECT_EQ(shown("mtxUKTax", 25), u"26");
    EXPECT_EQ(shown("mtxFortax", 25), u"26.5");
    EXPECT_EQ(shown("mtxAmtCharg", 25), u"182");
    EXPECT_EQ(tick(box("chkCountry", 25)), 1);
    EXPECT_EQ(tick(box("chkAmtCharg", 25)), 1);
    EXPECT_EQ(tick(box("chkCountry", 0)), 0);
    saveByNext();
    // The save works the totals out from the rows: 1 + 2 + ... + 26.
    EXPECT_EQ(stored(1, person, QStringLiteral("6_1")).toString(), u" 351");
    for (int n = 1; n <= 26; ++n) {
        SCOPED_TRACE(n);
        // The blanks that everyColumn put around the texts are gone: "  Land 1 " comes back as
        // "Land 1", and " 1 " as "1".
        EXPECT_EQ(stored(1, person, QStringLiteral("CO%1").arg(n)).toString(), QStringLiteral("Land %1").arg(n));
        EXPECT_EQ(stored(1, person, QStringLiteral("UKT%1").arg(n)).toString(), QString::number(n));
        EXPECT_EQ(stored(1, person, QStringLiteral("AC%1").arg(n)).toString(), QString::number(n * 7));
        EXPECT_EQ(stored(1, person, QStringLiteral("CO%1_UNREM").arg(n)).toBool(), n % 2 == 0);
        EXPECT_EQ(stored(1, person, QStringLiteral("AC%1_RELIEF").arg(n)).toBool(), n % 3 == 0 || n == 26);
    }
}

TEST_F(Page1Test, AFreshRowShowsEmptyAndIsStoredAsEmptyTextsAndClearTicks)
{
    const std::int32_t person = addForeign();
    openForeign(1);
    EXPECT_EQ(shown("mtxCountry", 0), u"");
    EXPECT_EQ(shown("mtxAmtCharg", 25), u"");
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), u"");
    EXPECT_EQ(tick(box("chkAmtCharg", 25)), 0);
    saveByNext();
    // The row is taken whole, so the checks below run over the table's own columns and not over a
    // list of names kept here.
    const QMap<QString, vb::Variant> row = wholeRow(1, person);
    int texts = 0;
    int ticks = 0;
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key() == u"PERSONNO" || it.key() == u"COPY")
            continue;
        SCOPED_TRACE(it.key().toStdString());
        if (it.key().endsWith(QLatin1String("_UNREM")) || it.key().endsWith(QLatin1String("_RELIEF"))) {
            EXPECT_FALSE(it.value().toBool());
            ++ticks;
        } else {
            // An unfilled text starts as Null and is saved as an empty text. That holds for the
            // two totals as well: a page left without entries stores no " 0" in them.
            EXPECT_FALSE(it.value().isNull());
            EXPECT_EQ(it.value().toString(), u"");
            ++texts;
        }
    }
    // 26 rows of 5 texts and the 2 totals make 132; 26 rows of 2 ticks make 52. The counts show
    // that the loop met the full set of columns, which its own checks could not tell.
    EXPECT_EQ(texts, 132);
    EXPECT_EQ(ticks, 52);
}

// The row rule and the totals, as the user types into B and D and clicks the relief tick.
struct RowCase
{
    // Becomes the end of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    const char* before;
    const char* foreignTax;
    // A number of clicks from a clear tick, not the state wanted: 2 sets the tick and clears it
    // again.
    int reliefClicks;
    const char* chargeable;
    // As the box shows it once worked out: a leading blank, or the minus sign, before the digits.
    const char* total;
};

class RowRuleTest : public Page1Test, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(RowRuleTest, ColumnEFollowsTheRowAndBox62TheColumn)
{
    const RowCase& c = GetParam();
    addForeign();
    openForeign(1);
    typeIn("mtxBefTax", 5, QString::fromLatin1(c.before));
    typeIn("mtxFortax", 5, QString::fromLatin1(c.foreignTax));
    for (int i = 0; i < c.reliefClicks; ++i)
        clickTick("chkAmtCharg", 5);
    EXPECT_EQ(shown("mtxAmtCharg", 5), QString::fromLatin1(c.chargeable));
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), QString::fromLatin1(c.total));
    // Nothing was typed in column C, yet its total reads " 0" and not empty, because working out
    // the totals fills both boxes.
    EXPECT_EQ(text(QStringLiteral("mtxUKTaxTotal")), u" 0");
}

INSTANTIATE_TEST_SUITE_P(Rows, RowRuleTest,
                         ::testing::Values(RowCase{"TaxDeducted", "1000", "150", 0, "850", " 850"},
                                           RowCase{"ReliefClaimed", "1000", "150", 1, "1000", " 1000"},
                                           RowCase{"ReliefClearedAgain", "1000", "150", 2, "850", " 850"},
                                           RowCase{"MoreTaxThanIncome", "100", "150", 0, "-50", "-50"},
                                           RowCase{"PenceKept", "100.50", "0.25", 0, "100.25", " 100"},
                                           RowCase{"Separators", "1,000", "150", 0, "850", " 850"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text counts as 0. The first click claims relief, so E is the whole 0; the second clears it,
// so E is 0 less 30. The text itself stays in its box, and the row rule runs on the click, not on
// the read.
TEST_F(Page1Test, AStoredBeforeTaxThatIsNoNumberCountsNothingInTheRowRule)
{
    addForeign({.page1 = {{QStringLiteral("ABT2"), vb::Variant(QStringLiteral("n/a"))},
                          {QStringLiteral("FT2"), vb::Variant(QStringLiteral("30"))}}});
    openForeign(1);
    clickTick("chkAmtCharg", 1);
    EXPECT_EQ(shown("mtxAmtCharg", 1), u"0");
    clickTick("chkAmtCharg", 1);
    EXPECT_EQ(shown("mtxAmtCharg", 1), u"-30");
    EXPECT_EQ(shown("mtxBefTax", 1), u"n/a");
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), u"-30");
}

TEST_F(Page1Test, TotalsRoundEachRowHalfToEvenAndTypingInEChangesOnly62)
{
    addForeign({.page1 = {{QStringLiteral("UKT1"), vb::Variant(QStringLiteral("abc"))},
                          {QStringLiteral("UKT2"), vb::Variant(QStringLiteral("10"))},
                          {QStringLiteral("ABT3"), vb::Variant(QStringLiteral("500"))},
                          {QStringLiteral("AC3"), vb::Variant(QStringLiteral("500"))},
                          {QStringLiteral("6_1"), vb::Variant(QStringLiteral(" 123"))}}});
    openForeign(1);
    typeIn("mtxAmtCharg", 0, QStringLiteral("84.5"));
    // 84.5 rounds to the even 84, and with the stored 500 of row 3 that makes 584. Rounding halves
    // up would give 585.
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), u" 584");
    // "abc" counts as 0 and row 2 brings 10; the stored 123 has given way to the sum of the rows.
    EXPECT_EQ(text(QStringLiteral("mtxUKTaxTotal")), u" 10");
    typeIn("mtxAmtCharg", 1, QStringLiteral("85.5"));
    // 85.5 rounds to the even 86: 84 + 86 + 500 = 670.
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), u" 670");
    EXPECT_EQ(shown("mtxAmtCharg", 2), u"500");
    EXPECT_EQ(shown("mtxBefTax", 0), u"");
    typeIn("mtxUKTax", 20, QStringLiteral("2147483647"));
    typeIn("mtxUKTax", 21, QStringLiteral("2147483647"));
    // Twice 2147483647 plus the 10 of row 2. The sum is past the range of 32 bits, so the total
    // must be kept in a wider type.
    EXPECT_EQ(text(QStringLiteral("mtxUKTaxTotal")), u" 4294967304");
}

TEST_F(Page1Test, StoredTotalsThatDisagreeWithTheRowsShowAsStoredAndAreWorkedOutBySaving)
{
    const std::int32_t person = addForeign({.page1 = {{QStringLiteral("AC3"), vb::Variant(QStringLiteral("700"))},
                                                      {QStringLiteral("ABT3"), vb::Variant(QStringLiteral("1000"))},
                                                      {QStringLiteral("FT3"), vb::Variant(QStringLiteral("300"))},
                                                      {QStringLiteral("AC3_RELIEF"), vb::Variant(true)},
                                                      {QStringLiteral("6_1"), vb::Variant(QStringLiteral(" 5"))},
                                                      {QStringLiteral("6_2"), vb::Variant(QStringLiteral(" 1"))}}});
    openForeign(1);
    const QMap<QString, vb::Variant> before = wholeRow(1, person);
    // With relief claimed the row rule would make this 1000. Neither the read nor the close
    // applies it: a stored 700 stays until the user changes the row.
    EXPECT_EQ(shown("mtxAmtCharg", 2), u"700");
    EXPECT_EQ(text(QStringLiteral("mtxAmtChargTotal")), u"1");
    EXPECT_EQ(tick(box("chkAmtCharg", 2)), 1);
    // Escape goes to the widget with the focus, so the focus is first put on a box of the page.
    testui::focus(control(box("mtxCountry", 0)));
    testui::press(Qt::Key_Escape);
    testui::settle();
    EXPECT_EQ(openedPage(), nullptr);
    QMap<QString, vb::Variant> after = wholeRow(1, person);
    // The close writes the row back as the boxes showed it (trimmed, and Null as the empty text), the
    // totals worked out from the rows.
    for (auto it = after.begin(); it != after.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const vb::Variant old = before.value(it.key());
        // The two totals are left out here because the close does change them; they are checked by
        // value below.
        if (it.key() != QLatin1String("6_1") && it.key() != QLatin1String("6_2")) {
            EXPECT_EQ(it.value().toString(), old.isNull() ? QString() : old.toString().trimmed());
        }
    }
    EXPECT_EQ(after.value(QStringLiteral("6_1")).toString(), u" 0");
    // Row 3's 700 is the only amount in column E, and it replaces the stored 1. Column C is empty,
    // so 6.1 becomes " 0".
    EXPECT_EQ(after.value(QStringLiteral("6_2")).toString(), u" 700");
    EXPECT_EQ(after.value(QStringLiteral("AC3")).toString(), u"700");
}

TEST_F(Page1Test, TheToolbarTooltipsOfEachPart)
{
    addForeign();
    pages::PageBase* page = openForeign(1);
    struct Tips
    {
        int part;
        const char* back;
        const char* next;
    };
    // Unchanged tooltips keep what the part before them set: part 1's Next what part 2 left.
    const Tips tips[] = {{2, "Go back to previous part of form", "Move to next form"},
                         {1, "Go to previous form", "Move to next form"},
                         {4, "Go to previous form", "Go to next form"},
                         {3, "Go back to previous part of form", "Move to next form"}};
    // The entries are visited in the order listed, 2, 1, 4, 3, and the expected texts count on it.
    // Sorting them by part would change what an unchanged tooltip has kept.
    for (const Tips& t : tips) {
        SCOPED_TRACE(t.part);
        clickTab(page, t.part);
        // Makes sure that the click did change the part before the tooltips are judged.
        EXPECT_EQ(page->currentPart(), t.part);
        EXPECT_EQ(backTip(), QString::fromLatin1(t.back));
        EXPECT_EQ(nextTip(), QString::fromLatin1(t.next));
    }
}

TEST_F(Page1Test, EnterInABoxMovesOnAsTab)
{
    addForeign();
    openForeign(1);
    for (const char* array : {"mtxCountry", "mtxBefTax", "mtxAmtCharg"}) {
        SCOPED_TRACE(array);
        QWidget* start = control(box(array, 0));
        testui::focus(start);
        testui::type(QStringLiteral("12"));
        testui::press(Qt::Key_Return);
        testui::settle();
        EXPECT_NE(testui::focused(), start);
        // Moving on is not enough: the focus must still be inside the page and not on the toolbar
        // or another window.
        EXPECT_TRUE(openedPage()->isAncestorOf(testui::focused()));
    }
}

TEST_F(Page1Test, TheWizardSaysThereIsNoneUntilTheForeignWizardIsInstalled)
{
    const std::int32_t person = addForeign();
    openForeign(1);
    typeIn("mtxUKTax", 0, QStringLiteral("40"));
    {
        // The script lives in a block of its own, so it has ended before the installed wizard runs
        // below.
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Wizards"), QStringLiteral("No Wizard is available for this form"));
        openedPage()->Wizard();
        EXPECT_EQ(messages.pending(), 0);
    }
    QString seen;
    // This handler plays the wizard. It first notes what the database holds when it is called,
    // then changes the row behind the page, so the test sees both the save before the wizard and
    // the read after it.
    menucommands::setWindow(QStringLiteral("frmForeign"), [&] {
        seen = stored(1, person, QStringLiteral("UKT1")).toString();
        // The column name is quoted because a plain SQL name cannot begin with a digit.
        db().Execute(QStringLiteral("update _FR1 set CO1 = 'Spain', \"6_1\" = ' 99' where PERSONNO = ?"),
                     {vb::Variant(person)});
    });
    openedPage()->Wizard();
    // The 40 was typed and never saved by the test, so Wizard() wrote the page before it called
    // the handler.
    EXPECT_EQ(seen, u"40");
    EXPECT_EQ(shown("mtxCountry", 0), u"Spain");
    // The page shows the 99 that was stored, although its row 1 holds 40: reading again does not
    // work the totals out.
    EXPECT_EQ(text(QStringLiteral("mtxUKTaxTotal")), u"99");
    closeQuietly(openedPage());
}

TEST_F(Page1Test, AFailedWriteLeavesTheRowAndThePageAsTheyWere)
{
    const std::int32_t person = addForeign();
    pages::PageBase* page = openForeign(1);
    typeIn("mtxBefTax", 0, QStringLiteral("1000"));
    saveByNextWhileRowLocked(person);
    // The same page is still open, so the user loses no entry and can try again.
    EXPECT_EQ(openedPage(), page);
    EXPECT_EQ(shown("mtxBefTax", 0), u"1000");
    EXPECT_EQ(shown("mtxAmtCharg", 0), u"1000");
    // The refused save left the column Null; a write that went through would have put 1000 there,
    // and empty texts in the unused columns.
    EXPECT_TRUE(stored(1, person, QStringLiteral("ABT1")).isNull());
    EXPECT_EQ(sectionStatus(person, QStringLiteral("FR"), 1), 1);
}

TEST_F(Page1Test, TheReportPrintsThePersonsRowsAndTotals)
{
    // Rows 1 and 26 are filled, so both ends of the printed table are covered. The amounts are
    // stored without separators and looked for with them, 4321 as "4,321", which shows that the
    // report formats them.
    addForeign({.page1 = {{QStringLiteral("CO1"), vb::Variant(QStringLiteral("Spain"))},
                          {QStringLiteral("ABT1"), vb::Variant(QStringLiteral("1200"))},
                          {QStringLiteral("CO26"), vb::Variant(QStringLiteral("Norway"))},
                          {QStringLiteral("AC26"), vb::Variant(QStringLiteral("4321"))},
                          {QStringLiteral("6_2"), vb::Variant(QStringLiteral(" 5521"))}}});
    openForeign(1);
    const QString printed = printedText();
    // An empty text means that the tool which reads the PDF is not there, so the test is skipped
    // and not failed.
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(printed.contains(QLatin1String("Foreign - Page 1")));
    EXPECT_TRUE(printed.contains(QLatin1String("Spain")));
    EXPECT_TRUE(printed.contains(QLatin1String("1,200")));
    EXPECT_TRUE(printed.contains(QLatin1String("Norway")));
    EXPECT_TRUE(printed.contains(QLatin1String("4,321")));
    EXPECT_TRUE(printed.contains(QLatin1String("5,521")));
}

// The column letters and heads stand over their boxes on every part of rows, in a window of the
// usual size and maximised.
TEST_F(Page1Test, TheHeadsStandOverTheirColumns)
{
    // The first index on each of the four tabs: rows 1, 5, 13 and 21.
    expectHeadsOverTheirColumns(1, {0, 4, 12, 20});
}

// Every part's rows stand in the same columns, so that no column moves when the tab changes; the
// last part's totals' numbers stand before their boxes under C and E and widen no gap.
TEST_F(Page1Test, EveryPartsColumnsAreThoseOfTheOthers)
{
    // The window gets its size before the page opens, so the four parts are measured at one width.
    m_main->showNormal();
    m_main->resize(1100, 800);
    addForeign();
    pages::PageBase* page = openForeign(1);
    ASSERT_NE(page, nullptr);
    const QStringList cells{QStringLiteral("mtxCountry"), QStringLiteral("chkCountry"), QStringLiteral("mtxBefTax"),
                            QStringLiteral("mtxUKTax"),   QStringLiteral("mtxFortax"),  QStringLiteral("mtxAmtCharg"),
                            QStringLiteral("chkAmtCharg")};
    // Each part is compared with the next, 1 with 2, 2 with 3 and 3 with 4, which together makes
    // all four equal. The index given is the first row on that part.
    EXPECT_EQ(leftsOn(page, 1, cells, 0), leftsOn(page, 2, cells, 4));
    EXPECT_EQ(leftsOn(page, 2, cells, 4), leftsOn(page, 3, cells, 12));
    EXPECT_EQ(leftsOn(page, 3, cells, 12), leftsOn(page, 4, cells, 20));
    const QList<int> totals{testui::child<QWidget>(page, QStringLiteral("mtxUKTaxTotal"))->mapTo(page, QPoint()).x(),
                            testui::child<QWidget>(page, QStringLiteral("mtxAmtChargTotal"))->mapTo(page, QPoint()).x()};
    // The totals have no columns of their own: their left edges must be those of the C and E boxes
    // in the rows above.
    EXPECT_EQ(totals, leftsOn(page, 4, {QStringLiteral("mtxUKTax"), QStringLiteral("mtxAmtCharg")}, 20));
    closeQuietly(page);
}

TEST_F(Page1Test, PicturesOfEachPart)
{
    // Pictures are made only on request, so an ordinary run skips this test.
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    m_main->showNormal();
    m_main->resize(1100, 800);
    // Filled rows show in the pictures how texts, amounts and ticks sit in their boxes.
    addForeign({.page1 = everyColumn()});
    pages::PageBase* page = openForeign(1);
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("fr1-part%1").arg(part));
    }
    closeQuietly(page);
}

} // namespace
} // namespace foreigntest
