// Share schemes page 2: one copy per share event, every kind of box read and written back, the
// copy's section named after the company, the checks of its dates and numbers, a failed write,
// the share options wizard on both pages and the report of every copy.
#include "fixture.h"

#include "shell/kelbase.h"
#include "shell/menucommands.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStyle>

namespace sharestest {
namespace {

using forms::answer::No;
using forms::answer::Yes;

const QString Ss2DateTitle = QStringLiteral("Check Date");
const QString Ss2NumberTitle = QStringLiteral("Check Number");

// Three values are stored beforehand and not touched, the others are typed. After the save the row
// must hold both sorts, which catches a page that writes back only what was typed or loses what it
// merely loaded.
TEST_F(SharesTest, EveryKindOfBoxOfPageTwoIsWrittenForItsCopyAndReadBack)
{
    const std::int32_t person = addShares({}, 2, {{QStringLiteral("TYPE"), vb::Variant(3)},
                                                  {QStringLiteral("EVENT"), vb::Variant(2)},
                                                  {QStringLiteral("2_41"), sv("75.50")}});
    openShares(2, 2);
    typeAndLeave(QStringLiteral("mtxText(0)"), QStringLiteral("Acme Holdings plc"), QStringLiteral("mtxText(1)"));
    typeAndLeave(QStringLiteral("mtxText(1)"), QStringLiteral("10p Ordinary"), QStringLiteral("mtxDate(0)"));
    // Eight digits without slashes are enough: 01031990 becomes 01/03/1990 in the box and in the
    // row.
    typeAndLeave(QStringLiteral("mtxDate(1)"), QStringLiteral("01031990"), QStringLiteral("mtxNumber(0)"));
    typeAndLeave(QStringLiteral("mtxNumber(1)"), QStringLiteral("1000"), QStringLiteral("mtxDate(0)"));
    typeAndLeave(QStringLiteral("mtxCurrency(1)"), QStringLiteral("1.25"), QStringLiteral("mtxCurrency(0)"));
    typeAndLeave(QStringLiteral("mtxDate(5)"), QStringLiteral("02021997"), QStringLiteral("mtxText(2)"));
    typeAndLeave(QStringLiteral("mtxText(4)"), QStringLiteral("Restrictions lifted"), QStringLiteral("mtxText(2)"));
    saveByNext();

    const std::pair<const char*, const char*> written[] = {
        {"2_32", "Acme Holdings plc"}, {"2_33", "10p Ordinary"}, {"2_34b", "01/03/1990"}, {"2_36b", "1000"},
        {"2_37b", "1.25"},             {"2_41", "75.50"},        {"2_44b", "02/02/1997"}, {"2_48", "Restrictions lifted"},
    };
    for (const auto& [name, value] : written) {
        EXPECT_EQ(stored(2, person, name, 2).toString(), QString::fromUtf8(value)) << name;
        // Copy 1 has the same columns for the same person, so a write that ignored the copy number
        // would show up here.
        EXPECT_TRUE(stored(2, person, name, 1).isNull()) << name;
    }
    // A box left blank is written as null, not as empty text or as the blank date mask that the
    // box displays.
    for (const char* empty : {"2_34a", "2_35", "2_44a"})
        EXPECT_TRUE(stored(2, person, empty, 2).isNull()) << empty;
    EXPECT_EQ(stored(2, person, "TYPE", 2).toLong(), 3);
    EXPECT_EQ(stored(2, person, "EVENT", 2).toLong(), 2);

    // Opens the copy afresh, so what the boxes show now comes from the row and not from the
    // earlier typing.
    openShares(2, 2);
    EXPECT_EQ(text(QStringLiteral("mtxText(0)")), u"Acme Holdings plc");
    EXPECT_EQ(text(QStringLiteral("mtxDate(1)")), u"01/03/1990");
    EXPECT_EQ(text(QStringLiteral("mtxDate(0)")), u"__/__/____");
    EXPECT_EQ(text(QStringLiteral("mtxCurrency(1)")), u"1.25");
    // Per-share amounts show their pence in the currency format; names show as typed.
    openedPage()->selectPart(2);
    // The box's text and what it displays differ: the text is 1.25 and the display £1.25.
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxCurrency(1)"))), QString::fromUtf8("£1.25"));
    openedPage()->selectPart(1);
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxText(1)"))), u"10p Ordinary");
}

// The descriptions of page 1 and of copy 1 are read before the save and compared after it, so the
// test does not depend on what a new section is called.
TEST_F(SharesTest, SavingACopyNamesThatCopysPageTwoSectionOnly)
{
    const std::int32_t person = addShares();
    const QString page1Before = sectionDescription(person, QStringLiteral("SS"), 1);
    const QString copy1Before = sectionDescription(person, QStringLiteral("SS"), 2, 1);
    openShares(2, 2);
    typeAndLeave(QStringLiteral("mtxText(0)"), QStringLiteral("Acme Holdings plc"), QStringLiteral("mtxText(1)"));
    saveByNext();
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SS"), 2, 2), u"Acme Holdings plc");
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SS"), 2, 1), copy1Before);
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SS"), 1), page1Before);

    // The section is complete now, so the next save asks nothing.
    pages::PageBase* page = openShares(2, 2);
    // A single Backspace has to empty the whole name, which relies on focus selecting all the text
    // in the box.
    testui::focus(control(QStringLiteral("mtxText(0)")));
    testui::press(Qt::Key_Backspace);
    testui::focus(control(QStringLiteral("mtxText(1)")));
    page->selectPart(3);
    // Move_Next is called directly, with no message script, because this save is expected to raise
    // no question.
    page->Move_Next();
    EXPECT_TRUE(stored(2, person, "2_32", 2).toString().isEmpty());
    // Without a company name the section falls back to its copy number, and the old name must not
    // linger.
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SS"), 2, 2), u"Copy 2");
}

struct DateCase
{
    // Typed as digits only, with the year in two or four figures.
    const char* typed;
    const char* question; // nullptr: none
    // Read only when there is a question; the cases without one hold 0 here.
    int answer;
    const char* shown;
    // True when the focus must stay in the date box instead of moving to the next one.
    bool refused;
};

class Ss2DateTest : public SharesTest, public ::testing::WithParamInterface<DateCase>
{
};

TEST_P(Ss2DateTest, TheDatesTakeTheDefaultRange)
{
    const DateCase& c = GetParam();
    addShares();
    openShares(2);
    testui::MessageScript messages;
    // The expected message is registered before the typing, because it appears while the box is
    // being left.
    if (c.question)
        messages.expect(Ss2DateTitle, QString::fromUtf8(c.question), c.answer);
    typeAndLeave(QStringLiteral("mtxDate(0)"), QString::fromUtf8(c.typed), QStringLiteral("mtxNumber(0)"));
    // Nothing pending means that the expected question was really asked.
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(text(QStringLiteral("mtxDate(0)")), QString::fromUtf8(c.shown));
    // Comparing the two truth values checks both directions: a refused date keeps the focus and an
    // accepted one lets it go.
    EXPECT_EQ(testui::focused() == control(QStringLiteral("mtxDate(0)")), c.refused);
}

// In 010396 the year 96 is read as 1996. 06/04/1997 lies past the end of the range, so the answer
// decides: Yes keeps the date, No clears the box to its mask and holds the focus. 31 February does
// not exist, so that date is refused with no choice offered.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ss2DateTest,
    ::testing::Values(DateCase{"010396", nullptr, 0, "01/03/1996", false},
                      DateCase{"01031990", nullptr, 0, "01/03/1990", false},
                      DateCase{"06041997", "Date after valid date range. Is this correct ?", Yes, "06/04/1997", false},
                      DateCase{"06041997", "Date after valid date range. Is this correct ?", No, "__/__/____", true},
                      DateCase{"31021997", "Not a valid date. Enter date as dd/mm/yyyy.", forms::answer::OK,
                               "__/__/____", true}));

TEST_F(SharesTest, TheNumberBoxesRefuseNegativesAndNumbersTooLarge)
{
    // Each entry trips a different check. 1e10 is only four characters but stands for
    // 10,000,000,000, so it fails on size; 1234567890 would fit in 32 bits but fails on its ten
    // characters.
    const std::pair<const char*, const char*> refused[] = {
        {"-5", "Number cannot be negative."},
        {"1e10", "Number too large."},
        {"1234567890", "Data entered is too long."},
    };
    addShares();
    openShares(2);
    for (const auto& [typed, message] : refused) {
        SCOPED_TRACE(typed);
        testui::MessageScript messages;
        messages.expect(Ss2NumberTitle, QString::fromUtf8(message));
        typeAndLeave(QStringLiteral("mtxNumber(0)"), QString::fromUtf8(typed), QStringLiteral("mtxNumber(1)"));
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxNumber(0)")));
        // Unlike a refused date, a refused number stays in the box as typed, ready to be
        // corrected.
        EXPECT_EQ(text(QStringLiteral("mtxNumber(0)")), QString::fromUtf8(typed));
    }
    // Nine digits are the longest entry shown to pass, one fewer than the refused 1234567890. The
    // box is also usable again straight after three refusals.
    typeAndLeave(QStringLiteral("mtxNumber(0)"), QStringLiteral("123456789"), QStringLiteral("mtxNumber(1)"));
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxNumber(1)")));
}

// The write fails because the row is locked. Everything must then be as it was before the save:
// the same page object open with the typed name still in its box, the column null, and the section
// neither renamed nor given a new status.
TEST_F(SharesTest, AFailedWriteOfPageTwoLeavesTheRowTheSectionAndThePage)
{
    const std::int32_t person = addShares();
    pages::PageBase* page = openShares(2, 3);
    typeAndLeave(QStringLiteral("mtxText(0)"), QStringLiteral("Acme Holdings plc"), QStringLiteral("mtxText(1)"));
    saveByNextWhileRowLocked(person);
    EXPECT_EQ(openedPage(), page);
    EXPECT_EQ(text(QStringLiteral("mtxText(0)")), u"Acme Holdings plc");
    EXPECT_TRUE(stored(2, person, "2_32", 3).isNull());
    // The description follows the company name only when the row is written, so it is still empty
    // here.
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SS"), 2, 3), u"");
    EXPECT_EQ(sectionStatus(person, QStringLiteral("SS"), 2, 3), 1);
}

// Offered to a beginner on opening, the wizard runs between the page's write and its read again.
TEST_F(SharesTest, BothPagesOpenTheShareOptionsWizardBetweenTheWriteAndTheRead)
{
    const std::int32_t person = addShares();
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        QString seen;
        // Stands in for the wizard window and tests both sides of the call. Reading the typed
        // value from the row proves that the page wrote before opening it; changing another column
        // lets the test see whether the page reads again afterwards.
        menucommands::setWindow(QStringLiteral("frmShares"), [&] {
            seen = stored(number, person, number == 1 ? "2_1" : "2_33").toString();
            // The column names start with a digit and so need quotes. No copy is named, so for
            // page 2 the update reaches all three copies of the person.
            db().Execute(QStringLiteral("update _SS%1 set \"%2\" = 'From the wizard' where PERSONNO = ?")
                             .arg(number)
                             .arg(number == 1 ? QLatin1String("2_4") : QLatin1String("2_42")),
                         {vb::Variant(person)});
        });
        openShares(number);
        const QString typedBox = number == 1 ? QStringLiteral("mtxText(0)") : QStringLiteral("mtxText(1)");
        typeAndLeave(typedBox, QStringLiteral("Typed first"), number == 1 ? QStringLiteral("mtxText(2)") : QStringLiteral("mtxText(0)"));
        openedPage()->Wizard();
        // `seen` was filled from the database inside the handler. Had the wizard opened before the
        // write, it would be empty here.
        EXPECT_EQ(seen, u"Typed first");
        EXPECT_EQ(text(typedBox), u"Typed first");
        // This box was never typed in, so its text can only have come from the read after the
        // wizard.
        EXPECT_EQ(text(number == 1 ? QStringLiteral("mtxText(1)") : QStringLiteral("mtxText(2)")), u"From the wizard");
        // The page is closed before the next round opens the other one.
        closeQuietly(openedPage());
    }
    EXPECT_EQ(stored(1, person, "2_4").toString(), u"From the wizard");

    // At level 0 the pages above opened without a question; at level 1 opening one offers the
    // wizard.
    kelbase::giUserLevel = 1;
    bool shown = false;
    // Replaces the loop's handler, which refers to `seen` and `number`, both gone by now. It has
    // to be in place before the page opens, since the wizard is offered during opening.
    menucommands::setWindow(QStringLiteral("frmShares"), [&] { shown = true; });
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Wizards"), QStringLiteral("Do you want to load the Wizard for this form"), Yes);
    openShares(2, 2);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(shown);
}

// Copy 2 is the one open, while the expected names belong to copies 1 and 3. The report must
// therefore take its rows from the person and not from the copy on screen.
TEST_F(SharesTest, PageTwoPrintsEveryCopyOfThePerson)
{
    const std::int32_t person = addShares({}, 3, {{QStringLiteral("2_32"), sv("Third Event plc")},
                                                  {QStringLiteral("2_37a"), sv("1.25")},
                                                  {QStringLiteral("2_36a"), sv("1000")},
                                                  {QStringLiteral("2_34a"), sv("01/03/1996")}});
    // addShares fills one copy only, so the name for copy 1 is put in by a separate update.
    db().Execute(QStringLiteral("update _SS2 set \"2_32\" = 'First Event plc' where PERSONNO = ? and COPY = 1"),
                 {vb::Variant(person)});
    openShares(2, 2);
    const QString printed = printedText();
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    // The formula names the person and no copy, which is what lets every event through.
    EXPECT_EQ(kelbase::gsSQL, QStringLiteral("{_SS2.PERSONNO} = %1").arg(person));
    for (const char* shown : {"Share Schemes - Page 2", "First Event plc", "Third Event plc", "1.25", "1000",
                              "01/03/1996", "event 3"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(shown))) << shown << "\n" << printed.toStdString();
    // Events print in copy order, although copy 3 was filled before copy 1.
    EXPECT_LT(printed.indexOf(QLatin1String("First Event plc")), printed.indexOf(QLatin1String("Third Event plc")));
}

// The largest figures the boxes take print whole, pence included, in every money box of the page.
TEST_F(SharesTest, PageTwoPrintsTheLargestFiguresWhole)
{
    testdb::Values values;
    // These eleven columns print as money with two decimals, which is where the count of 11 below
    // comes from.
    for (const char* column : {"2_37a", "2_37b", "2_38a", "2_38b", "2_38c", "2_39", "2_40", "2_41", "2_46", "2_47a",
                               "2_47b"})
        values.append({QString::fromLatin1(column), sv("2147483647")});
    // Counts of shares print without pence, so they do not add to that figure, but they are still
    // checked for being cut off.
    for (const char* column : {"2_36a", "2_36b", "2_45a", "2_45b"})
        values.append({QString::fromLatin1(column), sv("2147483647")});
    addShares({}, 1, values);
    openShares(2, 1);
    const QString printed = printedText();
    if (printed.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    // A figure that was shortened or lost its pence would not match, and the count would fall
    // below 11.
    EXPECT_EQ(printed.count(QStringLiteral("2,147,483,647.00")), 11) << printed.toStdString();
    EXPECT_EQ(textsCutOffInPrint(), QStringList());
}

// On screen too the money boxes show the largest figure whole, pence and minus sign included.
TEST_F(SharesTest, PageTwoShowsTheLargestFiguresWhole)
{
    testdb::Values values;
    // The minus sign makes the displayed text wider still than in the print test.
    for (const char* column : {"2_37a", "2_37b", "2_38a", "2_38b", "2_38c", "2_39", "2_40", "2_41", "2_46", "2_47a",
                               "2_47b"})
        values.append({QString::fromLatin1(column), sv("-2147483647")});
    addShares({}, 1, values);
    m_main->showNormal();
    openShares(2, 1);
    int checked = 0;
    for (int part = 1; part <= openedPage()->partCount(); ++part) {
        openedPage()->selectPart(part);
        // Lets the newly selected part be laid out, so that the widths measured below are the real
        // ones.
        QCoreApplication::processEvents();
        for (auto* box : openedPage()->findChildren<QLineEdit*>()) {
            // The box with the focus shows the figure as typed, not in its format.
            if (!box->objectName().startsWith(QLatin1String("mtxCurrency")) || !box->isVisible() || box->hasFocus())
                continue;
            ++checked;
            const QString shownText = testui::shownText(box);
            ASSERT_TRUE(shownText.contains(QLatin1String("2,147,483,647.00")))
                << box->objectName().toStdString() << " shows " << shownText.toStdString();
            const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
            const QMargins margins = box->textMargins();
            // The space left for text is the width less the frame on both sides, four more pixels
            // and the text margins. A box 120 wide with a frame of 2 and no margins has 120 - 4 -
            // 4 = 112 pixels.
            const int room = box->width() - 2 * frame - 4 - margins.left() - margins.right();
            // Measures the full display, sign and currency symbol included, whereas the check
            // above looks only for the digits.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(shownText), room)
                << box->objectName().toStdString() << " shows " << shownText.toStdString();
        }
    }
    // Guards against a loop that passes because it found no boxes. Eleven columns hold the figure,
    // and the bound leaves room for one being skipped for having the focus.
    EXPECT_GE(checked, 10);
}

// Part 2's boxes stand in part 1's three columns, each named above its first box of the part.
TEST_F(SharesTest, PartTwoNamesItsGrantExerciseAndCancellationColumns)
{
    addShares();
    pages::PageBase* page = openShares(2);
    page->selectPart(2);
    // Positions are meaningful only once the selected part has been laid out.
    testui::settle();
    // Gives a widget's rectangle in window coordinates, so headings and boxes can be compared even
    // if their parents differ.
    const auto place = [&](const QString& name) {
        QWidget* widget = control(name);
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    };
    const struct
    {
        const char* head;
        const char* text;
        const char* box; // the column's box of the part's first line with one
    } columns[] = {
        {"lblHead(4)", "Grant", "mtxCurrency(0)"},
        {"lblHead(5)", "Exercise", "mtxCurrency(1)"},
        {"lblHead(6)", "Cancellation", "mtxCurrency(4)"},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.head);
        QWidget* head = control(QString::fromLatin1(c.head));
        EXPECT_TRUE(head->isVisible());
        EXPECT_EQ(testui::shownText(head), QString::fromUtf8(c.text));
        const QRect over = place(QString::fromLatin1(c.head));
        const QRect box = place(QString::fromLatin1(c.box));
        // All three headings are measured against the first line's box, mtxCurrency(0), so each
        // must stand above the whole first line and not just above its own box.
        EXPECT_LT(over.bottom(), place(QStringLiteral("mtxCurrency(0)")).top());
        // The two checks together mean that heading and box overlap sideways. A heading from 100
        // to 160 over a box from 120 to 200 passes, as 160 > 120 and 100 < 200; one ending at 110
        // would fail the first.
        EXPECT_GT(over.right(), box.left());
        EXPECT_LT(over.left(), box.right());
    }
    page->selectPart(1);
    testui::settle();
    // Each part has headings of its own, so going back must hide those of part 2 and show those of
    // part 1.
    EXPECT_FALSE(control(QStringLiteral("lblHead(4)"))->isVisible());
    EXPECT_TRUE(control(QStringLiteral("lblHead(0)"))->isVisible());
}

TEST_F(SharesTest, PicturesOfPageTwo)
{
    // Pictures are made only on request; in an ordinary run the test is skipped before any data is
    // added.
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    // A few boxes across the page are filled and the rest left blank, so the pictures show both
    // states.
    addShares({}, 1, {{QStringLiteral("2_32"), sv("Acme Holdings plc")},
                      {QStringLiteral("2_34b"), sv("01/03/1996")},
                      {QStringLiteral("2_35"), sv("01/02/1997")},
                      {QStringLiteral("2_37b"), sv("1.25")},
                      {QStringLiteral("2_41"), sv("500")}});
    pages::PageBase* page = openShares(2);
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("ss2-part%1").arg(part));
    }
}

} // namespace
} // namespace sharestest
