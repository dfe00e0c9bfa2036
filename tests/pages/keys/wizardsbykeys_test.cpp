// The land and property, self-employment, employment and vehicle wizards finished by keys alone, as
// a user at the keyboard does: the section opened from the list by Down and Enter, the wizard from
// the Wizards menu by Alt and its letters, every grid, box and tab reached by Tab, each list by
// Alt+Down, the buttons by Tab and Space; then what the rows and pages hold, and what the page shows.
#include "app/wiring.h"
#include "pages/pagefixture.h"
#include "pages/wizard/transfer.h"
#include "pages/wizard/wizardbase.h"
#include "wizard/wizardtest.h"

#include "forms/datagrid.h"
#include "forms/maskededit.h"
#include "jet/database.h"
#include "shell/kelbase.h"
#include "vb/date.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using forms::DataGrid;

QString kText(const char* text)
{
    return QString::fromUtf8(text);
}

// Presses Tab until the focus reaches `target`, as a user tabs round a window.
::testing::AssertionResult tabTo(QWidget* target)
{
    for (int i = 0; i < 40 && testui::focused() != target; ++i)
        testui::press(Qt::Key_Tab);
    if (testui::focused() == target)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Tab never reached " << target->objectName().toStdString();
}

// Tab to the wizard's button and Space on it.
void pressButton(QWidget& wizard, const char* name)
{
    auto* button = testui::child<QWidget>(&wizard, kText(name));
    ASSERT_TRUE(tabTo(button));
    testui::press(Qt::Key_Space);
}

// Alt+Down on the current cell of a list column, Down until the entry is highlighted, Enter.
void chooseFromList(DataGrid* grid, const QString& entry)
{
    testui::press(Qt::Key_Down, Qt::AltModifier);
    auto* list = qobject_cast<QComboBox*>(grid->view()->indexWidget(grid->view()->currentIndex()));
    ASSERT_NE(list, nullptr) << "no list opened";
    ASSERT_TRUE(list->view()->isVisible());
    for (int i = 0; i <= list->count() && list->view()->currentIndex().data().toString() != entry; ++i)
        QTest::keyClick(list->view(), Qt::Key_Down);
    ASSERT_EQ(list->view()->currentIndex().data().toString(), entry);
    QTest::keyClick(list->view(), Qt::Key_Return);
    testui::settle();
}

// A cell of an item row: a text typed, or an entry chosen from its list.
struct Cell
{
    const char* text;
    bool list = false;
};

// Types a row into the grid that has the focus, from its current cell, a Tab after each cell.
void typeRow(DataGrid* grid, std::initializer_list<Cell> cells)
{
    for (const Cell& cell : cells) {
        if (cell.list)
            chooseFromList(grid, kText(cell.text));
        else
            testui::type(kText(cell.text));
        testui::press(Qt::Key_Tab);
    }
}

bool wizardsMenuOpen()
{
    QWidget* menu = QApplication::activePopupWidget();
    return menu && menu->objectName() == u"mnuWizards";
}

class WizardsByKeysTest : public testpages::PageFixture
{
protected:
    void SetUp() override
    {
        testpages::PageFixture::SetUp();
        kelbase::gdtYearStart = vb::Date::fromYmd(1996, 4, 6);
        kelbase::gdtYearEnd = vb::Date::fromYmd(1997, 4, 5);
    }
    void registerPages() override { app::wireProgram(); }

    // A return with these sections, and the counts of the supplements' copies on its person.
    std::int32_t addReturnOf(const QList<testpages::Section>& sections, const testdb::Values& counts = {})
    {
        const std::int32_t person = addReturn(sections);
        for (const auto& [name, value] : counts)
            db().Execute(QStringLiteral("update PERSONS set %1 = ? where REFNO = ?").arg(name),
                         {value, vb::Variant(person)});
        choose(person);
        return person;
    }

    // Opens the section from the main window's list by keys: Down to its row, then Enter.
    pages::PageBase* openByKeys(const QString& form, int page, int copy = 1)
    {
        testui::activate(m_main.get());
        auto* sections = testui::child<DataGrid>(m_main.get(), QStringLiteral("dbgSections"));
        jet::Recordset* rs = m_main->sectionRecordset();
        int row = -1;
        int at = 0;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext(), ++at)
            if (rs->Field(QStringLiteral("FORM")).toString().trimmed() == form &&
                rs->Field(QStringLiteral("PAGE")).toLong() == page && rs->Field(QStringLiteral("COPY")).toLong() == copy)
                row = at;
        // The list stays where it was: the keys move it.
        rs->MoveFirst();
        if (row < 0) {
            ADD_FAILURE() << "no section " << form.toStdString() << page;
            return nullptr;
        }
        testui::focus(sections->view());
        testui::press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i)
            testui::press(Qt::Key_Down);
        testui::press(Qt::Key_Return);
        return openedPage();
    }

    // The wizard from the Wizards menu by Alt+W and the letters given, driven by `body` while it is up.
    template <class Body>
    void wizardByKeys(std::initializer_list<Qt::Key> letters, const QString& title, Body body)
    {
        testwizard::driveModal(
            title,
            [&] {
                // Alt+W is both Wizards and Window: a second press goes to the other one.
                for (int i = 0; i < 2 && !wizardsMenuOpen(); ++i) {
                    if (QApplication::activePopupWidget())
                        testui::press(Qt::Key_Escape);
                    testui::press(Qt::Key_W, Qt::AltModifier);
                }
                ASSERT_TRUE(wizardsMenuOpen());
                for (Qt::Key letter : letters) {
                    QWidget* menu = QApplication::activePopupWidget();
                    ASSERT_NE(qobject_cast<QMenu*>(menu), nullptr) << "no menu open";
                    QTest::keyClick(menu, letter);
                    testui::settle();
                }
            },
            [&](QWidget* window) {
                auto* wizard = dynamic_cast<wizard::WizardBase*>(window);
                ASSERT_NE(wizard, nullptr);
                testui::activate(wizard);
                body(*wizard);
            });
    }

    // A return with one employment.
    std::int32_t addEmployment()
    {
        return addReturnOf({{.form = "EP", .page = 1}, {.form = "EP", .page = 2}},
                           {{"EP_NUM", vb::Variant(std::int16_t(1))}});
    }

    // A box of a page row (of copy `copy` on a table with copies) and what it holds.
    struct StoredBox
    {
        const char* table;
        const char* column;
        const char* value;
        int copy = 1;
    };
    void expectStored(std::int32_t person, std::initializer_list<StoredBox> boxes)
    {
        for (const StoredBox& b : boxes)
            EXPECT_EQ(column(kText(b.table), person, kText(b.column), b.copy).toString(), kText(b.value))
                << b.table << " " << b.column;
    }

    int rows(const char* table, std::int32_t person)
    {
        return testdb::countRows(db(), kText(table), QStringLiteral("PERSONNO = ?"), {vb::Variant(person)});
    }
};

TEST_F(WizardsByKeysTest, TheLandWizard)
{
    const std::int32_t person = addReturnOf({{.form = "LP", .page = 1}, {.form = "LP", .page = 2}});
    ASSERT_NE(openByKeys(QStringLiteral("LP"), 1), nullptr);
    wizardByKeys({Qt::Key_L}, QStringLiteral("Land & Property Wizard"), [&](wizard::WizardBase& wizard) {
        QWidget* notes = testui::child<QWidget>(&wizard, QStringLiteral("txtNotes"));
        const auto property = [&](int tab, const char* name, const char* address) {
            // The property list, its notes and its items, in that order.
            EXPECT_EQ(testui::focused(), wizard.masterGrid(tab)->view());
            testui::type(kText(name));
            testui::press(Qt::Key_Tab);
            EXPECT_EQ(testui::focused()->objectName(), notes->objectName());
            testui::type(kText(address));
            testui::press(Qt::Key_Tab);
            EXPECT_EQ(testui::focused(), wizard.grid(tab)->view());
        };
        property(1, "Rose Cottage", "1 Sea Lane");
        typeRow(wizard.grid(1), {{"30091996"},
                                 {"Income from furnished holiday lettings", true},
                                 {"Summer lets"},
                                 {"4200"}});
        typeRow(wizard.grid(1), {{"02111996"}, {"Repairs, maintenance and renewals", true}, {"Boiler"}, {"650.40"}});
        pressButton(wizard, "cmdNext");
        ASSERT_EQ(wizard.currentTab(), 2);
        property(2, "12 High Street", "Shop and flat");
        typeRow(wizard.grid(2),
                {{"25031997"}, {"Rents and other income from land and property", true}, {"Shop rent"}, {"6000"}});
        pressButton(wizard, "cmdSave");
    });
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_PROP"), QStringLiteral("PERSONNO = ? and NOTES = ?"),
                                {vb::Variant(person), vb::Variant(QStringLiteral("1 Sea Lane"))}),
              1);
    EXPECT_EQ(rows("WIZ_PROP", person), 2);
    EXPECT_EQ(rows("WIZ_LP", person), 3);
    expectStored(person, {{"_LP1", "5_1", "4200", 0}, {"_LP1", "5_3", "650", 0}, {"_LP2", "5_20", "6000", 0}});
    ASSERT_NE(openByKeys(QStringLiteral("LP"), 1), nullptr);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), u"4200");
}

TEST_F(WizardsByKeysTest, TheSelfEmploymentWizard)
{
    const std::int32_t person = addReturnOf(
        {{.form = "SE", .page = 1}, {.form = "SE", .page = 2}, {.form = "SE", .page = 3}, {.form = "SE", .page = 4}},
        {{"SE_NUM", vb::Variant(std::int16_t(1))}});
    ASSERT_NE(openByKeys(QStringLiteral("SE"), 1), nullptr);
    wizardByKeys({Qt::Key_Y}, QStringLiteral("Self-employment Wizard - Copy 1"), [&](wizard::WizardBase& wizard) {
        auto* income = testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxTotal(0)"));
        auto* profit = testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxTotal(2)"));
        EXPECT_EQ(testui::focused(), wizard.grid(1)->view());
        typeRow(wizard.grid(1), {{"01061996"}, {"Sales/business income (turnover)", true}, {"Fees"}, {"12000"}});
        // The totals follow the item stored, without waiting for another tab.
        testui::settle();
        EXPECT_EQ(income->text(), u"12000");
        pressButton(wizard, "cmdNext");
        ASSERT_EQ(wizard.currentTab(), 2);
        EXPECT_EQ(testui::focused(), wizard.grid(2)->view());
        typeRow(wizard.grid(2), {{"01091996"}, {"Premises costs", true}, {"Rent of workshop"}, {"2000"}, {"Yes", true}});
        testui::settle();
        EXPECT_EQ(profit->text(), u"10000");
        pressButton(wizard, "cmdNext");
        pressButton(wizard, "cmdSave");
    });
    EXPECT_EQ(rows("WIZ_SEMP", person), 2);
    expectStored(person, {{"_SE1", "3_11", "12000"}, {"_SE1", "3_12", "2000"}, {"_SE1", "3_13", " 10000"}});
    ASSERT_NE(openByKeys(QStringLiteral("SE"), 1), nullptr);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), u"12000");
}

TEST_F(WizardsByKeysTest, TheEmploymentWizard)
{
    const std::int32_t person = addEmployment();
    ASSERT_NE(openByKeys(QStringLiteral("EP"), 1), nullptr);
    wizardByKeys({Qt::Key_E, Qt::Key_B}, QStringLiteral("Employment Wizard - Copy 1"), [&](wizard::WizardBase& wizard) {
        EXPECT_EQ(testui::focused(), wizard.grid(1)->view());
        typeRow(wizard.grid(1),
                {{"05041997"}, {"Payments from P60 (or P45 or pay slips)", true}, {"P60"}, {"18500"}, {"3200"}});
        pressButton(wizard, "cmdNext");
        ASSERT_EQ(wizard.currentTab(), 2);
        EXPECT_EQ(testui::focused(), wizard.grid(2)->view());
        typeRow(wizard.grid(2), {{"01071996"}, {"Private medical or dental insurance", true}, {"BUPA"}, {"420"}, {""}});
        pressButton(wizard, "cmdNext");
        ASSERT_EQ(wizard.currentTab(), 3);
        EXPECT_EQ(testui::focused(), wizard.grid(3)->view());
        typeRow(wizard.grid(3),
                {{"01101996"}, {"Professional fees and subscriptions", true}, {"Institute"}, {"95"}, {""}});
        pressButton(wizard, "cmdSave");
    });
    EXPECT_EQ(rows("WIZ_EMPR", person), 3);
    expectStored(person, {{"_EP1", "1_8", "18500"},
                          {"_EP1", "1_11", "3200"},
                          {"_EP1", "1_21", "420"},
                          {"_EP2", "1_34", "95"}});
    ASSERT_NE(openByKeys(QStringLiteral("EP"), 1), nullptr);
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), u"18500");
}

TEST_F(WizardsByKeysTest, TheVehicleWizard)
{
    const std::int32_t person = addEmployment();
    ASSERT_NE(openByKeys(QStringLiteral("EP"), 1), nullptr);
    wizardByKeys({Qt::Key_E, Qt::Key_V}, QStringLiteral("Vehicle Wizard - Employment Copy 1"),
                 [&](wizard::WizardBase& wizard) {
                     EXPECT_EQ(testui::focused(), wizard.grid(1)->view());
                     testui::type(QStringLiteral("Ford Mondeo"));
                     // The boxes of the vehicle follow its name, in the order they stand.
                     for (const auto& [box, typed] : {std::pair{"mtxNumber(0)", "1800"}, {"mtxNumber(1)", "2"},
                                                      {"mtxNumber(2)", "365"}, {"mtxNumber(3)", "1000"},
                                                      {"mtxAmount(0)", "10000"}, {"mtxAmount(1)", ""},
                                                      {"mtxAmount(2)", ""}}) {
                         testui::press(Qt::Key_Tab);
                         ASSERT_EQ(testui::focused(), wizard.detailControl(kText(box))) << box;
                         testui::type(kText(typed));
                     }
                     testui::press(Qt::Key_Tab);
                     pressButton(wizard, "cmdNext");
                     EXPECT_EQ(testui::shownText(testui::child<QWidget>(&wizard, QStringLiteral("mtxVehicle"))),
                               u"3,500");
                     pressButton(wizard, "cmdSave");
                 });
    jet::Recordset vehicle =
        db().OpenRecordset(QStringLiteral("select * from WIZ_VEH where PERSONNO = ?"), {vb::Variant(person)});
    ASSERT_FALSE(vehicle.Eof());
    EXPECT_EQ(vehicle.Field(QStringLiteral("VEHICLE")).toString(), u"Ford Mondeo");
    EXPECT_EQ(vehicle.Field(QStringLiteral("ENGINE")).toLong(), 1800);
    EXPECT_EQ(vehicle.Field(QStringLiteral("MILES")).toLong(), 1000);
    EXPECT_EQ(wizard::money(vehicle.Field(QStringLiteral("VEH_VALUE"))), vb::Currency(10000));
    expectStored(person, {{"_EP1", "1_16", "3500"}});
}

} // namespace
