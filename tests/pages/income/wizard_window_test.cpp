/*
 * Opens the wizard for a person with dated, undated and foreign items and checks what it shows
 * before anything is typed: the rows of both tabs and their order, the period, the help line and a
 * tooltip. It also opens the wizard and the interest calculator by their menu command names. The
 * windows are modal, so what is to happen in them is handed over beforehand as a function, and
 * that function has to close the window.
 */
#include "wizard_fixture.h"
#include "wizard/wizardtest.h"

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/lists.h"
#include "forms/maskededit.h"
#include "forms/panels.h"
#include "reports/control.h"
#include "reports/preview.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/reports.h"
#include <QTableView>

namespace incometest {
namespace {

using forms::DataGrid;

vb::Variant day(int y, int m, int d)
{
    return vb::Variant(vb::Date::fromYmd(y, m, d));
}

// Reads the description column from top to bottom. columnText answers for the current row, so the
// current cell is moved down the grid and stays on the last row afterwards; an empty grid gives an
// empty list.
QStringList shownDescriptions(const DataGrid* grid)
{
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r) {
        // Moving the current cell needs a non-const grid, though no row is changed.
        const_cast<DataGrid*>(grid)->setCurrentCell(r, 2);
        shown.append(grid->columnText(2));
    }
    return shown;
}

class WizardWindowTest : public WizardTest
{
protected:
    // The items are added out of date order, so a grid showing them as stored would fail the order
    // check. One of them is dated before the period that the wizard shows, one has no date, and
    // one belongs to somebody else.
    void SetUp() override
    {
        WizardTest::SetUp();
        m_person = addWizardReturn();
        addItem(m_person, {"10_4", "Bank April", "10", "2", "8", vb::Null, day(1996, 4, 20)});
        addItem(m_person, {"10_4", "Bank March", "20", "4", "16", vb::Null, day(1997, 3, 30)});
        addItem(m_person, {"10_4", "Bank earlier", "5", "1", "4", vb::Null, day(1995, 12, 1)});
        addItem(m_person, {"10_1", "Gilts", "30", vb::Null, vb::Null, vb::Null, day(1996, 6, 1)});
        addItem(m_person, {"10_1", "Undated", "7", vb::Null, vb::Null, vb::Null, vb::Null});
        addItem(m_person, {"6_8", "Foreign bond", "999", "5", "50", "3", day(1996, 7, 1)});
        addItem(m_person, {"12_8", "Policy", vb::Null, "10", "100", "4", day(1996, 8, 1)});
        const std::int32_t other = testdb::addPerson(db(), QStringLiteral("Someone Else"));
        addItem(other, {"10_4", "Not mine", "1", "0", "1"});
    }
    std::int32_t m_person = 0;
};

TEST_F(WizardWindowTest, OpensOnTheInterestTabWithThePersonsRowsByDate)
{
    withWizard([&](income::frmInterest& wizard) {
        EXPECT_TRUE(kelbase::IsFormOpen(kelbase::kind::Interest));
        EXPECT_EQ(wizard.currentTab(), 1);
        EXPECT_EQ(testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(0)"))->text(),
                  QStringLiteral("06/04/1996"));
        EXPECT_EQ(testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(1)"))->text(),
                  QStringLiteral("05/04/1997"));
        // Undated rows sort first; the foreign gain shows on the gains tab whatever its gross.
        EXPECT_EQ(shownDescriptions(wizard.grid(1)),
                  (QStringList{QStringLiteral("Undated"), QStringLiteral("Bank earlier"),
                               QStringLiteral("Bank April"), QStringLiteral("Gilts"),
                               QStringLiteral("Bank March")}));
        // Finish is not offered on the first tab. isVisibleTo asks whether the button would show
        // if the wizard did, so the result does not depend on the window being on screen.
        EXPECT_FALSE(testui::child<QWidget>(&wizard, QStringLiteral("cmdSave"))->isVisibleTo(&wizard));
        wizard.selectTab(2);
        EXPECT_EQ(shownDescriptions(wizard.grid(2)),
                  (QStringList{QStringLiteral("Foreign bond"), QStringLiteral("Policy")}));
        cancelWizard(wizard);
    });
    EXPECT_FALSE(kelbase::IsFormOpen(kelbase::kind::Interest));
}

// The interest tab's date cell takes four-digit years, and its help line says so.
TEST_F(WizardWindowTest, TheDateCellsHelpAsksForFourDigitYears)
{
    withWizard([&](income::frmInterest& wizard) {
        EXPECT_EQ(testwizard::dateCellHelp(wizard, 1),
                  u"Enter a date for the receipt of interest/dividend (if applicable). Enter as dd/mm/yyyy.");
        cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, TheCalcButtonsTooltipShowsAtTheBeginnerLevelOnly)
{
    for (const std::int16_t level : {std::int16_t(1), std::int16_t(0)}) {
        // The level is set before the wizard opens, and each round opens a new one, so the tooltip
        // is checked on a window built at that level.
        kelbase::giUserLevel = level;
        withWizard([&](income::frmInterest& wizard) {
            EXPECT_EQ(testui::child<QWidget>(&wizard, QStringLiteral("cmdCalc"))->toolTip(),
                      level == 1 ? QStringLiteral("Load interest calculator") : QString());
            cancelWizard(wizard);
        });
    }
}

TEST_F(WizardWindowTest, TheMenuCommandsOpenTheWizardAndTheCalculator)
{
    income::registerInterestWindows();
    testui::ModalScript modal;
    // Both windows are scripted first, in the order in which they are opened below, because
    // showWindow does not return until its modal window has closed.
    modal.expect(QStringLiteral("Interest and Dividends Wizard"),
                 [](QWidget* window) { cancelWizard(*qobject_cast<income::frmInterest*>(window)); });
    modal.expect(QStringLiteral("Interest Calculator"), [](QWidget* window) {
        // Opened from the menu, the calculator has no wizard row to hand its figures to, so its
        // Finish must be disabled and it is left by Close.
        EXPECT_FALSE(testui::child<QWidget>(window, QStringLiteral("cmdSave"))->isEnabled());
        testui::click(testui::child<QWidget>(window, QStringLiteral("cmdClose")));
    });
    EXPECT_TRUE(menucommands::showWindow(QStringLiteral("frmInterest")));
    EXPECT_TRUE(menucommands::showWindow(QStringLiteral("frmCalcInt")));
    EXPECT_EQ(modal.pending(), 0);
    // Replaces what registerInterestWindows set up with empty entries, so the registrations do not
    // carry over into later tests.
    menucommands::setWindow(QStringLiteral("frmInterest"), {});
    menucommands::setWindow(QStringLiteral("frmCalcInt"), {});
}

} // namespace
} // namespace incometest
