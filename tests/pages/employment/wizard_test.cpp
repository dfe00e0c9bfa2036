// The employment wizard's window: the items of the person's copy on its three tabs, the copy
// scroller that transfers the copy left, Finish, Cancel, Print and the Vehicle button.
#include "wizard_fixture.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datagrid.h"
#include "forms/lists.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "jet/errors.h"
#include "pages/wizard/copyscroller.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "ui/gridinput.h"
#include "wizard/wizardtest.h"

#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

namespace employmenttest {
namespace {

using employment::frmEmployment;

// Title serves twice: as the title of the wizard's message boxes and, followed by " - Copy n", as
// the window's caption.
const QString Title = QStringLiteral("Employment Wizard");
const QString CancelText = QStringLiteral(
    "Data will not be transferred to your employment pages. Are you sure you want to cancel ?");
const QString FinishText =
    QStringLiteral("Employment information has been entered onto your employment form.");

vb::Variant day(int y, int m, int d)
{
    return vb::Variant(vb::Date::fromYmd(y, m, d));
}

// Picks the type by its code, not by its text. The selection is cleared first, so a code the list
// lacks leaves no type chosen instead of the one from an earlier call. The loop does not stop at a
// match, so the last of several equal codes would win.
void chooseItemType(frmEmployment& wizard, const QString& code)
{
    auto* list = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
    list->setListIndex(-1);
    for (int i = 0; i < list->listCount(); ++i)
        if (list->itemCode(i) == code)
            list->setListIndex(i);
}

// Tabs are counted from 1 here, as in currentTab and grid, while QTabBar counts from 0: tab 2
// clicks the rectangle of index 1. The height check stops a click on a bar that has not been laid
// out.
void clickTab(frmEmployment& wizard, int tab)
{
    QTabBar* bar = testui::child<forms::TabStrip>(&wizard, QStringLiteral("tabMain"))->tabBar();
    ASSERT_GT(bar->height(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    testui::settle();
}

QWidget* widgetOf(frmEmployment& wizard, const char* name)
{
    return testui::child<QWidget>(&wizard, QString::fromUtf8(name));
}

// Next and Finish as the user clicks them, up to Finish on the last tab.
void clickFinish(frmEmployment& wizard)
{
    // Next gives way to Save on the third tab, so from the first tab this clicks Next twice. The
    // loop has no other end: it relies on each click moving one tab on.
    while (!widgetOf(wizard, "cmdSave")->isVisibleTo(&wizard))
        testui::click(widgetOf(wizard, "cmdNext"));
    // Finish may close the window or, after an error, leave it up, so callers look at isLoaded
    // before they touch the wizard again.
    testui::click(widgetOf(wizard, "cmdSave"));
}

// The scroller moved one copy down with a click on its arrow.
void scrollBack(frmEmployment& wizard)
{
    clickCopyArrow(wizard, -1);
}

class EmploymentWindowTest : public EmploymentWizardTest
{
};

// One setting of the filter controls and the descriptions it must list, in order. In the cases
// below, selection 1 filters by dates, 2 by type, 3 by both and 4 by neither. The type and the two
// dates are put into their controls even when the selection ignores them.
struct QueryCase
{
    const char* name;
    int tab;
    int selection;
    const char* type;
    const char* from;
    const char* to;
    QStringList rows;
};

TEST_F(EmploymentWindowTest, EachTabAndSelectionListsThePersonsCopyAndGroupOnly)
{
    const std::int32_t person = addWizardPerson(2);
    // The type list must offer a code with an apostrophe, so that picking it shows whether the
    // query copes with the quote. DESC is an SQL keyword and needs its quotes as a column name.
    db().Execute(
        QStringLiteral("insert into COLLATE_ITEMS (FORM_GROUP, ITEM, \"DESC\") values ('EMP1', ?, ?)"),
        {vb::Variant("O'B"), vb::Variant("Quoted type")});
    // The copy 1 rows repeat types and a date found in copy 2, so a query that forgot the copy
    // would list them too. "Quoted" has no date: it is added fourth, yet expected first when all
    // payments are listed, and it must drop out of a date range.
    const EmploymentItem items[] = {
        {.copy = 2, .code = "1_8", .description = "Pay May", .date = day(1996, 5, 31)},
        {.copy = 2, .code = "1_9", .description = "Tips Aug", .date = day(1996, 8, 1)},
        {.copy = 2, .code = "1_8", .description = "Pay Jan", .date = day(1997, 1, 31)},
        {.copy = 2, .code = "O'B", .description = "Quoted"},
        {.copy = 2, .group = "EMP2", .code = "1_13", .description = "Vouchers", .date = day(1996, 7, 1)},
        {.copy = 2, .group = "EMP2", .code = "1_19", .description = "Loan", .date = day(1997, 2, 1)},
        {.copy = 2, .group = "EMP3", .code = "1_32", .description = "Travel", .date = day(1996, 10, 10)},
        {.copy = 1, .code = "1_8", .description = "Copy one pay", .date = day(1996, 5, 31)},
        {.copy = 1, .group = "EMP3", .code = "1_32", .description = "Copy one travel"},
    };
    for (const EmploymentItem& item : items)
        addItem(person, item);
    const std::int32_t other = addEmployments();
    // Same copy, type and date as "Pay May", so only the person number can keep this row out of
    // the lists.
    addItem(other, {.copy = 2, .code = "1_8", .description = "Not mine", .date = day(1996, 5, 31)});
    // The wizard must open for the first person, although the second was added last.
    choose(person);
    // With "to 31/12/1996" and no from date, the rows of 31 May and 1 August pass, while 31
    // January 1997 is too late. With type 1_8 from 1 June, "Pay May" falls one day short and only
    // "Pay Jan" is left. The "all" case has dates filled in and still lists the undated row, so
    // selection 4 must ignore them.
    const QueryCase cases[] = {
        {"payments, all", 1, 4, "", "06/04/1996", "05/04/1997", {"Quoted", "Pay May", "Tips Aug", "Pay Jan"}},
        {"payments to a date, no from date", 1, 1, "", "", "31/12/1996", {"Pay May", "Tips Aug"}},
        {"payments of a type", 1, 2, "1_8", "", "", {"Pay May", "Pay Jan"}},
        {"a type with a quote", 1, 2, "O'B", "", "", {"Quoted"}},
        {"payments of a type and dates", 1, 3, "1_8", "01/06/1996", "05/04/1997", {"Pay Jan"}},
        {"benefits, all", 2, 4, "", "", "", {"Vouchers", "Loan"}},
        {"benefits from a date", 2, 1, "", "01/01/1997", "", {"Loan"}},
        {"expenses, all", 3, 4, "", "", "", {"Travel"}},
        {"expenses of a type", 3, 2, "1_32", "", "", {"Travel"}},
    };
    withWizard(2, [&](frmEmployment& wizard) {
        EXPECT_EQ(testui::shownText(&wizard), QStringLiteral("Employment Wizard - Copy 2"));
        // The date boxes start with the tax year that SetUp put into gdtYearStart and gdtYearEnd.
        EXPECT_EQ(testui::shownText(widgetOf(wizard, "mtxDate(0)")), u"06/04/1996");
        EXPECT_EQ(testui::shownText(widgetOf(wizard, "mtxDate(1)")), u"05/04/1997");
        auto* option = testui::child<forms::OptionList>(&wizard, QStringLiteral("optSelect"));
        EXPECT_EQ(option->value(), 4);
        for (const QueryCase& c : cases) {
            SCOPED_TRACE(c.name);
            if (wizard.currentTab() != c.tab)
                clickTab(wizard, c.tab);
            // Goes back to "all" while the type and dates change, so that the case's own selection
            // is set last, with its filter values already in place. What the previous case
            // selected cannot carry over into this one.
            option->setValue(4);
            chooseItemType(wizard, QString::fromUtf8(c.type));
            testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(0)"))
                ->setText(QString::fromUtf8(c.from));
            testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(1)"))
                ->setText(QString::fromUtf8(c.to));
            option->setValue(c.selection);
            EXPECT_EQ(listedItems(wizard, c.tab), c.rows);
        }
        cancelEmploymentWizard(wizard);
    });
}

// The date cells take four-digit years, and their help line says so.
TEST_F(EmploymentWindowTest, TheDateCellsHelpAsksForFourDigitYears)
{
    addWizardPerson();
    withWizard(1, [&](frmEmployment& wizard) {
        for (int tab = 1; tab <= 3; ++tab)
            EXPECT_EQ(testwizard::dateCellHelp(wizard, tab),
                      u"Enter a date for the payment or expense (if applicable). Enter as dd/mm/yyyy.")
                << tab;
        cancelEmploymentWizard(wizard);
    });
}

// Only the description and the amount are typed. The person, copy 2, group EMP3 and the item code
// must come from the wizard's own state: the person chosen, the copy shown, the tab and the type
// picked in the list.
TEST_F(EmploymentWindowTest, ARowTypedOnTheThirdTabTakesThePersonTheCopyAndTheGroup)
{
    const std::int32_t person = addWizardPerson(2);
    withWizard(2, [&](frmEmployment& wizard) {
        testui::click(widgetOf(wizard, "cmdNext"));
        EXPECT_EQ(wizard.currentTab(), 2);
        EXPECT_TRUE(widgetOf(wizard, "cmdNext")->isVisibleTo(&wizard));
        testui::click(widgetOf(wizard, "cmdNext"));
        EXPECT_EQ(wizard.currentTab(), 3);
        // Save replaces Next on the last tab, which is the sign clickFinish waits for.
        EXPECT_TRUE(widgetOf(wizard, "cmdSave")->isVisibleTo(&wizard));
        EXPECT_FALSE(widgetOf(wizard, "cmdNext")->isVisibleTo(&wizard));
        EXPECT_EQ(testui::shownText(widgetOf(wizard, "lblHelp")), u"Enter details of any expenses incurred.");
        chooseItemType(wizard, QStringLiteral("1_34"));
        forms::DataGrid* grid = wizard.grid(3);
        // The keys that follow go to the focused widget, so the grid's view needs the focus before
        // anything is typed.
        testui::focus(grid->view());
        grid->setCurrentCell(0, 2);
        testui::type(QStringLiteral("Union fees"));
        // Return stores the description and moves on to the amount, as the changed help line
        // shows.
        testui::press(Qt::Key_Return);
        EXPECT_EQ(testui::shownText(widgetOf(wizard, "lblHelp")), u"Enter the gross (untaxed) amount.");
        testui::type(QStringLiteral("120.50"));
        // Down leaves the row, and the row must be in the table by then, since the count below
        // follows at once.
        testui::press(Qt::Key_Down);
        EXPECT_EQ(
            testdb::countRows(db(), QStringLiteral("WIZ_EMPR"),
                              QStringLiteral("PERSONNO = ? and COPY = 2 and FORM_GROUP = 'EMP3' and ITEM = "
                                             "'1_34' and DESCRIPTION = 'Union fees' and AMOUNT = 120.5 and "
                                             "\"DATE\" is null"),
                              {vb::Variant(person)}),
            1);
        // A refused cell keeps what it held.
        grid->setCurrentCell(0, 0);
        {
            // 1997 has no 31 February, so the cell asks for a valid date and refuses. The inner
            // scope ends this script before the blank description is tried.
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Check Date"), QStringLiteral("Not a valid date."));
            EXPECT_FALSE(grid->setCellText(0, 0, QStringLiteral("31/02/97")));
            EXPECT_EQ(messages.pending(), 0);
        }
        // A description made up only of spaces is refused as well, and "Union fees" stays.
        EXPECT_FALSE(grid->setCellText(0, 2, QStringLiteral("  ")));
        EXPECT_EQ(grid->columnText(2), u"Union fees");
        cancelEmploymentWizard(wizard);
    });
}

// A row typed on Benefits/Expenses with its amount still open stays a benefit of its copy, however
// the user leaves it.
TEST_F(EmploymentWindowTest, AnOpenBenefitRowStaysOnItsTabAndCopyOnEveryWayOut)
{
    kelbase::giUserLevel = 0;
    const struct
    {
        const char* name;
        int way; // 0 the Payments tab, 1 the copy scroller, 2 the close box (Alt+F4)
    } cases[] = {{"payments tab", 0}, {"copy scroller", 1}, {"close box", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = addWizardPerson();
        // The stored row takes grid row 0 and its 10 gives the total something to add to, so the
        // new row is typed into row 1.
        addItem(person, {.group = "EMP2", .code = "1_13", .description = "Vouchers", .amount = vb::Variant("10")});
        withWizard(1, [&](frmEmployment& wizard) {
            clickTab(wizard, 2);
            forms::DataGrid* grid = wizard.grid(2);
            chooseItemType(wizard, QStringLiteral("1_13"));
            testui::clickCell(grid, 1, 2);
            testui::type(QStringLiteral("Medical"));
            testui::press(Qt::Key_Return);
            testui::type(QStringLiteral("900"));
            // The index widget is the cell's open editor. Without this check the 900 could already
            // have been stored, and the test would no longer cover leaving in mid-entry.
            ASSERT_NE(grid->view()->indexWidget(grid->view()->currentIndex()), nullptr) << "the cell is open";
            testui::MessageScript messages;
            if (c.way == 0) {
                clickTab(wizard, 1);
                EXPECT_EQ(listedItems(wizard, 1), QStringList{}) << "no benefit among the payments";
            } else if (c.way == 1) {
                // Moving to copy 2 must first store the open amount and then total copy 1: 10 +
                // 900 = 910 in box 1_13.
                clickCopyArrow(wizard, +1);
                EXPECT_EQ(kelbase::giCurrentCopy, 2);
                EXPECT_EQ(box(1, person, "1_13", 1), u"910") << "the copy left counts the row";
            } else {
                // Answering Yes gives up the transfer to the pages, not the typed row, which the
                // counts below still expect in the table.
                messages.expect(Title, CancelText, forms::answer::Yes);
                wizard.close();
                EXPECT_FALSE(wizard.isLoaded());
            }
            EXPECT_EQ(messages.pending(), 0);
            // The close box has already unloaded the window; the other two ways leave it open.
            if (wizard.isLoaded())
                cancelEmploymentWizard(wizard);
        });
        // The first count allows one "Medical" row for the person, whatever its copy or group. The
        // second requires that row to be in copy 1 and group EMP2 with its amount of 900. Together
        // they rule out both a strayed row and a duplicate.
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_EMPR"),
                                    QStringLiteral("PERSONNO = ? and DESCRIPTION = 'Medical'"), {vb::Variant(person)}),
                  1);
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_EMPR"),
                                    QStringLiteral("PERSONNO = ? and COPY = 1 and FORM_GROUP = 'EMP2' and ITEM = '1_13' "
                                                   "and DESCRIPTION = 'Medical' and AMOUNT = 900"),
                                    {vb::Variant(person)}),
                  1);
    }
}

// Copy 2 is left with the scroller and copy 1 with Finish, in two separate windows, to show that
// each way writes the totals of the copy being left and no other.
TEST_F(EmploymentWindowTest, LeavingACopyWritesItsTotalsAndFinishWritesTheCopyShown)
{
    kelbase::giUserLevel = 1;
    const std::int32_t person = addWizardPerson();
    addItem(person, {.copy = 2,
                     .code = "1_8",
                     .description = "Salary",
                     .amount = vb::Variant("10.25"),
                     .tax = vb::Variant("2")});
    addItem(person, {.copy = 2, .code = "1_8", .description = "Bonus", .amount = vb::Variant("0.50")});
    addItem(person, {.copy = 1, .code = "1_8", .description = "Other job", .amount = vb::Variant("5")});
    withWizard(2, [&](frmEmployment& wizard) {
        // Opening transfers nothing.
        EXPECT_TRUE(stored(1, person, "1_8", 2).isNull());
        // A row still being typed is stored in the copy left and counted there.
        chooseItemType(wizard, QStringLiteral("1_8"));
        // Salary and Bonus take rows 0 and 1, so row 2 is the new one. Column 2 is the description
        // and column 3 the amount.
        ASSERT_TRUE(wizard.grid(1)->setCellText(2, 2, QStringLiteral("Typed")));
        ASSERT_TRUE(wizard.grid(1)->setCellText(2, 3, QStringLiteral("1")));
        // A script with nothing expected records any message, so the check after the move proves
        // that it asked nothing.
        testui::MessageScript none;
        scrollBack(wizard);
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_EQ(testui::shownText(&wizard), QStringLiteral("Employment Wizard - Copy 1"));
        EXPECT_EQ(kelbase::giCurrentCopy, 1);
        // 10.25 + 0.50 + the typed 1 = 11.75. The tax of 2 is totalled separately, into box 1_11.
        EXPECT_EQ(box(1, person, "1_8", 2), u"11.75");
        EXPECT_EQ(box(1, person, "1_11", 2), u"2");
        // Copy 1 has only come into view. Its total of 5 is not written until that copy is itself
        // left or finished.
        EXPECT_TRUE(stored(1, person, "1_8", 1).isNull());
        EXPECT_EQ(listedItems(wizard, 1), QStringList{QStringLiteral("Other job")});
        // Cancel undoes nothing the move wrote.
        cancelEmploymentWizard(wizard);
    });
    // The copy reached with the scroller stays current after Cancel.
    EXPECT_EQ(kelbase::giCurrentCopy, 1);
    withWizard(1, [&](frmEmployment& wizard) {
        testui::MessageScript messages;
        messages.expect(Title, FinishText);
        clickFinish(wizard);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_FALSE(wizard.isLoaded());
        // If Finish failed, the modal window would still be up, so it is cancelled here to let the
        // test end.
        if (wizard.isLoaded())
            cancelEmploymentWizard(wizard);
    });
    // Copy 1 now has its own 5, and copy 2 keeps the total written when it was left.
    EXPECT_EQ(box(1, person, "1_8", 1), u"5");
    EXPECT_EQ(box(1, person, "1_8", 2), u"11.75");
}

// An item whose type has no box on the page must not hold back the others: the 500 of pay is
// written, and the message names what was left out.
TEST_F(EmploymentWindowTest, ATypeWithoutABoxIsNamedAndNoSuccessIsClaimed)
{
    kelbase::giUserLevel = 1;
    const std::int32_t person = addWizardPerson();
    // The message takes its wording from this DESC, "Company car", and not from the item's own
    // description, "Car".
    db().Execute(
        QStringLiteral("insert into COLLATE_ITEMS (FORM_GROUP, ITEM, \"DESC\") values ('EMP2', '1_16', "
                       "'Company car')"));
    addItem(person, {.group = "EMP2", .code = "1_16", .description = "Car", .amount = vb::Variant("900")});
    addItem(person, {.code = "1_8", .description = "Pay", .amount = vb::Variant("500")});
    withWizard(1, [&](frmEmployment& wizard) {
        testui::MessageScript messages;
        messages.expect(
            Title, QStringLiteral("These items could not be entered into your Tax Return form, which has "
                                  "no place for them:\n\nCompany car"));
        clickFinish(wizard);
        EXPECT_EQ(messages.pending(), 0);
        if (wizard.isLoaded())
            cancelEmploymentWizard(wizard);
    });
    EXPECT_EQ(box(1, person, "1_8", 1), u"500");
    EXPECT_TRUE(stored(1, person, "1_16", 1).isNull());
}

// The pay belongs to a box on page 1 and the travel to one on page 2. When page 2 cannot be
// written, page 1 must keep its old figure too, both when scrolling and on Finish.
TEST_F(EmploymentWindowTest, AFailedTransferChangesNothingAndKeepsTheWizardOnItsCopy)
{
    kelbase::giUserLevel = 1;
    // The old figures 1 and 2 differ from the totals 500 and 40, so a half-done transfer would
    // show in the boxes.
    const std::int32_t person = addWizardPerson(2, {{QStringLiteral("1_8"), vb::Variant("1")}},
                                                {{QStringLiteral("1_32"), vb::Variant("2")}});
    // Makes any update of _EP2 fail. SQLite's ABORT undoes just the failing statement, so a page
    // written before it returns to its old figure only if the transfer is undone as a whole.
    db().Execute(QStringLiteral("CREATE TRIGGER ep2_stops BEFORE UPDATE ON _EP2 BEGIN "
                                "SELECT RAISE(ABORT, 'refused'); END"));
    addItem(person, {.copy = 2, .code = "1_8", .description = "Pay", .amount = vb::Variant("500")});
    addItem(
        person,
        {.copy = 2, .group = "EMP3", .code = "1_32", .description = "Travel", .amount = vb::Variant("40")});
    const QString errorTitle = QStringLiteral("Error in : frmEmployment:PutEmployment :  0");
    // The refused update is reported as error 3022, with the text taken from the jet table of
    // messages.
    const QString errorText = QStringLiteral("3022 - ") + jet::errorText(3022);
    withWizard(2, [&](frmEmployment& wizard) {
        {
            testui::MessageScript messages;
            messages.expect(errorTitle, errorText, forms::answer::Abort);
            scrollBack(wizard);
            EXPECT_EQ(messages.pending(), 0);
        }
        // The scroller, the global copy, the caption and the list must all agree on copy 2 again.
        // If one had moved on, later rows or totals could land in the wrong copy.
        EXPECT_EQ(wizard.copyScroller()->bar()->value(), 2);
        EXPECT_EQ(kelbase::giCurrentCopy, 2);
        EXPECT_EQ(testui::shownText(&wizard), QStringLiteral("Employment Wizard - Copy 2"));
        EXPECT_EQ(listedItems(wizard, 1), QStringList{QStringLiteral("Pay")});
        {
            testui::MessageScript messages;
            messages.expect(errorTitle, errorText, forms::answer::Abort);
            // Finish meets the same error and must leave the window open, with the items still
            // there to try again.
            clickFinish(wizard);
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_TRUE(wizard.isLoaded());
        cancelEmploymentWizard(wizard);
    });
    EXPECT_EQ(box(1, person, "1_8", 2), u"1");
    EXPECT_EQ(box(2, person, "1_32", 2), u"2");
}

// An amount typed into the grid passes the check of the page's amount boxes: what they refuse the
// cell refuses with their message, and the row keeps what it held.
TEST_F(EmploymentWindowTest, AnAmountCellRefusesWhatThePagesAmountBoxRefuses)
{
    // 2147483648 is one more than the largest signed 32-bit number, and 1e10 is well beyond it.
    // "1O00" has a capital letter O where a zero belongs. The amount -40 comes twice because the
    // answer decides: No keeps the 500, Yes stores -40.
    const struct
    {
        const char* typed;
        const char* message; // nullptr: none
        int answer;
        const char* stored;
    } cases[] = {
        {"1e10", "Data entered too long.", forms::answer::OK, "500"},
        {"2147483648", "Data entered too long.", forms::answer::OK, "500"},
        {"-40", "Value is less than zero. Is this correct ?", forms::answer::No, "500"},
        {"-40", "Value is less than zero. Is this correct ?", forms::answer::Yes, "-40"},
        {"750.25", nullptr, 0, "750.25"},
        {"abc", "Data entered is not a valid amount.", forms::answer::OK, "500"},
        {"1O00", "Data entered is not a valid amount.", forms::answer::OK, "500"},
    };
    for (const auto& c : cases) {
        // The answer is part of the trace because the two -40 cases would otherwise read the same.
        SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.answer));
        const std::int32_t person = addWizardPerson();
        addItem(person, {.code = "1_10", .description = "Other", .amount = vb::Variant("500")});
        withWizard(1, [&](frmEmployment& wizard) {
            forms::DataGrid* grid = wizard.grid(1);
            testui::MessageScript messages;
            if (c.message)
                messages.expect(QStringLiteral("Check Currency"), QString::fromUtf8(c.message), c.answer);
            testui::clickCell(grid, 0, 3);
            testui::type(QString::fromUtf8(c.typed));
            testui::press(Qt::Key_Return);
            EXPECT_EQ(messages.pending(), 0);
            // The exact number of messages matters: 750.25 must pass without a question, and a
            // refusal must be reported once, not again when the cell is left.
            EXPECT_EQ(messages.shown().size(), c.message ? 1 : 0);
            // After Yes the amount is accepted, so only the refused cases have an open editor to
            // look at.
            if (c.message && c.answer != forms::answer::Yes) {
                // The refused cell stays open with what was typed, for the next keys to mend; Esc
                // gives it back what it held.
                auto* editor = qobject_cast<QLineEdit*>(testui::focused());
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
                EXPECT_EQ(grid->col(), 3);
                testui::press(Qt::Key_Escape);
            }
            testui::press(Qt::Key_Down);
            // Takes whatever Finish shows; only the closing of the window is checked.
            testui::MessageScript finish;
            clickFinish(wizard);
            EXPECT_FALSE(wizard.isLoaded());
            if (wizard.isLoaded())
                cancelEmploymentWizard(wizard);
        });
        jet::Recordset rs = db().OpenRecordset(QStringLiteral("select AMOUNT from WIZ_EMPR where PERSONNO = ?"),
                                               {vb::Variant(person)});
        ASSERT_FALSE(rs.Eof());
        // Both places are checked: the item's row here and the page's box below. The person has a
        // single 1_10 item, so its amount is also the box's total.
        EXPECT_EQ(wizard::money(rs.Field(QStringLiteral("AMOUNT"))), vb::Variant(c.stored).toCurrency());
        EXPECT_EQ(box(1, person, "1_10", 1), QString::fromUtf8(c.stored));
    }
}

// Items that each pass make a total no box holds: Finish refuses it as every transfer refuses a
// sum beyond a box, and writes nothing.
TEST_F(EmploymentWindowTest, ATotalNoBoxHoldsIsRefusedAndNothingIsWritten)
{
    const std::int32_t person = addWizardPerson(1, {{QStringLiteral("1_8"), vb::Variant("1")}});
    // Each amount is below 2147483647, the largest signed 32-bit number, but 2000000000 +
    // 200000000 = 2200000000 is above it. Only adding them up can find the fault.
    addItem(person, {.code = "1_8", .description = "Pay", .amount = vb::Variant("2000000000")});
    addItem(person, {.code = "1_8", .description = "Bonus", .amount = vb::Variant("200000000")});
    addItem(person, {.group = "EMP3", .code = "1_32", .description = "Travel", .amount = vb::Variant("40")});
    withWizard(1, [&](frmEmployment& wizard) {
        testui::MessageScript messages;
        // The refusal comes from PutTotal as error 6, not from the amount check of the grid.
        messages.expect(QStringLiteral("Error in : frmEmployment:PutTotal :  0"), QStringLiteral("6 - Overflow"),
                        forms::answer::Abort);
        clickFinish(wizard);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(wizard.isLoaded());
        if (wizard.isLoaded())
            cancelEmploymentWizard(wizard);
    });
    // The old 1 stays, and the travel box on page 2 stays empty although its 40 would have fitted.
    EXPECT_EQ(box(1, person, "1_8", 1), u"1");
    EXPECT_TRUE(stored(2, person, "1_32", 1).isNull());
}

// The wizard is opened from page 1 itself, to check that the open page shows the new totals
// without being reopened.
TEST_F(EmploymentWindowTest, PageOnesWizardShowsTheTotalsAfterFinish)
{
    const std::int32_t person = addWizardPerson();
    addItem(person, {.code = "1_8", .description = "Salary", .amount = vb::Variant("12000.40")});
    addItem(person, {.group = "EMP2", .code = "1_20", .description = "Phone", .amount = vb::Variant("250")});
    ASSERT_NE(openEmployment(1), nullptr);
    // Wizard() shows a modal window, so the steps to take inside it are handed over as a second
    // function that receives the window found by its caption.
    testwizard::driveModal(
        Title + QStringLiteral(" - Copy 1"), [&] { openedPage()->Wizard(); },
        [&](QWidget* window) {
            auto* wizard = qobject_cast<frmEmployment*>(window);
            ASSERT_NE(wizard, nullptr);
            testui::activate(wizard);
            clickFinish(*wizard);
        });
    // 12000.40 is stored without its last zero, and the page shows 12,000 once the focus has left
    // the box.
    EXPECT_EQ(box(1, person, "1_8", 1), u"12000.4");
    openedPage()->selectPart(2);
    // The part's first box has the focus and shows the figure as stored; left, it shows it whole.
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxAmount(0)"))), u"12,000");
    openedPage()->selectPart(4);
    // The phone item of 1_20 appears in another part of the same page, so the refresh must reach
    // more than the part first shown.
    EXPECT_EQ(testui::shownText(control(QStringLiteral("mtxAmount(12)"))), u"250");
    closeQuietly(openedPage());
}

// With no rows, Cancel closes at once. One row is enough to bring up the question, even without an
// amount.
TEST_F(EmploymentWindowTest, CancelAsksOnlyOnceARowHasBeenShown)
{
    const std::int32_t person = addWizardPerson();
    withWizard(1, [&](frmEmployment& wizard) {
        testui::MessageScript none;
        testui::click(widgetOf(wizard, "cmdClose"));
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_FALSE(wizard.isLoaded());
    });
    addItem(person, {.code = "1_8", .description = "Pay"});
    withWizard(1, [&](frmEmployment& wizard) {
        {
            testui::MessageScript messages;
            // No must keep the window open; the same button with Yes then closes it.
            messages.expect(Title, CancelText, forms::answer::No);
            testui::click(widgetOf(wizard, "cmdClose"));
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_TRUE(wizard.isLoaded());
        testui::MessageScript messages;
        messages.expect(Title, CancelText, forms::answer::Yes);
        testui::click(widgetOf(wizard, "cmdClose"));
        EXPECT_FALSE(wizard.isLoaded());
    });
}

TEST_F(EmploymentWindowTest, VehicleOpensTheVehicleWizardOnTheCopyInView)
{
    const std::int32_t person = addWizardPerson();
    int seen = 0;
    // Takes the place of the vehicle wizard and notes which copy was current when it was called.
    // It refers to a local of this test, so it must be gone by the next one; TearDown removes it.
    menucommands::setWindow(QStringLiteral("frmVehicle"), [&] {
        seen = kelbase::giCurrentCopy;
        kelbase::giCurrentCopy = 1; // the other window moved on to another copy
    });
    withWizard(2, [&](frmEmployment& wizard) {
        chooseItemType(wizard, QStringLiteral("1_8"));
        // The row is still being typed when the button is clicked. It must be stored under copy 2
        // before the other window can change the current copy.
        ASSERT_TRUE(wizard.grid(1)->setCellText(0, 2, QStringLiteral("Typed first")));
        testui::click(widgetOf(wizard, "cmdVehicle"));
        EXPECT_EQ(seen, 2);
        // The handler left the global at 1, so the wizard has to set it back to its own copy.
        // Otherwise its later rows and totals would go to copy 1.
        EXPECT_EQ(kelbase::giCurrentCopy, 2);
        EXPECT_EQ(
            testdb::countRows(db(), QStringLiteral("WIZ_EMPR"),
                              QStringLiteral("PERSONNO = ? and COPY = 2 and DESCRIPTION = 'Typed first'"),
                              {vb::Variant(person)}),
            1);
        cancelEmploymentWizard(wizard);
    });
}

TEST_F(EmploymentWindowTest, TheVehicleButtonsTooltipIsForBeginners)
{
    addWizardPerson();
    for (const int level : {1, 0}) {
        SCOPED_TRACE(level);
        // The level is set before each window opens, and each level gets a new window, so no
        // tooltip is left from the one before.
        kelbase::giUserLevel = std::int16_t(level);
        withWizard(1, [&](frmEmployment& wizard) {
            EXPECT_EQ(widgetOf(wizard, "cmdVehicle")->toolTip(), level == 1 ? u"Load vehicle wizard" : u"");
            EXPECT_EQ(widgetOf(wizard, "cmdSave")->toolTip(),
                      level == 1 ? u"Save employment details onto employment form" : u"");
            cancelEmploymentWizard(wizard);
        });
    }
}

// Items are put into two copies and the wizard is opened on copy 1, so the line of copy two can
// only appear if the report goes by person and not by the copy in view.
TEST_F(EmploymentWindowTest, PrintListsThePersonsItemsOfEveryCopyAndPrintsToPdf)
{
    const std::int32_t person = addWizardPerson();
    addItem(person,
            {.copy = 1, .code = "1_8", .description = "Pay of copy one", .amount = vb::Variant("10.25")});
    addItem(person, {.copy = 2,
                     .group = "EMP3",
                     .code = "1_33",
                     .description = "Fees of copy two",
                     .amount = vb::Variant("2.5")});
    const std::int32_t other = addEmployments();
    addItem(other, {.code = "1_8", .description = "Not mine", .amount = vb::Variant("1")});
    choose(person);
    withWizard(1, [&](frmEmployment& wizard) {
        testui::MessageScript none;
        testui::click(widgetOf(wizard, "cmdPrint"));
        EXPECT_TRUE(none.shown().isEmpty());
        // The formula names just the person. The call also prints to PDF and closes the preview,
        // so the wizard is the window left to cancel.
        const QStringList texts = printedReport(QStringLiteral("{WIZ_EMPR.PERSONNO} = %1").arg(person),
                                                QStringLiteral("Employment Report"));
        EXPECT_TRUE(texts.contains(QStringLiteral("Pay of copy one"))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Fees of copy two")));
        EXPECT_FALSE(texts.contains(QStringLiteral("Not mine")));
        cancelEmploymentWizard(wizard);
    });
}

TEST_F(EmploymentWindowTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    // Without a folder the test is skipped and returns here. The same variable makes printedReport
    // keep its PDFs in that folder.
    if (folder.isEmpty())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    const std::int32_t person = addWizardPerson();
    const EmploymentItem items[] = {
        {.copy = 2,
         .code = "1_8",
         .description = "Salary from P60",
         .amount = vb::Variant("18250"),
         .tax = vb::Variant("3420.60"),
         .date = day(1997, 4, 5)},
        {.copy = 2, .code = "1_9", .description = "Tips", .amount = vb::Variant("312.50")},
        {.copy = 2,
         .group = "EMP2",
         .code = "1_21",
         .description = "Health insurance",
         .amount = vb::Variant("420")},
        {.copy = 2,
         .group = "EMP2",
         .code = "1_20",
         .description = "Mobile phone",
         .amount = vb::Variant("200"),
         .date = day(1996, 6, 1)},
        {.copy = 2,
         .group = "EMP3",
         .code = "1_34",
         .description = "Institute subscription",
         .amount = vb::Variant("95"),
         .date = day(1996, 9, 1)},
    };
    for (const EmploymentItem& item : items)
        addItem(person, item);
    withWizard(2, [&](frmEmployment& wizard) {
        for (int tab = 1; tab <= 3; ++tab) {
            // The wizard opens on tab 1, so a click is needed only for the other two.
            if (tab > 1)
                clickTab(wizard, tab);
            // clickTab already waits, but the first tab is not clicked, so pending painting is
            // settled here before the picture is taken.
            testui::settle();
            EXPECT_TRUE(
                wizard.grab().save(QDir(folder).filePath(QStringLiteral("employment-tab%1.png").arg(tab))));
        }
        cancelEmploymentWizard(wizard);
    });
}

} // namespace
} // namespace employmenttest
