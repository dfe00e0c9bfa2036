#include "forms/listview.h"

#include "forms/itempainter.h"
#include "forms/scrollbar.h"
#include "forms/twips.h"
#include "vb/error.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPersistentModelIndex>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace forms {

namespace {
constexpr int KeyNotUnique = 35602;
constexpr int IndexOutOfBounds = 35600;
// The small-icon view's cells are as wide as this many characters, with the picture and a gap.
constexpr int SmallIconCellChars = 24;

// In a view with a grid every item fills one cell of it, so the view need not measure each item
// (a list of a thousand persons is laid out as fast as a list of one), and an item's text has the
// whole cell to show in; the view would cut an item to its cell in any case. The items are painted
// by paintViewItem, which shapes an item's text once where the style shapes it four times (the
// cost of showing a screenful of items); the style paints those paintViewItem does not know.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(QListView* view) : QStyledItemDelegate(view), m_view(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize grid = m_view->gridSize();
        return grid.isValid() ? grid : QStyledItemDelegate::sizeHint(option, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        if (paintViewItem(painter, item))
            return;
        const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    }

private:
    QListView* m_view;
};

// The view of the icon, small-icon and list views. A resize lays the items out at once, where the
// view would wait a tenth of a second for more resizes: a view whose scroll bar takes its room as
// it is first shown then paints its items once, rather than laying them out again in the middle
// of painting them and painting them all a second time.
class ItemsView : public QListView
{
public:
    using QListView::QListView;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QListView::resizeEvent(event);
        if (state() == NoState)
            executeDelayedItemsLayout();
    }
};
} // namespace

// The items as plain rows, which the views ask for what they show: a thousand items cost a
// thousand small records and one signal, not three thousand model items with a signal each.
class ListItemModel : public QAbstractTableModel
{
public:
    using Row = ListView::Item; // subItems from column 1 on
    struct Header
    {
        bool set = false;
        QString caption;
        Qt::Alignment alignment;
        int width = 0; // pixels
    };

    explicit ListItemModel(ListView* owner) : QAbstractTableModel(owner), m_owner(owner) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(headers.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows.size())
            return {};
        const Row& row = rowAt(index.row());
        const int column = index.column();
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            if (column == 0)
                return row.text;
            return column <= row.subItems.size() ? QVariant(row.subItems[column - 1]) : QVariant();
        }
        if (role == Qt::DecorationRole && column == 0)
            return m_owner->pictureIcon(row.picture);
        if (role == Qt::TextAlignmentRole && column > 0 && column <= row.subItems.size())
            return int(alignment(column));
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || index.column() != 0 || role != Qt::EditRole)
            return false;
        return m_owner->labelEdited(index.row(), value.toString());
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (index.column() == 0 && m_owner->m_labelEdit)
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= headers.size() || !headers[section].set)
            return {};
        if (role == Qt::DisplayRole)
            return headers[section].caption;
        if (role == Qt::TextAlignmentRole)
            return int(headers[section].alignment | Qt::AlignVCenter);
        return {};
    }

    Qt::Alignment alignment(int column) const
    {
        return column < headers.size() && headers[column].set ? headers[column].alignment | Qt::AlignVCenter
                                                               : Qt::Alignment();
    }

    void setColumns(int count)
    {
        if (count > headers.size()) {
            beginInsertColumns(QModelIndex(), int(headers.size()), count - 1);
            headers.resize(count);
            endInsertColumns();
        } else if (count < headers.size()) {
            beginRemoveColumns(QModelIndex(), count, int(headers.size()) - 1);
            headers.resize(count);
            endRemoveColumns();
        }
    }
    void setHeader(int column, const Header& header)
    {
        headers[column] = header;
        emit headerDataChanged(Qt::Horizontal, column, column);
    }

    void append(const QList<Row>& added)
    {
        if (added.isEmpty())
            return;
        beginInsertRows(QModelIndex(), int(rows.size()), int(rows.size() + added.size()) - 1);
        // An empty list takes the caller's rows as they are (shared, not copied one by one).
        if (rows.isEmpty())
            rows = added;
        else
            rows.append(added);
        unread.resize(rows.size(), false);
        endInsertRows();
    }
    // Rows that are read when first wanted, in an empty model; those of `known` are read already.
    void setUnread(int count, std::function<Row(int)> reader, const QList<Row>& known)
    {
        if (count <= 0)
            return;
        beginInsertRows(QModelIndex(), 0, count - 1);
        const qsizetype given = std::min<qsizetype>(known.size(), count);
        rows = known.first(given);
        rows.resize(count);
        unread.assign(std::size_t(count), true);
        std::fill_n(unread.begin(), given, false);
        read = std::move(reader);
        endInsertRows();
    }
    void removeAll()
    {
        if (rows.isEmpty())
            return;
        beginRemoveRows(QModelIndex(), 0, int(rows.size()) - 1);
        rows.clear();
        unread.clear();
        read = {};
        endRemoveRows();
    }

    // A row, read from the item source the first time it is wanted. A read that fails leaves
    // the row empty.
    const Row& rowAt(int at) const
    {
        if (at < qsizetype(unread.size()) && unread[std::size_t(at)]) {
            unread[std::size_t(at)] = false;
            try {
                rows[at] = read(at + 1);
            } catch (const vb::Error&) {
                rows[at] = Row{};
            }
        }
        return rows[at];
    }
    Row& editRow(int at)
    {
        rowAt(at);
        return rows[at];
    }
    void changed(int row, int column) { emit dataChanged(index(row, column), index(row, column)); }
    void picturesChanged()
    {
        if (!rows.isEmpty())
            emit dataChanged(index(0, 0), index(int(rows.size()) - 1, 0), {Qt::DecorationRole});
    }

    // The rows; those marked unread hold nothing yet and are read through `read` when wanted.
    mutable QList<Row> rows;
    mutable std::vector<bool> unread;
    std::function<Row(int item)> read;
    QList<Header> headers; // one per column; those with `set` have a column header

private:
    ListView* m_owner;
};

ListView::ListView(QWidget* parent)
    : QWidget(parent), m_model(new ListItemModel(this)), m_list(new ItemsView(this)),
      m_report(new QTreeView(this)), m_stack(new QStackedWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    // Names and amounts need no ligatures or kerning: without them a Latin text skips the shaper,
    // which is most of the cost of painting an entry. The font is otherwise the one inherited.
    QFont plain;
    plain.setStyleStrategy(QFont::PreferNoShaping);
    setFont(plain);
    paintInBands(m_list->verticalScrollBar());
    paintInBands(m_report->verticalScrollBar());
    m_list->setModel(m_model);
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_list->setItemDelegate(new CellDelegate(m_list));
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_report);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_list), static_cast<QAbstractItemView*>(m_report)}) {
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view, &QAbstractItemView::clicked, this, [this] {
            if (onClick)
                onClick();
        });
        connect(view, &QAbstractItemView::doubleClicked, this, [this] {
            if (dblClick)
                dblClick();
        });
    }
    setView(lvw::Icon);
}

void ListView::setView(int view)
{
    if (view < lvw::Icon || view > lvw::Report)
        vb::raise(vb::err::InvalidPropertyValue);
    if (view == m_view)
        return;
    const bool picturesChange = (view == lvw::Icon) != (m_view == lvw::Icon);
    m_view = view;
    if (view == lvw::Report) {
        showReport();
        m_stack->setCurrentWidget(m_report);
    } else {
        m_list->setViewMode(view == lvw::Icon ? QListView::IconMode : QListView::ListMode);
        m_list->setFlow(view == lvw::List ? QListView::TopToBottom : QListView::LeftToRight);
        m_list->setWrapping(true);
        m_list->setResizeMode(QListView::Adjust);
        m_list->setMovement(QListView::Static);
        m_list->setIconSize(view == lvw::Icon ? QSize(32, 32) : QSize(16, 16));
        m_list->setGridSize(gridFor(view));
        m_stack->setCurrentWidget(m_list);
    }
    if (picturesChange)
        showPictures();
}

void ListView::showReport()
{
    // The report view takes the items when it is first chosen: hidden behind the other views it
    // would lay out every row of a long list, unseen, each time the list is filled.
    if (m_report->model())
        return;
    m_report->setModel(m_model);
    QItemSelectionModel* own = m_report->selectionModel();
    m_report->setSelectionModel(m_list->selectionModel());
    delete own;
    for (int column = 0; column < m_model->headers.size(); ++column)
        if (m_model->headers[column].set)
            m_report->header()->resizeSection(column, m_model->headers[column].width);
}

QSize ListView::gridFor(int view) const
{
    if (view == lvw::Icon)
        return QSize(96, 64);
    if (view != lvw::SmallIcon)
        return QSize();
    const QFontMetrics metrics = m_list->fontMetrics();
    const int iconRoom = m_list->iconSize().width() + 8;
    return QSize(metrics.averageCharWidth() * SmallIconCellChars + iconRoom,
                 std::max(m_list->iconSize().height(), metrics.height()) + 4);
}

void ListView::setIcons(const QList<QIcon>& large)
{
    m_large = large;
    if (m_view == lvw::Icon)
        showPictures();
}
void ListView::setSmallIcons(const QList<QIcon>& small)
{
    m_small = small;
    if (m_view != lvw::Icon)
        showPictures();
}

void ListView::showPictures()
{
    m_model->picturesChanged();
}

QIcon ListView::pictureIcon(int picture) const
{
    const QList<QIcon>& icons = m_view == lvw::Icon ? m_large : m_small;
    return picture >= 1 && picture <= icons.size() ? icons.at(picture - 1) : QIcon();
}

void ListView::addColumn(const QString& caption, int widthTwips, Qt::Alignment alignment)
{
    const int column = columnCount();
    if (m_model->columnCount() <= column)
        m_model->setColumns(column + 1);
    m_model->setHeader(column, {.set = true, .caption = caption, .alignment = alignment, .width = toPixels(widthTwips)});
    if (m_report->model())
        m_report->header()->resizeSection(column, toPixels(widthTwips));
}

void ListView::clearColumns()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_model->setHeader(column, {});
    if (m_model->rowCount() == 0)
        m_model->setColumns(0);
}

int ListView::columnCount() const
{
    int n = 0;
    while (n < m_model->headers.size() && m_model->headers[n].set)
        ++n;
    return n;
}

int ListView::addItem(const QString& key, const QString& text, int picture)
{
    addItems({{.key = key, .text = text, .picture = picture, .subItems = {}}});
    return count();
}

void ListView::claimKeys(const QList<Item>& items)
{
    m_keys.reserve(m_keys.size() + items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& key = items[i].key;
        if (key.isEmpty())
            continue;
        const qsizetype before = m_keys.size();
        m_keys.insert(key);
        if (m_keys.size() == before) {
            // Taken before this batch or earlier in it: the keys this batch took go back.
            for (qsizetype j = 0; j < i; ++j)
                m_keys.remove(items[j].key);
            throw vb::Error(KeyNotUnique, QStringLiteral("Key is not unique in collection"));
        }
    }
}

void ListView::addItems(const QList<Item>& items)
{
    claimKeys(items);
    int columns = std::max(1, m_model->columnCount());
    for (const Item& entry : items)
        columns = std::max(columns, int(entry.subItems.size()) + 1);
    m_model->setColumns(columns);
    m_model->append(items);
}

void ListView::setItemSource(int count, std::function<Item(int item)> read, const QList<Item>& first)
{
    clear();
    m_model->setColumns(std::max(1, m_model->columnCount()));
    m_model->setUnread(count, std::move(read), first);
}

void ListView::clear()
{
    m_model->removeAll();
    m_keys.clear();
}
int ListView::count() const
{
    return m_model->rowCount();
}

int ListView::row(int number) const
{
    if (number < 1 || number > m_model->rowCount())
        throw vb::Error(IndexOutOfBounds, QStringLiteral("Index out of bounds"));
    return number - 1;
}

QString ListView::itemKey(int number) const
{
    return m_model->rowAt(row(number)).key;
}
QString ListView::itemText(int number) const
{
    return m_model->rowAt(row(number)).text;
}

void ListView::setItemText(int number, const QString& text)
{
    const int at = row(number);
    m_model->editRow(at).text = text;
    m_model->changed(at, 0);
}

QString ListView::subItem(int number, int column) const
{
    const ListItemModel::Row& entry = m_model->rowAt(row(number));
    if (column == 0)
        return entry.text;
    return column > 0 && column <= entry.subItems.size() ? entry.subItems[column - 1] : QString();
}

void ListView::setSubItem(int number, int column, const QString& text)
{
    const int at = row(number);
    if (column < 1)
        throw vb::Error(IndexOutOfBounds, QStringLiteral("Index out of bounds"));
    if (column >= m_model->columnCount())
        m_model->setColumns(column + 1);
    QStringList& cells = m_model->editRow(at).subItems;
    while (cells.size() < column)
        cells.append(QString());
    cells[column - 1] = text;
    m_model->changed(at, column);
}

int ListView::itemPicture(int number) const
{
    return m_model->rowAt(row(number)).picture;
}

void ListView::setItemPicture(int number, int picture)
{
    const int at = row(number);
    m_model->editRow(at).picture = picture;
    m_model->changed(at, 0);
}

int ListView::selectedItem() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? 0 : rows.constFirst().row() + 1;
}

void ListView::setSelectedItem(int number)
{
    if (number == 0) {
        m_list->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row(number), 0);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
}

void ListView::setLabelEdit(bool allowed)
{
    m_labelEdit = allowed;
    const auto triggers = allowed ? QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                                  : QAbstractItemView::NoEditTriggers;
    m_list->setEditTriggers(triggers);
    m_report->setEditTriggers(triggers);
}

void ListView::startLabelEdit()
{
    const int selected = selectedItem();
    if (m_labelEdit && selected)
        currentView()->edit(m_model->index(selected - 1, 0));
}

void ListView::finishLabelEdit()
{
    // The views' edit boxes live on their viewports; a view commits and closes one when its
    // delegate says so, as on Enter.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_list), static_cast<QAbstractItemView*>(m_report)}) {
        const QModelIndex index = view->currentIndex();
        QAbstractItemDelegate* delegate = index.isValid() ? view->itemDelegateForIndex(index) : nullptr;
        if (!delegate)
            continue;
        for (auto* editor : view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!editor->isVisible())
                continue;
            emit delegate->commitData(editor);
            emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
            break;
        }
    }
}

QAbstractItemView* ListView::currentView() const
{
    return m_view == lvw::Report ? static_cast<QAbstractItemView*>(m_report) : m_list;
}

bool ListView::labelEdited(int at, const QString& newText)
{
    if (at < 0 || at >= m_model->rowCount() || m_model->rowAt(at).text == newText)
        return true;
    // The item shows the new text while AfterLabelEdit decides; a cancel brings the old one back.
    const QString oldText = m_model->rows[at].text;
    m_model->rows[at].text = newText;
    m_model->changed(at, 0);
    const QPersistentModelIndex edited(m_model->index(at, 0));
    bool cancel = false;
    if (afterLabelEdit)
        afterLabelEdit(cancel, newText);
    if (cancel && edited.isValid()) {
        m_model->rows[edited.row()].text = oldText;
        m_model->changed(edited.row(), 0);
    }
    return true;
}

bool ListView::eventFilter(QObject* watched, QEvent* event)
{
    // A key that ends or edits a label in place (Enter, Esc) belongs to the edit, not to the list.
    // (Such a key comes up from the edit box inside the view, which has the focus.)
    QWidget* focus = QApplication::focusWidget();
    const bool editing = focus && focus != watched && currentView()->isAncestorOf(focus);
    if (event->type() == QEvent::KeyPress && !editing && (watched == m_list || watched == m_report)) {
        auto* key = static_cast<QKeyEvent*>(event);
        QPointer<QWidget> guard(this);
        const KeyRoute route = routeKey(this, key, keys);
        if (!guard || route.swallowed)
            return true;
    }
    if (event->type() == QEvent::FocusIn && (watched == m_list || watched == m_report))
        handleFocusIn(this, this, static_cast<QFocusEvent*>(event));
    if (event->type() == QEvent::FocusOut && (watched == m_list || watched == m_report))
        handleFocusOut(this, this, static_cast<QFocusEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

} // namespace forms
