// The interest, capital gains, share options and foreign wizards and the return details dialog,
// each opened from its page through the Wizards menu and finished with the keyboard alone: the
// menu by its Alt key and letters, the cells and boxes typed, the tabs and buttons reached by Tab,
// arrows, Space and Enter. What was typed is stored and shown on the pages afterwards.
#include "app/wiring.h"
#include "pages/pagefixture.h"
#include "forms/buttons.h"
#include "forms/bars.h"
#include "forms/datagrid.h"
#include "forms/form.h"
#include "forms/panels.h"
#include "pages/income/frminterest.h"
#include "persons/frmcreatenew.h"
#include "pages/wizard/copyscroller.h"
#include "pages/wizard/transfer.h"
#include "pages/wizard/wizardbase.h"
#include "jet/database.h"
#include "shell/core/checks.h"
#include "shell/core/taxyear.h"
#include "shell/kelbase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace keys2test {
namespace {

using testpages::closeQuietly;

class SavingsGainsWizardsByKeys : public testpages::PageFixture
{
protected:
    void registerPages() override { app::wireProgram(); }
    void SetUp() override
    {
        testpages::PageFixture::SetUp();
        // The return's year, as the program takes it at start.
        kelbase::gdtYearStart = kelbase::yearStart(kelbase::ReturnYear);
        kelbase::gdtYearEnd = kelbase::yearEnd(kelbase::ReturnYear);
    }
    // A column of the person's page row as text, empty for Null.
    QString stored(const QString& table, std::int32_t person, const QString& name, int copy = 0)
    {
        return kelbase::vNullToText(column(table, person, name, copy));
    }
    void TearDown() override
    {
        kelbase::gbMoveBack = vb::False;
        testpages::PageFixture::TearDown();
    }
};

// Alt and the menu's letter open a menu of the main window (the next menu of the same letter when
// one of them is open: Wizards and Window share theirs, and the arrows move from one to the other);
// each letter after it chooses in the menu open then.
void chooseFromMenu(Qt::Key menu, const char* name, std::initializer_list<Qt::Key> letters)
{
    testui::press(menu, Qt::AltModifier);
    for (int i = 0; i < 8; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || popup->objectName() == QLatin1String(name))
            break;
        QTest::keyClick(popup, Qt::Key_Left);
        testui::settle();
    }
    for (Qt::Key letter : letters) {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "no menu open";
        QTest::keyClick(popup, letter);
        testui::settle();
    }
}

// Tab until the control named has the focus (at most `limit` presses); false when it never has.
bool tabTo(const QString& name, int limit = 60)
{
    for (int i = 0; i < limit; ++i) {
        if (QWidget* now = testui::focused(); now && now->objectName() == name)
            return true;
        testui::press(Qt::Key_Tab);
    }
    QWidget* now = testui::focused();
    return now && now->objectName() == name;
}

// A button reached by Tab and pressed with Space, as a keyboard user presses it.
void pressButton(const QString& name)
{
    ASSERT_TRUE(tabTo(name)) << name.toStdString() << " is never reached by Tab";
    testui::press(Qt::Key_Space);
}

bool inside(const QWidget* container)
{
    const QWidget* now = testui::focused();
    return now && container && (now == container || container->isAncestorOf(now));
}

// One cell of a grid row as the keys fill it: a text typed, or the n-th entry of its list (Alt+Down,
// n times Down, Enter); a cell with neither is passed over.
struct Cell
{
    const char* typed = "";
    int entry = 0;
};

// Types a row into the grid from the cell with the focus, leaving each cell by `next` (Tab, or
// Enter, which the wizards' grids take as Tab).
void typeRow(std::initializer_list<Cell> cells, Qt::Key next = Qt::Key_Tab)
{
    for (const Cell& cell : cells) {
        if (cell.entry > 0) {
            testui::press(Qt::Key_Down, Qt::AltModifier);
            for (int i = 0; i < cell.entry; ++i)
                testui::press(Qt::Key_Down);
            testui::press(Qt::Key_Return);
        } else if (*cell.typed) {
            testui::type(QString::fromUtf8(cell.typed));
        }
        testui::press(next);
    }
}

// ---- Interest and dividends ---------------------------------------------------------------------

// From page 3 and from page 4: an interest item and a life policy gain, each on its own tab.
TEST_F(SavingsGainsWizardsByKeys, TheInterestWizardFromPages3And4)
{
    const struct
    {
        int page;
        const char* box; // the page's box that shows what the wizard wrote
        const char* shown;
    } froms[] = {{3, "mtxAmount(0)", "120"}, {4, "mtxAmount(18)", "300"}};
    for (const auto& from : froms) {
        SCOPED_TRACE(from.page);
        const std::int32_t person = addReturn({{.form = "TR", .page = 3}, {.form = "TR", .page = 4}});
        ASSERT_NE(openPage(QStringLiteral("TR"), from.page), nullptr);
        testui::activate(m_main.get());
        testui::ModalScript modal;
        modal.expect(QStringLiteral("Interest and Dividends Wizard"), [&](QWidget* window) {
            auto* wizard = qobject_cast<income::frmInterest*>(window);
            ASSERT_NE(wizard, nullptr);
            testui::activate(wizard);
            forms::DataGrid* items = wizard->grid(1);
            ASSERT_TRUE(inside(items));
            // Date, the type list's first entry, description, gross; the net follows the gross, and
            // Enter past it stores the row.
            typeRow({{"10061996"}, {.entry = 1}, {"Bank"}, {"120"}, {}, {}}, Qt::Key_Return);
            EXPECT_EQ(items->rowCount(), 1);
            // The second tab by Next, its row typed in its grid.
            pressButton(QStringLiteral("cmdNext"));
            EXPECT_EQ(wizard->currentTab(), 2);
            ASSERT_TRUE(inside(wizard->grid(2)));
            // The list in name order: foreign gains, then the UK gains with notional tax.
            typeRow({{}, {.entry = 2}, {"Policy"}, {"300"}, {"75"}, {"2"}});
            // Finish has taken Next's place with the focus.
            pressButton(QStringLiteral("cmdSave"));
        });
        chooseFromMenu(Qt::Key_W, "mnuWizards", {Qt::Key_I});
        EXPECT_EQ(modal.pending(), 0);
        jet::Recordset rows = db().OpenRecordset(
            QStringLiteral("select ITEM, DESCRIPTION, \"DATE\", GROSS, TAX, NET, YEARS from WIZ_INTR where PERSONNO = ? order by ITEM"),
            {vb::Variant(person)});
        ASSERT_FALSE(rows.Eof());
        EXPECT_EQ(rows.Field(QStringLiteral("ITEM")).toString(), u"10_1");
        EXPECT_EQ(rows.Field(QStringLiteral("DESCRIPTION")).toString(), u"Bank");
        EXPECT_EQ(rows.Field(QStringLiteral("DATE")).toDate(), vb::Date::fromYmd(1996, 6, 10));
        EXPECT_EQ(wizard::money(rows.Field(QStringLiteral("GROSS"))), vb::Currency(120));
        EXPECT_EQ(wizard::money(rows.Field(QStringLiteral("NET"))), vb::Currency(120));
        rows.MoveNext();
        ASSERT_FALSE(rows.Eof());
        EXPECT_EQ(rows.Field(QStringLiteral("ITEM")).toString(), u"12_8");
        EXPECT_EQ(stored(QStringLiteral("_TR3"), person, QStringLiteral("10_1")), u"120");
        EXPECT_EQ(stored(QStringLiteral("_TR4"), person, QStringLiteral("12_8")), u"300");
        EXPECT_EQ(stored(QStringLiteral("_TR4"), person, QStringLiteral("12_7")), u"75");
        EXPECT_EQ(stored(QStringLiteral("_TR4"), person, QStringLiteral("12_6")), u"2");
        // The page shows what the wizard wrote.
        ASSERT_NE(openPage(QStringLiteral("TR"), from.page), nullptr);
        EXPECT_EQ(text(QString::fromLatin1(from.box)), QString::fromLatin1(from.shown));
        closeQuietly(openedPage());
    }
}

// ---- Capital gains --------------------------------------------------------------------------------

TEST_F(SavingsGainsWizardsByKeys, TheCapitalGainsWizardFromPage1)
{
    const std::int32_t person =
        addReturn({{.form = "CG", .page = 1}, {.form = "CG", .page = 2, .copy = 1}});
    ASSERT_NE(openPage(QStringLiteral("CG"), 1), nullptr);
    testui::activate(m_main.get());
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Capital Gains Wizard"), [&](QWidget* window) {
        auto* wizard = dynamic_cast<wizard::WizardBase*>(window);
        ASSERT_NE(wizard, nullptr);
        testui::activate(wizard);
        ASSERT_TRUE(inside(wizard->grid(1)));
        testui::type(QStringLiteral("Zeta shares"));
        testui::press(Qt::Key_Tab);
        testui::type(QStringLiteral("15041992"));
        testui::press(Qt::Key_Tab);
        testui::type(QStringLiteral("05011997"));
        // Tab past the last cell leaves the grid for the asset's first amount box.
        testui::press(Qt::Key_Tab);
        ASSERT_EQ(testui::focused(), wizard->findChild<QWidget*>(QStringLiteral("mtxAmount(0)")));
        for (const char* amount : {"50000", "1000", "20000", "500", "2000"}) {
            testui::type(QString::fromLatin1(amount));
            testui::press(Qt::Key_Return);
        }
        // The worked-out boxes are passed over: the reliefs, then the two ticks and the notes.
        ASSERT_EQ(testui::focused(), wizard->findChild<QWidget*>(QStringLiteral("mtxAmount(7)")));
        testui::type(QStringLiteral("100"));
        testui::press(Qt::Key_Tab);
        testui::press(Qt::Key_Space);
        EXPECT_EQ(testui::focused()->objectName(), u"chkShares");
        testui::press(Qt::Key_Tab);
        testui::press(Qt::Key_Tab);
        EXPECT_EQ(testui::focused()->objectName(), u"txtInfo");
        testui::type(QStringLiteral("Held since 1992"));
        pressButton(QStringLiteral("cmdNext"));
        pressButton(QStringLiteral("cmdSave"));
    });
    chooseFromMenu(Qt::Key_W, "mnuWizards", {Qt::Key_G});
    EXPECT_EQ(modal.pending(), 0);
    jet::Recordset asset = db().OpenRecordset(
        QStringLiteral("select * from WIZ_GAIN where PERSONNO = ?"), {vb::Variant(person)});
    ASSERT_FALSE(asset.Eof());
    EXPECT_EQ(asset.Field(QStringLiteral("ASSET")).toString(), u"Zeta shares");
    const struct
    {
        const char* field;
        int amount;
    } typed[] = {{"AMOUNTA", 50000}, {"AMOUNTB", 1000}, {"AMOUNTC", 20000},
                 {"AMOUNTD", 500},   {"AMOUNTE", 2000}, {"AMOUNTH", 100}};
    for (const auto& t : typed)
        EXPECT_EQ(wizard::money(asset.Field(QString::fromLatin1(t.field))), vb::Currency(t.amount)) << t.field;
    EXPECT_TRUE(asset.Field(QStringLiteral("SHARES")).toBool());
    EXPECT_EQ(asset.Field(QStringLiteral("ADD_INF")).toString(), u"Held since 1992");
    const vb::Currency net = wizard::money(asset.Field(QStringLiteral("AMOUNTI")));
    EXPECT_GT(net, vb::Currency(0));
    asset.Close();
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DOA1"), 1), u"Zeta shares");
    EXPECT_EQ(stored(QStringLiteral("_CG2"), person, QStringLiteral("DP1"), 1), u"50000");
    EXPECT_EQ(wizard::money(column(QStringLiteral("_CG2"), person, QStringLiteral("NG1"), 1)), net);
    // Page 2 shows the asset.
    ASSERT_NE(openPage(QStringLiteral("CG"), 2), nullptr);
    EXPECT_EQ(text(QStringLiteral("txtDesc")), u"Zeta shares");
}

// ---- Share options --------------------------------------------------------------------------------

// Copy 1 an unapproved exercise, copy 2 (reached with the copy scroller's arrow key) a release.
TEST_F(SavingsGainsWizardsByKeys, TheShareOptionsWizardFromPage2)
{
    const std::int32_t person = addReturn({{.form = "SS", .page = 1},
                                           {.form = "SS", .page = 2, .copy = 1},
                                           {.form = "SS", .page = 2, .copy = 2}});
    db().Execute(QStringLiteral("update PERSONS set SHARES = 2 where REFNO = ?"), {vb::Variant(person)});
    choose(person);
    ASSERT_NE(openPage(QStringLiteral("SS"), 2, 1), nullptr);
    testui::activate(m_main.get());
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Share Options Wizard - Copy 1"), [&](QWidget* window) {
        testui::activate(window);
        auto* strip = testui::child<forms::TabStrip>(window, QStringLiteral("tabShares"));
        ASSERT_EQ(testui::focused()->objectName(), u"mtxText(0)");
        testui::type(QStringLiteral("Acme Holdings plc"));
        testui::press(Qt::Key_Tab);
        testui::type(QStringLiteral("Ordinary 10p"));
        // The event on the tab strip, by its arrow keys.
        for (int i = 0; i < 20 && testui::focused() != strip->tabBar(); ++i)
            testui::press(Qt::Key_Tab);
        ASSERT_EQ(testui::focused(), strip->tabBar());
        testui::press(Qt::Key_Right);
        EXPECT_EQ(strip->selectedTab(), 2);
        // The scheme: the unapproved one, the third of the list.
        testui::press(Qt::Key_Tab);
        testui::press(Qt::Key_Down);
        testui::press(Qt::Key_Down);
        EXPECT_EQ(testui::child<forms::OptionList>(window, QStringLiteral("optType"))->value(), 3);
        ASSERT_TRUE(tabTo(QStringLiteral("mtxAmount(0)")));
        testui::type(QStringLiteral("2.50"));
        testui::press(Qt::Key_Tab);
        testui::type(QStringLiteral("1,000"));
        testui::press(Qt::Key_Tab);
        testui::type(QStringLiteral("1.20"));
        testui::press(Qt::Key_Tab);
        EXPECT_EQ(testui::shownText(testui::child<QWidget>(window, QStringLiteral("mtxAmount(7)"))), u"£1,300.00");
        // The next copy, by the scroller's arrow.
        ASSERT_TRUE(tabTo(QStringLiteral("hsbCopy")));
        testui::press(Qt::Key_Right);
        EXPECT_EQ(window->windowTitle(), u"Share Options Wizard - Copy 2");
        ASSERT_TRUE(tabTo(QStringLiteral("mtxText(0)")));
        testui::type(QStringLiteral("Beta plc"));
        for (int i = 0; i < 20 && testui::focused() != strip->tabBar(); ++i)
            testui::press(Qt::Key_Tab);
        ASSERT_EQ(testui::focused(), strip->tabBar());
        testui::press(Qt::Key_Right);
        testui::press(Qt::Key_Right);
        EXPECT_EQ(strip->selectedTab(), 3);
        ASSERT_TRUE(tabTo(QStringLiteral("mtxAmount(5)")));
        testui::type(QStringLiteral("500"));
        testui::press(Qt::Key_Tab);
        pressButton(QStringLiteral("cmdSave"));
    });
    chooseFromMenu(Qt::Key_W, "mnuWizards", {Qt::Key_S});
    EXPECT_EQ(modal.pending(), 0);
    const auto page2 = [&](const char* name, int copy) {
        return stored(QStringLiteral("_SS2"), person, QString::fromLatin1(name), copy);
    };
    EXPECT_EQ(page2("2_32", 1), u"Acme Holdings plc");
    EXPECT_EQ(page2("2_36b", 1), u"1000");
    EXPECT_EQ(page2("2_37b", 1), u"1.2");
    EXPECT_EQ(page2("2_40", 1), u"2.5");
    EXPECT_EQ(page2("2_32", 2), u"Beta plc");
    EXPECT_EQ(column(QStringLiteral("_SS2"), person, QStringLiteral("EVENT"), 2).toLong(), 3);
    EXPECT_EQ(stored(QStringLiteral("_SS1"), person, QStringLiteral("2_18")), u"1300");
}

// ---- The copy scroller ----------------------------------------------------------------------------

// The keys on the scroller go through the copies as its arrows do: Right, Down and PgDn to the next
// copy, Left, Up and PgUp to the one before, Home and End to the first and the last.
TEST_F(SavingsGainsWizardsByKeys, TheCopyScrollersKeysStepThroughTheCopies)
{
    const std::int32_t person = addReturn({{.form = "SS", .page = 1}});
    db().Execute(QStringLiteral("update PERSONS set SHARES = 3 where REFNO = ?"), {vb::Variant(person)});
    choose(person);
    kelbase::giCurrentCopy = 2;
    forms::Form window;
    wizard::CopyScroller scroller(&window, &window);
    scroller.setCountColumn(QStringLiteral("SHARES"));
    ASSERT_TRUE(scroller.place());
    testui::activate(&window);
    testui::focus(scroller.bar());
    ASSERT_EQ(testui::focused(), scroller.bar());
    const struct
    {
        Qt::Key key;
        int copy;
    } presses[] = {{Qt::Key_Right, 3}, {Qt::Key_Right, 3}, {Qt::Key_Left, 2}, {Qt::Key_Up, 1},
                   {Qt::Key_PageDown, 2}, {Qt::Key_End, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_Home, 1},
                   {Qt::Key_Down, 2}};
    for (const auto& p : presses) {
        testui::press(p.key);
        EXPECT_EQ(kelbase::giCurrentCopy, p.copy) << "after key " << int(p.key);
    }
}

// ---- Foreign ----------------------------------------------------------------------------------------

// A saving typed on the first tab, the property's address and a rent on the second.
TEST_F(SavingsGainsWizardsByKeys, TheForeignWizardFromPage1)
{
    const std::int32_t person = addReturn({{.form = "FR", .page = 1},
                                           {.form = "FR", .page = 2},
                                           {.form = "FR", .page = 3},
                                           {.form = "FR", .page = 4, .copy = 1}});
    db().Execute(QStringLiteral("update PERSONS set PROPERTIES = 1 where REFNO = ?"), {vb::Variant(person)});
    choose(person);
    ASSERT_NE(openPage(QStringLiteral("FR"), 1), nullptr);
    testui::activate(m_main.get());
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Foreign Wizard - Savings, etc. 1"), [&](QWidget* window) {
        auto* wizard = dynamic_cast<wizard::WizardBase*>(window);
        ASSERT_NE(wizard, nullptr);
        testui::activate(wizard);
        forms::DataGrid* savings = wizard->grid(1);
        ASSERT_TRUE(inside(savings));
        // The first type of the list by name (foreign dividends), the unremittable and UK tax cells
        // left as they are; past the last cell the row is stored and the new line offered.
        typeRow({{"10061996"}, {.entry = 1}, {"Ruritania"}, {"Shares"}, {}, {"200"}, {}, {"30"}, {"200"}, {}});
        EXPECT_EQ(savings->rowCount(), 1);
        pressButton(QStringLiteral("cmdNext"));
        ASSERT_EQ(wizard->currentTab(), 2);
        ASSERT_TRUE(inside(wizard->grid(2)));
        // Rents and other receipts, the sixth of the list by name.
        typeRow({{}, {.entry = 6}, {"Summer letting"}, {"900"}});
        // The address, reached by Tab like the rest.
        ASSERT_TRUE(tabTo(QStringLiteral("mtxAddress(0)")));
        testui::type(QStringLiteral("Villa Rosa"));
        pressButton(QStringLiteral("cmdNext"));
        pressButton(QStringLiteral("cmdSave"));
    });
    chooseFromMenu(Qt::Key_W, "mnuWizards", {Qt::Key_F});
    EXPECT_EQ(modal.pending(), 0);
    EXPECT_EQ(stored(QStringLiteral("_FR1"), person, QStringLiteral("CO1")), u"Ruritania");
    EXPECT_EQ(stored(QStringLiteral("_FR1"), person, QStringLiteral("ABT1")), u"200");
    EXPECT_EQ(stored(QStringLiteral("_FR1"), person, QStringLiteral("FT1")), u"30");
    EXPECT_EQ(stored(QStringLiteral("_FR4"), person, QStringLiteral("6_11"), 1), u"900");
    EXPECT_EQ(stored(QStringLiteral("_FR4"), person, QStringLiteral("AD1"), 1), u"Villa Rosa");
}

// ---- Return details ---------------------------------------------------------------------------------

// File > New: the person's details, the front page, the parts ticked and their copies, all typed.
TEST_F(SavingsGainsWizardsByKeys, TheReturnDetailsDialogCreatesAReturn)
{
    m_main->setReturnDetailsDialog([] {
        frmCreateNew dialog;
        dialog.showModal();
    });
    testui::activate(m_main.get());
    testui::ModalScript modal;
    modal.expect(QStringLiteral("Tax Form Details"), [&](QWidget* window) {
        testui::activate(window);
        ASSERT_EQ(testui::focused()->objectName(), u"mtxName");
        testui::type(QStringLiteral("Jane Smith"));
        testui::press(Qt::Key_Return);
        testui::type(QStringLiteral("12051950"));
        testui::press(Qt::Key_Return);
        pressButton(QStringLiteral("cmdNext"));
        ASSERT_EQ(testui::focused()->objectName(), u"mtxTR10");
        testui::press(Qt::Key_Tab);
        testui::type(QStringLiteral("123/A456"));
        pressButton(QStringLiteral("cmdNext"));
        // The employment part with two copies, and capital gains.
        ASSERT_EQ(testui::focused()->objectName(), u"chkSupple1");
        testui::press(Qt::Key_Space);
        ASSERT_TRUE(tabTo(QStringLiteral("mtxNumber0")));
        testui::type(QStringLiteral("2"));
        ASSERT_TRUE(tabTo(QStringLiteral("chkSupple9")));
        testui::press(Qt::Key_Space);
        pressButton(QStringLiteral("cmdSave"));
    });
    chooseFromMenu(Qt::Key_F, "mnuFile", {Qt::Key_N});
    EXPECT_EQ(modal.pending(), 0);
    jet::Recordset person = db().OpenRecordset(QStringLiteral("select * from PERSONS where NAME = 'Jane Smith'"));
    ASSERT_FALSE(person.Eof());
    const std::int32_t number = std::int32_t(person.Field(QStringLiteral("REFNO")).toLong());
    EXPECT_EQ(person.Field(QStringLiteral("EP_NUM")).toLong(), 2);
    person.Close();
    EXPECT_EQ(stored(QStringLiteral("_TR1"), number, QStringLiteral("TAX_REF")), u"123/A456");
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("PERSONS_SECTIONS"),
                                QStringLiteral("PERSONNO = %1 and FORM = 'EP'").arg(number)),
              4);
    EXPECT_GT(testdb::countRows(db(), QStringLiteral("PERSONS_SECTIONS"),
                                QStringLiteral("PERSONNO = %1 and FORM = 'CG'").arg(number)),
              0);
}

} // namespace
} // namespace keys2test
