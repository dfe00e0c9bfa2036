#include "wizard_fixture.h"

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

void chooseType(income::frmInterest& wizard, const QString& code)
{
    auto* list = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
    for (int i = 0; i < list->listCount(); ++i)
        if (list->itemCode(i) == code)
            list->setListIndex(i);
}

QStringList shownDescriptions(const DataGrid* grid)
{
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const_cast<DataGrid*>(grid)->setCurrentCell(r, 2);
        shown.append(grid->columnText(2));
    }
    return shown;
}

class WizardWindowTest : public WizardTest
{
protected:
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
        EXPECT_FALSE(testui::child<QWidget>(&wizard, QStringLiteral("cmdSave"))->isVisibleTo(&wizard));
        wizard.selectTab(2);
        EXPECT_EQ(shownDescriptions(wizard.grid(2)),
                  (QStringList{QStringLiteral("Foreign bond"), QStringLiteral("Policy")}));
        cancelWizard(wizard);
    });
    EXPECT_FALSE(kelbase::IsFormOpen(kelbase::kind::Interest));
}

struct SelectionCase
{
    const char* name;
    std::int16_t selection;
    const char* type;
    const char* from;
    const char* to;
    QStringList rows;
};

TEST_F(WizardWindowTest, EachSelectionListsTheRowsOfItsClauses)
{
    const SelectionCase cases[] = {
        {"all",
         4,
         "10_4",
         "06/04/1996",
         "05/04/1997",
         {"Undated", "Bank earlier", "Bank April", "Gilts", "Bank March"}},
        {"date", 1, "10_4", "06/04/1996", "05/04/1997", {"Bank April", "Gilts", "Bank March"}},
        {"date from only", 1, "", "01/06/1996", "", {"Gilts", "Bank March"}},
        {"date without dates",
         1,
         "",
         "",
         "",
         {"Undated", "Bank earlier", "Bank April", "Gilts", "Bank March"}},
        {"type", 2, "10_4", "06/04/1996", "05/04/1997", {"Bank earlier", "Bank April", "Bank March"}},
        {"type not chosen", 2, "", "06/04/1996", "05/04/1997", {}},
        {"both", 3, "10_4", "06/04/1996", "05/04/1997", {"Bank April", "Bank March"}},
    };
    withWizard([&](income::frmInterest& wizard) {
        auto* option = testui::child<forms::OptionList>(&wizard, QStringLiteral("optSelect"));
        for (const SelectionCase& c : cases) {
            SCOPED_TRACE(c.name);
            option->setValue(4);
            testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"))->setListIndex(-1);
            chooseType(wizard, QString::fromUtf8(c.type));
            testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(0)"))
                ->setText(QString::fromUtf8(c.from));
            testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(1)"))
                ->setText(QString::fromUtf8(c.to));
            option->setValue(c.selection);
            EXPECT_EQ(shownDescriptions(wizard.grid(1)), c.rows);
        }
        cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, ATabChangeFiltersTheNewTabByItsOwnTypeList)
{
    withWizard([&](income::frmInterest& wizard) {
        chooseType(wizard, QStringLiteral("10_4"));
        testui::child<forms::OptionList>(&wizard, QStringLiteral("optSelect"))->setValue(2);
        wizard.selectTab(2);
        auto* list = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
        EXPECT_EQ(list->listCount(), 3);
        EXPECT_EQ(wizard.grid(2)->rowCount(), 0);
        chooseType(wizard, QStringLiteral("12_8"));
        EXPECT_EQ(shownDescriptions(wizard.grid(2)), QStringList{QStringLiteral("Policy")});
        cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, ANewRowTakesThePersonAndTheChosenTypeAndARowWithoutTypeWaits)
{
    withWizard([&](income::frmInterest& wizard) {
        DataGrid* grid = wizard.grid(1);
        const int newRow = grid->rowCount();
        {
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Interest and Dividends Wizard"),
                            QStringLiteral("Please choose the type of this item before it is saved."));
            ASSERT_TRUE(grid->setCellText(newRow, 2, QStringLiteral("Savings account")));
            ASSERT_TRUE(grid->setCellText(newRow, 3, QStringLiteral("12.5")));
            EXPECT_FALSE(grid->update());
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_EQ(itemRows(m_person, QStringLiteral("DESCRIPTION = ?"), {vb::Variant("Savings account")}), 0);
        // What was typed is still there once a type is chosen.
        chooseType(wizard, QStringLiteral("10_11"));
        EXPECT_TRUE(grid->update());
        EXPECT_EQ(
            itemRows(m_person, QStringLiteral("DESCRIPTION = ? and ITEM = ? and GROSS = ?"),
                     {vb::Variant("Savings account"), vb::Variant("10_11"), vb::Variant(money("12.5"))}),
            1);
        cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, RowsAreEditedAndDeletedInTheGrid)
{
    withWizard([&](income::frmInterest& wizard) {
        DataGrid* grid = wizard.grid(1);
        ASSERT_TRUE(grid->setCellText(0, 5, QStringLiteral("6.25")));
        ASSERT_TRUE(grid->setCellText(0, 1, QStringLiteral("National Savings interest")));
        EXPECT_TRUE(grid->update());
        EXPECT_EQ(itemRows(m_person, QStringLiteral("DESCRIPTION = ? and NET = ? and ITEM = ?"),
                           {vb::Variant("Undated"), vb::Variant(money("6.25")), vb::Variant("10_8")}),
                  1);
        EXPECT_TRUE(grid->deleteRow(1));
        EXPECT_EQ(itemRows(m_person, QStringLiteral("DESCRIPTION = ?"), {vb::Variant("Bank earlier")}), 0);
        EXPECT_EQ(itemRows(m_person), 6);
        cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, CellChecksRefuseABadDateAndABlankDescription)
{
    withWizard([&](income::frmInterest& wizard) {
        DataGrid* grid = wizard.grid(1);
        {
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Check Date"), QStringLiteral("Not a valid date."));
            EXPECT_FALSE(grid->setCellText(1, 0, QStringLiteral("31/13/96")));
        }
        BeepCounter beeps;
        EXPECT_FALSE(grid->setCellText(1, 2, QStringLiteral("   ")));
        EXPECT_EQ(beeps.count, 1);
        EXPECT_EQ(grid->columnText(2), QStringLiteral("Bank earlier"));
        cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, NextGoesToTheGainsTabAndOffersFinish)
{
    withWizard([&](income::frmInterest& wizard) {
        wizard.cmdNext_Click();
        EXPECT_EQ(wizard.currentTab(), 2);
        EXPECT_TRUE(testui::child<QWidget>(&wizard, QStringLiteral("cmdSave"))->isVisibleTo(&wizard));
        EXPECT_FALSE(testui::child<QWidget>(&wizard, QStringLiteral("cmdNext"))->isVisibleTo(&wizard));
        wizard.selectTab(1);
        EXPECT_TRUE(testui::child<QWidget>(&wizard, QStringLiteral("cmdSave"))->isVisibleTo(&wizard));
        // Answering No keeps the wizard open.
        cancelWizard(wizard, forms::answer::No);
        EXPECT_TRUE(wizard.isLoaded());
        cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, CancelAsksOnlyOnceARowHasBeenShown)
{
    const std::int32_t empty = addWizardReturn();
    withWizard([&](income::frmInterest& wizard) {
        EXPECT_EQ(wizard.grid(1)->rowCount(), 0);
        EXPECT_FALSE(wizard.confirmCancel());
        testui::MessageScript none;
        wizard.cmdClose_Click();
        EXPECT_TRUE(none.shown().isEmpty());
    });
    EXPECT_EQ(empty, kelbase::CurrentPerson::instance().refNo());
}

TEST_F(WizardWindowTest, BeginnersSeeNoTooltipsOnTheSelectionAndMainButtons)
{
    kelbase::giUserLevel = 1;
    withWizard([&](income::frmInterest& wizard) {
        for (const char* name : {"cboType", "optSelect", "cmdClose", "cmdNext", "cmdSave", "cmdPrint"})
            EXPECT_TRUE(testui::child<QWidget>(&wizard, QString::fromUtf8(name))->toolTip().isEmpty())
                << name;
        EXPECT_EQ(testui::child<QWidget>(&wizard, QStringLiteral("cmdCalc"))->toolTip(),
                  QStringLiteral("Load interest calculator"));
        cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, EnterInTheGridMovesToTheNextCellAndTheHelpLineFollows)
{
    withWizard([&](income::frmInterest& wizard) {
        DataGrid* grid = wizard.grid(1);
        grid->setCurrentCell(0, 2);
        testui::focus(grid->view());
        testui::press(Qt::Key_Return);
        EXPECT_EQ(grid->col(), 3);
        EXPECT_EQ(testui::shownText(testui::child<QWidget>(&wizard, QStringLiteral("lblHelp"))),
                  QStringLiteral(
                      "Enter the gross (untaxed) amount. Use the Calc button to help working this out."));
        cancelWizard(wizard);
    });
}

TEST_F(WizardWindowTest, TheMenuCommandsOpenTheWizardAndTheCalculator)
{
    income::registerInterestWindows();
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Interest and Dividends Wizard"),
                 [](QWidget* window) { cancelWizard(*qobject_cast<income::frmInterest*>(window)); });
    modal.expect(QStringLiteral("Interest Calculator"), [](QWidget* window) {
        EXPECT_FALSE(testui::child<QWidget>(window, QStringLiteral("cmdSave"))->isEnabled());
        testui::click(testui::child<QWidget>(window, QStringLiteral("cmdClose")));
    });
    EXPECT_TRUE(menucommands::showWindow(QStringLiteral("frmInterest")));
    EXPECT_TRUE(menucommands::showWindow(QStringLiteral("frmCalcInt")));
    EXPECT_EQ(modal.pending(), 0);
    menucommands::setWindow(QStringLiteral("frmInterest"), {});
    menucommands::setWindow(QStringLiteral("frmCalcInt"), {});
}

TEST_F(WizardWindowTest, PrintPreviewsTheListingOfThePersonsItems)
{
    withWizard([&](income::frmInterest& wizard) {
        testui::MessageScript none;
        wizard.cmdPrint_Click();
        EXPECT_TRUE(none.shown().isEmpty());
        reports::ReportControl& control = kelbase::reportControl();
        EXPECT_EQ(control.selectionFormula(), QStringLiteral("{WIZ_INTR.PERSONNO} = %1").arg(m_person));
        EXPECT_EQ(control.windowTitle(), QStringLiteral("Interest and Dividends Report"));
        EXPECT_NE(control.previewWindow(), nullptr);
        delete control.previewWindow();
        cancelWizard(wizard);
    });
}

} // namespace
} // namespace incometest
