/*
 * Opens wizard windows on a test database, drives their grids and boxes as a user would, and
 * checks both what the window shows and what the tables hold. In the MasterWizard tests a list of
 * owners stands above a grid of lines: the current owner decides which lines and notes show, and a
 * line cannot be stored without one. The DetailWizard test covers a window with a single grid
 * whose boxes follow the current row. Starting rows are added before the window opens, and each
 * callback ends by cancelling the wizard. The last test saves pictures of the windows if a folder
 * is named.
 */
#include "testwizard.h"

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/lists.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "ui/gridinput.h"

#include <QDir>
#include <QTableView>

namespace wizardtest {
namespace {

using forms::DataGrid;

// Reads the names by making each row current in turn, since columnText() gives the current row's
// text. This has a side effect: the last row stays current, and the lines and notes below follow
// it. An empty list gives an empty result and moves nothing.
QStringList masterNames(wizard::WizardBase& wizard, int tab)
{
    DataGrid* grid = wizard.masterGrid(tab);
    QStringList names;
    for (int r = 0; r < grid->rowCount(); ++r) {
        grid->setCurrentCell(r, 0);
        names.append(grid->columnText(0));
    }
    return names;
}

// The notes box of a tab's master list.
forms::MaskedEdit* masterNotes(wizard::WizardBase& wizard, int tab)
{
    // The search starts at the parent of this tab's list, so the tab number decides which box of
    // that name is found.
    return testui::child<forms::MaskedEdit>(wizard.masterGrid(tab)->parentWidget(),
                                            QStringLiteral("txtNotes"));
}

// Selects the entry by its code rather than its position. If no entry has the code, the selection
// stays as it was, so a later check on the stored ITEM would show the mistake.
void masterChooseType(wizard::WizardBase& wizard, const QString& code)
{
    auto* list = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
    for (int i = 0; i < list->listCount(); ++i)
        if (list->itemCode(i) == code)
            list->setListIndex(i);
}

TEST_F(TestWizardTest, TheMasterListFiltersTheLinesAndATabWithoutOwnersShowsNone)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    const std::int32_t flat = addOwner(person, "TST1", "Flat", "12 High Street");
    const std::int32_t cottage = addOwner(person, "TST1", "Cottage", "Rose Lane");
    addLine(person, flat, "T1", "Flat rent");
    addLine(person, flat, "T2", "Flat fees");
    addLine(person, cottage, "T1", "Cottage rent");
    // This owner is in group TST2, the group of tab 2, but belongs to another person. Tab 2 must
    // therefore stay empty although the table holds a row for it.
    const std::int32_t other = testdb::addPerson(db(), QStringLiteral("Someone Else"));
    const std::int32_t theirs = addOwner(other, "TST2", "Their house");
    addLine(other, theirs, "T3", "Not mine");
    testwizard::withWizard<MasterWizard>(QStringLiteral("Owners Wizard"), [&](MasterWizard& wizard) {
        // Flat was added first, yet Cottage is expected first: the list is in name order, not in
        // order of entry.
        EXPECT_EQ(masterNames(wizard, 1), (QStringList{QStringLiteral("Cottage"), QStringLiteral("Flat")}));
        // The list ends on the flat: its lines show.
        QStringList lines = testShownDescriptions(wizard, 1);
        // Sorted here so that the check covers which lines show, not their order in the grid.
        lines.sort();
        EXPECT_EQ(lines, (QStringList{QStringLiteral("Flat fees"), QStringLiteral("Flat rent")}));
        // Row 0 is Cottage. Moving to it must change both the lines and the notes box without any
        // further call.
        wizard.masterGrid(1)->setCurrentCell(0, 0);
        EXPECT_EQ(testShownDescriptions(wizard, 1), QStringList{QStringLiteral("Cottage rent")});
        EXPECT_EQ(testui::shownText(masterNotes(wizard, 1)), QStringLiteral("Rose Lane"));
        wizard.selectTab(2);
        EXPECT_EQ(wizard.masterGrid(2)->rowCount(), 0);
        EXPECT_EQ(wizard.grid(2)->rowCount(), 0);
        // A line needs its owner.
        masterChooseType(wizard, QStringLiteral("T3"));
        // Messages are announced before the action that raises them, and pending() at 0 then
        // proves that each one appeared.
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Owners Wizard"),
                        QStringLiteral("Please enter the owner of these lines first."));
        // Setting the text leaves an unsaved edit in the row; update() is the step that tries to
        // store it. It must return false here, as tab 2 has no owner to attach the line to.
        ASSERT_TRUE(wizard.grid(2)->setCellText(0, 2, QStringLiteral("Orphan")));
        EXPECT_FALSE(wizard.grid(2)->update());
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(
            testdb::countRows(db(), QStringLiteral("TEST_LINES"), QStringLiteral("DESCRIPTION = 'Orphan'")),
            0);
        // Cancel cannot store it either and keeps the window with it, until Esc drops it.
        if (wizard.confirmCancel())
            messages.expect(QStringLiteral("Owners Wizard"), QStringLiteral("Nothing will be transferred. Do you want to cancel ?"),
                            forms::answer::Yes);
        // The order matters: the question about cancelling, where the wizard asks it, comes before
        // the refusal. Closing tries to store the pending line first, so the refusal keeps the
        // window loaded and the typed text in place.
        messages.expect(QStringLiteral("Owners Wizard"), QStringLiteral("Please enter the owner of these lines first."));
        wizard.cmdClose_Click();
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_TRUE(wizard.isLoaded());
        EXPECT_EQ(wizard.grid(2)->columnText(2), QStringLiteral("Orphan"));
        // The grid needs the focus for Esc to reach it. Dropping the edit must come before
        // cancelWizard(), because the pending line would block the close again.
        testui::focus(wizard.grid(2)->view());
        testui::press(Qt::Key_Escape);
        EXPECT_EQ(wizard.grid(2)->columnText(2), QString());
        testwizard::cancelWizard(wizard);
        EXPECT_FALSE(wizard.isLoaded());
    });
}

TEST_F(TestWizardTest, ANewOwnerBelongsToThePersonAndTheTabAndTakesItsLines)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    testwizard::withWizard<MasterWizard>(QStringLiteral("Owners Wizard"), [&](MasterWizard& wizard) {
        wizard.selectTab(2);
        DataGrid* owners = wizard.masterGrid(2);
        testui::focus(owners->view());
        // The person has no owners yet, so row 0 is the empty row for a new entry, and typing
        // there starts a new owner.
        owners->setCurrentCell(0, 0);
        testui::type(QStringLiteral("Barn"));
        testui::press(Qt::Key_Return); // stored as the focus leaves the list
        testui::focus(wizard.grid(2)->view());
        // Just the name was typed. The person and the group TST2 must have been filled in by the
        // wizard, the group from the tab in view.
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("TEST_OWNERS"),
                                    QStringLiteral("PERSONNO = ? and FORM_GROUP = 'TST2' and NAME = 'Barn'"),
                                    {vb::Variant(person)}),
                  1);
        // The type is chosen before the line is stored, because the new line takes its ITEM from
        // this list, T4 here.
        masterChooseType(wizard, QStringLiteral("T4"));
        ASSERT_TRUE(wizard.grid(2)->setCellText(0, 2, QStringLiteral("Barn repairs")));
        EXPECT_TRUE(wizard.grid(2)->update());
        // The stored OWNER is compared with the REFNO of Barn, which shows that an owner created
        // in this same window can take lines at once.
        EXPECT_EQ(
            testdb::countRows(db(), QStringLiteral("TEST_LINES"),
                              QStringLiteral("PERSONNO = ? and ITEM = 'T4' and OWNER = (select REFNO from "
                                             "TEST_OWNERS where NAME = 'Barn')"),
                              {vb::Variant(person)}),
            1);
        EXPECT_EQ(testShownDescriptions(wizard, 2), QStringList{QStringLiteral("Barn repairs")});
        testwizard::cancelWizard(wizard);
    });
}

// Delete on a row of the list above asks as the item grids do: No keeps the owner, Yes deletes it.
TEST_F(TestWizardTest, DeletingAnOwnerAsksFirst)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    addOwner(person, "TST1", "Cottage", "Rose Lane");
    addOwner(person, "TST1", "Flat", "12 High Street");
    testwizard::withWizard<MasterWizard>(QStringLiteral("Owners Wizard"), [&](MasterWizard& wizard) {
        DataGrid* owners = wizard.masterGrid(1);
        const QString question = QStringLiteral("Delete this item?");
        // Row 0 is Cottage by name order. The same row is tried twice: after No both names must
        // remain, and after Yes just Flat.
        testui::deleteRowAnswering(owners, 0, QStringLiteral("Owners Wizard"), question, testui::DeleteAnswer::No);
        EXPECT_EQ(masterNames(wizard, 1), (QStringList{QStringLiteral("Cottage"), QStringLiteral("Flat")}));
        testui::deleteRowAnswering(owners, 0, QStringLiteral("Owners Wizard"), question, testui::DeleteAnswer::Yes);
        EXPECT_EQ(masterNames(wizard, 1), QStringList{QStringLiteral("Flat")});
        testwizard::cancelWizard(wizard);
    });
    // Counted after the wizard was cancelled: one of the two owners is left, so cancelling the
    // window does not bring a deleted owner back.
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("TEST_OWNERS"), QStringLiteral("PERSONNO = ?"), {vb::Variant(person)}),
              1);
}

TEST_F(TestWizardTest, TheNotesBoxEditsTheCurrentOwnerAndIsWrittenWhenTheRowChanges)
{
    const std::int32_t person = addTestPerson(vb::Variant(1));
    addOwner(person, "TST1", "Cottage", "Rose Lane");
    addOwner(person, "TST1", "Flat", "12 High Street");
    testwizard::withWizard<MasterWizard>(QStringLiteral("Owners Wizard"), [&](MasterWizard& wizard) {
        // One box serves the whole list, so the pointer is fetched once and its text changes with
        // the current row.
        forms::MaskedEdit* notes = masterNotes(wizard, 1);
        EXPECT_EQ(notes->text(), QStringLiteral("Rose Lane"));
        notes->setText(QStringLiteral("3 Rose Lane"));
        // No update is called for the box. Leaving row 0 has to store the edited notes for Cottage
        // before the box takes over the text of Flat; in the other order the edit would be lost or
        // land on the wrong owner.
        wizard.masterGrid(1)->setCurrentCell(1, 0);
        EXPECT_EQ(notes->text(), QStringLiteral("12 High Street"));
        EXPECT_EQ(
            testdb::countRows(db(), QStringLiteral("TEST_OWNERS"), QStringLiteral("NOTES = '3 Rose Lane'")),
            1);
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, AWindowWithoutTabsShowsItsGridAndTheBoxesOfTheRowInView)
{
    // The shares are added before the painting, so the order checked below cannot come from the
    // order of entry. The painting gets no SHARES value, and its check box must then read 0.
    const std::int32_t person = addTestPerson(vb::Variant(1));
    testwizard::addItemRow(db(), QStringLiteral("TEST_ASSETS"),
                           {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                            {QStringLiteral("ASSET"), vb::Variant("Shares in Acme")},
                            {QStringLiteral("PROCEEDS"), vb::Variant("5000")},
                            {QStringLiteral("SHARES"), vb::Variant(true)}});
    testwizard::addItemRow(db(), QStringLiteral("TEST_ASSETS"),
                           {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                            {QStringLiteral("ASSET"), vb::Variant("Painting")},
                            {QStringLiteral("PROCEEDS"), vb::Variant("800")}});
    testwizard::withWizard<DetailWizard>(QStringLiteral("Assets Wizard"), [&](DetailWizard& wizard) {
        // The tab control must not exist at all, while optSelect exists but is hidden.
        // isVisibleTo() asks about visibility relative to the wizard, so the answer does not
        // depend on the window itself being on screen.
        EXPECT_EQ(wizard.findChild<QWidget*>(QStringLiteral("tabMain")), nullptr);
        EXPECT_FALSE(testui::child<QWidget>(&wizard, QStringLiteral("optSelect"))->isVisibleTo(&wizard));
        DataGrid* grid = wizard.grid(1);
        QWidget* frame = testui::child<QWidget>(&wizard, QStringLiteral("fraMain"));
        ASSERT_TRUE(grid->isVisibleTo(&wizard));
        EXPECT_GT(grid->height(), 40);
        // QRect::bottom() is top + height - 1: a grid at top 0 with height 100 has bottom 99, and
        // a frame directly under it starts at 100. The comparison relies on both widgets having
        // the same parent, as geometry() is relative to it.
        EXPECT_GE(frame->geometry().top(), grid->geometry().bottom());
        auto* proceeds = testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxAmount(0)"));
        auto* shares = testui::child<forms::CheckBox>(&wizard, QStringLiteral("chkShares"));
        EXPECT_FALSE(testui::child<QWidget>(&wizard, QStringLiteral("mtxAmount(2)"))->isEnabled());
        // Ordered by the asset: the painting first.
        EXPECT_EQ(proceeds->text(), QStringLiteral("800"));
        EXPECT_EQ(shares->value(), 0);
        // Row 1 is the shares. The same two boxes must now show that row's values, 5000 and
        // ticked.
        grid->setCurrentCell(1, 0);
        EXPECT_EQ(proceeds->text(), QStringLiteral("5000"));
        EXPECT_EQ(shares->value(), 1);
        // The help line follows the focus, so the box must be focused before the text is read.
        testui::focus(proceeds);
        EXPECT_EQ(testui::shownText(testui::child<QWidget>(&wizard, QStringLiteral("lblHelp"))),
                  QStringLiteral("Enter total proceeds from the disposal."));
        // The amount is changed in the box, not in the grid, and moving to another row is what
        // writes it to the table.
        proceeds->setText(QStringLiteral("5250"));
        grid->setCurrentCell(0, 0);
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("TEST_ASSETS"),
                                    QStringLiteral("ASSET = 'Shares in Acme' and PROCEEDS = 5250")),
                  1);
        // Next on the only list offers Finish.
        wizard.cmdNext_Click();
        EXPECT_TRUE(testui::child<QWidget>(&wizard, QStringLiteral("cmdSave"))->isVisibleTo(&wizard));
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(TestWizardTest, Screenshots)
{
    // An unset variable and an empty one both read as an empty string, so either skips the test
    // before rows are added or windows opened.
    const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    // Creates missing parent folders too and accepts a folder that is already there. If it cannot
    // be made, the saves below fail.
    QDir().mkpath(folder);
    const std::int32_t person = addTestPerson(vb::Variant(3));
    addItem(person, 2, "T1", "Rent for April", vb::Variant("450"),
            vb::Variant(vb::Date::fromYmd(1996, 4, 30)));
    addItem(person, 2, "T2", "Agent's fees", vb::Variant("45"), vb::Variant(vb::Date::fromYmd(1996, 5, 2)));
    addItem(person, 2, "T3", "Repairs to roof", vb::Variant("120"));
    const std::int32_t flat = addOwner(person, "TST1", "Flat", "12 High Street");
    addLine(person, flat, "T1", "Flat rent");
    testwizard::addItemRow(db(), QStringLiteral("TEST_ASSETS"),
                           {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                            {QStringLiteral("ASSET"), vb::Variant("Shares in Acme")},
                            {QStringLiteral("PROCEEDS"), vb::Variant("5000")}});
    // Lets the window settle before it is grabbed, so that the picture shows its finished state. A
    // failed save is reported by EXPECT_TRUE, which lets the remaining pictures still be taken.
    auto save = [&](QWidget& window, const QString& name) {
        testui::settle();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name)));
    };
    // Set before the wizard opens, with the same number that is passed to withTestWizard().
    kelbase::giCurrentCopy = 2;
    withTestWizard(2, [&](TestWizard& wizard) {
        save(wizard, QStringLiteral("testwizard-tab1.png"));
        wizard.selectTab(2);
        save(wizard, QStringLiteral("testwizard-tab2.png"));
        testwizard::cancelWizard(wizard);
    });
    // Shows the flat and its line added above; tab 1 is in view, as no other tab is selected
    // first.
    testwizard::withWizard<MasterWizard>(QStringLiteral("Owners Wizard"), [&](MasterWizard& wizard) {
        save(wizard, QStringLiteral("testwizard-master.png"));
        testwizard::cancelWizard(wizard);
    });
    testwizard::withWizard<DetailWizard>(QStringLiteral("Assets Wizard"), [&](DetailWizard& wizard) {
        save(wizard, QStringLiteral("testwizard-detail.png"));
        testwizard::cancelWizard(wizard);
    });
}

} // namespace
} // namespace wizardtest
