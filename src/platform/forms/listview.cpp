#include "forms/listview.h"

#include "forms/twips.h"
#include "vb/error.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace forms {

namespace {
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int PictureRole = Qt::UserRole + 2;
constexpr int ShownTextRole = Qt::UserRole + 3; // the text before an edit in place
constexpr int KeyNotUnique = 35602;
constexpr int IndexOutOfBounds = 35600;
} // namespace

ListView::ListView(QWidget* parent)
    : QWidget(parent), m_model(new QStandardItemModel(this)), m_list(new QListView(this)),
      m_report(new QTreeView(this)), m_stack(new QStackedWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    m_list->setModel(m_model);
    m_report->setModel(m_model);
    m_report->setSelectionModel(m_list->selectionModel());
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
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
    connect(m_model, &QStandardItemModel::itemChanged, this, &ListView::onItemChanged);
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
        m_stack->setCurrentWidget(m_report);
    } else {
        m_list->setViewMode(view == lvw::Icon ? QListView::IconMode : QListView::ListMode);
        m_list->setFlow(view == lvw::List ? QListView::TopToBottom : QListView::LeftToRight);
        m_list->setWrapping(true);
        m_list->setResizeMode(QListView::Adjust);
        m_list->setMovement(QListView::Static);
        m_list->setIconSize(view == lvw::Icon ? QSize(32, 32) : QSize(16, 16));
        m_list->setGridSize(view == lvw::Icon ? QSize(96, 64) : QSize());
        m_stack->setCurrentWidget(m_list);
    }
    if (picturesChange)
        showPictures();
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
    m_filling = true;
    for (int row = 0; row < m_model->rowCount(); ++row)
        showPicture(row);
    m_filling = false;
}

void ListView::addColumn(const QString& caption, int widthTwips, Qt::Alignment alignment)
{
    const int column = columnCount();
    if (m_model->columnCount() <= column)
        m_model->setColumnCount(column + 1);
    m_model->setHeaderData(column, Qt::Horizontal, caption);
    m_model->setHeaderData(column, Qt::Horizontal, int(alignment | Qt::AlignVCenter), Qt::TextAlignmentRole);
    m_report->header()->resizeSection(column, toPixels(widthTwips));
}

void ListView::clearColumns()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_model->setHeaderData(column, Qt::Horizontal, QVariant());
    if (m_model->rowCount() == 0)
        m_model->setColumnCount(0);
}

int ListView::columnCount() const
{
    int n = 0;
    while (n < m_model->columnCount() && m_model->headerData(n, Qt::Horizontal).isValid())
        ++n;
    return n;
}

int ListView::addItem(const QString& key, const QString& text, int picture)
{
    if (!key.isEmpty() && m_keys.contains(key))
        throw vb::Error(KeyNotUnique, QStringLiteral("Key is not unique in collection"));
    if (!key.isEmpty())
        m_keys.insert(key);
    auto* entry = new QStandardItem(text);
    entry->setData(key, KeyRole);
    entry->setData(picture, PictureRole);
    entry->setData(text, ShownTextRole);
    entry->setEditable(m_labelEdit);
    m_filling = true;
    m_model->appendRow(entry);
    showPicture(m_model->rowCount() - 1);
    m_filling = false;
    return m_model->rowCount();
}

void ListView::clear()
{
    m_model->removeRows(0, m_model->rowCount());
    m_keys.clear();
}
int ListView::count() const
{
    return m_model->rowCount();
}

QStandardItem* ListView::item(int number) const
{
    if (number < 1 || number > m_model->rowCount())
        throw vb::Error(IndexOutOfBounds, QStringLiteral("Index out of bounds"));
    return m_model->item(number - 1, 0);
}

QString ListView::itemKey(int number) const
{
    return item(number)->data(KeyRole).toString();
}
QString ListView::itemText(int number) const
{
    return item(number)->text();
}

void ListView::setItemText(int number, const QString& text)
{
    m_filling = true;
    item(number)->setText(text);
    item(number)->setData(text, ShownTextRole);
    m_filling = false;
}

QString ListView::subItem(int number, int column) const
{
    item(number);
    const QStandardItem* cell = m_model->item(number - 1, column);
    return cell ? cell->text() : QString();
}

void ListView::setSubItem(int number, int column, const QString& text)
{
    item(number);
    auto* cell = new QStandardItem(text);
    cell->setEditable(false);
    cell->setTextAlignment(
        Qt::Alignment(m_model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt()));
    m_filling = true;
    m_model->setItem(number - 1, column, cell);
    m_filling = false;
}

int ListView::itemPicture(int number) const
{
    return item(number)->data(PictureRole).toInt();
}

void ListView::setItemPicture(int number, int picture)
{
    m_filling = true;
    item(number)->setData(picture, PictureRole);
    showPicture(number - 1);
    m_filling = false;
}

void ListView::showPicture(int row)
{
    QStandardItem* entry = m_model->item(row, 0);
    const int picture = entry->data(PictureRole).toInt();
    const QList<QIcon>& icons = m_view == lvw::Icon ? m_large : m_small;
    entry->setIcon(picture >= 1 && picture <= icons.size() ? icons.at(picture - 1) : QIcon());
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
    item(number);
    const QModelIndex index = m_model->index(number - 1, 0);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
}

void ListView::setLabelEdit(bool allowed)
{
    m_labelEdit = allowed;
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->item(row, 0)->setEditable(allowed);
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

QAbstractItemView* ListView::currentView() const
{
    return m_view == lvw::Report ? static_cast<QAbstractItemView*>(m_report) : m_list;
}

void ListView::onItemChanged(QStandardItem* changed)
{
    if (m_filling || changed->column() != 0)
        return;
    const QString newText = changed->text();
    const QString oldText = changed->data(ShownTextRole).toString();
    bool cancel = false;
    if (afterLabelEdit)
        afterLabelEdit(cancel, newText);
    m_filling = true;
    if (cancel)
        changed->setText(oldText);
    changed->setData(changed->text(), ShownTextRole);
    m_filling = false;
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
