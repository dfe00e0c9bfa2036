// The data grid (dbg) bound to a data control: columns with captions, bound fields, display
// formats and value lists (the cell shows the name of the stored code and offers the names in a
// sorted drop-down), record selectors, the new-row line, adding, editing and deleting allowed per
// grid, and the grid's events.
//
// A date column may carry the mask dd/mm/yyyy: its editor shows "__/__/____" when empty, a date typed
// as digits only (30091996) takes the mask's places, a two-digit year (300996) is a year of the 1900s,
// and the cleared mask stores Null.
//
// A cell left as it was is not changed: no check runs and nothing is pending. Typed cells belong
// to the row being edited until the row is posted: when the current row moves to another row, when
// the user leaves the new-row line by Down or by a click below the rows (a new line is then
// offered), and on update(). In a grid whose Tab adds rows, Tab (or Enter sent as Tab) past the
// last column of the new-row line posts it too and stays in the grid; otherwise it leaves the grid. Posting
// raises the data control's Validate (Action 6, with the edit pending on its recordset, so the handler may
// fill key fields) and then writes the row. A write that fails shows the engine's message and keeps the typed
// values on their row.
//
// A cell still being typed belongs to its row on every way out: posting takes it first, and so
// does the window's unloading through the data control. Only Esc drops it: in the cell, the cell's
// typing; again, with no cell open, the whole row's not yet stored. Keys typed just after a
// click on the current cell go into that cell in order, and Alt+Down opens a list cell's list.
#pragma once

#include "forms/control.h"
#include "vb/variant.h"

#include <QPointer>
#include <QWidget>
#include <utility>

class QTableView;

namespace forms {

class DataControl;
class GridModel;
class GridView;

struct GridColumn
{
    QString caption{};
    QString field{};
    QString format{}; // as Format takes it: "Short Date", "Currency", "General Number", ...
    int maxLength = 0;
    // Stored code and shown name; with translate set the cell shows the name and takes only names
    // of the list.
    QList<std::pair<QString, QString>> valueItems{};
    bool translate = true;
    // "##/##/####" for a date column typed as dd/mm/yyyy; empty for none.
    QString mask{};
};

class DataGrid : public QWidget, public Control
{
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // DataSource: the grid shows the data control's rows and follows its refreshes.
    void setDataSource(DataControl* data);
    DataControl* dataSource() const { return m_data; }

    // Adds a column and gives its index (from 0).
    int addColumn(const QString& caption, const QString& field, const QString& format = QString(),
                  int widthTwips = 1440, int maxLength = 0);
    int columnCount() const;
    const GridColumn& column(int index) const;
    // The index of the column with that caption, -1 when none has it.
    int columnIndex(const QString& caption) const;
    void setValueItems(int column, const QList<std::pair<QString, QString>>& items, bool translate = true);
    void clearValueItems(int column);
    // Gives a date column the mask dd/mm/yyyy.
    void setDateMask(int column);
    void setColumnVisible(int column, bool visible);
    bool isColumnVisible(int column) const;
    int columnWidth(int column) const; // twips
    void setColumnWidth(int column, int twips);

    bool allowAddNew() const { return m_allowAddNew; }
    void setAllowAddNew(bool allowed);
    bool allowUpdate() const { return m_allowUpdate; }
    void setAllowUpdate(bool allowed) { m_allowUpdate = allowed; }
    bool allowDelete() const { return m_allowDelete; }
    void setAllowDelete(bool allowed) { m_allowDelete = allowed; }
    void setRecordSelectors(bool shown);
    void setColumnHeaders(bool shown);
    void setTabAddsRows(bool on) { m_tabAddsRows = on; }
    // A cell whose text is refused as it is left by a key stays open with what was typed, to be
    // mended or dropped with Esc; otherwise it shows again what it held.
    void setRefusedStaysOpen(bool on) { m_refusedStaysOpen = on; }

    // Rows shown, the new-row line not counted.
    int rowCount() const;
    // The current cell (Row and Col, from 0); the new-row line is row rowCount().
    int row() const;
    int col() const;
    void setCurrentCell(int row, int column);
    // Columns(i).Text: the current row's cell as shown; inside BeforeColUpdate, the text being
    // stored.
    QString columnText(int column) const;
    // Columns(i).Value: the stored value (the code for a value-list column).
    vb::Variant columnValue(int column) const;

    // Types a cell as the user would (tests and code that fills a cell); false when refused.
    bool setCellText(int row, int column, const QString& text);
    // Puts a value the program worked out into a cell of the current row, as typed cells are kept
    // until the row is posted: no check runs and the current cell stays. False when another row
    // is being edited.
    bool setWorkedValue(int column, const vb::Variant& value);
    // Update: posts the row being edited, with the cell still being typed; false when the write
    // failed, Validate cancelled or the open cell was refused.
    bool update();
    // Takes what the open cell editor holds into the row being edited and closes it; false when the
    // cell's check refused it, the editor then staying open with what was typed.
    bool commitEdit();
    // Drops what was typed into the row being edited and not yet stored (as Esc does once no cell is
    // open).
    void cancelRow();
    // Deletes a row (as Delete on a selected row does); false when not allowed or cancelled.
    bool deleteRow(int row);
    // Rereads the rows from the data control's recordset.
    void rebind();

    // BeforeColUpdate(column, old value, cancel): cancel keeps the cell's previous value.
    std::function<void(int column, const vb::Variant& oldValue, bool& cancel)> beforeColUpdate;
    std::function<void(int column)> afterColUpdate;
    // AfterUpdate: the row being edited was written.
    std::function<void()> afterUpdate;
    // RowColChange(last row, last column): the current cell moved.
    std::function<void(int lastRow, int lastColumn)> rowColChange;
    // ColResize(column, cancel): the user resized a column.
    std::function<void(int column, bool& cancel)> colResize;
    std::function<void(bool& cancel)> beforeDelete;
    // AfterDelete: the row was deleted from the recordset and the grid.
    std::function<void()> afterDelete;
    std::function<void()> dblClick;

    QTableView* view() const;

private:
    friend class GridModel;
    friend class GridView;
    void onCurrentChanged(int row, int column, int lastRow, int lastColumn);
    // The data control moved to another row: the grid's current row follows it.
    void followData();
    // Whether the controls bound beside the grid hold what was typed for its new-row line.
    bool boundPending() const;
    // The text an editor starts from, and a typed text in the column's own form.
    QString editText(int row, int column) const;
    QString normalized(const GridColumn& column, const QString& text) const;
    vb::Variant storedValue(const GridColumn& column, const QString& text) const;
    void reportError(const QString& text);

    QPointer<DataControl> m_data;
    GridModel* m_model;
    GridView* m_view;
    QList<GridColumn> m_columns;
    bool m_allowAddNew = true;
    bool m_allowUpdate = true;
    bool m_allowDelete = true;
    bool m_resizingFromCode = false;
    bool m_tabAddsRows = false;
    bool m_refusedStaysOpen = false;
    // The cell whose typed text the view's commit could not store, until its editor is closed.
    struct Refused
    {
        int row = -1;
        int column = -1;
        QString text;
    };
    Refused m_refused;
    QString m_editingText;
    bool m_editing = false;
    bool m_posting = false;
    bool m_following = false;
};

} // namespace forms
