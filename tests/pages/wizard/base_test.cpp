/*
 * Drives a small test wizard through the behaviour of its base class, from opening on a copy and
 * editing grid rows to transferring totals and printing. A test stores a person and some items,
 * opens a wizard through a helper that hands it to a callback, and then compares the window and
 * the database with what is expected. The current copy and the user level are shared variables of
 * kelbase, so a test that depends on them sets them before the window opens. The callbacks end by
 * closing the wizard, through cancel, close or finish, and several tests look at the stored rows
 * only after that.
 */
#include "testwizard.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/lists.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "pages/wizard/copyscroller.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/reports.h"
#include "ui/gridinput.h"

#include <QDir>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace wizardtest {
namespace {

using forms::DataGrid;

// Gives a date in the form that items are stored with and queries are bound with. Months and days
// count from 1, so baseDay(1996, 9, 30) is 30 September 1996.
vb::Variant baseDay(int y, int m, int d)
{
    return vb::Variant(vb::Date::fromYmd(y, m, d));
}

// Picks the entry of the type list that has the given code. The choice is cleared first, so a code
// the current tab's list doesn't hold, such as the empty one, leaves no type chosen. The codes
// listed depend on the tab: T1 is found on tab 1 but not on tab 2.
void baseChooseType(wizard::WizardBase& wizard, const QString& code)
{
    auto* list = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
    list->setListIndex(-1);
    for (int i = 0; i < list->listCount(); ++i)
        if (list->itemCode(i) == code)
            list->setListIndex(i);
}

// Tells whether a control is shown within the wizard. isVisibleTo() leaves the wizard's own
// visibility out of the answer, so the result depends on the control and the parents between it
// and the wizard.
bool baseShown(wizard::WizardBase& wizard, const char* name)
{
    return testui::child<QWidget>(&wizard, QString::fromUtf8(name))->isVisibleTo(&wizard);
}

// ---- Registration ------------------------------------------------------------------------------

TEST_F(TestWizardTest, AWizardWithoutAKindLeavesTheMainWindowRegistered)
{
    addTestPerson();
    withTestWizard(1, [&](TestWizard& wizard) {
        // Without a kind of its own the wizard must not take the main window's place in the
        // register, neither while it is open nor after it has closed.
        EXPECT_EQ(kelbase::registeredMainWindow(), &mainWindow());
        EXPECT_EQ(wizard.helpContextId(), 0);
        testwizard::cancelWizard(wizard);
    });
    EXPECT_TRUE(kelbase::IsFormOpen(kelbase::kind::Main));
    EXPECT_EQ(kelbase::registeredMainWindow(), &mainWindow());
}

TEST_F(TestWizardTest, AWizardWithAKindRegistersWhileItIsOpen)
{
    addTestPerson();
    testwizard::withWizard<KindWizard>(QStringLiteral("Registered Test Wizard"), [&](KindWizard& wizard) {
        // The kind counts as open just as long as the window is: true here, false once the wizard
        // has been cancelled. The main window has to be the registered one again afterwards.
        EXPECT_TRUE(kelbase::IsFormOpen(kelbase::kind::Interest));
        EXPECT_EQ(wizard.copyScroller(), nullptr);
        testwizard::cancelWizard(wizard);
    });
    EXPECT_FALSE(kelbase::IsFormOpen(kelbase::kind::Interest));
    EXPECT_EQ(kelbase::registeredMainWindow(), &mainWindow());
}

// ---- The copy scroller ---------------------------------------------------------------------------

TEST_F(TestWizardTest, TheWizardOpensOnTheCurrentCopyOrOnCopyOne)
{
    const struct
    {
        const char* name;
        // The copy that is current before the wizard opens. It is kept when it lies between 1 and
        // the number of copies; otherwise copy 1 is shown, so 5 of 2 and 0 of 2 both open on copy
        // 1.
        std::int16_t current;
        int copies;
        int shown;
    } cases[] = {
        {"copy 2 of 3", 2, 3, 2}, {"copy 3 of 3", 3, 3, 3}, {"beyond the count", 5, 2, 1}, {"none", 0, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addTestPerson(vb::Variant(c.copies));
        // One item per copy, with the copy's number in its description, so that the text in the
        // grid shows which copy the listed rows came from.
        for (int copy = 1; copy <= c.copies; ++copy)
            addItem(person, copy, "T1", qPrintable(QStringLiteral("Rent of copy %1").arg(copy)));
        kelbase::giCurrentCopy = c.current;
        withTestWizard(c.shown, [&](TestWizard& wizard) {
            forms::ScrollBar* bar = wizard.copyScroller()->bar();
            EXPECT_EQ(bar->value(), c.shown);
            EXPECT_EQ(bar->max(), c.copies);
            // The number is shown with a space in front of it: copy 2 reads " 2".
            EXPECT_EQ(testui::shownText(testui::child<QWidget>(&wizard, QStringLiteral("txtCopy"))),
                      QStringLiteral(" %1").arg(c.shown));
            // Opening writes the copy it settled on back to the shared variable. When 5 was
            // current and there are 2 copies, the variable holds 1 from here on, and the rows
            // listed belong to that copy.
            EXPECT_EQ(kelbase::giCurrentCopy, c.shown);
            EXPECT_EQ(testShownDescriptions(wizard, 1),
                      QStringList{QStringLiteral("Rent of copy %1").arg(c.shown)});
            testwizard::cancelWizard(wizard);
        });
        // Placing the scroller at opening is not a move.
        EXPECT_TRUE(TestWizard::hookCalls.isEmpty());
    }
}

// A move has two halves: the old copy is left while its number is still current, then the new one
// is shown. The hooks record the copy number they ran with, so both a wrong order and a number
// changed too early would show up in the list.
TEST_F(TestWizardTest, MovingTheScrollerLeavesTheOldCopyThenShowsTheNewOne)
{
    const std::int32_t person = addTestPerson(vb::Variant(3));
    addItem(person, 2, "T1", "Second");
    addItem(person, 3, "T1", "Third");
    kelbase::giCurrentCopy = 2;
    withTestWizard(2, [&](TestWizard& wizard) {
        // Narrows the list before the move. Otherwise the selection would already stand on all
        // rows, and the check that the move resets it would prove nothing.
        testui::child<forms::OptionList>(&wizard, QStringLiteral("optSelect"))
            ->setValue(wizard::selection::Type);
        wizard.copyScroller()->moveTo(3);
        EXPECT_EQ(TestWizard::hookCalls,
                  (QStringList{QStringLiteral("leaving 2"), QStringLiteral("shown 3")}));
        EXPECT_EQ(kelbase::giCurrentCopy, 3);
        EXPECT_EQ(testui::shownText(&wizard), QStringLiteral("Test Wizard - Copy 3"));
        // The new copy lists all its rows.
        EXPECT_EQ(testui::child<forms::OptionList>(&wizard, QStringLiteral("optSelect"))->value(),
                  wizard::selection::All);
        EXPECT_EQ(testShownDescriptions(wizard, 1), QStringList{QStringLiteral("Third")});
        testwizard::cancelWizard(wizard);
    });
    // Cancelling the wizard does not put the earlier copy back; the copy moved to stays current
    // after the window has closed.
    EXPECT_EQ(kelbase::giCurrentCopy, 3);
}

TEST_F(TestWizardTest, APersonWithoutCopiesGetsAMessageAndNoWindow)
{
    // A count of zero and a null count are treated alike: both mean there is no copy to show.
    for (const vb::Variant& copies : {vb::Variant(0), vb::Variant(vb::Null)}) {
        addTestPerson(copies);
        testui::ModalScript noWindow;
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Test Wizard"), QStringLiteral("This return has no test pages."));
        TestWizard wizard;
        // Called directly, not through the helper, because no window opens in which a callback
        // could run. The call returns after the message, with the wizard still not loaded.
        wizard.showModal();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(noWindow.shown().isEmpty());
        EXPECT_FALSE(wizard.isLoaded());
    }
}

// Uses the scroller on a plain form, with the two hooks supplied by the test. It needs the column
// that holds the number of copies, and the hooks for leaving a copy and for showing one.
TEST_F(TestWizardTest, TheScrollerWorksOnAWindowWithoutTheBase)
{
    addCurrentPerson({{QStringLiteral("SHARES"), vb::Variant(3)}});
    kelbase::giCurrentCopy = 3;
    forms::Form window;
    wizard::CopyScroller scroller(&window, &window);
    // SHARES holds 3 for this person, which makes copy 3 a valid one to open on. The column has to
    // be named before place() works out the position.
    scroller.setCountColumn(QStringLiteral("SHARES"));
    QStringList calls;
    // Runs while the copy being left is still the current one, so a save made here goes to that
    // copy: moving from 3 to 2 records "save 3". Returning true lets the move go on.
    scroller.leaving = [&] {
        calls.append(QStringLiteral("save %1").arg(kelbase::giCurrentCopy));
        return true;
    };
    scroller.shown = [&] { calls.append(QStringLiteral("load %1").arg(kelbase::giCurrentCopy)); };
    ASSERT_TRUE(scroller.place());
    // The caption takes the prefix and the current copy at once, although the scroller was placed
    // earlier, and later moves keep the number up to date.
    scroller.setCaptionPrefix(QStringLiteral("Share Options Wizard - Copy"));
    EXPECT_EQ(window.caption(), QStringLiteral("Share Options Wizard - Copy 3"));
    EXPECT_EQ(scroller.bar()->value(), 3);
    EXPECT_TRUE(calls.isEmpty());
    scroller.moveTo(2);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("save 3"), QStringLiteral("load 2")}));
    EXPECT_EQ(window.caption(), QStringLiteral("Share Options Wizard - Copy 2"));
    // A copy that could not be left stays on the screen.
    scroller.leaving = [] { return false; };
    scroller.moveTo(1);
    // The bar and the shared copy number have to agree after a refused move. If either had gone to
    // 1, later edits could be stored under a copy other than the one on the screen.
    EXPECT_EQ(scroller.bar()->value(), 2);
    EXPECT_EQ(kelbase::giCurrentCopy, 2);
}

// ---- Rows --------------------------------------------------------------------------------------

// The type list starts on its first type ("Fees" before "Rent"): a row typed without choosing one
// takes it; a type chosen is taken instead.
TEST_F(TestWizardTest, ANewRowTakesThePersonTheCopyAndTheListsType)
{
    const std::int32_t person = addTestPerson(vb::Variant(2));
    // Copy 2 is current so that a row stored with a fixed copy number of 1 would be found out by
    // the query at the end.
    kelbase::giCurrentCopy = 2;
    withTestWizard(2, [&](TestWizard& wizard) {
        auto* list = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
        EXPECT_EQ(list->listIndex(), 0);
        EXPECT_EQ(list->itemCode(0), QStringLiteral("T2"));
        DataGrid* grid = wizard.grid(1);
        // No message is expected in this script. Checking at the end that shown() is empty proves
        // that storing the rows raised none.
        testui::MessageScript none;
        // On an empty grid row 0 is the line for a new row, and column 2 is the description. Once
        // update() has stored it, the line for the next new row is row 1, which is why the second
        // text goes there.
        ASSERT_TRUE(grid->setCellText(0, 2, QStringLiteral("May fee")));
        EXPECT_TRUE(grid->update());
        baseChooseType(wizard, QStringLiteral("T1"));
        ASSERT_TRUE(grid->setCellText(1, 2, QStringLiteral("May rent")));
        EXPECT_TRUE(grid->update());
        EXPECT_TRUE(none.shown().isEmpty());
        testwizard::cancelWizard(wizard);
    });
    for (const auto& [description, type] : {std::pair{"May fee", "T2"}, std::pair{"May rent", "T1"}})
        EXPECT_EQ(items(QStringLiteral("PERSONNO = ? and COPY = 2 and ITEM = ? and DESCRIPTION = ?"),
                        {vb::Variant(person), vb::Variant(QString::fromUtf8(type)),
                         vb::Variant(QString::fromUtf8(description))}),
                  1)
            << description;
}

TEST_F(TestWizardTest, RowsAreEditedAndDeletedInTheGrid)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    addItem(person, 1, "T1", "Rent", vb::Variant("10"));
    addItem(person, 1, "T2", "Fees", vb::Variant("5"));
    withTestWizard(1, [&](TestWizard& wizard) {
        DataGrid* grid = wizard.grid(1);
        // The type column takes the text the user sees and stores the code behind it: "Fees" is
        // written as T2, while the description stays "Rent".
        ASSERT_TRUE(grid->setCellText(0, 1, QStringLiteral("Fees")));
        EXPECT_TRUE(grid->update());
        EXPECT_EQ(items(QStringLiteral("DESCRIPTION = 'Rent' and ITEM = 'T2'"), {}), 1);
        // Delete on a row's selector asks first: No and Enter keep it, Yes deletes it.
        const QString question = QStringLiteral("Delete this item?");
        for (const auto answer : {testui::DeleteAnswer::No, testui::DeleteAnswer::Enter}) {
            testui::deleteRowAnswering(grid, 1, QStringLiteral("Test Wizard"), question, answer);
            EXPECT_EQ(grid->rowCount(), 2);
        }
        testui::deleteRowAnswering(grid, 1, QStringLiteral("Test Wizard"), question, testui::DeleteAnswer::Yes);
        // Counted in the table as well as in the grid: of the two rows stored for this person, the
        // deletion must leave exactly one.
        EXPECT_EQ(items(QStringLiteral("PERSONNO = ?"), {vb::Variant(person)}), 1);
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, TheFirstRowOfAnEmptyGridIsStoredWhenTheUserLeavesIt)
{
    const char* const ways[] = {"down", "enter past the last column", "click below"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        // A new person for each way of leaving the row, so the counts below are not disturbed by
        // the row stored in the round before.
        const std::int32_t person = addTestPerson(vb::Variant(1));
        withTestWizard(1, [&](TestWizard& wizard) {
            baseChooseType(wizard, QStringLiteral("T1"));
            DataGrid* grid = wizard.grid(1);
            // The line offered for a new row is not counted, so an empty grid has 0 rows although
            // cell (0, 2) can be typed in.
            ASSERT_EQ(grid->rowCount(), 0);
            testui::focus(grid->view());
            grid->setCurrentCell(0, 2);
            testui::type(QStringLiteral("June"));
            const QString how = QString::fromUtf8(way);
            if (how == u"down") {
                testui::press(Qt::Key_Down);
            } else if (how == u"click below") {
                testui::press(Qt::Key_Return); // the cell is typed; the row is not yet stored
                EXPECT_EQ(items(QStringLiteral("PERSONNO = ?"), {vb::Variant(person)}), 0);
                // Clicks 5 pixels above the bottom edge of the grid's area, where there is no row.
                // Up to here the table held nothing for this person; it is this click that stores
                // the row.
                QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {},
                                  QPoint(20, grid->view()->viewport()->height() - 5));
                testui::settle();
            } else {
                testui::press(Qt::Key_Return); // Description to Amount
                testui::type(QStringLiteral("75"));
                // Enter in the amount, the last column shown on this tab, leaves the row and so
                // stores it. No call to update() is made in any of the three ways.
                testui::press(Qt::Key_Return);
            }
            EXPECT_EQ(items(QStringLiteral("PERSONNO = ? and DESCRIPTION = 'June' and ITEM = 'T1'"),
                            {vb::Variant(person)}),
                      1);
            EXPECT_EQ(grid->rowCount(), 1);
            EXPECT_EQ(grid->row(), 1); // the new line offered under it
            testwizard::cancelWizard(wizard);
        });
    }
}

// ---- Cells -------------------------------------------------------------------------------------

TEST_F(TestWizardTest, ADateCellTakesDigitsAndAClearedCellStoresNull)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    addItem(person, 1, "T1", "Rent", vb::Variant("10"), baseDay(1996, 5, 1));
    withTestWizard(1, [&](TestWizard& wizard) {
        DataGrid* grid = wizard.grid(1);
        testui::MessageScript none;
        // Six digits are read as day, month and two-digit year: 300996 becomes 30 September 1996.
        // DATE stands in quotes in the queries because it is also an SQL keyword.
        ASSERT_TRUE(grid->setCellText(0, 0, QStringLiteral("300996")));
        ASSERT_TRUE(grid->update());
        EXPECT_EQ(items(QStringLiteral("\"DATE\" = ?"), {baseDay(1996, 9, 30)}), 1);
        // The empty mask is what a cleared date cell holds. It has to be stored as null and must
        // not be refused as a bad date, hence the check that no message came up.
        ASSERT_TRUE(grid->setCellText(0, 0, QStringLiteral("__/__/____")));
        ASSERT_TRUE(grid->update());
        EXPECT_EQ(items(QStringLiteral("\"DATE\" is null"), {}), 1);
        EXPECT_TRUE(none.shown().isEmpty());
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, TypingADateIntoTheCellsMaskStoresIt)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    addItem(person, 1, "T1", "Rent", vb::Variant("10"));
    withTestWizard(1, [&](TestWizard& wizard) {
        DataGrid* grid = wizard.grid(1);
        testui::focus(grid->view());
        grid->setCurrentCell(0, 0);
        // F2 opens the cell for editing. The item has no date, so the editor starts with the empty
        // mask and the digits typed next fill its places from the left.
        testui::press(Qt::Key_F2);
        EXPECT_EQ(testui::shownText(testui::focused()), QStringLiteral("__/__/____"));
        testui::type(QStringLiteral("300996"));
        testui::press(Qt::Key_Return);
        // Enter closes the cell only; the row is written by this update().
        ASSERT_TRUE(grid->update());
        EXPECT_EQ(items(QStringLiteral("\"DATE\" = ?"), {baseDay(1996, 9, 30)}), 1);
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, CellChecksRefuseABadDateAndABlankDescription)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    addItem(person, 1, "T1", "Rent", vb::Variant("10"), baseDay(1996, 5, 1));
    withTestWizard(1, [&](TestWizard& wizard) {
        DataGrid* grid = wizard.grid(1);
        {
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Check Date"), QStringLiteral("Not a valid date."));
            // Month 13 does not exist, so the text is refused with a message and setCellText()
            // returns false.
            EXPECT_FALSE(grid->setCellText(0, 0, QStringLiteral("31/13/96")));
        }
        EXPECT_FALSE(grid->setCellText(0, 2, QStringLiteral("   ")));
        // A refused text must leave the cell as it was. The update() after it still succeeds, and
        // the stored row keeps both its old description and its old date.
        EXPECT_EQ(grid->columnText(2), QStringLiteral("Rent"));
        EXPECT_TRUE(grid->update());
        EXPECT_EQ(items(QStringLiteral("DESCRIPTION = 'Rent' and \"DATE\" = ?"), {baseDay(1996, 5, 1)}), 1);
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, EnteringAndLeavingAnUnchangedCellAsksNothing)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    // A date after the tax year would ask for confirmation if it were checked again.
    addItem(person, 1, "T1", "Rent", vb::Variant("10"), baseDay(1997, 4, 10));
    addItem(person, 1, "T1", "Undated", vb::Variant("5"));
    withTestWizard(1, [&](TestWizard& wizard) {
        DataGrid* grid = wizard.grid(1);
        testui::MessageScript none;
        testui::focus(grid->view());
        // One of the two rows has a date and the other has none, so both a filled and an empty
        // date cell are opened and left without typing.
        for (int row : {0, 1}) {
            grid->setCurrentCell(row, 0);
            testui::press(Qt::Key_F2);
            testui::press(Qt::Key_Tab);
        }
        grid->setCurrentCell(0, 2);
        testui::press(Qt::Key_F2);
        testui::press(Qt::Key_Tab);
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_TRUE(grid->update());
        // Passing through the empty date cell must not turn its null into something else when the
        // row is updated.
        EXPECT_EQ(items(QStringLiteral("\"DATE\" is null"), {}), 1);
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, AColumnHiddenOnOneTabShowsOnTheOtherAndItsYesNoListStoresMinusOneAndZero)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    addItem(person, 1, "T3", "Paint", vb::Variant("40"));
    withTestWizard(1, [&](TestWizard& wizard) {
        // Column 4 belongs to the second tab. The item is of type T3, which that tab lists, so it
        // is row 0 there.
        EXPECT_TRUE(wizard.grid(1)->view()->isColumnHidden(4));
        wizard.selectTab(2);
        DataGrid* grid = wizard.grid(2);
        EXPECT_FALSE(grid->view()->isColumnHidden(4));
        const struct
        {
            const char* shown;
            // The number stored for the text: Yes is -1 and No is 0. Reading the cell back must
            // give the text again, not the number.
            int stored;
        } cases[] = {{"Yes", -1}, {"No", 0}};
        for (const auto& c : cases) {
            ASSERT_TRUE(grid->setCellText(0, 4, QString::fromUtf8(c.shown)));
            ASSERT_TRUE(grid->update());
            EXPECT_EQ(items(QStringLiteral("ALLOWED = ?"), {vb::Variant(c.stored)}), 1) << c.shown;
            EXPECT_EQ(grid->columnText(4), QString::fromUtf8(c.shown));
        }
        // A text that is not one of the list's answers is refused, so nothing but the two numbers
        // can be stored from it.
        EXPECT_FALSE(grid->setCellText(0, 4, QStringLiteral("Maybe")));
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, EnterInTheGridMovesToTheNextCellAndTheHelpLineFollows)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    addItem(person, 1, "T1", "Rent", vb::Variant("10"));
    withTestWizard(1, [&](TestWizard& wizard) {
        DataGrid* grid = wizard.grid(1);
        grid->setCurrentCell(0, 2);
        testui::focus(grid->view());
        testui::press(Qt::Key_Return);
        // Enter goes from the description in column 2 to the amount in column 3, and the help line
        // changes to the text of the column just reached.
        EXPECT_EQ(grid->col(), 3);
        EXPECT_EQ(testui::shownText(testui::child<QWidget>(&wizard, QStringLiteral("lblHelp"))),
                  QStringLiteral("Enter the amount."));
        testwizard::cancelWizard(wizard);
    });
}

// ---- An open cell on every way out ----------------------------------------------------------------

void baseClickTab(wizard::WizardBase& wizard, int tab)
{
    // Tabs count from 1 in the wizard and from 0 in QTabBar, so tab 2 is clicked at the middle of
    // tabRect(1). The click goes to the bar itself, as a user's would, not through selectTab().
    QTabBar* bar = testui::child<forms::TabStrip>(&wizard, QStringLiteral("tabMain"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    testui::settle();
}

void baseClickCopyArrow(wizard::WizardBase& wizard)
{
    forms::ScrollBar* bar = wizard.copyScroller()->bar();
    // A point 4 pixels from the right edge at half height, on the arrow that goes to the next
    // copy. With copy 1 shown, one click moves to copy 2.
    const QPoint arrow(bar->width() - 4, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, arrow);
    testui::settle();
}

// The ways to leave a row while its amount is still being typed. In all but Escape the typed
// amount must be stored; CloseBoxNo is the close box with its question answered No, which keeps
// the window open.
enum class BaseWayOut { AnotherRow, AnotherTab, CopyScroller, Next, Finish, Cancel, CloseBox, CloseBoxNo,
                        AnotherControl, Escape };

TEST_F(TestWizardTest, AnOpenAmountCellEndsInItsOwnRowTabAndCopyOnEveryWayOut)
{
    // Level 0 keeps the message about entered totals away. At level 1 the Finish case would raise
    // it with no answer prepared for it.
    kelbase::giUserLevel = 0;
    const struct
    {
        const char* name;
        BaseWayOut way;
        int tab;             // the tab the row is typed on
        const char* amount;  // what the row holds; nullptr: the amount dropped
    } cases[] = {
        {"another row", BaseWayOut::AnotherRow, 1, "777"},
        {"another tab", BaseWayOut::AnotherTab, 1, "777"},
        {"copy scroller", BaseWayOut::CopyScroller, 1, "777"},
        {"next", BaseWayOut::Next, 1, "777"},
        {"finish", BaseWayOut::Finish, 2, "777"},
        {"cancel", BaseWayOut::Cancel, 1, "777"},
        {"close box", BaseWayOut::CloseBox, 1, "777"},
        {"close box answered no", BaseWayOut::CloseBoxNo, 1, "777"},
        {"another control", BaseWayOut::AnotherControl, 1, "777"},
        {"escape", BaseWayOut::Escape, 1, nullptr},
    };
    const QString title = QStringLiteral("Test Wizard");
    const QString question = QStringLiteral("Nothing will be transferred. Do you want to cancel ?");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addTestPerson(vb::Variant(2));
        kelbase::giCurrentCopy = 1;
        // Gives the grid a stored row 0, which the first case clicks to leave the open one. It
        // also means that a row has been shown, so that cancelling asks its question.
        addItem(person, 1, "T1", "Shown first", vb::Variant("10"));
        withTestWizard(1, [&](TestWizard& wizard) {
            // Finish is not offered until the last tab has been reached, so the case that needs it
            // goes there with Next first and types its row on that tab.
            if (c.tab == 2)
                testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdNext")));
            DataGrid* grid = wizard.grid(c.tab);
            testui::clickCell(grid, 1, 2);
            testui::type(QStringLiteral("Open row"));
            testui::press(Qt::Key_Return);
            testui::type(QStringLiteral("777"));
            // The view has a widget at the current cell only while an editor is open there.
            // Without this check a case could pass although the amount had already been stored
            // before the way out was taken.
            ASSERT_NE(grid->view()->indexWidget(grid->view()->currentIndex()), nullptr) << "the cell is open";
            testui::MessageScript messages;
            switch (c.way) {
            case BaseWayOut::AnotherRow:
                testui::clickCell(grid, 0, 2);
                break;
            case BaseWayOut::AnotherTab:
                baseClickTab(wizard, 2);
                EXPECT_EQ(wizard.currentTab(), 2);
                break;
            case BaseWayOut::CopyScroller:
                baseClickCopyArrow(wizard);
                EXPECT_EQ(kelbase::giCurrentCopy, 2);
                EXPECT_EQ(wizard.grid(1)->rowCount(), 0) << "nothing of copy 1 listed in copy 2";
                break;
            case BaseWayOut::Next:
                testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdNext")));
                EXPECT_EQ(wizard.currentTab(), 2);
                break;
            case BaseWayOut::Finish:
                testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdSave")));
                EXPECT_FALSE(wizard.isLoaded());
                // The amount must reach the row before the totals are worked out. If the cell were
                // closed after the transfer, the box would lack the 777. No type was chosen, so
                // the row took the tab's first one, T3.
                EXPECT_EQ(box(person, 1, QStringLiteral("T3")).toString(), QStringLiteral("777"));
                break;
            case BaseWayOut::Cancel:
                // Answering Yes drops the transfer, not the rows: the counts after the switch
                // still expect the open row with its amount in the table.
                messages.expect(title, question, forms::answer::Yes);
                testui::click(testui::child<QWidget>(&wizard, QStringLiteral("cmdClose")));
                break;
            case BaseWayOut::CloseBox:
                messages.expect(title, question, forms::answer::Yes);
                wizard.close();
                break;
            case BaseWayOut::CloseBoxNo:
                messages.expect(title, question, forms::answer::No);
                wizard.close();
                EXPECT_TRUE(wizard.isLoaded());
                break;
            case BaseWayOut::AnotherControl:
                testui::click(testui::child<QWidget>(&wizard, QStringLiteral("mtxDate(0)")));
                break;
            case BaseWayOut::Escape:
                testui::press(Qt::Key_Escape);
                // Column 3 is the amount. Escape drops only the cell being typed; the description
                // typed before it stays and is stored with a null amount.
                EXPECT_EQ(grid->view()->model()->index(1, 3).data().toString(), QString()) << "dropped where seen";
                break;
            }
            EXPECT_EQ(messages.pending(), 0);
            // Finish, Cancel and the close box answered Yes have closed the wizard by now; the
            // other ways leave it open and it is cancelled here.
            if (wizard.isLoaded())
                testwizard::cancelWizard(wizard);
            EXPECT_FALSE(wizard.isLoaded());
        });
        const QString group = c.tab == 1 ? QStringLiteral("('T1', 'T2')") : QStringLiteral("('T3', 'T4')");
        // The first count proves that the row was stored once and not doubled. The second adds the
        // copy, the types of its tab and the amount, so a row that had slipped into copy 2 or onto
        // the other tab would give 0.
        EXPECT_EQ(items(QStringLiteral("PERSONNO = ? and DESCRIPTION = 'Open row'"), {vb::Variant(person)}), 1);
        EXPECT_EQ(items(QStringLiteral("PERSONNO = ? and DESCRIPTION = 'Open row' and COPY = 1 and ITEM in ") + group +
                            (c.amount ? QStringLiteral(" and AMOUNT = 777") : QStringLiteral(" and AMOUNT is null")),
                        {vb::Variant(person)}),
                  1);
    }
}

// ---- Selection and tabs --------------------------------------------------------------------------

struct BaseSelectionCase
{
    const char* name;
    // The value of the selection option: 1 lists by date, 2 by type, 3 by both and 4 lists all
    // rows.
    std::int16_t selection;
    // The code to choose in the type list; empty leaves no type chosen, and listing by type then
    // shows no rows.
    const char* type;
    // An empty text leaves that end of the range open. With both ends empty, rows without a date
    // are listed too; as soon as a start date is given they drop out.
    const char* from;
    const char* to;
    // The descriptions in the order listed: rows without a date first, then by rising date.
    QStringList rows;
};

TEST_F(TestWizardTest, EachSelectionListsTheRowsOfItsClauses)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    // Two rents and one fee fall between 6 April 1996 and 5 April 1997, one rent lies before it
    // and one fee has no date. With T1 and both dates, "Rent earlier" drops out by its date and
    // "Fees June" by its type, which leaves two rows.
    addItem(person, 1, "T1", "Rent April", vb::Variant("10"), baseDay(1996, 4, 20));
    addItem(person, 1, "T1", "Rent March", vb::Variant("20"), baseDay(1997, 3, 30));
    addItem(person, 1, "T1", "Rent earlier", vb::Variant("5"), baseDay(1995, 12, 1));
    addItem(person, 1, "T2", "Fees June", vb::Variant("30"), baseDay(1996, 6, 1));
    addItem(person, 1, "T2", "Undated", vb::Variant("7"));
    // This row must not appear in any of the lists, not even when all rows are selected.
    const std::int32_t other = testdb::addPerson(db(), QStringLiteral("Someone Else"));
    addItem(other, 1, "T1", "Not mine", vb::Variant("1"));
    const BaseSelectionCase cases[] = {
        {"all",
         4,
         "T1",
         "06/04/1996",
         "05/04/1997",
         {"Undated", "Rent earlier", "Rent April", "Fees June", "Rent March"}},
        {"date", 1, "T1", "06/04/1996", "05/04/1997", {"Rent April", "Fees June", "Rent March"}},
        {"date from only", 1, "", "01/06/1996", "", {"Fees June", "Rent March"}},
        {"date without dates",
         1,
         "",
         "",
         "",
         {"Undated", "Rent earlier", "Rent April", "Fees June", "Rent March"}},
        {"type", 2, "T1", "06/04/1996", "05/04/1997", {"Rent earlier", "Rent April", "Rent March"}},
        {"type not chosen", 2, "", "06/04/1996", "05/04/1997", {}},
        {"both", 3, "T1", "06/04/1996", "05/04/1997", {"Rent April", "Rent March"}},
    };
    withTestWizard(1, [&](TestWizard& wizard) {
        auto* option = testui::child<forms::OptionList>(&wizard, QStringLiteral("optSelect"));
        for (const BaseSelectionCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Goes back to all rows first, so the type and dates of the next case are filled in
            // without the filter of the case before. The case's own selection is applied last,
            // once its values are in place.
            option->setValue(4);
            baseChooseType(wizard, QString::fromUtf8(c.type));
            testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(0)"))
                ->setText(QString::fromUtf8(c.from));
            testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(1)"))
                ->setText(QString::fromUtf8(c.to));
            option->setValue(c.selection);
            EXPECT_EQ(testShownDescriptions(wizard, 1), c.rows);
        }
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, ATabChangeFiltersTheNewTabByItsOwnTypeList)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    addItem(person, 1, "T1", "Rent", vb::Variant("10"));
    addItem(person, 1, "T3", "Paint", vb::Variant("40"));
    addItem(person, 1, "T4", "Train", vb::Variant("9"));
    withTestWizard(1, [&](TestWizard& wizard) {
        baseChooseType(wizard, QStringLiteral("T1"));
        // Listing by type stays in force across the tab change. T1 means nothing on tab 2, so the
        // filter has to take its type from the new list: only "Paint" is shown, though "Train"
        // belongs to that tab as well.
        testui::child<forms::OptionList>(&wizard, QStringLiteral("optSelect"))->setValue(2);
        wizard.selectTab(2);
        EXPECT_EQ(testui::shownText(testui::child<QWidget>(&wizard, QStringLiteral("lblHelp"))),
                  QStringLiteral("Enter the costs."));
        auto* list = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
        EXPECT_EQ(list->listCount(), 2);
        // The new tab's list starts on its first type.
        EXPECT_EQ(testShownDescriptions(wizard, 2), QStringList{QStringLiteral("Paint")});
        baseChooseType(wizard, QStringLiteral("T4"));
        EXPECT_EQ(testShownDescriptions(wizard, 2), QStringList{QStringLiteral("Train")});
        testwizard::cancelWizard(wizard);
    });
}

// ---- Buttons -----------------------------------------------------------------------------------

TEST_F(TestWizardTest, NextGoesToTheLastTabAndOffersFinish)
{
    addTestPerson(vb::Variant(1));
    withTestWizard(1, [&](TestWizard& wizard) {
        // Finish appears when the last tab is reached and takes the place of Next. Going back to
        // tab 1 does not hide it again.
        EXPECT_FALSE(baseShown(wizard, "cmdSave"));
        wizard.cmdNext_Click();
        EXPECT_EQ(wizard.currentTab(), 2);
        EXPECT_TRUE(baseShown(wizard, "cmdSave"));
        EXPECT_FALSE(baseShown(wizard, "cmdNext"));
        wizard.selectTab(1);
        EXPECT_TRUE(baseShown(wizard, "cmdSave"));
        testwizard::cancelWizard(wizard);
    });
}

// Next pressed by key puts the keys in the new tab's grid (in its master list where it has one), and
// a Finish taking Next's place takes its focus.
TEST_F(TestWizardTest, AfterNextTheKeysGoOnInTheNewTabsGrid)
{
    addTestPerson(vb::Variant(1));
    withTestWizard(1, [&](TestWizard& wizard) {
        testui::focus(testui::child<QWidget>(&wizard, QStringLiteral("cmdNext")));
        // Space presses the button that has the focus, so this goes the way of a keyboard user and
        // not through a direct call of the click handler.
        testui::press(Qt::Key_Space);
        ASSERT_EQ(wizard.currentTab(), 2);
        EXPECT_EQ(testui::focused(), wizard.grid(2)->view());
        testwizard::cancelWizard(wizard);
    });
    testwizard::withWizard<MasterWizard>(QStringLiteral("Owners Wizard"), [&](MasterWizard& wizard) {
        auto* next = testui::child<QWidget>(&wizard, QStringLiteral("cmdNext"));
        testui::focus(next);
        testui::press(Qt::Key_Space);
        ASSERT_EQ(wizard.currentTab(), 2);
        EXPECT_EQ(testui::focused(), wizard.masterGrid(2)->view());
        testwizard::cancelWizard(wizard);
    });
    testwizard::withWizard<DetailWizard>(QStringLiteral("Assets Wizard"), [&](DetailWizard& wizard) {
        auto* next = testui::child<QWidget>(&wizard, QStringLiteral("cmdNext"));
        testui::focus(next);
        testui::press(Qt::Key_Space);
        EXPECT_EQ(testui::focused(), testui::child<QWidget>(&wizard, QStringLiteral("cmdSave")));
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, CancelAsksOnlyOnceARowHasBeenShown)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    withTestWizard(1, [&](TestWizard& wizard) {
        // With no items stored nothing has been shown, so closing asks nothing and the wizard goes
        // at once. The same person is given an item before the second opening, which then does
        // ask.
        EXPECT_FALSE(wizard.confirmCancel());
        testui::MessageScript none;
        wizard.cmdClose_Click();
        EXPECT_TRUE(none.shown().isEmpty());
    });
    addItem(person, 1, "T1", "Rent", vb::Variant("10"));
    withTestWizard(1, [&](TestWizard& wizard) {
        EXPECT_TRUE(wizard.confirmCancel());
        // Answering No must leave the wizard open; the second call answers with the default and
        // closes it.
        testwizard::cancelWizard(wizard, forms::answer::No);
        EXPECT_TRUE(wizard.isLoaded());
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, TooltipsShowAtTheBeginnerLevelOnly)
{
    for (const std::int16_t level : {std::int16_t(1), std::int16_t(0)}) {
        SCOPED_TRACE(level);
        kelbase::giUserLevel = level;
        addTestPerson(vb::Variant(1));
        withTestWizard(1, [&](TestWizard& wizard) {
            // Level 1 is the beginner's. At level 0 the tips have to be empty strings, for the
            // controls and for the tabs alike.
            const bool beginner = level == 1;
            const struct
            {
                const char* name;
                const char* tip;
            } tips[] = {{"cmdClose", "Close the wizard"},
                        {"cmdPrint", "Print the test items"},
                        {"cmdNext", "Move to next tab"},
                        {"cmdSave", "Save the totals"},
                        {"optSelect", "Click to select data to view"},
                        {"cboType", "Choose type of data to view"}};
            for (const auto& t : tips)
                EXPECT_EQ(testui::child<QWidget>(&wizard, QString::fromUtf8(t.name))->toolTip(),
                          beginner ? QString::fromUtf8(t.tip) : QString())
                    << t.name;
            auto* tabs = testui::child<forms::TabStrip>(&wizard, QStringLiteral("tabMain"));
            EXPECT_EQ(tabs->tabToolTip(2), beginner ? QStringLiteral("Money spent") : QString());
            testwizard::cancelWizard(wizard);
        });
    }
}

// ---- The transfer --------------------------------------------------------------------------------

TEST_F(TestWizardTest, AFailedTransferWritesNothingAndRetryWritesEverything)
{
    // The level at which a successful transfer is announced, so the retry below can expect that
    // message after the error.
    kelbase::giUserLevel = 1;
    const std::int32_t person = addTestPerson(vb::Variant(1));
    // Puts old figures in both boxes. After the failure T1 must still read 99, which shows that no
    // part of the transfer was kept; after the retry both boxes must hold the new totals, 10 and
    // 2.5.
    db().Execute(QStringLiteral("update TEST_PAGE set T1 = '99', T3 = '88' where PERSONNO = ?"),
                 {vb::Variant(person)});
    addItem(person, 1, "T1", "Rent", vb::Variant("10"));
    addItem(person, 1, "T3", "Paint", vb::Variant("2.5"));
    const QString errorTitle = QStringLiteral("Error in : frmTest:PutCosts :  0");
    const QString errorText = QStringLiteral("3260 - The row is locked by another user.");
    withTestWizard(1, [&](TestWizard& wizard) {
        wizard.cmdNext_Click();
        {
            // Makes the transfer fail once. The failure is then used up, which is why it is set
            // again for the second round and why a single Retry gets through there.
            TestWizard::failures = 1;
            testui::MessageScript messages;
            messages.expect(errorTitle, errorText, forms::answer::Abort);
            wizard.cmdSave_Click();
            EXPECT_EQ(messages.pending(), 0);
            EXPECT_EQ(messages.shown().size(), 1);
            // Abort ends the attempt but not the wizard, so Finish can be pressed again.
            EXPECT_TRUE(wizard.isLoaded());
            EXPECT_EQ(box(person, 1, QStringLiteral("T1")).toString(), QStringLiteral("99"));
        }
        TestWizard::failures = 1;
        testui::MessageScript messages;
        // The two messages are expected in this order: the error, answered with Retry, and then
        // the announcement of success.
        messages.expect(errorTitle, errorText, forms::answer::Retry);
        messages.expect(QStringLiteral("Test Wizard"),
                        QStringLiteral("Test totals have been entered into your pages."));
        wizard.cmdSave_Click();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(wizard.isLoaded());
    });
    EXPECT_EQ(box(person, 1, QStringLiteral("T1")).toString(), QStringLiteral("10"));
    EXPECT_EQ(box(person, 1, QStringLiteral("T3")).toString(), QStringLiteral("2.5"));
}

TEST_F(TestWizardTest, TheSuccessMessageIsForBeginnersAndOnlyWhenEverythingWasPlaced)
{
    const struct
    {
        const char* name;
        std::int16_t level;
        const char* code;
        // The message expected after Finish, or nullptr when there must be none. For an item with
        // no box to go to, it names the text of the type, "Fees", and not the item's own
        // description.
        const char* message;
    } cases[] = {
        {"beginner", 1, "T1", "Test totals have been entered into your pages."},
        {"expert", 0, "T1", nullptr},
        {"unplaced", 1, "T2",
         "These items could not be entered into your Tax Return form, which has no place for them:\n\nFees"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        kelbase::giUserLevel = c.level;
        const std::int32_t person = addTestPerson(vb::Variant(1));
        addItem(person, 1, c.code, "Item", vb::Variant("12"));
        withTestWizard(1, [&](TestWizard& wizard) {
            wizard.cmdNext_Click();
            testui::MessageScript messages;
            if (c.message)
                messages.expect(QStringLiteral("Test Wizard"), QString::fromUtf8(c.message));
            wizard.cmdSave_Click();
            EXPECT_EQ(messages.pending(), 0);
            // Counts all messages, so the beginner with an unplaced item must see the list of such
            // items alone, without the announcement of success as well.
            EXPECT_EQ(messages.shown().size(), c.message ? 1 : 0);
            EXPECT_FALSE(wizard.isLoaded());
        });
    }
}

// ---- Print -------------------------------------------------------------------------------------

TEST_F(TestWizardTest, PrintListsEveryCopyOfThePersonsItemsAndPrintsToPdf)
{
    // The wizard opens on copy 1, but the report must hold the items of both copies: its formula
    // filters by person and not by copy.
    const std::int32_t person = addTestPerson(vb::Variant(2));
    addItem(person, 1, "T1", "Rent of copy one", vb::Variant("10"), baseDay(1996, 5, 1));
    addItem(person, 2, "T3", "Paint of copy two", vb::Variant("2.5"));
    const std::int32_t other = testdb::addPerson(db(), QStringLiteral("Someone Else"));
    addItem(other, 1, "T1", "Not mine", vb::Variant("1"));
    withTestWizard(1, [&](TestWizard& wizard) {
        testui::MessageScript none;
        wizard.cmdPrint_Click();
        EXPECT_TRUE(none.shown().isEmpty());
        reports::ReportControl& control = kelbase::reportControl();
        EXPECT_EQ(control.selectionFormula(), QStringLiteral("{TEST_ITEMS.PERSONNO} = %1").arg(person));
        EXPECT_EQ(control.windowTitle(), QStringLiteral("Test Items Report"));
        reports::PreviewWindow* preview = control.previewWindow();
        ASSERT_NE(preview, nullptr);
        const QStringList texts = preview->document().pages[0].texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Rent of copy one"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Paint of copy two")));
        EXPECT_FALSE(texts.contains(QStringLiteral("Not mine")));
        QTemporaryDir pdfs;
        // When this variable names a folder the PDF is written there and outlasts the test;
        // otherwise it goes to the temporary folder, which QTemporaryDir removes at the end of the
        // callback.
        const QByteArray keep = qgetenv("KELODGE_SCREENSHOTS");
        qputenv("KELODGE_PRINT_TO_PDF", keep.isEmpty() ? pdfs.path().toUtf8() : keep);
        EXPECT_TRUE(preview->printReport());
        // The setting belongs to the whole process, so it is taken away again before later tests
        // print.
        qunsetenv("KELODGE_PRINT_TO_PDF");
        // The test deletes the preview window itself, before it closes the wizard.
        delete preview;
        testwizard::cancelWizard(wizard);
    });
}

} // namespace
} // namespace wizardtest
