// The page as a whole: its parts' tooltips, keys, rows of boxes with their heads, the partner row
// read after its own, the sections' description after the write, and pictures of its parts.
#include "fixture.h"

#include "jet/database.h"
#include "shell/menucommands.h"

#include <QToolButton>

namespace basetest {
namespace {

using forms::answer::Cancel;
using forms::answer::Yes;

// The scripts match the message by its wording, so the spelling here has to follow the program's,
// letter for letter.
const QString PageMissing = QStringLiteral("An error has occured");

class PageTest : public BaseTest
{
protected:
    // Gives both toolbar buttons one known text before a page opens, so that a tip which a part
    // leaves alone can be told from one it sets.
    void setTips(const QString& tip)
    {
        m_main->cmdMain[0]->setToolTip(tip);
        m_main->cmdMain[1]->setToolTip(tip);
    }
    // The geometry of a control in the coordinates of its part's sheet.
    QRect placeOf(const QString& name)
    {
        // Controls sit in different frames, so their own coordinates can't be compared; mapping
        // each one's corner to the common window makes the rectangles comparable.
        QWidget* widget = control(name);
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    }
};

// Covers the three ways a tip comes about: a text from the part's entry, Unchanged, and no entry,
// where the position of the part among the five decides. The first part then leaves Next alone,
// which is why "before" survives there, while the last part's Next speaks of the next form.
TEST_F(PageTest, EachPartSetsTheToolbarTipsItsTableGives)
{
    addTestReturn();
    setTips(QStringLiteral("before"));
    pages::PageBase* page = openTestPage();
    ASSERT_NE(page, nullptr);
    const struct
    {
        const char* back;
        const char* next;
    } parts[] = {
        {"Go to previous form", "before"},
        {"Go to previous form", "Go to next form"},
        {"Go back to previous part of form", "Move to next part of form"},
        {"Go back to previous part of form", "Move to next part of form"},
        {"Back to the first rows", "Move to next form"},
    };
    // The parts have to be walked in order: part 2 leaves Back unchanged, so the text expected
    // there is the one part 1 has set.
    for (int part = 1; part <= 5; ++part) {
        // Opening the page already shows part 1, so only the later parts need a step.
        if (part > 1)
            page->Move_Next();
        SCOPED_TRACE(part);
        EXPECT_EQ(page->currentPart(), part);
        EXPECT_EQ(backTip(), QString::fromLatin1(parts[part - 1].back));
        EXPECT_EQ(nextTip(), QString::fromLatin1(parts[part - 1].next));
    }
}

// A page of one part that sets only Back; Enter moves on from its boxes as on every page.
TEST_F(PageTest, AOnePartPageSetsOnlyBackAndEnterMovesOn)
{
    addTestReturn();
    // The single part marks its Next tip Unchanged, so this text must still be there after
    // opening.
    setTips(QStringLiteral("before"));
    ASSERT_NE(openPage(QStringLiteral("SE"), 2), nullptr);
    EXPECT_EQ(backTip(), u"Back from one part");
    EXPECT_EQ(nextTip(), u"before");
    testui::focus(control(QStringLiteral("mtxAmount(0)")));
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("mtxAmount(1)")));
}

// A missing partner row: the message once, no write on Next, the section's STATUS as it was.
TEST_F(PageTest, AMissingPartnerRowIsReportedOnceAndNothingIsWritten)
{
    // The stored 500 is the value to compare with later: the 700 typed below would replace it if
    // the page wrote its row.
    const std::int32_t person = addTestReturn({{QStringLiteral("A0"), vb::Variant(QStringLiteral("500"))}}, false);
    testui::MessageScript messages;
    messages.expect(QString(), PageMissing);
    pages::PageBase* page = openTestPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->rowFound());
    typeAndLeave(QStringLiteral("mtxAmount(0)"), QStringLiteral("700"), QStringLiteral("mtxAmount(1)"));
    // From the last part Next leaves the page instead of turning to another part, and that is
    // where a write would take place.
    page->selectPart(page->partCount());
    page->Move_Next();
    EXPECT_EQ(messages.pending(), 0);
    // An empty script only proves that the expected message came; the count proves that leaving
    // the page did not bring it up a second time.
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(stored(person, "A0").toString(), u"500");
    EXPECT_EQ(sectionStatus(person, QStringLiteral("SE"), 1), 1);
}

// The description comes from mtxText(0), as named in the page's table. Typing alone must not
// change it; after the write it stands on pages 1 and 2 of the form alike, though only page 1 has
// the box.
TEST_F(PageTest, TheSectionsTakeTheNamingBoxOnceTheRowIsWritten)
{
    const std::int32_t person = addTestReturn();
    openTestPage();
    typeAndLeave(QStringLiteral("mtxText(0)"), QStringLiteral("Smith's Bakery"), QStringLiteral("mtxAmount(0)"));
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SE"), 1), u"");
    saveByNext();
    EXPECT_EQ(stored(person, "T0").toString(), u"Smith's Bakery");
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SE"), 1), u"Smith's Bakery");
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SE"), 2), u"Smith's Bakery");
}

// With the row locked the write fails, and nothing that follows a successful write may happen: the
// same page object stays open with the typed text, and description, STATUS and the T0 column keep
// their state from before.
TEST_F(PageTest, AFailedWriteLeavesTheDescriptionAndThePageAsTheyWere)
{
    const std::int32_t person = addTestReturn();
    pages::PageBase* page = openTestPage();
    typeAndLeave(QStringLiteral("mtxText(0)"), QStringLiteral("Smith's Bakery"), QStringLiteral("mtxAmount(0)"));
    saveByNextWhileRowLocked(person);
    EXPECT_EQ(openedPage(), page);
    EXPECT_EQ(text(QStringLiteral("mtxText(0)")), u"Smith's Bakery");
    EXPECT_EQ(sectionDescription(person, QStringLiteral("SE"), 1), u"");
    EXPECT_EQ(sectionStatus(person, QStringLiteral("SE"), 1), 1);
    EXPECT_TRUE(stored(person, "T0").isNull());
}

// Rows 1 and 2 on part 4, rows 3 and 4 on part 5: each row's cells side by side under their heads,
// each read from and written to its own columns.
TEST_F(PageTest, ABlockOfRowsIsReadWrittenAndLaidOutUnderItsHeads)
{
    // Three different rows and all three columns are filled, so a mix-up of rows or columns would
    // show. Columns count rows from 1 and controls from 0: CO2 is read into mtxCountry(1),
    // AC4_RELIEF into chkAmtCharg(3).
    const std::int32_t person = addTestReturn({{QStringLiteral("CO2"), vb::Variant(QStringLiteral("France"))},
                                               {QStringLiteral("ABT3"), vb::Variant(QStringLiteral("1500"))},
                                               {QStringLiteral("AC4_RELIEF"), vb::Variant(true)}});
    pages::PageBase* page = openTestPage();
    EXPECT_EQ(text(QStringLiteral("mtxCountry(1)")), u"France");
    EXPECT_EQ(text(QStringLiteral("mtxBefTax(2)")), u"1500");
    EXPECT_EQ(tick(QStringLiteral("chkAmtCharg(3)")), 1);
    // Frames count from 0 as well, so part 4 is fraMain(3). Row 2 belongs there, and row 3 is the
    // first one in fraMain(4).
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("fraMain(3)"))->isAncestorOf(control(QStringLiteral("mtxCountry(1)"))));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("fraMain(4)"))->isAncestorOf(control(QStringLiteral("mtxBefTax(2)"))));

    page->selectPart(4);
    // The layout of the newly shown part has to be finished before any geometry is read; otherwise
    // the rectangles could be those from before.
    testui::settle();
    const QRect country0 = placeOf(QStringLiteral("mtxCountry(0)"));
    const QRect country1 = placeOf(QStringLiteral("mtxCountry(1)"));
    const QRect amount0 = placeOf(QStringLiteral("mtxBefTax(0)"));
    EXPECT_GT(country1.top(), country0.bottom());
    EXPECT_EQ(country1.left(), country0.left());
    EXPECT_GT(amount0.left(), country0.right());
    // Boxes of different heights need not share a top edge, so being on one line is judged by
    // their centres lying less than a box height apart.
    EXPECT_LT(std::abs(amount0.center().y() - country0.center().y()), country0.height());
    // Each head stands above its own column and overlaps no other.
    const QString cells[] = {QStringLiteral("mtxCountry(0)"), QStringLiteral("mtxBefTax(0)"),
                             QStringLiteral("chkAmtCharg(0)")};
    // A head may be wider than its cell, above all over a tick box, so its centre may lie up to
    // half its own width outside the cell. It must still end before the next cell begins.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect head = placeOf(QStringLiteral("lblHead(%1)").arg(i));
        const QRect cell = placeOf(cells[i]);
        EXPECT_LT(head.bottom(), cell.top());
        EXPECT_GE(head.center().x(), cell.left() - head.width() / 2);
        EXPECT_LE(head.center().x(), cell.right() + head.width() / 2);
        // The last column has no neighbour on its right to compare with.
        if (i < 2) {
            EXPECT_LT(head.right(), placeOf(cells[i + 1]).left());
        }
    }
    // Each part repeats the three heads with indices running on: 0 to 2 on part 4, 3 to 5 on part
    // 5. So 4 is the middle column of part 5, and its line break must survive.
    EXPECT_EQ(testui::shownText(control(QStringLiteral("lblHead(4)"))), u"Amount\nbefore tax");

    // Only row 1 is changed; the checks after the save show that the values of the other rows come
    // through the write untouched, those on part 5 included.
    typeAndLeave(QStringLiteral("mtxCountry(0)"), QStringLiteral("Spain"), QStringLiteral("mtxBefTax(0)"));
    saveByNext();
    EXPECT_EQ(stored(person, "CO1").toString(), u"Spain");
    EXPECT_EQ(stored(person, "CO2").toString(), u"France");
    EXPECT_EQ(stored(person, "ABT3").toString(), u"1500");
    EXPECT_TRUE(stored(person, "AC4_RELIEF").toBool());
}

// The labels 20 to 22 belong to the amount boxes 0 to 2 in that order. Each label has to end above
// its box and share some width with it; exact alignment is not asked for.
TEST_F(PageTest, AHeadingLineStandsOverTheBoxesOfTheLineBelow)
{
    addTestReturn();
    openTestPage();
    testui::settle();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect head = placeOf(QStringLiteral("lblMain(%1)").arg(20 + i));
        const QRect box = placeOf(QStringLiteral("mtxAmount(%1)").arg(i));
        EXPECT_LT(head.bottom(), box.top());
        EXPECT_GT(head.right(), box.left());
        EXPECT_LT(head.left(), box.right());
    }
}

// A change in a row's box moves the checksum like any other box.
TEST_F(PageTest, TypingIntoARowAsksAboutChangesOnClosing)
{
    addTestReturn();
    openTestPage();
    typeAndLeave(QStringLiteral("mtxBefTax(3)"), QStringLiteral("250"), QStringLiteral("mtxCountry(3)"));
    testui::MessageScript messages;
    // Cancel is the answer that keeps the page open, so the last check can tell it from closing
    // with or without a save.
    messages.expect(QStringLiteral("Close Section"), QStringLiteral("Do you want to save changes first ?"), Cancel);
    testui::press(Qt::Key_Escape);
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_NE(openedPage(), nullptr);
}

TEST_F(PageTest, PicturesOfEachPart)
{
    // Pictures are made on request only; an ordinary run skips the test and doesn't count it as
    // failed.
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    // The window leaves any maximised state first, so that the fixed size applies and pictures
    // from different runs can be compared.
    m_main->showNormal();
    m_main->resize(1100, 800);
    addTestReturn({{QStringLiteral("A0"), vb::Variant(QStringLiteral("12000"))},
                   {QStringLiteral("CO1"), vb::Variant(QStringLiteral("France"))}});
    pages::PageBase* page = openTestPage();
    for (int part = 1; part <= page->partCount(); ++part) {
        page->selectPart(part);
        screenshot(QStringLiteral("basetest-part%1").arg(part));
    }
    // The first page has to be gone before page 2 opens for its picture.
    closeQuietly(page);
    openPage(QStringLiteral("SE"), 2);
    screenshot(QStringLiteral("basetest-onepart"));
}

} // namespace
} // namespace basetest

namespace basetest {
namespace {

// Tests of the second page, most of them around its wizard. The window is installed under a name
// in a registry that outlives a single test, so whatever a test installs has to be taken out
// again.
class WizardWindowTest : public BaseTest
{
protected:
    void TearDown() override
    {
        // An installed function may hold references to local variables of the test body, which are
        // gone by now. The empty function replaces it before the fixture is taken down, and the
        // next test starts without a window.
        menucommands::setWindow(QStringLiteral("frmBaseWizard"), {});
        BaseTest::TearDown();
    }
};

// The typed 40 must not reach X0: without a window the page reports the lack before it writes
// anything.
TEST_F(WizardWindowTest, WithoutItsWindowThePageHasNoWizardAndSavesNothing)
{
    const std::int32_t person = addTestReturn();
    openPage(QStringLiteral("SE"), 2);
    typeAndLeave(QStringLiteral("mtxAmount(0)"), QStringLiteral("40"), QStringLiteral("mtxAmount(1)"));
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Wizards"), QStringLiteral("No Wizard is available for this form"));
    openedPage()->Wizard();
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_TRUE(column(QStringLiteral("_ZZ2"), person, QStringLiteral("X0"), 1).isNull());
}

// The page writes its row, the wizard window shows (and may write the row), the page reads it again.
TEST_F(WizardWindowTest, TheInstalledWindowOpensBetweenTheWriteAndTheRead)
{
    const std::int32_t person = addTestReturn();
    QString seen;
    // The function stands in for the window and proves the order from inside. It finds the typed
    // 40 in X0, so the write came first; it then stores 75 in X1, which the box can show only if
    // the page reads its row after the window.
    menucommands::setWindow(QStringLiteral("frmBaseWizard"), [&] {
        seen = column(QStringLiteral("_ZZ2"), person, QStringLiteral("X0"), 1).toString();
        db().Execute(QStringLiteral("update _ZZ2 set X1 = '75' where PERSONNO = ?"), {vb::Variant(person)});
    });
    openPage(QStringLiteral("SE"), 2);
    typeAndLeave(QStringLiteral("mtxAmount(0)"), QStringLiteral("40"), QStringLiteral("mtxAmount(1)"));
    openedPage()->Wizard();
    EXPECT_EQ(seen, u"40");
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), u"75");
}

// A page that binds a box to another column reads and writes that column.
TEST_F(WizardWindowTest, ABoxBoundToAnotherColumnReadsAndWritesIt)
{
    // Set before the page opens, because the column is looked up while the row is read. The
    // fixture's SetUp puts it back to false for the next test.
    frmBaseOne::boundToOther = true;
    const std::int32_t person = addTestReturn();
    // Different values in the two columns show which one was read; X1 must still hold 1 after the
    // save.
    db().Execute(QStringLiteral("update _ZZ2 set X1 = '1', X9 = '9' where PERSONNO = ?"), {vb::Variant(person)});
    openPage(QStringLiteral("SE"), 2);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(1)")), u"9");
    typeAndLeave(QStringLiteral("mtxAmount(1)"), QStringLiteral("99"), QStringLiteral("mtxAmount(0)"));
    saveByNext();
    EXPECT_EQ(column(QStringLiteral("_ZZ2"), person, QStringLiteral("X9"), 1).toString(), u"99");
    EXPECT_EQ(column(QStringLiteral("_ZZ2"), person, QStringLiteral("X1"), 1).toString(), u"1");
}

} // namespace
} // namespace basetest

namespace basetest {
namespace {

// Settings of single boxes, tried on the second page, whose two amount boxes differ in them.
class BoxSettingsTest : public BaseTest
{
};

// An amount box marked emptyAsNull is stored as Null when empty, one without a display format
// shows its text as it stands.
TEST_F(BoxSettingsTest, AnEmptyBoxMayBeStoredAsNullAndAFormatMayBeNone)
{
    const std::int32_t person = addTestReturn();
    db().Execute(QStringLiteral("update _ZZ2 set X0 = '5', X1 = '12345' where PERSONNO = ?"), {vb::Variant(person)});
    openPage(QStringLiteral("SE"), 2);
    // With the usual format the display would have a thousands separator, as 4,294,967,294 has;
    // the empty format leaves the digits alone.
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxAmount(1)"))), u"12345");
    // The texts are set directly and the row is written by a direct call, so no check made on
    // leaving a box can turn the empty text into something else first.
    pages::setTextOf(control(QStringLiteral("mtxAmount(0)")), QString());
    pages::setTextOf(control(QStringLiteral("mtxAmount(1)")), QString());
    ASSERT_TRUE(openedPage()->WriteFormData());
    EXPECT_TRUE(column(QStringLiteral("_ZZ2"), person, QStringLiteral("X0"), 1).isNull());
    // Without emptyAsNull the column holds an empty text, which is a different value from Null.
    EXPECT_EQ(column(QStringLiteral("_ZZ2"), person, QStringLiteral("X1"), 1), vb::Variant(QString()));
}

} // namespace
} // namespace basetest
