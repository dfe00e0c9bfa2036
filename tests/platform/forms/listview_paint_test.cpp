// The list view's own painting of its items: each item looks as the style itself paints it, in
// every view and state the persons window shows.
#include "forms/form.h"
#include "forms/itempainter.h"
#include "forms/listview.h"
#include "ui/ui.h"

#include <QAbstractItemView>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <gtest/gtest.h>

using namespace forms;

namespace {

// The style paints each item, which the view's own delegate sizes: what the items must look like.
class StyleDelegate : public QStyledItemDelegate
{
public:
    explicit StyleDelegate(QAbstractItemDelegate* own) : m_own(own) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_own->sizeHint(option, index);
    }

private:
    QAbstractItemDelegate* m_own;
};

QIcon picture(int size, QColor colour)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, size / 16.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(size * 0.2, size * 0.05, size * 0.6, size * 0.9));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(size * 0.5, size * 0.5, size * 0.45, size * 0.45));
    p.end();
    return QIcon(pixmap);
}

// Short names, names that wrap under the picture, a name too long for its cell that is elided, a
// name of many words that wraps past the cell's room, and an item without a picture.
const ListView::Item kPersons[] = {
    {.key = "1", .text = "Ann", .picture = 1, .subItems = {}},
    {.key = "2", .text = "Person 0001", .picture = 2, .subItems = {}},
    {.key = "3", .text = "Margaret Thompson-Williams", .picture = 3, .subItems = {}},
    {.key = "4", .text = "Christopherson-Fotheringhamshire", .picture = 1, .subItems = {}},
    {.key = "5", .text = "Alexander Benjamin Christopher Davidson of Inverness", .picture = 2, .subItems = {}},
    {.key = "6", .text = "Jo Ng", .picture = 0, .subItems = {}},
    {.key = "7", .text = "Wide WWWWWWWWWWWWWWWWWWWWWWWWWW", .picture = 3, .subItems = {}},
};

// An item of the view in a cell of that size near its top left corner, with that text.
QStyleOptionViewItem itemOf(QListView& view, QSize cell, const QString& text)
{
    QStyleOptionViewItem item;
    item.initFrom(&view);
    item.widget = &view;
    item.rect = QRect(QPoint(3, 2), cell);
    item.text = text;
    return item;
}

enum class Focus { List, OtherControl, OtherWindow };

} // namespace

TEST(ListViewPainting, ItemsLookAsTheStylePaintsThem)
{
    const struct
    {
        const char* name;
        int view;
        int selected;
        Focus focus;
        bool enabled = true;
        bool editing = false;
        bool rightToLeft = false;
    } cases[] = {
        {"icons", lvw::Icon, 0, Focus::List},
        {"icons-selected", lvw::Icon, 3, Focus::List},
        {"icons-selected-elided", lvw::Icon, 5, Focus::List},
        {"icons-selected-unfocused", lvw::Icon, 3, Focus::OtherControl},
        {"icons-selected-inactive", lvw::Icon, 4, Focus::OtherWindow},
        {"icons-disabled", lvw::Icon, 2, Focus::OtherControl, false},
        {"icons-editing", lvw::Icon, 2, Focus::List, true, true},
        {"icons-right-to-left", lvw::Icon, 3, Focus::List, true, false, true},
        {"small-icons-selected", lvw::SmallIcon, 4, Focus::List},
        {"small-icons-selected-unfocused", lvw::SmallIcon, 7, Focus::OtherControl},
        {"small-icons-selected-inactive", lvw::SmallIcon, 1, Focus::OtherWindow},
        {"list-selected", lvw::List, 5, Focus::List},
        {"list-selected-unfocused", lvw::List, 2, Focus::OtherControl},
        {"list-selected-inactive", lvw::List, 3, Focus::OtherWindow},
    };
    const QString shots = qEnvironmentVariable("KELODGE_LISTVIEW_SHOTS");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        form.resize(470, 260);
        auto* persons = new ListView(&form);
        persons->setGeometry(10, 10, 400, 220);
        auto* other = new QLineEdit(&form);
        other->setGeometry(420, 10, 40, 24);
        persons->setIcons({picture(32, Qt::red), picture(32, Qt::darkGreen), picture(32, Qt::blue)});
        persons->setSmallIcons({picture(16, Qt::red), picture(16, Qt::darkGreen), picture(16, Qt::blue)});
        persons->setView(c.view);
        persons->addItems(QList<ListView::Item>(std::begin(kPersons), std::end(kPersons)));
        persons->setLabelEdit(c.editing);
        persons->setEnabled(c.enabled);
        if (c.rightToLeft)
            persons->setLayoutDirection(Qt::RightToLeft);
        Form elsewhere;
        testui::activate(&form);
        if (c.selected)
            persons->setSelectedItem(c.selected);
        auto* view = qobject_cast<QListView*>(persons->currentView());
        ASSERT_NE(view, nullptr);
        if (c.focus == Focus::List)
            view->setFocus(Qt::TabFocusReason);
        else
            other->setFocus(Qt::TabFocusReason);
        if (c.editing)
            persons->startLabelEdit();
        if (c.focus == Focus::OtherWindow)
            testui::activate(&elsewhere);
        testui::settle();
        if (c.editing) {
            ASSERT_NE(view->viewport()->findChild<QLineEdit*>(), nullptr);
        }

        const QImage painted = view->grab().toImage();
        QAbstractItemDelegate* own = view->itemDelegate();
        StyleDelegate style(own);
        view->setItemDelegate(&style);
        const QImage expected = view->grab().toImage();
        view->setItemDelegate(own);

        ASSERT_EQ(painted.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                differing += painted.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0) << "pixels that differ from the style's painting";
        if (!shots.isEmpty()) {
            painted.save(QDir(shots).filePath(QStringLiteral("%1-painted.png").arg(QLatin1String(c.name))));
            expected.save(QDir(shots).filePath(QStringLiteral("%1-style.png").arg(QLatin1String(c.name))));
        }
    }
}

// Items the list view's painter paints itself (it is not handing them back to the style), and
// paints as the style does: a text wrapped under its picture or beside it, the last line that
// shows elided, a text elided to its cell, the selection on the text alone or the whole cell.
TEST(ListViewPainting, ThePainterWrapsAndElidesAsTheStyleDoes)
{
    const struct
    {
        const char* name;
        QSize cell;
        QStyleOptionViewItem::Position picture;
        bool wrap;
        bool wholeCellSelected;
        const char* text;
    } cases[] = {
        {"one line", {96, 64}, QStyleOptionViewItem::Top, false, false, "Person 0001"},
        {"wrapped under", {96, 84}, QStyleOptionViewItem::Top, true, false, "Margaret Thompson-Williams"},
        {"last line elided", {96, 64}, QStyleOptionViewItem::Top, true, false, "Alexander Benjamin Davidson"},
        {"word too long", {96, 84}, QStyleOptionViewItem::Top, true, false, "Christopherson-Fotheringhamshire"},
        {"wrapped beside", {150, 40}, QStyleOptionViewItem::Left, true, true, "Alexander Benjamin Christopher Davidson"},
        {"elided beside", {150, 20}, QStyleOptionViewItem::Left, false, true, "Alexander Benjamin Christopher Davidson"},
        {"beside, text only selected", {150, 20}, QStyleOptionViewItem::Left, false, false, "Bob Li"},
    };
    const QString shots = qEnvironmentVariable("KELODGE_LISTVIEW_SHOTS");
    QListView view;
    view.resize(200, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStyleOptionViewItem item = itemOf(view, c.cell, QString::fromLatin1(c.text));
        item.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        if (c.wrap)
            item.features |= QStyleOptionViewItem::WrapText;
        const int size = c.picture == QStyleOptionViewItem::Top ? 32 : 16;
        item.icon = picture(size, Qt::red);
        item.decorationSize = QSize(size, size);
        item.decorationPosition = c.picture;
        item.decorationAlignment = Qt::AlignCenter;
        item.displayAlignment = c.picture == QStyleOptionViewItem::Top ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        item.showDecorationSelected = c.wholeCellSelected;
        item.textElideMode = Qt::ElideRight;
        item.state |= QStyle::State_Selected | QStyle::State_HasFocus;

        QImage painted(c.cell + QSize(6, 4), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::white);
        QImage expected = painted;
        {
            QPainter p(&painted);
            EXPECT_TRUE(paintViewItem(&p, item));
        }
        {
            QPainter p(&expected);
            view.style()->drawControl(QStyle::CE_ItemViewItem, &item, &p, &view);
        }
        EXPECT_EQ(painted, expected);
        if (!shots.isEmpty())
            painted.save(QDir(shots).filePath(QStringLiteral("item %1.png").arg(QLatin1String(c.name))));
    }
}

// A text with a character written right to left is the style's to paint, a character beyond the
// first plane (a pair of UTF-16 halves) included; a text written left to right is painted here.
TEST(ListViewPainting, ATextWrittenRightToLeftIsLeftToTheStyle)
{
    const struct
    {
        const char* name;
        QString text;
        bool paintedHere;
    } cases[] = {
        {"Hebrew", QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD"), false},
        {"Adlam, beyond the first plane", QString::fromUcs4(U"Ann \U0001E900\U0001E922\U0001E934"), false},
        {"a letter beyond the first plane written left to right", QString::fromUcs4(U"\U0001D400 Ann"), true},
    };
    QListView view;
    view.resize(200, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStyleOptionViewItem item = itemOf(view, QSize(150, 20), c.text);
        item.features = QStyleOptionViewItem::HasDisplay;
        item.decorationPosition = QStyleOptionViewItem::Left;
        item.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QImage canvas(160, 30, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        EXPECT_EQ(paintViewItem(&p, item), c.paintedHere);
    }
}
