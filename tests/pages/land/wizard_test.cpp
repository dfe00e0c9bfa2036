// The land and property wizard on a fixture return with two properties on each tab: the grids and
// their keys, the selection bar, deleting a property, Finish into both pages with the pages' own
// rules, its failures, Close, the listing and the page's Wizard.
#include "pages/land/frmland.h"
#include "pages/land/registration.h"
#include "pages/wizard/transfer.h"
#include "pages/pagefixture.h"
#include "ui/gridinput.h"
#include "wizard/wizardtest.h"

#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/lists.h"
#include "forms/maskededit.h"
#include "reports/preview.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/reports.h"
#include "vb/date.h"

#include <QDir>
#include <QTableView>

namespace {

using forms::DataGrid;
using land::frmLand;
using testpages::closeQuietly;

// The caption by which the helpers find the open window. Some messages use another spelling: those
// raised during Finish are headed "Land and Property Wizard", so those expectations spell it out
// instead of using this constant.
const QString WizardTitle = QStringLiteral("Land & Property Wizard");

// Lets the case tables below hold plain character literals; the text is read as UTF-8.
QString lwText(const char* text)
{
    return QString::fromUtf8(text);
}

// What a grid shows in one column, row by row.
QStringList shownColumn(DataGrid* grid, int column)
{
    // columnText() takes a column but no row, so each row is made current before it is read. The
    // grid is therefore left on its last row; an empty grid gives an empty list and is not moved.
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r) {
        grid->setCurrentCell(r, column);
        shown.append(grid->columnText(column));
    }
    return shown;
}

// The descriptions of the items the tab lists, and the names of its properties.
QStringList shownItems(frmLand& wizard, int tab)
{
    // Column 2 of the item grid is the description; column 0 is the date and column 3 the amount.
    return shownColumn(wizard.grid(tab), 2);
}
QStringList shownProperties(frmLand& wizard, int tab)
{
    // Reading the names moves the property grid to its last row, and the item grid follows the
    // current property. A test that needs a certain property must choose it again after this call.
    return shownColumn(wizard.masterGrid(tab), 0);
}

// Makes a property current, after which the tab's item grid lists that property's items.
void chooseProperty(frmLand& wizard, int tab, int row)
{
    wizard.masterGrid(tab)->setCurrentCell(row, 0);
}

// Chooses the type that new items take and that the selection by type filters on, by its code,
// such as "5_1".
void chooseType(frmLand& wizard, const QString& code)
{
    auto* list = testui::child<forms::ComboBox>(&wizard, QStringLiteral("cboType"));
    // Clearing the choice first means that a code the list does not hold leaves no type chosen,
    // instead of the one from an earlier call.
    list->setListIndex(-1);
    for (int i = 0; i < list->listCount(); ++i)
        if (list->itemCode(i) == code)
            list->setListIndex(i);
}

// Fills the wizard's two tables directly, opens the wizard on them and reads the boxes of the
// stored pages back. WIZ_PROP holds the properties and WIZ_LP their items; _LP1 and _LP2 are the
// two pages that Finish writes.
class LandWizardTest : public testpages::PageFixture
{
protected:
    void SetUp() override
    {
        testpages::PageFixture::SetUp();
        // The tax year that the date checks and selections below count on: 05/04/1997 is its last
        // day, so 06/04/1997 is the first date questioned as too late. It is set after the base's
        // SetUp so that nothing done there can replace it.
        kelbase::gdtYearStart = vb::Date::fromYmd(1996, 4, 6);
        kelbase::gdtYearEnd = vb::Date::fromYmd(1997, 4, 5);
    }
    void registerPages() override
    {
        land::registerLandPages();
        land::registerLandWindows();
    }

    // Adds a return with both land pages and gives back its person number. With withPage2 false no
    // row is stored for page 2, which is how a return lacking that page is made. A test with two
    // people adds the one it examines last.
    std::int32_t addLandReturn(const testdb::Values& page1 = {}, const testdb::Values& page2 = {},
                               bool withPage2 = true, const QString& name = QStringLiteral("Ann Smith"))
    {
        return addReturn({{.form = "LP", .page = 1, .values = page1},
                          {.form = "LP", .page = 2, .values = page2, .withRow = withPage2}},
                         name);
    }

    // The group decides the tab: "LP1" puts the property on tab 1, "LP2" on tab 2.
    std::int32_t addProperty(std::int32_t person, const char* group, const char* name)
    {
        testwizard::addItemRow(db(), QStringLiteral("WIZ_PROP"),
                               {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                                {QStringLiteral("FORM_GROUP"), lwText(group)},
                                {QStringLiteral("PROPERTY"), lwText(name)}});
        // The insert does not supply REFNO, so it is read back by person and name. A name must
        // therefore be used once per person, or the number of a namesake could come back.
        jet::Recordset rs = db().OpenRecordset(
            QStringLiteral("select REFNO from WIZ_PROP where PERSONNO = ? and PROPERTY = ?"),
            {vb::Variant(person), vb::Variant(lwText(name))});
        return rs.Field(QStringLiteral("REFNO")).toLong();
    }

    // Writes the row straight into the table, past the wizard's own checks, so a test can store a
    // code under the other tab's property, a code without a box, or no amount. Without a date
    // argument the item is undated.
    void addItem(std::int32_t person, std::int32_t property, const char* code, const char* description,
                 const vb::Variant& amount, const vb::Variant& date = vb::Variant())
    {
        testwizard::addItemRow(db(), QStringLiteral("WIZ_LP"),
                               {{QStringLiteral("PERSONNO"), vb::Variant(person)},
                                {QStringLiteral("PROPERTY"), vb::Variant(property)},
                                {QStringLiteral("ITEM"), lwText(code)},
                                {QStringLiteral("DESCRIPTION"), lwText(description)},
                                {QStringLiteral("AMOUNT"), amount},
                                {QStringLiteral("DATE"), date}});
    }

    // Gives a stored box as text. Null comes back as "<null>", so that a box holding no value can
    // be told from one holding 0 or a blank.
    QString box(int page, std::int32_t person, const char* name)
    {
        const vb::Variant value = column(page == 1 ? QStringLiteral("_LP1") : QStringLiteral("_LP2"), person,
                                         lwText(name));
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    }
    // A box's text as box() gives it, one holding no figure (Null, blank, 0 in any form) as "0": the
    // page reads all of them as one figure.
    static QString figureText(const QString& text)
    {
        // The trimmed copy serves the comparison only; any other figure is returned as it stands.
        // So " 0" and "<null>" both become "0", while " 150" keeps its leading blank and still
        // differs from "150".
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() || trimmed == QLatin1String("<null>") || trimmed == QLatin1String("0")
                   ? QStringLiteral("0")
                   : text;
    }

    // Next, then Finish.
    void finish(frmLand& wizard)
    {
        // The wizard opens on tab 1 and Next moves it to tab 2; cmdSave is the button that the
        // tests call Finish.
        wizard.cmdNext_Click();
        wizard.cmdSave_Click();
    }

    // Opens the wizard and runs the body on it. Each body closes the window itself, by Finish, by
    // Close or with cancelWizard().
    void withLand(const std::function<void(frmLand&)>& body)
    {
        testwizard::withWizard<frmLand>(WizardTitle, body);
    }
};

vb::Variant lwDay(int y, int m, int d)
{
    return vb::Variant(vb::Date::fromYmd(y, m, d));
}

TEST_F(LandWizardTest, TheItemGridListsTheCurrentPropertysItemsUnderEachSelection)
{
    // Another person with a property of the same name and an item dated within the year: a list
    // that matched on the property's name alone would show "Not mine" as well.
    const std::int32_t other = addLandReturn({}, {}, true, QStringLiteral("Someone Else"));
    const std::int32_t theirs = addProperty(other, "LP1", "Cottage");
    addItem(other, theirs, "5_1", "Not mine", vb::Variant("1"), lwDay(1996, 5, 1));
    const std::int32_t person = addLandReturn();
    const std::int32_t cottage = addProperty(person, "LP1", "Cottage");
    const std::int32_t flat = addProperty(person, "LP1", "Flat");
    // Shop is stored before Barn, yet tab 2 is expected to list Barn first: the order is by name,
    // not by entry.
    const std::int32_t shop = addProperty(person, "LP2", "Shop");
    addProperty(person, "LP2", "Barn");
    // Cottage's four items are stored out of order and cover the edges: one inside the year, one
    // late in it, one without a date and one dated 1 February 1996, before the year starts. The
    // grid shows the undated one first and the others by date.
    addItem(person, cottage, "5_1", "May rent", vb::Variant("500"), lwDay(1996, 5, 10));
    addItem(person, cottage, "5_2", "Rates", vb::Variant("100"), lwDay(1997, 3, 1));
    addItem(person, cottage, "5_1", "Undated rent", vb::Variant("50"));
    addItem(person, cottage, "5_1", "Early rent", vb::Variant("40"), lwDay(1996, 2, 1));
    addItem(person, flat, "5_1", "Flat rent", vb::Variant("300"), lwDay(1996, 6, 1));
    addItem(person, shop, "5_20", "Shop rent", vb::Variant("900"), lwDay(1996, 7, 1));
    withLand([&](frmLand& wizard) {
        EXPECT_EQ(shownProperties(wizard, 1), (QStringList{QStringLiteral("Cottage"), QStringLiteral("Flat")}));
        chooseProperty(wizard, 1, 1);
        EXPECT_EQ(shownItems(wizard, 1), QStringList{QStringLiteral("Flat rent")});
        chooseProperty(wizard, 1, 0);
        EXPECT_EQ(shownItems(wizard, 1).size(), 4);

        // Each case sets the type, both dates and the kind of selection. Under "all" the dates are
        // ignored, so the item from before the year shows too. Under "both" only May rent is left:
        // Rates has another type, Early rent lies before 06/04/1996 and Undated rent has no date.
        const struct
        {
            const char* name;
            // The value of optSelect: 1 selects by date, 2 by type, 3 by both, and 4 shows all
            // items.
            int selection;
            const char* type;
            // The empty mask "__/__/____" means no bound on that side; with both dates empty the
            // undated item is listed again.
            const char* from;
            const char* to;
            QStringList rows;
        } cases[] = {
            {"all", 4, "", "06/04/1996", "05/04/1997", {"Undated rent", "Early rent", "May rent", "Rates"}},
            {"type", 2, "5_2", "06/04/1996", "05/04/1997", {"Rates"}},
            {"date", 1, "", "01/05/1996", "31/05/1996", {"May rent"}},
            // An undated item has no date within any bound.
            {"to date alone", 1, "", "__/__/____", "31/05/1996", {"Early rent", "May rent"}},
            {"no dates", 1, "", "__/__/____", "__/__/____", {"Undated rent", "Early rent", "May rent", "Rates"}},
            {"both", 3, "5_1", "06/04/1996", "05/04/1997", {"May rent"}},
        };
        auto* option = testui::child<forms::OptionList>(&wizard, QStringLiteral("optSelect"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The selection goes back to "all" while the type and the dates are changed, so that
            // the case's own choice is made last, with its inputs complete.
            option->setValue(4);
            chooseType(wizard, lwText(c.type));
            testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(0)"))->setText(lwText(c.from));
            testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(1)"))->setText(lwText(c.to));
            option->setValue(c.selection);
            EXPECT_EQ(shownItems(wizard, 1), c.rows);
        }
        // The last case leaves the selection on "both" with type 5_1, so it is set to "all" again
        // before tab 2 is looked at.
        option->setValue(4);
        wizard.cmdNext_Click();
        EXPECT_EQ(wizard.currentTab(), 2);
        EXPECT_EQ(shownProperties(wizard, 2), (QStringList{QStringLiteral("Barn"), QStringLiteral("Shop")}));
        // Row 1 is Shop, as Barn sorts before it.
        chooseProperty(wizard, 2, 1);
        EXPECT_EQ(shownItems(wizard, 2), QStringList{QStringLiteral("Shop rent")});
        testwizard::cancelWizard(wizard);
    });
}

// The date cells take four-digit years, and their help line says so.
TEST_F(LandWizardTest, TheDateCellsHelpAsksForFourDigitYears)
{
    const std::int32_t person = addLandReturn();
    addProperty(person, "LP1", "Cottage");
    withLand([&](frmLand& wizard) {
        EXPECT_EQ(testwizard::dateCellHelp(wizard, 1),
                  u"Enter a date for the income/expense transaction (if applicable). Enter as dd/mm/yyyy.");
        testwizard::cancelWizard(wizard);
    });
}

// A From date the check refuses keeps what was typed, selected, with the focus, so that the date
// typed next replaces it there; the date the check lets stand moves on.
TEST_F(LandWizardTest, ARefusedFromDateKeepsWhatWasTypedToBeMended)
{
    // The first date does not exist and brings a plain message. The second exists but lies one day
    // after the year's end, so it brings a question, and answering No is what refuses it.
    const struct
    {
        // Digits only, as the mask supplies the slashes: 01051996 typed below reads 01/05/1996.
        const char* typed;
        const char* message;
        int answer;
    } cases[] = {
        {"31021997", "Not a valid date. Enter date as dd/mm/yyyy.", forms::answer::OK},
        {"06041997", "Date after valid date range. Is this correct ?", forms::answer::No},
    };
    addLandReturn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        withLand([&](frmLand& wizard) {
            auto* from = testui::child<forms::MaskedEdit>(&wizard, QStringLiteral("mtxDate(0)"));
            testui::focus(from);
            from->selectAll();
            testui::type(lwText(c.typed));
            // Taken before Tab, because leaving the box is what runs the check; the text must be
            // the same afterwards.
            const QString shown = from->text();
            {
                // The block ends this script before the next one starts, so the second script sees
                // only the messages of the corrected date.
                testui::MessageScript messages;
                messages.expect(QStringLiteral("Check Date"), lwText(c.message), c.answer);
                testui::press(Qt::Key_Tab);
                EXPECT_EQ(messages.pending(), 0);
            }
            EXPECT_EQ(testui::focused(), from);
            EXPECT_EQ(from->text(), shown);
            EXPECT_EQ(from->selectedText(), shown);
            // A script without expectations, used to prove that the good date raises no message.
            testui::MessageScript none;
            // Typed without selecting anything first: it lands correctly only because the refusal
            // left the whole old text selected.
            testui::type(QStringLiteral("01051996"));
            testui::press(Qt::Key_Tab);
            EXPECT_TRUE(none.shown().isEmpty());
            EXPECT_EQ(from->text(), QStringLiteral("01/05/1996"));
            EXPECT_EQ(testui::focused(), testui::child<QWidget>(&wizard, QStringLiteral("mtxDate(1)")));
            testwizard::cancelWizard(wizard);
        });
    }
}

TEST_F(LandWizardTest, NewRowsTakeThePersonTheTabThePropertyAndTheType)
{
    const std::int32_t person = addLandReturn();
    withLand([&](frmLand& wizard) {
        // The tab decides the FORM_GROUP of a new property, so one typed here has to be stored
        // under LP2.
        wizard.selectTab(2);
        DataGrid* properties = wizard.masterGrid(2);
        testui::focus(properties->view());
        properties->setCurrentCell(0, 0);
        testui::type(QStringLiteral("Barn"));
        testui::press(Qt::Key_Return);
        // The property must be stored by the time its items are entered, since the item row refers
        // to it by REFNO.
        testui::focus(wizard.grid(2)->view());
        jet::Recordset barn = db().OpenRecordset(QStringLiteral("select * from WIZ_PROP where PROPERTY = 'Barn'"));
        ASSERT_FALSE(barn.Eof());
        EXPECT_EQ(barn.Field(QStringLiteral("PERSONNO")).toLong(), person);
        EXPECT_EQ(barn.Field(QStringLiteral("FORM_GROUP")).toString(), QStringLiteral("LP2"));
        // No type is typed into the grid; the new row takes its ITEM from the type chosen in this
        // list.
        chooseType(wizard, QStringLiteral("5_25"));
        ASSERT_TRUE(wizard.grid(2)->setCellText(0, 2, QStringLiteral("New roof")));
        ASSERT_TRUE(wizard.grid(2)->setCellText(0, 3, QStringLiteral("1200")));
        EXPECT_TRUE(wizard.grid(2)->update());
        jet::Recordset item = db().OpenRecordset(QStringLiteral("select * from WIZ_LP where DESCRIPTION = 'New roof'"));
        ASSERT_FALSE(item.Eof());
        EXPECT_EQ(item.Field(QStringLiteral("PERSONNO")).toLong(), person);
        EXPECT_EQ(item.Field(QStringLiteral("PROPERTY")).toLong(), barn.Field(QStringLiteral("REFNO")).toLong());
        EXPECT_EQ(item.Field(QStringLiteral("ITEM")).toString(), QStringLiteral("5_25"));
        // A date cell left alone is stored as Null, not as blank text.
        EXPECT_TRUE(item.Field(QStringLiteral("DATE")).isNull());
        testwizard::cancelWizard(wizard);
    });
}

// Enter stores a row in the property list as in the item grid: the property typed and entered is
// a row of the person's, its items can follow, and the type list starts on its first type.
TEST_F(LandWizardTest, EnterStoresThePropertyTypedAndItsItem)
{
    const std::int32_t person = addLandReturn();
    withLand([&](frmLand& wizard) {
        DataGrid* properties = wizard.masterGrid(1);
        testui::clickCell(properties, 0, 0);
        testui::type(QStringLiteral("Cottage"));
        testui::press(Qt::Key_Return);
        // A second Enter, with nothing more typed, must not store another row: the count in the
        // table and the grid's row count both stay at 1.
        testui::press(Qt::Key_Return);
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_PROP"),
                                    QStringLiteral("PERSONNO = ? and PROPERTY = 'Cottage' and FORM_GROUP = 'LP1'"),
                                    {vb::Variant(person)}),
                  1);
        EXPECT_EQ(properties->rowCount(), 1);
        DataGrid* items = wizard.grid(1);
        testui::MessageScript none;
        // No type has been chosen at this point, so the item stored below shows which type the
        // list starts on.
        testui::clickCell(items, 0, 2);
        testui::type(QStringLiteral("Spring letting"));
        // Enter in the description goes on to the amount, where 900 is typed; the next Enter
        // stores the item.
        testui::press(Qt::Key_Return);
        testui::type(QStringLiteral("900"));
        testui::press(Qt::Key_Return);
        EXPECT_TRUE(none.shown().isEmpty());
        EXPECT_EQ(items->rowCount(), 1);
        testwizard::cancelWizard(wizard);
    });
    // Read after the wizard was cancelled: rows entered in the grids stay in the tables, and
    // cancelling only leaves out the transfer to the pages. The join proves that the item hangs on
    // the new property's REFNO.
    jet::Recordset item = db().OpenRecordset(
        QStringLiteral("select I.ITEM, I.AMOUNT from WIZ_LP I inner join WIZ_PROP P on P.REFNO = I.PROPERTY "
                       "where I.PERSONNO = ? and P.PROPERTY = 'Cottage' and I.DESCRIPTION = 'Spring letting'"),
        {vb::Variant(person)});
    ASSERT_FALSE(item.Eof());
    // The list is ordered by description, so its first type is the first row in that order, not
    // the lowest code. DESC needs its brackets because it is also an SQL keyword.
    jet::Recordset first = db().OpenRecordset(
        QStringLiteral("select ITEM from COLLATE_ITEMS where FORM_GROUP = 'LP1' order by [DESC]"));
    ASSERT_FALSE(first.Eof());
    EXPECT_EQ(item.Field(QStringLiteral("ITEM")).toString(), first.Field(QStringLiteral("ITEM")).toString());
    // Compared as money, so the form in which the amount is stored does not matter.
    EXPECT_EQ(wizard::money(item.Field(QStringLiteral("AMOUNT"))), vb::Currency(900));
}

TEST_F(LandWizardTest, AnItemOnATabWithoutAPropertyIsRefused)
{
    addLandReturn();
    withLand([&](frmLand& wizard) {
        EXPECT_EQ(wizard.masterGrid(1)->rowCount(), 0);
        EXPECT_EQ(wizard.grid(1)->rowCount(), 0);
        // With a type chosen, the property is the one thing the item lacks, and the refusal can
        // only be about that.
        chooseType(wizard, QStringLiteral("5_1"));
        testui::MessageScript messages;
        messages.expect(WizardTitle,
                        QStringLiteral("Please enter the property these items belong to in the properties table first."));
        ASSERT_TRUE(wizard.grid(1)->setCellText(0, 2, QStringLiteral("Orphan")));
        // The cell accepts the text; the refusal comes when the row is to be stored, and update()
        // reports it by returning false.
        EXPECT_FALSE(wizard.grid(1)->update());
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_LP")), 0);
        // What was typed stays in its cell, and closing cannot drop it unseen: Esc drops it.
        EXPECT_EQ(wizard.grid(1)->columnText(2), QStringLiteral("Orphan"));
        testui::focus(wizard.grid(1)->view());
        testui::press(Qt::Key_Escape);
        EXPECT_EQ(wizard.grid(1)->columnText(2), QString());
        testwizard::cancelWizard(wizard);
    });
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_LP")), 0);
}

TEST_F(LandWizardTest, ACellClearedToItsMaskStoresNoDateAndARefusedCellKeepsItsValue)
{
    const std::int32_t person = addLandReturn();
    const std::int32_t cottage = addProperty(person, "LP1", "Cottage");
    addItem(person, cottage, "5_1", "May rent", vb::Variant("500"), lwDay(1996, 5, 10));
    withLand([&](frmLand& wizard) {
        DataGrid* grid = wizard.grid(1);
        ASSERT_EQ(grid->rowCount(), 1);
        grid->setCurrentCell(0, 0);
        {
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Check Date"), QStringLiteral("Not a valid date."));
            // 31 February is refused in the cell itself: setCellText() returns false before any
            // row is stored.
            EXPECT_FALSE(grid->setCellText(0, 0, QStringLiteral("31/02/96")));
            EXPECT_EQ(messages.pending(), 0);
        }
        // A description of blanks alone is refused as well, and the cell shows its former text.
        EXPECT_FALSE(grid->setCellText(0, 2, QStringLiteral("   ")));
        EXPECT_EQ(grid->columnText(2), QStringLiteral("May rent"));
        // An empty mask is no invalid date but the way to remove one: it is accepted, and the row
        // is stored with a Null date and its description intact.
        ASSERT_TRUE(grid->setCellText(0, 0, QStringLiteral("__/__/__")));
        EXPECT_TRUE(grid->update());
        jet::Recordset rs = db().OpenRecordset(QStringLiteral("select * from WIZ_LP"));
        EXPECT_TRUE(rs.Field(QStringLiteral("DATE")).isNull());
        EXPECT_EQ(rs.Field(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("May rent"));
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(LandWizardTest, FinishWritesTheRoundedSumsAndThePagesOwnTotals)
{
    // What the pages hold before Finish. 5_13 and 5_42 have no items and must survive, as they
    // enter the totals: 5_13's 20 takes -50 to -70 in 5_15, and 5_42's 300 takes 140 to -160 in
    // 5_43. The two ticks must stay set too.
    const std::int32_t person = addLandReturn({{"5_3", QStringLiteral("999")}, {"5_13", QStringLiteral("20")},
                                               {"5_18", QStringLiteral("40")}, {"RENT", vb::Variant(true)}},
                                              {{"5_42", QStringLiteral("300")}, {"5_47", vb::Variant(true)}});
    const std::int32_t cottage = addProperty(person, "LP1", "Cottage");
    const std::int32_t shop = addProperty(person, "LP2", "Shop");
    addItem(person, cottage, "5_1", "Rent", vb::Variant("100"));
    // 10.50 here and 139.50 under the shop make exactly 150 in 5_2. The pence are added before
    // rounding; rounded one by one, they would give 10 + 140 = 150 as well.
    addItem(person, cottage, "5_2", "Rates", vb::Variant("10.50"));
    addItem(person, shop, "5_2", "Rates entered under the shop", vb::Variant("139.50")); // counts by code
    addItem(person, cottage, "5_4", "Interest", vb::Variant()); // an empty amount counts 0
    addItem(person, shop, "5_20", "Shop rent", vb::Variant("200"));
    addItem(person, shop, "5_21", "Tax deducted", vb::Variant("40"));
    // Rounded to the even pound, 20.50 becomes 20, and the total 5_30 is built on that 20: 200 -
    // 20 gives 180 in 5_31.
    addItem(person, shop, "5_24", "Shop rates", vb::Variant("20.50"));
    // A code without a box on either page: its 5 appears in none of the figures below.
    addItem(person, shop, "9_9", "No box of these pages", vb::Variant("5"));
    // The 999 typed into 5.3 gives way to the sum of its items (none: 0) on the user's yes.
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Land and Property Wizard"),
                    QStringLiteral("These boxes hold entries that the wizard will replace: 5.3. Replace them?"),
                    forms::answer::Yes);
    withLand([&](frmLand& wizard) { finish(wizard); });
    EXPECT_EQ(messages.pending(), 0);
    // Page 1 runs 100 - 150 = -50. In totals such as 5_8 a leading blank stands where a negative
    // figure has its minus, while a plain sum of items such as 5_2 has none; the comparison keeps
    // that difference except for zero.
    const struct
    {
        int page;
        const char* column;
        const char* value;
    } expected[] = {
        {1, "5_1", "100"},   {1, "5_2", "150"},  {1, "5_3", "0"},     {1, "5_4", "0"},     {1, "5_8", " 150"},
        {1, "5_9", "-50"},   {1, "5_12", " 0"},  {1, "5_14", "0"},    {1, "5_15", "-70"},  {2, "5_19", "0"},
        {2, "5_20", "200"},  {2, "5_21", "40"},  {2, "5_23", " 200"}, {2, "5_24", "20"},   {2, "5_30", " 20"},
        {2, "5_31", " 180"}, {2, "5_38", "40"},  {2, "5_39", " 40"},  {2, "5_40", " 140"}, {2, "5_41", "0"},
        {2, "5_43", "-160"},
    };
    // Both sides pass through figureText(), so a box left Null and one written as 0 count as the
    // same.
    for (const auto& e : expected)
        EXPECT_EQ(figureText(box(e.page, person, e.column)), figureText(lwText(e.value)))
            << "page " << e.page << " " << e.column;
    EXPECT_TRUE(column(QStringLiteral("_LP1"), person, QStringLiteral("RENT")).toBool());
    EXPECT_TRUE(column(QStringLiteral("_LP2"), person, QStringLiteral("5_47")).toBool());
}

TEST_F(LandWizardTest, HalvesGoToTheEvenPoundAndTheTotalAgreesWithTheBoxes)
{
    const std::int32_t person = addLandReturn();
    const std::int32_t cottage = addProperty(person, "LP1", "Cottage");
    // 10.50 goes to 10, 20.50 to 20 and 11.50 to 12, and the boxes add up to 42. Rounding halves
    // up would give 11, 21 and 12, and a total of 44.
    addItem(person, cottage, "5_2", "Rates", vb::Variant("10.50"));
    addItem(person, cottage, "5_3", "Repairs", vb::Variant("20.50"));
    addItem(person, cottage, "5_5", "Fees", vb::Variant("11.50"));
    withLand([&](frmLand& wizard) { finish(wizard); });
    EXPECT_EQ(box(1, person, "5_2"), QStringLiteral("10"));
    EXPECT_EQ(box(1, person, "5_3"), QStringLiteral("20"));
    EXPECT_EQ(box(1, person, "5_5"), QStringLiteral("12"));
    EXPECT_EQ(box(1, person, "5_8"), QStringLiteral(" 42"));
}

TEST_F(LandWizardTest, APersonWithoutPageTwoGetsPageOneAndIsToldOfTheMissingPage)
{
    // The last argument leaves page 2 without a row.
    const std::int32_t person = addLandReturn({}, {}, false);
    const std::int32_t cottage = addProperty(person, "LP1", "Cottage");
    addItem(person, cottage, "5_1", "Rent", vb::Variant("100"));
    testui::MessageScript messages;
    // The message comes although no item belongs to page 2: it reports the missing page itself.
    messages.expect(QStringLiteral("Land and Property Wizard"),
                    QStringLiteral("These items could not be entered into your Tax Return form, which has no place "
                                   "for them:\n\nLand and property page 2 (the return has no such page)"));
    withLand([&](frmLand& wizard) { finish(wizard); });
    EXPECT_EQ(messages.pending(), 0);
    EXPECT_EQ(box(1, person, "5_1"), QStringLiteral("100"));
    // Page 1 is still complete with its totals: rent of 100 without expenses gives 100. Finish
    // adds no row for the missing page.
    EXPECT_EQ(box(1, person, "5_14"), QStringLiteral(" 100"));
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("_LP2")), 0);
}

// Two rents whose sum fails: beyond what a sum of money holds (page 2's sum, after page 1 was
// written), or each one a box takes but together beyond any box. Nothing is written.
TEST_F(LandWizardTest, AFailedTransferLeavesBothPagesAsTheyWereAndSaysNoSuccess)
{
    // Each rent is acceptable alone and only the pair fails. Twice 6e18 is 12e18, more than the
    // roughly 9.22e18 a signed 64-bit raw value can hold. Twice 1,500,000,000 is 3,000,000,000,
    // which passes 2,147,483,647, the largest signed 32-bit number.
    const struct
    {
        const char* name;
        const char* group;
        const char* code;
        vb::Variant rent;
    } cases[] = {
        {"beyond money", "LP2", "5_20", vb::Variant(vb::Currency::fromRaw(std::int64_t(6e18)))},
        {"beyond the box", "LP1", "5_1", vb::Variant("1500000000")},
    };
    kelbase::giUserLevel = 1; // a beginner would be told of a success
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 7 and the 8 are there to be found unchanged after the failure. Each round makes a
        // new person, so the first round's rows do not count in the second.
        const std::int32_t person = addLandReturn({{"5_1", QStringLiteral("7")}}, {{"5_20", QStringLiteral("8")}});
        const std::int32_t huge = addProperty(person, c.group, "Huge");
        const std::int32_t cottage = addProperty(person, "LP1", "Cottage");
        // An ordinary item for page 1, whose 100 must not replace the 7 even where the failing sum
        // belongs to page 2.
        addItem(person, cottage, "5_1", "Rent", vb::Variant("100"));
        addItem(person, huge, c.code, "Huge", c.rent);
        addItem(person, huge, c.code, "Huger", c.rent);
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Error in : frmLand:SaveToForms :  0"), QStringLiteral("6 - Overflow"),
                        forms::answer::Abort);
        withLand([&](frmLand& wizard) {
            finish(wizard);
            // A failed Finish leaves the wizard open, so the entries can be corrected; it is
            // cancelled here only if it is indeed still open.
            EXPECT_TRUE(wizard.isLoaded());
            if (wizard.isLoaded())
                testwizard::cancelWizard(wizard);
        });
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(box(1, person, "5_1"), QStringLiteral("7"));
        // The totals of page 1 must be untouched as well: 5_8 was empty before and is still Null,
        // not 0.
        EXPECT_EQ(box(1, person, "5_8"), QStringLiteral("<null>"));
        EXPECT_EQ(box(2, person, "5_20"), QStringLiteral("8"));
    }
    // The user level is a global that outlives the test, so it is put back.
    kelbase::giUserLevel = 0;
}

TEST_F(LandWizardTest, DeletingAPropertyAsksAndTakesItsItemsOutOfTheSums)
{
    const std::int32_t person = addLandReturn();
    const std::int32_t cottage = addProperty(person, "LP1", "Cottage");
    const std::int32_t flat = addProperty(person, "LP1", "Flat");
    addItem(person, cottage, "5_1", "Cottage rent", vb::Variant("500"));
    addItem(person, flat, "5_1", "Flat rent", vb::Variant("300"));
    withLand([&](frmLand& wizard) {
        DataGrid* properties = wizard.masterGrid(1);
        chooseProperty(wizard, 1, 0);
        {
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Land & Property Wizard"),
                            QStringLiteral("Delete the property \"Cottage\" and all its items ?"), forms::answer::No);
            // On No, deleteRow() returns false, and both item rows are still in the table.
            EXPECT_FALSE(properties->deleteRow(0));
            EXPECT_EQ(messages.pending(), 0);
        }
        EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_LP")), 2);
        testui::MessageScript messages;
        messages.expect(QStringLiteral("Land & Property Wizard"),
                        QStringLiteral("Delete the property \"Cottage\" and all its items ?"), forms::answer::Yes);
        properties->deleteRow(0);
        EXPECT_EQ(messages.pending(), 0);
        EXPECT_EQ(shownProperties(wizard, 1), QStringList{QStringLiteral("Flat")});
        EXPECT_EQ(shownItems(wizard, 1), QStringList{QStringLiteral("Flat rent")});
        finish(wizard);
    });
    // Cottage's item is gone from the table and not just from the grid, so the sum is 300 and not
    // 800.
    EXPECT_EQ(testdb::countRows(db(), QStringLiteral("WIZ_LP")), 1);
    EXPECT_EQ(box(1, person, "5_1"), QStringLiteral("300"));
}

TEST_F(LandWizardTest, CloseAsksOnlyOnceAGridHasMovedToARow)
{
    const std::int32_t person = addLandReturn();
    withLand([&](frmLand& wizard) {
        // Without a property or an item neither grid stands on a row, and Close goes through
        // without a question.
        EXPECT_FALSE(wizard.confirmCancel());
        testui::MessageScript none;
        wizard.cmdClose_Click();
        EXPECT_FALSE(wizard.isLoaded());
        EXPECT_TRUE(none.shown().isEmpty());
    });
    addProperty(person, "LP1", "Cottage");
    withLand([&](frmLand& wizard) {
        // One property is enough, even without items or changes: opening the wizard already puts
        // its grid on that row.
        EXPECT_TRUE(wizard.confirmCancel());
        {
            testui::MessageScript messages;
            messages.expect(QStringLiteral("Land & Property Wizard"),
                            QStringLiteral("The items will not be transferred to your land and property pages. Are "
                                           "you sure you want to close the wizard ?"),
                            forms::answer::No);
            wizard.cmdClose_Click();
            EXPECT_EQ(messages.pending(), 0);
        }
        // The answer No keeps the wizard open.
        EXPECT_TRUE(wizard.isLoaded());
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(LandWizardTest, TheButtonsTooltipsShowForABeginnerOnly)
{
    addLandReturn();
    const struct
    {
        const char* button;
        // The ampersand in the tip of cmdSave is expected as it stands, not taken as a shortcut
        // mark.
        const char* tip;
    } tips[] = {{"cmdClose", "Close this wizard"},
                {"cmdPrint", "Print land and property report"},
                {"cmdNext", "Move to next tab"},
                {"cmdSave", "&Save details to land and property form"}};
    // Level 1 is the beginner. The level is set before the wizard opens, and each level gets a
    // window of its own.
    for (int level : {1, 0}) {
        SCOPED_TRACE(level);
        kelbase::giUserLevel = std::int16_t(level);
        withLand([&](frmLand& wizard) {
            for (const auto& t : tips)
                EXPECT_EQ(testui::child<QWidget>(&wizard, lwText(t.button))->toolTip(),
                          level == 1 ? lwText(t.tip) : QString())
                    << t.button;
            // The caption stays the same at both levels; it is read as a Qt property because the
            // button is looked up as a plain QWidget.
            EXPECT_EQ(testui::child<QWidget>(&wizard, QStringLiteral("cmdClose"))->property("text").toString(),
                      QStringLiteral("&Close"));
            testwizard::cancelWizard(wizard);
        });
    }
    kelbase::giUserLevel = 0;
}

TEST_F(LandWizardTest, PageOnesWizardShowsTheNewFiguresAfterFinish)
{
    const std::int32_t person = addLandReturn();
    const std::int32_t cottage = addProperty(person, "LP1", "Cottage");
    addItem(person, cottage, "5_1", "Rent", vb::Variant("2500"));
    addItem(person, cottage, "5_7", "Cleaning", vb::Variant("400"));
    // The page is open before the wizard runs, with no figures yet, so the amounts checked below
    // can only come from reading the stored row again after Finish.
    pages::PageBase* page = openPage(QStringLiteral("LP"), 1);
    ASSERT_NE(page, nullptr);
    // The page's Wizard() shows the window modally and returns only once it is closed, so the
    // steps inside it are handed over as a callback.
    testwizard::driveModal(WizardTitle, [page] { page->Wizard(); }, [&](QWidget* window) {
        auto* wizard = dynamic_cast<frmLand*>(window);
        ASSERT_NE(wizard, nullptr);
        finish(*wizard);
    });
    ASSERT_EQ(openedPage(), page);
    // The boxes count from 0: mtxAmount(0) shows 5_1 and mtxAmount(6) shows 5_7. mtxAmount(8) is
    // the page's own result, 2500 - 400 = 2100.
    EXPECT_EQ(text(QStringLiteral("mtxAmount(0)")), QStringLiteral("2500"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(6)")), QStringLiteral("400"));
    EXPECT_EQ(text(QStringLiteral("mtxAmount(8)")), QStringLiteral("2100")); // read back without its blank
    closeQuietly(page);
    // The Wizards menu opens it too.
    EXPECT_TRUE(menucommands::hasWindow(QStringLiteral("frmLand")));
}

TEST_F(LandWizardTest, TheListingPrintsThePersonsItemsOfBothTabs)
{
    const std::int32_t other = addLandReturn({}, {}, true, QStringLiteral("Someone Else"));
    // An item of somebody else, which the listing must leave out.
    addItem(other, addProperty(other, "LP1", "Their cottage"), "5_1", "Not mine", vb::Variant("1"));
    const std::int32_t person = addLandReturn();
    addItem(person, addProperty(person, "LP1", "Cottage"), "5_1", "Cottage rent", vb::Variant("500"));
    addItem(person, addProperty(person, "LP2", "Shop"), "5_25", "Shop repairs", vb::Variant("75.25"));
    withLand([&](frmLand& wizard) {
        wizard.cmdPrint_Click();
        reports::PreviewWindow* window = kelbase::reportControl().previewWindow();
        ASSERT_NE(window, nullptr);
        // The texts of all pages are collected into one string, so it does not matter on which
        // page of the listing an item falls.
        QString all;
        for (const reports::Page& p : window->document().pages)
            all += p.texts().join(QLatin1Char('\n'));
        const QString folder = qEnvironmentVariable("KELODGE_SCREENSHOTS");
        if (!folder.isEmpty()) {
            // With a screenshot folder named, the listing is printed to PDF there as well. The
            // variable is set for this one call and removed at once, so that later printing is not
            // redirected.
            qputenv("KELODGE_PRINT_TO_PDF", folder.toUtf8());
            EXPECT_TRUE(window->printReport());
            qunsetenv("KELODGE_PRINT_TO_PDF");
        }
        window->close();
        EXPECT_TRUE(all.contains(QStringLiteral("Cottage rent")));
        EXPECT_TRUE(all.contains(QStringLiteral("Shop repairs")));
        EXPECT_TRUE(all.contains(QStringLiteral("75.25")));
        EXPECT_TRUE(all.contains(QStringLiteral("Cottage")));
        EXPECT_FALSE(all.contains(QStringLiteral("Not mine")));
        testwizard::cancelWizard(wizard);
    });
}

TEST_F(LandWizardTest, Screenshots)
{
    // This test makes pictures to look at and checks nothing, so without a folder it is skipped
    // rather than passed.
    if (!screenshotsWanted())
        GTEST_SKIP() << "KELODGE_SCREENSHOTS names no folder";
    const std::int32_t person = addLandReturn();
    const std::int32_t cottage = addProperty(person, "LP1", "Rose Cottage");
    addProperty(person, "LP1", "Harbour Flat");
    const std::int32_t shop = addProperty(person, "LP2", "12 High Street");
    addItem(person, cottage, "5_1", "Summer lettings", vb::Variant("4200"), lwDay(1996, 9, 30));
    addItem(person, cottage, "5_3", "New boiler", vb::Variant("650.40"), lwDay(1996, 11, 2));
    addItem(person, shop, "5_20", "Shop rent", vb::Variant("6000"), lwDay(1997, 3, 25));
    withLand([&](frmLand& wizard) {
        wizard.resize(1000, 640);
        for (int tab : {1, 2}) {
            wizard.selectTab(tab);
            // The last row by name is Rose Cottage on tab 1, which has items, whereas Harbour Flat
            // above it has none; the picture thus shows a filled item grid.
            wizard.masterGrid(tab)->setCurrentCell(wizard.masterGrid(tab)->rowCount() - 1, 0);
            // Lets the window finish its pending work, such as repainting after the tab change,
            // before it is grabbed.
            testui::settle();
            wizard.grab().save(QDir(qEnvironmentVariable("KELODGE_SCREENSHOTS")).filePath(
                QStringLiteral("frmLand-tab%1.png").arg(tab)));
        }
        testwizard::cancelWizard(wizard);
    });
}

} // namespace
