// List view (lst): items with a key, a text, column texts and a picture, shown in one of four
// views (0 large icons, 1 small icons, 2 list, 3 report with column headers), with label editing.
#pragma once

#include "forms/control.h"

#include <QIcon>
#include <QSet>
#include <QWidget>

class QAbstractItemView;
class QListView;
class QStackedWidget;
class QTreeView;

namespace forms {

class ListItemModel;

namespace lvw {
inline constexpr int Icon = 0;
inline constexpr int SmallIcon = 1;
inline constexpr int List = 2;
inline constexpr int Report = 3;
} // namespace lvw

class ListView : public QWidget, public Control
{
public:
    explicit ListView(QWidget* parent = nullptr);

    int view() const { return m_view; }
    // A view other than 0 to 3 raises error 380 and keeps the view.
    void setView(int view);

    // The image lists: pictures numbered from 1.
    void setIcons(const QList<QIcon>& large);
    void setSmallIcons(const QList<QIcon>& small);

    // ColumnHeaders: width in twips; alignment Qt::AlignLeft or Qt::AlignHCenter.
    void addColumn(const QString& caption, int widthTwips, Qt::Alignment alignment = Qt::AlignLeft);
    void clearColumns();
    int columnCount() const;

    // ListItems. Items are numbered from 1 in the order they were added. A key that another item
    // has raises error 35602 (key is not unique).
    int addItem(const QString& key, const QString& text, int picture = 0);
    // Many items at once, as addItem and setSubItem would add them one by one (subItems[0] being
    // column 1); the views hear of them once. A key that is not unique raises 35602 and adds none.
    struct Item
    {
        QString key;
        QString text;
        int picture = 0;
        QStringList subItems;
    };
    void addItems(const QList<Item>& items);
    // The list's items become `count` items that it reads when they are first wanted (when a view
    // shows them or code asks for them) rather than being given them up front: item n's contents
    // are read(n). Their keys are the source's to keep unique; a read that raises an error leaves
    // its item empty. Items added afterwards come after them; clear() forgets the source.
    // `first` holds the contents of the first items where the caller has read them already.
    void setItemSource(int count, std::function<Item(int item)> read, const QList<Item>& first = {});
    void clear();
    int count() const;
    QString itemKey(int item) const;
    QString itemText(int item) const;
    void setItemText(int item, const QString& text);
    // SubItems(column), column 1 being the second column.
    QString subItem(int item, int column) const;
    void setSubItem(int item, int column, const QString& text);
    int itemPicture(int item) const;
    void setItemPicture(int item, int picture);

    // SelectedItem: 0 when nothing is selected.
    int selectedItem() const;
    void setSelectedItem(int item);

    // LabelEdit: whether the user may edit an item's text in place (F2 or a slow second click).
    void setLabelEdit(bool allowed);
    // AfterLabelEdit(cancel, newText): setting cancel keeps the old text.
    std::function<void(bool& cancel, const QString& newText)> afterLabelEdit;
    // Starts editing the selected item's label, as F2 does.
    void startLabelEdit();
    // Ends a label edit still open as Enter would, so that AfterLabelEdit hears of the text typed;
    // nothing when no label is being edited. For a window closing by a way that leaves the focus
    // in the edit.
    void finishLabelEdit();

    std::function<void()> dblClick;

    QAbstractItemView* currentView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class ListItemModel;
    int row(int number) const; // 35600 when there is no such item
    void claimKeys(const QList<Item>& items);
    QIcon pictureIcon(int picture) const;
    QSize gridFor(int view) const;
    void showReport();
    void showPictures();
    // A label edited in place: AfterLabelEdit decides whether the new text stays.
    bool labelEdited(int row, const QString& newText);

    ListItemModel* m_model;
    QListView* m_list;
    QTreeView* m_report;
    QStackedWidget* m_stack;
    QList<QIcon> m_large;
    QList<QIcon> m_small;
    QSet<QString> m_keys; // the items' keys, for the check that each is unique
    int m_view = -1;
    bool m_labelEdit = false;
};

} // namespace forms
