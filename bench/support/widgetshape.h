// A copy of a window made of plain Qt widgets: the shape of its widget tree (each widget's kind,
// texts and the settings that decide how it lays out and looks, its layout with the items in their
// places, and the children it places itself), and a tree of plain widgets built from it. The
// benchmarks time a window of the program against the bare form of the same widgets.
#pragma once

#include <QFont>
#include <QFrame>
#include <QMargins>
#include <QPalette>
#include <QRect>
#include <QSize>
#include <QSizePolicy>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace benchshape {

// The shape of a widget tree: each widget's kind and text, its layout with the items in their
// places, and the children it places itself.
struct WidgetShape;
struct LayoutShape
{
    enum Kind { Grid, HBox, VBox } kind = VBox;
    QMargins margins;
    int spacing = -1, horizontal = -1, vertical = -1;
    struct Item
    {
        std::shared_ptr<WidgetShape> widget;
        std::shared_ptr<LayoutShape> layout;
        QSize spacer; // when neither
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1, stretch = 0;
        Qt::Alignment alignment;
    };
    std::vector<Item> items;
    std::vector<int> columnStretch, rowStretch; // of a grid
};

struct WidgetShape
{
    enum Kind { Plain, Frame, Label, LineEdit, CheckBox, Radio, Button, Combo, Scroll, Stack, Tabs, Group, Progress };
    Kind kind = Plain;
    QString text;
    QStringList tabs;
    QRect geometry;
    bool hidden = false;
    // What the widget was given beyond its defaults.
    std::optional<QFont> font;
    std::optional<QPalette> palette;
    bool autoFill = false;
    QSize minimum, maximum;
    QSizePolicy policy;
    QMargins contents;
    Qt::Alignment alignment;
    bool wordWrap = false, flat = false, tristate = false, readOnly = false, textVisible = true;
    QFrame::Shape frame = QFrame::NoFrame;
    QFrame::Shadow shadow = QFrame::Plain;
    int value = 0, rangeEnd = 100; // of a progress bar
    QString mask;
    int maxLength = 32767;
    std::shared_ptr<LayoutShape> layout;
    std::vector<std::shared_ptr<WidgetShape>> placed; // children outside the layout
};

// The shape of `w` and everything it holds, as it stands now.
std::shared_ptr<WidgetShape> shapeOf(QWidget* w);

// A new tree of plain widgets of that shape under `parent` (a window of its own when null).
QWidget* build(const WidgetShape& s, QWidget* parent);

} // namespace benchshape
