#include "forms/datagrid.h"

#include "forms/datacontrol.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "vb/dates.h"
#include "vb/error.h"
#include "vb/text.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace forms {

namespace {

// Whether a stored value is a list's code: a Yes/No column reads back True for the code "-1".
bool isCode(const vb::Variant& value, const QString& code)
{
    if (value.isString() || !vb::isNumeric(vb::Variant(code)))
        return value.toString() == code;
    return value.toDouble() == vb::Variant(code).toDouble();
}

void setEditorText(QWidget* editor, const QString& text);

} // namespace

// The rows of the data control's recordset as the grid shows them, with the row being edited.
class GridModel : public QAbstractTableModel
{
public:
    explicit GridModel(DataGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    struct Row
    {
        jet::Bookmark bookmark;
        QList<vb::Variant> values;
    };
    QList<Row> rows;
    int pendingRow = -1;
    QMap<int, vb::Variant> pending; // column -> value typed, not yet written

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(rows.size()) + (m_grid->m_allowAddNew ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_grid->m_columns.size());
    }

    vb::Variant value(int row, int column) const
    {
        if (row == pendingRow && pending.contains(column))
            return pending.value(column);
        if (row < rows.size() && column < rows[row].values.size())
            return rows[row].values[column];
        return vb::Variant(vb::Null);
    }

    QString shown(int row, int column) const
    {
        const GridColumn& c = m_grid->m_columns[column];
        const vb::Variant v = value(row, column);
        if (v.isNull() || v.isEmpty())
            return QString();
        if (c.translate && !c.valueItems.isEmpty()) {
            for (const auto& [itemCode, name] : c.valueItems)
                if (isCode(v, itemCode))
                    return name;
            return v.toString();
        }
        // A pending cell shows what was typed; a pending date of a masked cell shows as a date.
        if (row == pendingRow && pending.contains(column) && v.isString())
            return v.toString();
        return c.format.isEmpty() ? v.toString() : vb::format(v, c.format);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        if (role == Qt::EditRole)
            return m_grid->editText(index.row(), index.column());
        return shown(index.row(), index.column());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return section < m_grid->m_columns.size() ? m_grid->m_columns[section].caption : QString();
        if (section == rows.size())
            return QStringLiteral("*");
        return section == pendingRow ? QStringLiteral("\u270E") : QString();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const bool isNew = index.row() == rows.size();
        if ((isNew && m_grid->m_allowAddNew) || (!isNew && m_grid->m_allowUpdate))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& text, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        if (m_grid->setCellText(index.row(), index.column(), text.toString()))
            return true;
        if (m_grid->m_refusedStaysOpen)
            m_grid->m_refused = {index.row(), index.column(), text.toString()};
        return false;
    }

    void reset(QList<Row> fresh)
    {
        beginResetModel();
        rows = std::move(fresh);
        pendingRow = -1;
        pending.clear();
        endResetModel();
    }
    void changedRow(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }
    void headerChanged() { emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1); }
    void insertedAt(int row)
    {
        beginInsertRows({}, row + 1, row + 1);
        endInsertRows();
    }
    void removeAt(int row)
    {
        beginRemoveRows({}, row, row);
        rows.removeAt(row);
        endRemoveRows();
    }
    void layoutFor()
    {
        beginResetModel();
        endResetModel();
    }

private:
    DataGrid* m_grid;
};

// The table view: the kit's key routing, Tab leaving the grid after the last column.
class GridView : public QTableView
{
public:
    explicit GridView(DataGrid* grid) : QTableView(grid), m_grid(grid)
    {
        // A click on the current cell edits it once no double click can follow: unlike the view's
        // own delayed edit, this one gives way to the keys typed meanwhile.
        m_clickEdit.setSingleShot(true);
        connect(&m_clickEdit, &QTimer::timeout, this, [this] {
            const QModelIndex cell = currentIndex();
            if (cell.isValid() && !indexWidget(cell))
                QTableView::edit(cell, AllEditTriggers, nullptr);
        });
    }
    using QTableView::edit;

    // Closes a cell's editor without taking what it holds.
    void dropEditor(QWidget* editor) { QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint); }

protected:
    // A cell being typed keeps its editor: the delayed edit of a click on the current cell, which
    // comes after the keys typed just after the click, must not start the cell again over them.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        if (trigger != NoEditTriggers)
            m_clickEdit.stop();
        if (QWidget* open = index.isValid() ? indexWidget(index) : nullptr) {
            if (!open->hasFocus())
                open->setFocus();
            return false;
        }
        return QTableView::edit(index, trigger, event);
    }
    bool focusNextPrevChild(bool next) override
    {
        const QModelIndex current = currentIndex();
        const bool atEnd = next ? current.column() >= lastVisibleColumn() : current.column() <= 0;
        if (current.isValid() && atEnd && next && m_grid->m_tabAddsRows && leaveNewRow(firstVisibleColumn()))
            return true;
        // Leaving past the last column stores the row typed, which stays the current row.
        if (current.isValid() && atEnd && next && !m_grid->update())
            return true;
        if (!current.isValid() || atEnd)
            return QWidget::focusNextPrevChild(next);
        return QTableView::focusNextPrevChild(next);
    }
    // Tab (or Enter sent as Tab) in an editor of the last column. In a grid whose Tab adds rows,
    // past the new-row line the row is stored and a new line offered; past another row the focus
    // leaves the grid. In any other grid the row is stored, stays the current row, and the focus
    // leaves the grid.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // A cell whose text was refused stays open with what was typed, whatever key left it.
        if (m_grid->m_refused.row >= 0) {
            const DataGrid::Refused refused = std::exchange(m_grid->m_refused, {});
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            const QModelIndex cell = model()->index(refused.row, refused.column);
            setCurrentIndex(cell);
            QTableView::edit(cell, AllEditTriggers, nullptr);
            if (QWidget* again = indexWidget(cell)) {
                setEditorText(again, refused.text);
                // Selected, as a refused box takes the focus: the next keys type it again.
                const auto takeFocus = [again] {
                    again->setFocus();
                    if (auto* line = qobject_cast<QLineEdit*>(again))
                        line->selectAll();
                    else if (auto* list = qobject_cast<QComboBox*>(again); list && list->lineEdit())
                        list->lineEdit()->selectAll();
                };
                if (QApplication::mouseButtons() == Qt::NoButton) {
                    takeFocus();
                } else {
                    // Left by a click: the click's own change of focus is still under way and
                    // would take the cell's text again. The click goes no further, and the open
                    // cell takes the focus once it is over, so the next keys mend it there.
                    m_clickRefused = true;
                    QTimer::singleShot(0, again, [this, takeFocus] {
                        m_clickRefused = false;
                        takeFocus();
                    });
                }
            }
            return;
        }
        if (hint != QAbstractItemDelegate::EditNextItem || currentIndex().column() < lastVisibleColumn()) {
            QTableView::closeEditor(editor, hint);
            return;
        }
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (m_grid->m_tabAddsRows) {
            if (!leaveNewRow(firstVisibleColumn()) && m_grid->update())
                QWidget::focusNextPrevChild(true);
            return;
        }
        if (m_grid->update())
            QWidget::focusNextPrevChild(true);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (std::exchange(m_clickRefused, false))
            return;
        // A click below the rows leaves the new-row line.
        const QModelIndex at = indexAt(event->position().toPoint());
        if (!at.isValid() && leaveNewRow(currentIndex().column()))
            return;
        m_pressOnCurrent = at.isValid() && at == currentIndex() && state() != EditingState &&
                           event->button() == Qt::LeftButton;
        QTableView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QTableView::mouseReleaseEvent(event);
        if (m_pressOnCurrent && indexAt(event->position().toPoint()) == currentIndex() && state() != EditingState)
            m_clickEdit.start(QApplication::doubleClickInterval());
        m_pressOnCurrent = false;
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        QPointer<QWidget> guard(this);
        const KeyRoute route = routeKey(m_grid, event, m_grid->keys);
        if (!guard || route.swallowed)
            return;
        if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier &&
            leaveNewRow(currentIndex().column()))
            return;
        // Alt+Down on a cell with a list opens the list, as it does once the cell is being edited.
        if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier && state() != EditingState &&
            currentIndex().isValid() && !m_grid->m_columns[currentIndex().column()].valueItems.isEmpty()) {
            const QModelIndex cell = currentIndex();
            QTableView::edit(cell, AllEditTriggers, nullptr);
            if (auto* list = qobject_cast<QComboBox*>(indexWidget(cell)))
                list->showPopup();
            return;
        }
        // Esc with no cell open drops the row's typing not yet stored (an Esc in the cell drops the cell's).
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && state() != EditingState &&
            m_grid->m_model->pendingRow >= 0) {
            m_grid->cancelRow();
            return;
        }
        if (event->key() == Qt::Key_Delete && state() != EditingState) {
            const int row = currentIndex().row();
            if (row >= 0 && selectionModel()->isRowSelected(row, {}) && m_grid->deleteRow(row))
                return;
        }
        QTableView::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QTableView::focusInEvent(event);
        handleFocusIn(m_grid, m_grid, event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QTableView::focusOutEvent(event);
        if (state() != EditingState)
            handleFocusOut(m_grid, m_grid, event);
    }

private:
    // The row being typed on the new-row line is stored, and the current cell moves to the new line
    // offered under it. False when there is no such row or it could not be stored.
    bool leaveNewRow(int toColumn)
    {
        const QModelIndex current = currentIndex();
        GridModel* rows = m_grid->m_model;
        if (!current.isValid() || current.row() != rows->rows.size())
            return false;
        if (QWidget* editor = indexWidget(current)) {
            commitData(editor);
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        if (rows->pendingRow != current.row() && !m_grid->boundPending())
            return false;
        if (!m_grid->update())
            return true; // the row stays with what was typed
        setCurrentIndex(model()->index(current.row() + 1, std::max(toColumn, 0)));
        return true;
    }
    int lastVisibleColumn() const
    {
        for (int c = model()->columnCount() - 1; c > 0; --c)
            if (!isColumnHidden(c))
                return c;
        return 0;
    }
    int firstVisibleColumn() const
    {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (!isColumnHidden(c))
                return c;
        return 0;
    }

    DataGrid* m_grid;
    QTimer m_clickEdit;
    bool m_pressOnCurrent = false;
    bool m_clickRefused = false; // the press whose change of focus refused the cell being left
};

namespace {

// Editors: a drop-down of the names for a value-list column, a box with the column's limit for the
// others; the grid's key events see the keys typed into them.
// A cell's list: opened with no entry chosen, it highlights none and the first Down takes the first
// entry (the popup would otherwise start from its first row and Down take the second).
class CellList : public QComboBox
{
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        QComboBox::showPopup();
        if (currentIndex() < 0 && view()->selectionModel())
            view()->selectionModel()->clearCurrentIndex();
    }
};

class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const GridColumn& c = m_grid->column(index.column());
        if (!c.valueItems.isEmpty()) {
            auto* combo = new CellList(parent);
            QStringList names;
            for (const auto& item : c.valueItems)
                names.append(item.second);
            // A list that also takes other text keeps its own order and lets the user type.
            if (c.translate)
                names.sort(Qt::CaseInsensitive);
            combo->addItems(names);
            combo->setEditable(!c.translate);
            return combo;
        }
        if (!c.mask.isEmpty()) {
            auto* box = new MaskedEdit(parent);
            box->setMask(c.mask);
            box->setPromptChar(QLatin1Char('_'));
            box->setFrame(false);
            return box;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        return limited(editor, c);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = dynamic_cast<MaskedEdit*>(editor)) {
            box->setText(index.data(Qt::EditRole).toString());
            return;
        }
        // A list opens on the cell's entry; an empty cell's list opens on none, not on its first.
        if (auto* list = qobject_cast<QComboBox*>(editor); list && !list->isEditable()) {
            list->setCurrentIndex(list->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = dynamic_cast<MaskedEdit*>(editor)) {
            model->setData(index, box->text(), Qt::EditRole);
            return;
        }
        // A list left with no entry chosen leaves the cell as it was.
        if (auto* list = qobject_cast<QComboBox*>(editor); list && !list->isEditable() && list->currentIndex() < 0)
            return;
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    static QWidget* limited(QWidget* editor, const GridColumn& c)
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && c.maxLength > 0)
            line->setMaxLength(c.maxLength);
        return editor;
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            QPointer<QObject> guard(editor);
            const KeyRoute route = routeKey(m_grid, static_cast<QKeyEvent*>(event), m_grid->keys);
            if (!guard || route.swallowed)
                return true;
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    DataGrid* m_grid;
};

// What an open cell editor holds, and the same text put back into one.
QString editorText(QWidget* editor)
{
    if (auto* box = dynamic_cast<MaskedEdit*>(editor))
        return box->text();
    if (auto* list = qobject_cast<QComboBox*>(editor))
        return list->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    return QString();
}

void setEditorText(QWidget* editor, const QString& text)
{
    if (auto* box = dynamic_cast<MaskedEdit*>(editor))
        box->setText(text);
    else if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(text);
}

} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_model(new GridModel(this)), m_view(new GridView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new GridDelegate(this));
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_view->setTabKeyNavigation(true);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->verticalHeader()->setFixedWidth(18);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                onCurrentChanged(current.row(), current.column(), previous.row(), previous.column());
            });
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int oldSize, int) {
                if (m_resizingFromCode)
                    return;
                bool cancel = false;
                if (colResize)
                    colResize(column, cancel);
                if (cancel) {
                    m_resizingFromCode = true;
                    m_view->horizontalHeader()->resizeSection(column, oldSize);
                    m_resizingFromCode = false;
                }
            });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] {
        if (dblClick)
            dblClick();
    });
}

DataGrid::~DataGrid() = default;

QTableView* DataGrid::view() const
{
    return m_view;
}

void DataGrid::setDataSource(DataControl* data)
{
    if (m_data) {
        disconnect(m_data, nullptr, this, nullptr);
        m_data->setRowPoster({});
    }
    m_data = data;
    if (data) {
        connect(data, &DataControl::refreshed, this, &DataGrid::rebind);
        connect(data, &DataControl::repositioned, this, &DataGrid::followData);
        data->setRowPoster([this] { return update(); });
        if (data->isOpen())
            rebind();
    }
}

int DataGrid::addColumn(const QString& caption, const QString& field, const QString& format, int widthTwips,
                        int maxLength)
{
    m_columns.append(GridColumn{caption, field, format, maxLength, {}, true});
    m_model->layoutFor();
    const int index = int(m_columns.size()) - 1;
    setColumnWidth(index, widthTwips);
    return index;
}

int DataGrid::columnCount() const
{
    return int(m_columns.size());
}

const GridColumn& DataGrid::column(int index) const
{
    if (index < 0 || index >= m_columns.size())
        vb::raise(vb::err::SubscriptOutOfRange);
    return m_columns[index];
}

int DataGrid::columnIndex(const QString& caption) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].caption.compare(caption, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataGrid::setValueItems(int index, const QList<std::pair<QString, QString>>& items, bool translate)
{
    column(index);
    m_columns[index].valueItems = items;
    m_columns[index].translate = translate;
    m_model->changedRow(0);
    m_view->viewport()->update();
}

void DataGrid::clearValueItems(int index)
{
    setValueItems(index, {});
}

void DataGrid::setDateMask(int index)
{
    column(index);
    m_columns[index].mask = QStringLiteral("##/##/####");
}

void DataGrid::setColumnVisible(int index, bool visible)
{
    column(index);
    m_view->setColumnHidden(index, !visible);
}

bool DataGrid::isColumnVisible(int index) const
{
    return !m_view->isColumnHidden(index);
}

namespace {

const QString EmptyDateCell = QStringLiteral("__/__/____");

} // namespace

QString DataGrid::editText(int r, int c) const
{
    const GridColumn& col = m_columns[c];
    if (col.mask.isEmpty())
        return m_model->shown(r, c);
    const vb::Variant v = m_model->value(r, c);
    if (v.isNull() || v.isEmpty())
        return EmptyDateCell;
    if (v.isString())
        return v.toString();
    return vb::formatDate(v.toDate(), QStringLiteral("dd/mm/yyyy"));
}

// A masked date cell reads as the mask shows it: the cleared mask for nothing typed, and digits
// typed without separators in the mask's places. A year of four digits is kept; one of two digits
// is a year of the 1900s.
QString DataGrid::normalized(const GridColumn& col, const QString& typed) const
{
    if (col.mask.isEmpty())
        return typed;
    QString digits = typed;
    digits.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    if (QString(digits).remove(QLatin1Char('/')).isEmpty())
        return EmptyDateCell;
    if (!digits.contains(QLatin1Char('/'))) {
        if (digits.size() == 6)
            return digits.left(2) + QLatin1Char('/') + digits.mid(2, 2) + QStringLiteral("/19") + digits.mid(4, 2);
        if (digits.size() == 8)
            return digits.left(2) + QLatin1Char('/') + digits.mid(2, 2) + QLatin1Char('/') + digits.mid(4, 4);
        return vb::trim(typed);
    }
    QStringList parts = digits.split(QLatin1Char('/'));
    if (parts.size() == 3 && parts[2].size() == 2)
        parts[2] = QStringLiteral("19") + parts[2];
    return parts.join(QLatin1Char('/'));
}

vb::Variant DataGrid::storedValue(const GridColumn& col, const QString& text) const
{
    if (text.isEmpty() || (!col.mask.isEmpty() && text == EmptyDateCell))
        return vb::Null;
    if (!col.mask.isEmpty())
        if (const std::optional<vb::Date> date = vb::parseDate(text))
            return vb::Variant(*date);
    if (col.translate && !col.valueItems.isEmpty()) {
        const auto found = std::find_if(col.valueItems.cbegin(), col.valueItems.cend(),
                                        [&](const auto& item) { return item.second == text; });
        return found == col.valueItems.cend() ? vb::Variant() : vb::Variant(found->first);
    }
    return vb::Variant(text);
}

int DataGrid::columnWidth(int index) const
{
    return toTwips(m_view->columnWidth(index));
}

void DataGrid::setColumnWidth(int index, int twips)
{
    m_resizingFromCode = true;
    m_view->setColumnWidth(index, toPixels(std::max(twips, 0)));
    m_resizingFromCode = false;
}

void DataGrid::setAllowAddNew(bool allowed)
{
    m_allowAddNew = allowed;
    m_model->layoutFor();
}

void DataGrid::setRecordSelectors(bool shown)
{
    m_view->verticalHeader()->setVisible(shown);
}
void DataGrid::setColumnHeaders(bool shown)
{
    m_view->horizontalHeader()->setVisible(shown);
}

int DataGrid::rowCount() const
{
    return int(m_model->rows.size());
}
int DataGrid::row() const
{
    return m_view->currentIndex().row();
}
int DataGrid::col() const
{
    return m_view->currentIndex().column();
}

void DataGrid::setCurrentCell(int row, int column)
{
    m_view->setCurrentIndex(m_model->index(row, column));
}

QString DataGrid::columnText(int index) const
{
    if (m_editing && index == col())
        return m_editingText;
    const int r = row();
    return r < 0 ? QString() : m_model->shown(r, index);
}

vb::Variant DataGrid::columnValue(int index) const
{
    const int r = row();
    return r < 0 ? vb::Variant(vb::Null) : m_model->value(r, index);
}

bool DataGrid::setCellText(int r, int c, const QString& typed)
{
    const GridColumn& column = this->column(c);
    const QString text = normalized(column, typed);
    if (m_model->pendingRow >= 0 && m_model->pendingRow != r && !update())
        return false;
    if (m_view->currentIndex() != m_model->index(r, c))
        setCurrentCell(r, c);
    // A cell left as it was is no change: nothing is checked and nothing becomes pending.
    if (r >= 0 && r <= m_model->rows.size() && text == editText(r, c))
        return true;
    const vb::Variant stored = storedValue(column, text);
    if (stored.isEmpty()) {
        beep(); // a name that is not in the column's list
        return false;
    }
    const vb::Variant old = m_model->value(r, c);
    m_editingText = text;
    m_editing = true;
    bool cancel = false;
    if (beforeColUpdate)
        beforeColUpdate(c, old, cancel);
    m_editing = false;
    if (cancel) {
        m_model->changedRow(r);
        return false;
    }
    m_model->pendingRow = r;
    m_model->pending.insert(c, stored);
    m_model->changedRow(r);
    m_model->headerChanged();
    if (afterColUpdate)
        afterColUpdate(c);
    return true;
}

bool DataGrid::setWorkedValue(int c, const vb::Variant& value)
{
    column(c);
    const int r = row();
    if (r < 0 || (m_model->pendingRow >= 0 && m_model->pendingRow != r))
        return false;
    m_model->pendingRow = r;
    m_model->pending.insert(c, value);
    m_model->changedRow(r);
    m_model->headerChanged();
    return true;
}

bool DataGrid::boundPending() const
{
    return m_data && m_data->forNewRow() && m_data->boundChanged();
}

bool DataGrid::commitEdit()
{
    const QModelIndex cell = m_view->currentIndex();
    QWidget* editor = cell.isValid() ? m_view->indexWidget(cell) : nullptr;
    if (!editor)
        return true;
    const QString typed = editorText(editor);
    // Closed first, so that a check's message taking the focus cannot commit the editor again.
    m_view->dropEditor(editor);
    if (setCellText(cell.row(), cell.column(), typed))
        return true;
    // Refused: the cell is open again with what was typed, for the user to mend.
    m_view->setCurrentIndex(cell);
    m_view->edit(cell);
    if (QWidget* again = m_view->indexWidget(cell))
        setEditorText(again, typed);
    return false;
}

bool DataGrid::update()
{
    if (m_posting || !m_data)
        return true;
    // A cell still being typed is part of the row.
    if (!commitEdit())
        return false;
    // The new-row line is also stored for what was typed into the controls bound beside it.
    const int r = m_model->pendingRow >= 0 ? m_model->pendingRow
                  : boundPending()         ? int(m_model->rows.size())
                                           : -1;
    if (r < 0)
        return true;
    jet::Recordset& rs = m_data->recordset();
    const bool isNew = r >= m_model->rows.size();
    const bool withBound = isNew && m_data->forNewRow();
    // While the row is written the data control's own calls back into the grid do nothing.
    struct Posting
    {
        bool& flag;
        ~Posting() { flag = false; }
    } posting{m_posting};
    m_posting = true;
    try {
        if (isNew) {
            rs.AddNew();
            if (withBound)
                m_data->fillBound(rs);
        } else {
            rs.SetBookmark(m_model->rows[r].bookmark);
            rs.Edit();
        }
        for (auto it = m_model->pending.cbegin(); it != m_model->pending.cend(); ++it)
            rs.SetField(m_columns[it.key()].field, it.value());
        if (!m_data->raiseValidate(dataaction::Update, true)) {
            rs.CancelUpdate();
            return false;
        }
        rs.Update();
        if (isNew) {
            rs.SetBookmark(rs.LastModified());
            if (withBound)
                m_data->newRowStored();
        }
        GridModel::Row written{rs.GetBookmark(), {}};
        for (const GridColumn& column : m_columns)
            written.values.append(column.field.isEmpty() ? vb::Variant(vb::Null) : rs.Field(column.field));
        m_model->pendingRow = -1;
        m_model->pending.clear();
        if (isNew) {
            m_model->rows.append(written);
            m_model->insertedAt(r);
        } else {
            m_model->rows[r] = written;
        }
        m_model->changedRow(r);
        m_model->headerChanged();
        m_posting = false;
        // A new row the user stays on is the data control's current row, shown beside the grid.
        if (isNew && row() == r)
            m_data->raiseReposition();
        if (afterUpdate)
            afterUpdate();
        return true;
    } catch (const vb::Error& e) {
        if (rs.editMode() != jet::EditMode::None)
            rs.CancelUpdate();
        reportError(e.description());
        return false;
    }
}

void DataGrid::cancelRow()
{
    const int r = m_model->pendingRow;
    if (r < 0)
        return;
    m_model->pendingRow = -1;
    m_model->pending.clear();
    m_model->changedRow(r);
    m_model->headerChanged();
}

bool DataGrid::deleteRow(int r)
{
    if (!m_allowDelete || !m_data || r < 0 || r >= m_model->rows.size())
        return false;
    bool cancel = false;
    if (beforeDelete)
        beforeDelete(cancel);
    if (cancel || !m_data->raiseValidate(dataaction::Delete, false))
        return false;
    try {
        jet::Recordset& rs = m_data->recordset();
        rs.SetBookmark(m_model->rows[r].bookmark);
        rs.Delete();
    } catch (const vb::Error& e) {
        reportError(e.description());
        return false;
    }
    if (m_model->pendingRow == r) {
        m_model->pendingRow = -1;
        m_model->pending.clear();
    }
    m_model->removeAt(r);
    if (afterDelete)
        afterDelete();
    return true;
}

void DataGrid::rebind()
{
    QList<GridModel::Row> rows;
    if (m_data && m_data->isOpen()) {
        jet::Recordset& rs = m_data->recordset();
        const bool onRow = !rs.Eof() && !rs.Bof();
        const jet::Bookmark current = onRow ? rs.GetBookmark() : jet::Bookmark{};
        if (rs.RecordCount() > 0) {
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                GridModel::Row row{rs.GetBookmark(), {}};
                for (const GridColumn& column : m_columns)
                    row.values.append(column.field.isEmpty() ? vb::Variant(vb::Null)
                                                             : rs.Field(column.field));
                rows.append(row);
            }
            if (current.valid)
                rs.SetBookmark(current);
            else
                rs.MoveFirst();
        }
    }
    m_model->reset(rows);
}

void DataGrid::onCurrentChanged(int r, int /*column*/, int lastRow, int lastColumn)
{
    if (m_following) {
        // The data control moved: the grid only shows its current row.
        if (rowColChange)
            rowColChange(lastRow, lastColumn);
        return;
    }
    const bool leftNewLine = lastRow >= 0 && lastRow == m_model->rows.size() && boundPending();
    if (r != lastRow && ((m_model->pendingRow >= 0 && m_model->pendingRow == lastRow) || leftNewLine) &&
        !update()) {
        // The row could not be written: the user stays on it with what was typed.
        QTimer::singleShot(0, this, [this, lastRow, lastColumn] { setCurrentCell(lastRow, lastColumn); });
        return;
    }
    // Back on the row still being typed (its write failed): the data control stands on it already.
    if (r != lastRow && m_data && m_data->isOpen() && r >= 0 && r != m_model->pendingRow) {
        try {
            if (r < m_model->rows.size()) {
                if (!m_data->setBookmark(m_model->rows[r].bookmark)) {
                    // Validate kept the data control where it was: so does the highlight.
                    QTimer::singleShot(0, this, [this, lastRow, lastColumn] { setCurrentCell(lastRow, lastColumn); });
                    return;
                }
            } else if (m_allowAddNew) {
                m_data->enterNewRow();
            }
        } catch (const vb::Error& e) {
            reportError(e.description()); // the row went away under another user
        }
    }
    if (rowColChange)
        rowColChange(lastRow, lastColumn);
}

void DataGrid::followData()
{
    if (m_following || m_posting || !m_data || !m_data->isOpen() || m_data->onNewRow())
        return;
    const jet::Recordset& rs = m_data->recordset();
    if (rs.Eof() || rs.Bof())
        return;
    const jet::Bookmark current = rs.GetBookmark();
    for (int r = 0; r < m_model->rows.size(); ++r) {
        if (m_model->rows[r].bookmark != current)
            continue;
        if (r != row()) {
            QScopedValueRollback<bool> following(m_following, true);
            m_view->setCurrentIndex(m_model->index(r, std::max(col(), 0)));
        }
        return;
    }
}

void DataGrid::reportError(const QString& text)
{
    msgBox(text, mb::Exclamation, QString());
}

} // namespace forms
