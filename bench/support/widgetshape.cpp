/*
 * Reads a live Qt widget tree into plain data and builds a new tree of stock Qt widgets from that
 * data. The two shapeOf functions call each other, a widget's reading going into its layout and a
 * layout's into the widgets it holds, and the two build functions mirror them. Reading a layout
 * also reports which widgets it covers, so that the widget's reading can record the other children
 * as placed by hand. Building works from the shape alone, so the widgets first read may be gone by
 * then and one shape can be built many times over.
 */
#include "widgetshape.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>

namespace benchshape {

// Besides returning the shape, this appends to `inLayout` each widget it meets, those of nested
// layouts included. The caller needs the whole list to tell laid-out children from placed ones.
std::shared_ptr<LayoutShape> shapeOf(QLayout* l, QList<QWidget*>& inLayout)
{
    auto shape = std::make_shared<LayoutShape>();
    shape->margins = l->contentsMargins();
    shape->spacing = l->spacing();
    auto* grid = qobject_cast<QGridLayout*>(l);
    auto* box = qobject_cast<QBoxLayout*>(l);
    if (grid) {
        shape->kind = LayoutShape::Grid;
        shape->horizontal = grid->horizontalSpacing();
        shape->vertical = grid->verticalSpacing();
        // The stretches are stored by position: entry 2 is column 2. Columns with stretch 0 are
        // kept as well, since leaving one out would shift those after it.
        for (int c = 0; c < grid->columnCount(); ++c)
            shape->columnStretch.push_back(grid->columnStretch(c));
        for (int r = 0; r < grid->rowCount(); ++r)
            shape->rowStretch.push_back(grid->rowStretch(r));
    } else if (box) {
        shape->kind = box->direction() == QBoxLayout::LeftToRight ? LayoutShape::HBox : LayoutShape::VBox;
    }
    // The index i means the same item to itemAt, to the grid's positions and to the box's
    // stretches, so the one loop can gather all three.
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        LayoutShape::Item s;
        if (grid)
            grid->getItemPosition(i, &s.row, &s.column, &s.rowSpan, &s.columnSpan);
        if (box)
            s.stretch = box->stretch(i);
        s.alignment = item->alignment();
        if (QWidget* w = item->widget()) {
            inLayout.append(w);
            s.widget = shapeOf(w);
        } else if (QLayout* inner = item->layout()) {
            // The same list goes down: Qt makes the widgets of a nested layout children of the
            // widget that owns the outermost one, where they would otherwise be recorded a second
            // time as placed.
            s.layout = shapeOf(inner, inLayout);
        } else {
            s.spacer = item->sizeHint();
        }
        shape->items.push_back(s);
    }
    return shape;
}

// Reads the settings common to all widgets first, then those of the kind. Kinds that return from
// their branch are taken as complete in themselves: the children Qt makes inside them, such as a
// scroll area's viewport, come back by themselves when the widget is built. Labels, groups, frames
// and plain widgets go on to their layout and children.
std::shared_ptr<WidgetShape> shapeOf(QWidget* w)
{
    auto shape = std::make_shared<WidgetShape>();
    shape->geometry = w->geometry();
    // isHidden tells of the widget itself; !isVisible would also be true of one whose ancestor is
    // hidden.
    shape->hidden = w->isHidden();
    // font() gives an inherited font as well. Without this test each copy would have its font set
    // outright, work that the original never did. The palette follows the same rule.
    if (w->testAttribute(Qt::WA_SetFont))
        shape->font = w->font();
    if (w->testAttribute(Qt::WA_SetPalette))
        shape->palette = w->palette();
    shape->autoFill = w->autoFillBackground();
    shape->minimum = w->minimumSize();
    shape->maximum = w->maximumSize();
    shape->policy = w->sizePolicy();
    shape->contents = w->contentsMargins();
    QList<QWidget*> own; // children the shape covers already
    // The order of the casts matters, as each also accepts derived classes. Check boxes and radio
    // buttons are abstract buttons, and labels, scroll areas and stacks are frames, so the base
    // classes are tried after them.
    if (auto* label = qobject_cast<QLabel*>(w)) {
        shape->kind = WidgetShape::Label;
        shape->text = label->text();
        shape->alignment = label->alignment();
        shape->wordWrap = label->wordWrap();
        shape->frame = label->frameShape();
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        shape->kind = WidgetShape::LineEdit;
        shape->text = edit->text();
        shape->alignment = edit->alignment();
        shape->mask = edit->inputMask();
        shape->maxLength = edit->maxLength();
        shape->readOnly = edit->isReadOnly();
        return shape;
    } else if (auto* tick = qobject_cast<QCheckBox*>(w)) {
        shape->kind = WidgetShape::CheckBox;
        shape->text = tick->text();
        shape->tristate = tick->isTristate();
        return shape;
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        shape->kind = WidgetShape::Radio;
        shape->text = radio->text();
        return shape;
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        shape->kind = WidgetShape::Button;
        shape->text = button->text();
        return shape;
    } else if (qobject_cast<QComboBox*>(w)) {
        shape->kind = WidgetShape::Combo;
        return shape;
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        shape->kind = WidgetShape::Tabs;
        for (int i = 0; i < tabs->count(); ++i)
            shape->tabs.append(tabs->tabText(i));
        return shape;
    } else if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
        shape->kind = WidgetShape::Scroll;
        shape->frame = scroll->frameShape();
        // The scrolled widget is recorded as the single entry of `placed`, which stays empty for a
        // scroll area without one.
        if (scroll->widget())
            shape->placed.push_back(shapeOf(scroll->widget()));
        return shape;
    } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        shape->kind = WidgetShape::Stack;
        for (int i = 0; i < stack->count(); ++i)
            shape->placed.push_back(shapeOf(stack->widget(i)));
        return shape;
    } else if (auto* bar = qobject_cast<QProgressBar*>(w)) {
        shape->kind = WidgetShape::Progress;
        shape->value = bar->value();
        shape->rangeEnd = bar->maximum();
        shape->textVisible = bar->isTextVisible();
        return shape;
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        shape->kind = WidgetShape::Group;
        shape->text = group->title();
        shape->flat = group->isFlat();
    } else if (auto* frame = qobject_cast<QFrame*>(w)) {
        shape->kind = WidgetShape::Frame;
        shape->frame = frame->frameShape();
        shape->shadow = frame->frameShadow();
    }
    // This must run before the loop over the children, which relies on `own` being filled.
    if (w->layout())
        shape->layout = shapeOf(w->layout(), own);
    // children() also holds objects that are no widgets, the layout among them, and these fail the
    // cast. Dialogs and popups owned by the widget are windows of their own and no part of its
    // shape.
    for (QObject* child : w->children()) {
        auto* cw = qobject_cast<QWidget*>(child);
        if (cw && !cw->isWindow() && !own.contains(cw))
            shape->placed.push_back(shapeOf(cw));
    }
    return shape;
}

// The layout comes back without a parent, for the caller to install with setLayout or addLayout.
// Its widgets are made as children of `owner` at once, at whatever depth of nesting they lie.
QLayout* build(const LayoutShape& s, QWidget* owner)
{
    QLayout* layout = nullptr;
    QGridLayout* grid = nullptr;
    QBoxLayout* box = nullptr;
    // From here on exactly one of `grid` and `box` is set, and the branches below that test `grid`
    // take `box` as given otherwise.
    if (s.kind == LayoutShape::Grid) {
        layout = grid = new QGridLayout;
        grid->setHorizontalSpacing(s.horizontal);
        grid->setVerticalSpacing(s.vertical);
        for (std::size_t c = 0; c < s.columnStretch.size(); ++c)
            grid->setColumnStretch(int(c), s.columnStretch[c]);
        for (std::size_t r = 0; r < s.rowStretch.size(); ++r)
            grid->setRowStretch(int(r), s.rowStretch[r]);
    } else {
        layout = box = new QBoxLayout(s.kind == LayoutShape::HBox ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        box->setSpacing(s.spacing);
    }
    layout->setContentsMargins(s.margins);
    for (const LayoutShape::Item& item : s.items) {
        if (item.widget) {
            QWidget* w = build(*item.widget, owner);
            if (grid)
                grid->addWidget(w, item.row, item.column, item.rowSpan, item.columnSpan, item.alignment);
            else
                box->addWidget(w, item.stretch, item.alignment);
        } else if (item.layout) {
            QLayout* inner = build(*item.layout, owner);
            if (grid)
                grid->addLayout(inner, item.row, item.column, item.rowSpan, item.columnSpan, item.alignment);
            else
                box->addLayout(inner, item.stretch);
        } else {
            // With the Minimum policy the recorded size is the least the spacer takes, and it may
            // still grow. The layout owns it once added.
            auto* spacer = new QSpacerItem(item.spacer.width(), item.spacer.height(), QSizePolicy::Minimum,
                                           QSizePolicy::Minimum);
            if (grid)
                grid->addItem(spacer, item.row, item.column, item.rowSpan, item.columnSpan);
            else
                box->addItem(spacer);
        }
    }
    return layout;
}

// Makes the widget by kind, then applies the common settings, then fills it. With a parent, the
// parent owns the result; without one the caller does.
QWidget* build(const WidgetShape& s, QWidget* parent)
{
    QWidget* w = nullptr;
    switch (s.kind) {
    case WidgetShape::Label: {
        auto* label = new QLabel(s.text, parent);
        label->setAlignment(s.alignment);
        label->setWordWrap(s.wordWrap);
        label->setFrameShape(s.frame);
        w = label;
        break;
    }
    case WidgetShape::LineEdit: {
        auto* edit = new QLineEdit(parent);
        // Mask and length limit go in before the text, so that the text is taken under both.
        edit->setInputMask(s.mask);
        edit->setMaxLength(s.maxLength);
        edit->setAlignment(s.alignment);
        edit->setText(s.text);
        edit->setReadOnly(s.readOnly);
        w = edit;
        break;
    }
    case WidgetShape::CheckBox: {
        auto* tick = new QCheckBox(s.text, parent);
        tick->setTristate(s.tristate);
        w = tick;
        break;
    }
    case WidgetShape::Group: {
        auto* group = new QGroupBox(s.text, parent);
        group->setFlat(s.flat);
        w = group;
        break;
    }
    case WidgetShape::Radio:
        w = new QRadioButton(s.text, parent);
        break;
    // Any button that is neither a check box nor a radio button was recorded as this kind, so a
    // tool button, for one, comes back as a push button.
    case WidgetShape::Button:
        w = new QPushButton(s.text, parent);
        break;
    case WidgetShape::Combo:
        w = new QComboBox(parent);
        break;
    case WidgetShape::Tabs: {
        auto* tabs = new QTabBar(parent);
        for (const QString& t : s.tabs)
            tabs->addTab(t);
        w = tabs;
        break;
    }
    case WidgetShape::Scroll: {
        auto* scroll = new QScrollArea(parent);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(s.frame);
        if (!s.placed.empty())
            scroll->setWidget(build(*s.placed.front(), scroll));
        w = scroll;
        break;
    }
    case WidgetShape::Stack: {
        auto* stack = new QStackedWidget(parent);
        for (const auto& page : s.placed)
            stack->addWidget(build(*page, stack));
        w = stack;
        break;
    }
    case WidgetShape::Progress: {
        auto* bar = new QProgressBar(parent);
        // The maximum must come before the value, because a progress bar ignores a value outside
        // its range: with rangeEnd 200 and value 150, setting the value first would fail against
        // the default maximum of 100.
        bar->setMaximum(s.rangeEnd);
        bar->setValue(s.value);
        bar->setTextVisible(s.textVisible);
        w = bar;
        break;
    }
    case WidgetShape::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(s.frame);
        frame->setFrameShadow(s.shadow);
        w = frame;
        break;
    }
    case WidgetShape::Plain:
        w = new QWidget(parent);
        break;
    }
    // An absent font or palette is left alone, so the widget goes on inheriting from its parent.
    if (s.font)
        w->setFont(*s.font);
    if (s.palette)
        w->setPalette(*s.palette);
    w->setAutoFillBackground(s.autoFill);
    w->setMinimumSize(s.minimum);
    w->setMaximumSize(s.maximum);
    w->setSizePolicy(s.policy);
    if (s.kind == WidgetShape::Label)
        w->setContentsMargins(s.contents);
    // Scroll areas and stacks have already built their `placed` entries above; going through the
    // list again would make a second set.
    if (s.kind == WidgetShape::Plain || s.kind == WidgetShape::Frame || s.kind == WidgetShape::Label ||
        s.kind == WidgetShape::Group) {
        if (s.layout)
            w->setLayout(build(*s.layout, w));
        for (const auto& child : s.placed)
            build(*child, w)->setGeometry(child->geometry);
    }
    // The geometry follows the size limits, since setGeometry keeps a widget within its minimum
    // and maximum. For a widget in a layout it holds until the layout arranges its items.
    w->setGeometry(s.geometry);
    if (s.hidden)
        w->hide();
    return w;
}

} // namespace benchshape
