// The data control and the data grid over a fresh database.
#include "db/testdb.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/form.h"
#include "forms/keys.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "ui/gridinput.h"
#include "ui/ui.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// The order fixes the row numbers the tests use: FORMORDER 0 puts "TR" in row 0, and 1 puts "EP"
// in row 1.
const QString SectionsSql =
    QStringLiteral("select * from PERSONS_SECTIONS where PERSONNO = ? order by FORMORDER,COPY,PAGE");

// Two sections of one person, a data control over them and a grid with the section list's columns.
struct SectionGrid : ::testing::Test
{
    // Members are destroyed in reverse order, so the installation goes last, after the form and
    // the controls that use its database.
    testdb::TempInstallation inst;
    std::int32_t person = 0;
    Form form;
    // The form is the parent of both controls and deletes them. It must stay declared above them,
    // since their initialisers already use it.
    DataControl* dat = new DataControl(&form);
    DataGrid* grid = new DataGrid(&form);
    int repositions = 0;

    void SetUp() override
    {
        person = testdb::addPerson(inst.db(), QStringLiteral("Jane Smith"));
        testdb::addPageRow(inst.db(), QStringLiteral("PERSONS_SECTIONS"), person, 1,
                           {{QStringLiteral("FORM"), QStringLiteral("TR")},
                            {QStringLiteral("PAGE"), std::int16_t(1)},
                            {QStringLiteral("DESCRIPTION"), QStringLiteral("Main")},
                            {QStringLiteral("FORMORDER"), std::int16_t(0)}});
        testdb::addPageRow(inst.db(), QStringLiteral("PERSONS_SECTIONS"), person, 1,
                           {{QStringLiteral("FORM"), QStringLiteral("EP")},
                            {QStringLiteral("PAGE"), std::int16_t(1)},
                            {QStringLiteral("DESCRIPTION"), QStringLiteral("Acme")},
                            {QStringLiteral("FORMORDER"), std::int16_t(1)}});
        dat->setDatabaseName(inst.databasePath());
        // The person's number is the query's parameter, so the person has to be added before this.
        dat->setRecordSource(SectionsSql, {person});
        // The key fields of a new row, as the windows fill them before a row is saved.
        dat->validate = [this](int&, int&) {
            jet::Recordset& rs = dat->recordset();
            // Field values can only be set while a record is being edited or added. The test for
            // null leaves rows that already have a person alone, so in effect only new rows are
            // filled.
            if (rs.editMode() != jet::EditMode::None && rs.Field(QStringLiteral("PERSONNO")).isNull())
                rs.SetField(QStringLiteral("PERSONNO"), person);
        };
        // Set before the refresh, so the move to the first row is counted; tests that count later
        // moves reset the number first.
        dat->reposition = [this] { ++repositions; };
        grid->addColumn(QStringLiteral("Form & Page"), QStringLiteral("FORM"));
        grid->addColumn(QStringLiteral("Page"), QStringLiteral("PAGE"), QStringLiteral("General Number"),
                        600);
        // Tests name columns by position: 0 is FORM, 1 is PAGE and 2 is DESCRIPTION, whatever the
        // heading says.
        grid->addColumn(QStringLiteral("Copy"), QStringLiteral("DESCRIPTION"), QString(), 2000, 60);
        // Pairs of stored code and shown name, used both ways: "EP" is shown as "Employment", and
        // "Employment" typed into the cell is stored as "EP".
        grid->setValueItems(0, {{QStringLiteral("TR"), QStringLiteral("Tax Return")},
                                {QStringLiteral("EP"), QStringLiteral("Employment")}});
        grid->setDataSource(dat);
        grid->resize(500, 200);
        // Last, once the source, the handlers and the columns are in place, because this is what
        // fills the grid and raises the first reposition.
        dat->refresh();
    }
    QString shown(int row, int column) const
    {
        // Reads what the cell displays, with names in place of codes and with edits not yet
        // written. Rows count from 0, and the new-row line has a number too.
        return grid->view()->model()->index(row, column).data().toString();
    }
    QString stored(const QString& column, const QString& form)
    {
        // Opens a recordset of its own, so an edit still waiting in the grid does not show here.
        // Only the first match is read, so the answer is clear only while the person has one row
        // of that form.
        jet::Recordset rs = inst.db().OpenRecordset(
            QStringLiteral("select * from PERSONS_SECTIONS where PERSONNO = ? and FORM = ?"), {person, form});
        // The marker keeps a missing row apart from a field that is empty.
        return rs.Eof() ? QStringLiteral("<none>") : rs.Field(column).toString();
    }
    int sections()
    {
        return testdb::countRows(inst.db(), QStringLiteral("PERSONS_SECTIONS"),
                                 QStringLiteral("PERSONNO = ?"), {person});
    }
};

} // namespace

TEST_F(SectionGrid, ShowsNamesForStoredCodesAndTheNewRowLine)
{
    // rowCount() leaves out the new-row line and the model counts it: 2 against 3. The line marked
    // "*" is therefore row 2.
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->view()->model()->rowCount(), 3) << "the new-row line";
    EXPECT_EQ(shown(0, 0), QStringLiteral("Tax Return"));
    EXPECT_EQ(shown(1, 0), QStringLiteral("Employment"));
    EXPECT_EQ(shown(1, 2), QStringLiteral("Acme"));
    EXPECT_EQ(grid->view()->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("*"));
    EXPECT_EQ(repositions, 1) << "the refresh made the first row current";
}

TEST_F(SectionGrid, EditsAddsAndDeletesRowsInTheTable)
{
    // The text goes into the grid's row only. The table keeps "Acme" until the row is left or
    // update() is called.
    ASSERT_TRUE(grid->setCellText(1, 2, QStringLiteral("Acme Ltd")));
    EXPECT_EQ(stored(QStringLiteral("DESCRIPTION"), QStringLiteral("EP")), QStringLiteral("Acme"))
        << "not yet posted";
    grid->setCurrentCell(0, 0); // leaving the row writes it
    EXPECT_EQ(stored(QStringLiteral("DESCRIPTION"), QStringLiteral("EP")), QStringLiteral("Acme Ltd"));

    // Row 2 is the new-row line. Both cells belong to one pending row, which update() adds without
    // leaving it.
    ASSERT_TRUE(grid->setCellText(2, 0, QStringLiteral("Employment")));
    ASSERT_TRUE(grid->setCellText(2, 2, QStringLiteral("Second job")));
    ASSERT_TRUE(grid->update());
    EXPECT_EQ(sections(), 3);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(shown(2, 0), QStringLiteral("Employment"));
    // Looked up by its description, because there are two "EP" rows now and stored() could return
    // the older one.
    jet::Recordset added =
        inst.db().OpenRecordset(QStringLiteral("select * from PERSONS_SECTIONS where DESCRIPTION = ?"),
                                {QStringLiteral("Second job")});
    ASSERT_FALSE(added.Eof());
    EXPECT_EQ(added.Field(QStringLiteral("FORM")).toString(), QStringLiteral("EP")) << "the code is stored";
    EXPECT_EQ(added.Field(QStringLiteral("PERSONNO")).toLong(), person) << "filled by Validate";

    // Deleting is written at once, without update(). The rows below move up, so "Employment" is
    // then in row 0.
    ASSERT_TRUE(grid->deleteRow(0));
    EXPECT_EQ(sections(), 2);
    EXPECT_EQ(stored(QStringLiteral("FORM"), QStringLiteral("TR")), QStringLiteral("<none>"));
    EXPECT_EQ(shown(0, 0), QStringLiteral("Employment"));
}

TEST_F(SectionGrid, CellEventsCanRefuseAValue)
{
    int beeps = 0;
    // The handler counts in a local variable, so the former one has to be put back before the test
    // ends.
    const BeepHandler old = setBeepHandler([&] { ++beeps; });
    grid->beforeColUpdate = [this](int column, const vb::Variant&, bool& cancel) {
        // columnText() already gives the typed text while this event runs, which is what lets the
        // handler judge it. Three blanks trim to nothing and are refused.
        if (column == 2 && grid->columnText(2).trimmed().isEmpty()) {
            beep();
            cancel = true;
        }
    };
    QList<int> after;
    grid->afterColUpdate = [&](int column) { after.append(column); };
    EXPECT_FALSE(grid->setCellText(0, 2, QStringLiteral("   ")));
    EXPECT_EQ(shown(0, 2), QStringLiteral("Main"));
    // The handler does not look at column 0: the grid itself refuses a name that is not among the
    // column's value items.
    EXPECT_FALSE(grid->setCellText(0, 0, QStringLiteral("Not in the list")));
    EXPECT_EQ(shown(0, 0), QStringLiteral("Tax Return"));
    EXPECT_TRUE(grid->setCellText(0, 2, QStringLiteral("Main return")));
    // Only the accepted edit reaches afterColUpdate. The two refused ones left the cells as they
    // were.
    EXPECT_EQ(after, (QList<int>{2}));
    // One beep is from the handler for the blank text, the other from the grid for the unknown
    // name.
    EXPECT_EQ(beeps, 2);
    setBeepHandler(old);
}

TEST_F(SectionGrid, RowsAreNotAddedOrDeletedWhereTheGridForbidsIt)
{
    grid->setAllowAddNew(false);
    grid->setAllowDelete(false);
    // Forbidding new rows takes the new-row line away as well, so the model falls from 3 rows to
    // 2.
    EXPECT_EQ(grid->view()->model()->rowCount(), 2);
    // A forbidden delete returns false and leaves the table alone; no error is raised.
    EXPECT_FALSE(grid->deleteRow(0));
    EXPECT_EQ(sections(), 2);
}

TEST_F(SectionGrid, FailedWriteKeepsTheTypedValueAndTheTableAsItWas)
{
    QStringList messages;
    // Answering from code keeps the message from waiting for a user, and noting the text lets the
    // test count it.
    const MessageHandler old = setMessageHandler([&](const MessageRequest& r) {
        messages.append(r.text);
        return answer::OK;
    });
    // PAGE is a number: the typed letter cannot be written.
    ASSERT_TRUE(grid->setCellText(1, 1, QStringLiteral("x")));
    // Setting the cell succeeded, since the value is only converted when the row is written. The
    // failure shows here.
    EXPECT_FALSE(grid->update());
    setMessageHandler(old);
    EXPECT_EQ(messages.size(), 1);
    // After the failure the grid still shows "x", so the user can correct it, while the table
    // keeps 1 and the recordset is no longer in an edit that could block the next one.
    EXPECT_EQ(shown(1, 1), QStringLiteral("x"));
    EXPECT_EQ(stored(QStringLiteral("PAGE"), QStringLiteral("EP")), QStringLiteral("1"));
    EXPECT_EQ(dat->recordset().editMode(), jet::EditMode::None);
}

TEST_F(SectionGrid, DataControlMovesRaiseRepositionAndWriteBoundControls)
{
    auto* description = new MaskedEdit(&form);
    // The recordset is already open, so binding fills the control at once from the current row.
    dat->bindControl(description, QStringLiteral("DESCRIPTION"));
    EXPECT_EQ(description->text(), QStringLiteral("Main"));
    repositions = 0;
    description->setText(QStringLiteral("Main return"));
    // The move first writes the changed text to the row being left and only then loads the next
    // one. The other way round, "Main return" would be lost or end up in the "EP" row.
    ASSERT_TRUE(dat->moveNext());
    EXPECT_EQ(repositions, 1);
    EXPECT_EQ(description->text(), QStringLiteral("Acme"));
    EXPECT_EQ(stored(QStringLiteral("DESCRIPTION"), QStringLiteral("TR")), QStringLiteral("Main return"));

    // This replaces the fixture's handler. The action is passed by reference, and changing it to
    // Cancel stops the move, so the current row stays "EP".
    dat->validate = [](int& action, int&) { action = dataaction::Cancel; };
    EXPECT_FALSE(dat->movePrevious());
    EXPECT_EQ(dat->recordset().Field(QStringLiteral("FORM")).toString(), QStringLiteral("EP"));
}

TEST_F(SectionGrid, EnterMovesToTheNextCellAndTabLeavesAfterTheLastColumn)
{
    auto* after = new MaskedEdit(&form);
    after->move(0, 220);
    // Setting the key to 0 uses up the Return, so the grid does not act on it as well; the Tab
    // sent instead moves to the next cell.
    grid->keys.keyPress = [](int& keyAscii) {
        if (keyAscii == key::Return) {
            keyAscii = 0;
            sendTab();
        }
    };
    QList<int> columns;
    grid->rowColChange = [&](int, int) { columns.append(grid->col()); };
    form.showForm();
    testui::activate(&form);
    grid->view()->setFocus(Qt::TabFocusReason);
    // The grid shows the data control's current row, the first.
    EXPECT_EQ(grid->row(), 0);
    // The cell is already current, so this raises no rowColChange: the list at the end starts with
    // 1.
    grid->setCurrentCell(0, 0);
    testui::press(Qt::Key_Return);
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(grid->row(), 0);
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(grid->col(), 2);
    // From the last column Tab leaves the grid for the next control. The cell does not change, so
    // no third entry is added to the list.
    testui::press(Qt::Key_Tab);
    EXPECT_EQ(testui::focused(), after) << "no wrap to the next row";
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(columns, (QList<int>{1, 2}));
}

TEST_F(SectionGrid, ColumnResizeEventCanWidenAnotherColumn)
{
    grid->colResize = [this](int column, bool&) {
        // Answering only for column 1 means that a resize event caused by widening column 2 would
        // end here and not call itself again.
        if (column == 1)
            grid->setColumnWidth(2, 3000);
    };
    grid->view()->horizontalHeader()->resizeSection(1, 100);
    EXPECT_EQ(grid->columnWidth(2), 3000);
}

TEST_F(SectionGrid, BoundControlChangesAreWrittenWhenTheFormUnloads)
{
    auto* description = new MaskedEdit(&form);
    dat->bindControl(description, QStringLiteral("DESCRIPTION"));
    form.showForm();
    description->setText(QStringLiteral("Main return"));
    // Nothing has moved the record or called update(), so the unload itself has to write the bound
    // control's text.
    ASSERT_TRUE(form.unload());
    EXPECT_EQ(stored(QStringLiteral("DESCRIPTION"), QStringLiteral("TR")), QStringLiteral("Main return"));
}

TEST_F(SectionGrid, ValueListCellOffersTheNamesAndStoresTheCode)
{
    form.showForm();
    testui::activate(&form);
    grid->view()->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 0);
    grid->view()->edit(grid->view()->model()->index(0, 0));
    testui::settle();
    auto* combo = grid->view()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    // One entry for each value item. "Tax Return" was given first, but the list is sorted by name.
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Employment")) << "sorted by name";
    combo->setCurrentIndex(0);
    // Tab closes the editor and hands its choice to the cell. The value read next is already the
    // code, though the row has not been written.
    QTest::keyClick(combo, Qt::Key_Tab);
    testui::settle();
    EXPECT_EQ(grid->columnValue(0).toString(), QStringLiteral("EP"));
    ASSERT_TRUE(grid->update());
    // The first row changed from "TR" to "EP", so together with the row that was "EP" before there
    // are two.
    EXPECT_EQ(testdb::countRows(inst.db(), QStringLiteral("PERSONS_SECTIONS"), QStringLiteral("FORM = ?"),
                                {QStringLiteral("EP")}),
              2);
}

namespace {

// The ways a user leaves a cell still being typed ("Acme Ltd" over "Acme", the editor open).
enum class WayOut { ClickAnotherRow, ClickAnotherControl, ButtonThatPosts, CloseBox, UnloadByCode, Escape };

struct WayOutCase
{
    // Becomes part of the test's name, so gtest needs it to be unique and made of letters, digits
    // and underscores.
    const char* name;
    WayOut way;
    int row;              // 1: the row "Acme"; 2: the new-row line
    const char* expected; // what the row holds afterwards; nullptr: dropped
};

// Adds the parameter to the fixture, so each case starts with its own two rows.
class OpenCellWayOut : public SectionGrid, public ::testing::WithParamInterface<WayOutCase>
{
};

// Searches all the person's rows by text, so an edit that ended in the wrong row, or in two rows,
// is noticed as well.
int described(const jet::Database& db, std::int32_t person, const QString& description)
{
    return testdb::countRows(db, QStringLiteral("PERSONS_SECTIONS"), QStringLiteral("PERSONNO = ? and DESCRIPTION = ?"),
                             {person, description});
}

} // namespace

TEST_P(OpenCellWayOut, EndsInItsOwnRowOrIsVisiblyDropped)
{
    const WayOutCase& c = GetParam();
    auto* other = new MaskedEdit(&form);
    other->move(0, 220);
    form.showForm();
    testui::activate(&form);
    grid->view()->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(c.row, 2);
    testui::type(QStringLiteral("Acme Ltd"));
    // Without an open editor the ways out below would have nothing to decide, so the test stops
    // here.
    ASSERT_NE(grid->view()->indexWidget(grid->view()->currentIndex()), nullptr) << "the cell is still open";
    switch (c.way) {
    case WayOut::ClickAnotherRow:
        // The same column of row 0, the place where the text would land if it followed the click.
        // The check for "Main" below covers that.
        testui::clickCell(grid, 0, 2);
        break;
    case WayOut::ClickAnotherControl:
        testui::click(other);
        EXPECT_EQ(shown(c.row, 2), QStringLiteral("Acme Ltd")) << "kept on its row";
        break;
    case WayOut::ButtonThatPosts:
        // As a button or scroller that takes no focus posts the row: the editor is still open.
        EXPECT_TRUE(grid->update());
        break;
    case WayOut::CloseBox:
        form.close();
        break;
    case WayOut::UnloadByCode:
        form.unload();
        break;
    case WayOut::Escape:
        testui::press(Qt::Key_Escape);
        // An existing row falls back to its stored "Acme", the new-row line to an empty cell.
        EXPECT_EQ(shown(c.row, 2), c.row == 1 ? QStringLiteral("Acme") : QString()) << "dropped where it shows";
        break;
    }
    // Ways that left the form open get their waiting row written here. After CloseBox and
    // UnloadByCode this is a second unload, which must change nothing.
    form.unload();
    EXPECT_FALSE(form.isLoaded());
    // Three only if the new-row line was used and its text kept; an edit of "Acme" or a dropped
    // line leaves two.
    EXPECT_EQ(sections(), c.row == 2 && c.expected ? 3 : 2);
    EXPECT_EQ(stored(QStringLiteral("DESCRIPTION"), QStringLiteral("TR")), QStringLiteral("Main"));
    // Only an edit kept in row 1 changes the "EP" row. A row added through the new-row line was
    // given no form, so this query still finds the old one.
    const QString acme = c.expected && c.row == 1 ? QString::fromUtf8(c.expected) : QStringLiteral("Acme");
    EXPECT_EQ(stored(QStringLiteral("DESCRIPTION"), QStringLiteral("EP")), acme);
    EXPECT_EQ(described(inst.db(), person, QStringLiteral("Acme Ltd")), c.expected ? 1 : 0);
}

// Six cases start from the row "Acme" and four from the new-row line. The last argument builds
// each test's name from the case.
INSTANTIATE_TEST_SUITE_P(
    DataGrid, OpenCellWayOut,
    ::testing::Values(WayOutCase{"AnotherRow", WayOut::ClickAnotherRow, 1, "Acme Ltd"},
                      WayOutCase{"AnotherControl", WayOut::ClickAnotherControl, 1, "Acme Ltd"},
                      WayOutCase{"PostingButton", WayOut::ButtonThatPosts, 1, "Acme Ltd"},
                      WayOutCase{"CloseBox", WayOut::CloseBox, 1, "Acme Ltd"},
                      WayOutCase{"Unload", WayOut::UnloadByCode, 1, "Acme Ltd"},
                      WayOutCase{"Escape", WayOut::Escape, 1, nullptr},
                      WayOutCase{"NewLineAnotherRow", WayOut::ClickAnotherRow, 2, "Acme Ltd"},
                      WayOutCase{"NewLinePostingButton", WayOut::ButtonThatPosts, 2, "Acme Ltd"},
                      WayOutCase{"NewLineCloseBox", WayOut::CloseBox, 2, "Acme Ltd"},
                      WayOutCase{"NewLineEscape", WayOut::Escape, 2, nullptr}),
    [](const ::testing::TestParamInfo<WayOutCase>& info) { return std::string(info.param.name); });

TEST_F(SectionGrid, KeysTypedJustAfterAClickOnTheCurrentCellArriveWhole)
{
    form.showForm();
    testui::activate(&form);
    grid->view()->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(1, 2);
    testui::clickCell(grid, 1, 2); // the current cell: its own edit starts after the double-click time
    testui::type(QStringLiteral("Word0."));
    // Waits past the double-click time, so the edit that the click set off comes due in the middle
    // of the word. If it started the cell afresh, the final "1" could replace "Word0." instead of
    // following it.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    testui::type(QStringLiteral("1"));
    ASSERT_TRUE(grid->update());
    EXPECT_EQ(stored(QStringLiteral("DESCRIPTION"), QStringLiteral("EP")), QStringLiteral("Word0.1"));
}

TEST_F(SectionGrid, AltDownOnAListCellOpensItsList)
{
    form.showForm();
    testui::activate(&form);
    grid->view()->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 0);
    testui::press(Qt::Key_Down, Qt::AltModifier);
    auto* combo = grid->view()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    // Closes the list so that no popup is left open when the form is destroyed.
    combo->hidePopup();
}

// The list of an empty cell opens on no entry, and the first Down takes the first entry.
TEST_F(SectionGrid, TheFirstDownInTheListOfAnEmptyCellTakesTheFirstEntry)
{
    form.showForm();
    testui::activate(&form);
    grid->view()->setFocus(Qt::TabFocusReason);
    // The new-row line, whose form cell holds no code, so the list has no entry to start on.
    grid->setCurrentCell(2, 0);
    testui::press(Qt::Key_Down, Qt::AltModifier);
    auto* combo = grid->view()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_FALSE(combo->view()->currentIndex().isValid());
    // The keys go to the list and not to the combo box, since an open popup takes the keyboard.
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    testui::settle();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Employment"));
}

TEST(DataGridBound, WhatIsTypedBesideAnEmptyListGoesIntoTheRowAdded)
{
    testdb::TempInstallation inst;
    const std::int32_t person = testdb::addPerson(inst.db(), QStringLiteral("Jane Smith"));
    Form form;
    auto* dat = new DataControl(&form);
    auto* grid = new DataGrid(&form);
    auto* description = new MaskedEdit(&form);
    description->move(0, 220);
    dat->setDatabaseName(inst.databasePath());
    // This person has no sections, so the recordset opens empty and the bound control has no
    // record of its own until the grid adds one.
    dat->setRecordSource(SectionsSql, {person});
    dat->validate = [&](int&, int&) {
        jet::Recordset& rs = dat->recordset();
        if (rs.editMode() != jet::EditMode::None && rs.Field(QStringLiteral("PERSONNO")).isNull())
            rs.SetField(QStringLiteral("PERSONNO"), person);
    };
    grid->addColumn(QStringLiteral("Form & Page"), QStringLiteral("FORM"));
    grid->setDataSource(dat);
    grid->resize(300, 200);
    dat->bindControl(description, QStringLiteral("DESCRIPTION"));
    dat->refresh();
    form.showForm();
    testui::activate(&form);
    testui::typeInto(description, QStringLiteral("Typed first"));
    // With no rows the new-row line is row 0. The click takes the focus from the text box, and the
    // text just typed there must survive the start of the new row.
    testui::clickCell(grid, 0, 0);
    // This grid has no value items, so the code itself is typed and stored.
    testui::type(QStringLiteral("EP"));
    // Down leaves the new-row line, which adds the row. Both the cell and the text box have to be
    // in it, and validate fills the person's number, without which the query below would not find
    // it.
    testui::press(Qt::Key_Down);
    jet::Recordset rs = inst.db().OpenRecordset(SectionsSql, {person});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field(QStringLiteral("FORM")).toString(), QStringLiteral("EP"));
    EXPECT_EQ(rs.Field(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Typed first"));
}
