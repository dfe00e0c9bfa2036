// The page-form protocol as the user meets it on pages 1, 2 and 8: parts and toolbar tooltips,
// moves between parts and sections, keys, the wizard answer and the help labels.
#include "fixture.h"

#include "forms/help.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "shell/kelbase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <functional>

namespace pagestest {
namespace {

using forms::answer::Cancel;
using forms::answer::Yes;

// SaveTitle and Complete belong to the question asked when a section that is not yet complete is
// saved by moving to another one.
const QString SaveTitle = QStringLiteral("Save Section");
const QString Complete = QStringLiteral("Is this section complete ?");
const QString PreviousPart = QStringLiteral("Go back to previous part of form");
const QString NextPart = QStringLiteral("Move to next part of form");
const QString NextForm = QStringLiteral("Move to next form");

class ProtocolTest : public PagesTest
{
protected:
    // Leaves no page open: each test opens the row it needs for a person whose three rows are
    // empty.
    void SetUp() override
    {
        PagesTest::SetUp();
        person = addReturn();
        choose(person);
    }
    std::int32_t person = 0;
};

struct Walk
{
    int row;
    const char* firstBack;
    // Part numbers start at 1, so the caption of a part is at part - 1.
    QStringList captions;
};

TEST_F(ProtocolTest, WalkingThePartsSetsTheToolbarTooltips)
{
    // Rows 1 and 2 are pages 2 and 8, which have four parts each. Page 1 has a single tab and is
    // tested separately.
    const Walk walks[] = {
        {1,
         "Go to Start",
         {QStringLiteral("Q 1 to 5"), QStringLiteral("Q 6 to 7"), QStringLiteral("Q 8 to 9"),
          QStringLiteral("Complete")}},
        {2,
         "Go to previous form",
         {QStringLiteral("Q 22 to 22.4"), QStringLiteral("Q 22.5"), QStringLiteral("Additional Info"),
          QStringLiteral("Q 23.1 to 23.2")}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.row);
        // A marker on the Next button: finding it unchanged after opening proves that the first
        // part sets only the Back tooltip.
        m_main->setToolbarTooltip(1, QStringLiteral("before"));
        pages::PageBase* page = openRow(walk.row);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->currentPart(), 1);
        EXPECT_EQ(backTip(), QString::fromUtf8(walk.firstBack));
        EXPECT_EQ(nextTip(), u"before");
        auto* tabs = testui::child<forms::TabStrip>(page, QStringLiteral("tabMain"));
        // Starts at 2 because opening has already selected part 1. Parts 2 and 3 offer the next
        // part, while part 4 offers the next form; Back offers the previous part on all three.
        for (int part = 2; part <= 4; ++part) {
            page->Move_Next();
            EXPECT_EQ(page->currentPart(), part);
            EXPECT_EQ(tabs->tabCaption(part), walk.captions[part - 1]);
            // Exactly the frame of the part in view shows.
            for (int frame = 0; frame < 4; ++frame)
                EXPECT_EQ(control(QStringLiteral("fraMain(%1)").arg(frame))->isVisible(), frame == part - 1);
            EXPECT_EQ(nextTip(), part < 4 ? NextPart : NextForm);
            EXPECT_EQ(backTip(), PreviousPart);
        }
        page->Move_Previous();
        EXPECT_EQ(page->currentPart(), 3);
        closeQuietly(page);
    }
}

TEST_F(ProtocolTest, NextOnTheLastPartSavesAndOpensTheNextSectionOnItsFirstPart)
{
    // Jumps straight to the last part, where Next leaves the section instead of changing parts.
    openRow(1)->selectPart(4);
    testui::MessageScript messages;
    // The new section is not marked complete, so saving it asks; the script has to be in place
    // before the move.
    messages.expect(SaveTitle, Complete, Yes);
    openPage()->Move_Next();
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->objectName(), u"frmTR8");
    EXPECT_EQ(openPage()->currentPart(), 1);
    // The Next tooltip of page 2's last part stays until a middle part is selected.
    EXPECT_EQ(nextTip(), NextForm);
    EXPECT_EQ(backTip(), u"Go to previous form");
}

TEST_F(ProtocolTest, BackOnTheFirstPartOpensThePreviousSectionOnItsLastPart)
{
    openRow(2);
    testui::MessageScript messages;
    messages.expect(SaveTitle, Complete, Yes);
    openPage()->Move_Previous();
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->objectName(), u"frmTR2");
    // Going back enters the previous section from its end, so page 2 opens on part 4 and not on
    // part 1.
    EXPECT_EQ(openPage()->currentPart(), 4);
    EXPECT_EQ(nextTip(), NextForm);
}

TEST_F(ProtocolTest, PageOneTakesTheSectionMoveOnBothButtons)
{
    // A marker again, this time on the Back button, to show that opening page 1 does not touch it.
    m_main->setToolbarTooltip(0, QStringLiteral("back before"));
    pages::PageBase* page = openRow(0);
    ASSERT_NE(page, nullptr);
    // Opening page 1 leaves the tooltips; a click on its one tab sets both.
    EXPECT_EQ(backTip(), u"back before");
    // The tab is already the selected one, so this checks that a click sets the tooltips even when
    // the part does not change.
    QTabBar* bar = testui::child<forms::TabStrip>(page, QStringLiteral("tabMain"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(0).center());
    EXPECT_EQ(backTip(), u"Move to Previous");
    EXPECT_EQ(nextTip(), NextForm);

    testui::MessageScript messages;
    // Yes marks the section complete, which is why the second save further down needs no message.
    messages.expect(SaveTitle, Complete, Yes);
    page->Move_Previous();
    // Page 1 is the first section: saved, closed, and nothing opens.
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_TRUE(m_main->isSectionListVisible());

    // Now complete, the section saves without the question.
    openRow(0)->Move_Next();
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->objectName(), u"frmTR2");
}

TEST_F(ProtocolTest, EnterMovesOnAsTabAndLeavesTheTick)
{
    openRow(1);
    QWidget* first = control(QStringLiteral("chkMain(0)"));
    testui::focus(first);
    testui::press(Qt::Key_Return);
    EXPECT_EQ(testui::focused(), control(QStringLiteral("chkMain(1)")));
    // Return must only move the focus; a tick here would mean the key had also worked the box.
    EXPECT_EQ(pages::tickOf(first), 0);
}

TEST_F(ProtocolTest, PageDownAndPageUpStepLikeNextAndBack)
{
    pages::PageBase* page = openRow(1);
    testui::focus(control(QStringLiteral("chkMain(0)")));
    testui::press(Qt::Key_PageDown);
    EXPECT_EQ(page->currentPart(), 2);
    // Box 10 lies on the second part, so Page Up is sent from a control in view there.
    testui::focus(control(QStringLiteral("chkMain(10)")));
    testui::press(Qt::Key_PageUp);
    EXPECT_EQ(page->currentPart(), 1);
}

TEST_F(ProtocolTest, AfterEveryKindOfPartChangeTheFocusStaysOnThePage)
{
    // The name is kept beside each action so that a failure tells which way of moving lost the
    // focus.
    struct Move
    {
        const char* how;
        std::function<void()> move;
    };
    pages::PageBase* page = openRow(1);
    // The order matters, as each move starts from the part the last one reached: 1 to 2, 3, 2, 3
    // and back to 2, as listed in partsAfter.
    const Move moves[] = {
        {"PgDn", [] { testui::press(Qt::Key_PageDown); }},
        {"toolbar Next", [this] { testui::click(m_main->cmdMain[1]); }},
        {"toolbar Back", [this] { testui::click(m_main->cmdMain[0]); }},
        {"tab click",
         [page] {
             // Tab positions start at 0, so tabRect(2) is the third tab and selects part 3.
             QTabBar* bar = page->findChild<forms::TabStrip*>()->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
             testui::settle();
         }},
        {"PgUp", [] { testui::press(Qt::Key_PageUp); }},
    };
    const int partsAfter[] = {2, 3, 2, 3, 2};
    // A click on a tick box leaves the focus there, in the part about to be hidden.
    testui::click(control(QStringLiteral("chkMain(0)")));
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(moves[i].how);
        moves[i].move();
        // Stops at the first wrong part, because the later moves would then start from the wrong
        // place.
        ASSERT_EQ(page->currentPart(), partsAfter[i]);
        QWidget* focus = testui::focused();
        ASSERT_NE(focus, nullptr);
        // The focus may rest on the page itself or on a control inside it, but not on the toolbar
        // that was clicked. The visibility check then rules out a control left behind in a hidden
        // part.
        EXPECT_TRUE(focus == page || page->isAncestorOf(focus));
        EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
    }
    // And the page's keys go on working from there.
    testui::press(Qt::Key_PageDown);
    EXPECT_EQ(page->currentPart(), 3);
}

TEST_F(ProtocolTest, AfterEscClosesAPageTheListHasTheFocusForDownAndEnter)
{
    openRow(0);
    // Nothing is expected here: the page is unchanged, so Esc should close it without asking.
    testui::MessageScript messages;
    testui::press(Qt::Key_Escape);
    ASSERT_EQ(openPage(), nullptr);
    EXPECT_EQ(testui::focused(), static_cast<QWidget*>(m_main->dbgSections->view()));
    // The list is still on page 1's row, so one Down reaches page 2 and Return opens it.
    testui::press(Qt::Key_Down);
    testui::press(Qt::Key_Return);
    ASSERT_NE(openPage(), nullptr);
    EXPECT_EQ(openPage()->objectName(), QStringLiteral("frmTR2"));
    closeQuietly(openPage());
}

TEST_F(ProtocolTest, CancelOnTheCloseBoxKeepsAChangedPageOpen)
{
    pages::PageBase* page = openRow(1);
    // The tick makes the page a changed one; without a change there would be no question to
    // cancel.
    testui::click(control(QStringLiteral("chkMain(4)")));
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Close Section"), QStringLiteral("Do you want to save changes first ?"),
                    Cancel);
    // False is the refusal to close. The same page object must still be open afterwards, with its
    // tick kept.
    EXPECT_FALSE(page->unload(forms::UnloadMode::ControlMenu));
    EXPECT_EQ(openPage(), page);
    EXPECT_EQ(pages::tickOf(control(QStringLiteral("chkMain(4)"))), 1);
}

TEST_F(ProtocolTest, EnterWalksPageOneInTheOrderOfThePaperPage)
{
    openRow(0);
    // The date box stands between text boxes 2 and 3, so the order cannot be had by counting
    // through one kind of box. With texts 3 to 17 added, the walk has 19 stops.
    QStringList expected{QStringLiteral("mtxText(0)"), QStringLiteral("mtxText(1)"),
                         QStringLiteral("mtxText(2)"), QStringLiteral("mtxDate(0)")};
    for (int i = 3; i <= 17; ++i)
        expected.append(QStringLiteral("mtxText(%1)").arg(i));
    testui::focus(control(expected.first()));
    // The starting box is recorded before any key is pressed, so 18 presses of Return complete the
    // 19 names.
    QStringList walked{testui::focused()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        testui::press(Qt::Key_Return);
        walked.append(testui::focused()->objectName());
    }
    EXPECT_EQ(walked, expected);
}

TEST_F(ProtocolTest, EscOnAnUnchangedPageWritesSilentlyAndCloses)
{
    // Written before the page opens, so the page reads the tick. -1 is how Jet stores true, and
    // the silent write on Esc must carry it back unharmed.
    db().Execute(QStringLiteral("update _TR2 set Q3 = -1 where PERSONNO = ?"), {vb::Variant(person)});
    openRow(1);
    testui::focus(control(QStringLiteral("chkMain(0)")));
    testui::MessageScript messages;
    testui::press(Qt::Key_Escape);
    EXPECT_EQ(openPage(), nullptr);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_TRUE(column(QStringLiteral("_TR2"), person, QStringLiteral("Q3")).toBool());
}

TEST_F(ProtocolTest, EscAfterAChangeAsksAndCancelKeepsThePageOnItsPart)
{
    openRow(1)->selectPart(2);
    QWidget* tick = control(QStringLiteral("chkMain(10)"));
    testui::click(tick);
    // Taken after the tick and before Esc, so that any difference comes from the cancelled close.
    // The window and the page are compared separately, since the page could shift inside a window
    // that stays put.
    const QRect placed = openPage()->window()->geometry();
    const QRect pagePlaced = openPage()->geometry();
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Close Section"), QStringLiteral("Do you want to save changes first ?"),
                    Cancel);
    testui::press(Qt::Key_Escape);
    EXPECT_EQ(messages.pending(), 0);
    ASSERT_NE(openPage(), nullptr);
    // The page stays exactly where it was, with no list pushed in beside it.
    EXPECT_FALSE(m_main->isSectionListVisible());
    EXPECT_EQ(openPage()->window()->geometry(), placed);
    EXPECT_EQ(openPage()->geometry(), pagePlaced);
    EXPECT_EQ(openPage()->currentPart(), 2);
    EXPECT_EQ(pages::tickOf(tick), 1);
    // The tick is still on the page but not in the row: Cancel neither saves nor discards the
    // change.
    EXPECT_FALSE(column(QStringLiteral("_TR2"), person, QStringLiteral("Q6_A")).toBool());
}

TEST_F(ProtocolTest, NoPageOfTheseHasAWizard)
{
    for (int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        pages::PageBase* page = openRow(row);
        testui::MessageScript messages;
        // The message is the only effect of Wizard() on these pages; the page stays open and is
        // closed by the test.
        messages.expect(QStringLiteral("Wizards"), QStringLiteral("No Wizard is available for this form"),
                        forms::answer::OK, forms::mb::Information);
        page->Wizard();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(openPage(), page);
        closeQuietly(page);
    }
}

struct HelpCase
{
    int row;
    // The part that holds the label; it has to be selected before the label can be clicked.
    int part;
    const char* label;
    const char* file; // null: no help
    const char* key;
};

TEST_F(ProtocolTest, HelpLabelsOpenTheirKeyword)
{
    // Question labels are looked up in Kelhints.hlp and box numbers in Kelboxes.hlp. The null
    // cases are labels that must ignore the click, among them two lblNumbers labels that hold
    // other text than a box number.
    const HelpCase cases[] = {
        {0, 1, "lblMain(2)", "Kelhints.hlp", "Employer Reference"},
        {0, 1, "lblMain(0)", nullptr, nullptr},
        {1, 3, "lblMain(12)", "Kelhints.hlp", "chargeable assets"},
        {1, 3, "lblMain(9)", "Kelhints.hlp", "chargeable gains"},
        {1, 1, "lblMain(0)", nullptr, nullptr},
        {2, 1, "lblNumbers(2)", "Kelboxes.hlp", "22.3"},
        {2, 3, "lblNumbers(6)", nullptr, nullptr}, // EMPLOYMENT
        {2, 3, "lblNumbers(5)", nullptr, nullptr}, // pages 2 to 8
        {2, 1, "lblMain(1)", nullptr, nullptr},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.label);
        openRow(c.row)->selectPart(c.part);
        QList<forms::HelpRequest> asked;
        // The handler is shared by all forms and this one refers to the local list, so the
        // previous one is put back right after the click, before an assertion can leave the test
        // early.
        const forms::HelpHandler previous =
            forms::setHelpHandler([&](const forms::HelpRequest& request) { asked.append(request); });
        testui::click(control(QString::fromLatin1(c.label)));
        forms::setHelpHandler(previous);
        if (!c.file) {
            EXPECT_TRUE(asked.isEmpty());
        } else {
            // Must stop the test when nothing was recorded, because asked[0] is read next.
            ASSERT_EQ(asked.size(), 1);
            EXPECT_EQ(asked[0].file, QDir(installation().paths().exe).filePath(QString::fromLatin1(c.file)));
            EXPECT_EQ(asked[0].command, forms::helpcmd::Key);
            EXPECT_EQ(asked[0].key, QString::fromLatin1(c.key));
        }
        closeQuietly(openPage());
    }
}

TEST_F(ProtocolTest, OnlyAHelpLabelTakesThePointerIcon)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::black);
    // The icon is in the installation folder before the page opens, so it can be found whenever
    // the page looks for it. The assertion ends the test where Qt cannot write the ICO format.
    ASSERT_TRUE(icon.save(QDir(installation().paths().exe).filePath(QStringLiteral("Kelquill.ico")), "ICO"));
    openRow(0);
    auto* help = testui::child<forms::Label>(openPage(), QStringLiteral("lblMain(2)"));
    auto* plain = testui::child<forms::Label>(openPage(), QStringLiteral("lblMain(0)"));
    // The pointer passes over both labels, so the plain one is shown to keep the default even
    // after the mouse has been on it.
    for (forms::Label* label : {help, plain})
        QTest::mouseMove(label, label->rect().center());
    testui::settle();
    EXPECT_EQ(help->mousePointer(), forms::pointer::Custom);
    EXPECT_EQ(plain->mousePointer(), forms::pointer::Default);
}

TEST_F(ProtocolTest, EveryPartFrameFollowsTheWindowSize)
{
    pages::PageBase* page = openRow(2);
    // The page may sit inside another widget or be a window of its own; the outer one is resized,
    // so that the page has to follow.
    QWidget* window = page->parentWidget() ? page->parentWidget() : page;
    testui::MessageScript messages;
    // The tiny middle size checks that shrinking almost to nothing raises no error message, and
    // the last size that the frames recover from it.
    for (const QSize size : {QSize(700, 400), QSize(30, 20), QSize(900, 500)}) {
        window->resize(size);
        testui::settle();
    }
    EXPECT_TRUE(messages.shown().isEmpty());
    // Measured at the final width of 900, so more than 600 means the frame has grown back. The
    // other three frames are hidden but must match it, or a part would show at an old size when
    // selected.
    const QRect first = control(QStringLiteral("fraMain(0)"))->geometry();
    EXPECT_GT(first.width(), 600);
    for (int frame = 1; frame < 4; ++frame)
        EXPECT_EQ(control(QStringLiteral("fraMain(%1)").arg(frame))->geometry(), first);
}

} // namespace
} // namespace pagestest
