// Opening a page form of the main return from the section list, against a bare form with the same
// widgets in the same layouts: a copy of the open page's widget tree made of plain Qt widgets with
// its texts and the settings that decide how they lay out and look (fonts, colours, wrapping,
// alignment, sizes, masks), made and shown in the same way, in one run.
#include "db/testdb.h"
#include "forms/form.h"
#include "forms/msgbox.h"
#include "pages/income/registration.h"
#include "pages/main/registration.h"
#include "persons/returns.h"
#include "ratios.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "shell/mdimain.h"
#include "shell/pageform.h"
#include "shell/pageregistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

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
    enum Kind { Plain, Label, LineEdit, CheckBox, Radio, Button, Combo, Scroll, Stack, Tabs, Group } kind = Plain;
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
    bool wordWrap = false, flat = false, tristate = false;
    QFrame::Shape frame = QFrame::NoFrame;
    QString mask;
    int maxLength = 32767;
    std::shared_ptr<LayoutShape> layout;
    std::vector<std::shared_ptr<WidgetShape>> placed; // children outside the layout
};

std::shared_ptr<WidgetShape> shapeOf(QWidget* w);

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
        for (int c = 0; c < grid->columnCount(); ++c)
            shape->columnStretch.push_back(grid->columnStretch(c));
        for (int r = 0; r < grid->rowCount(); ++r)
            shape->rowStretch.push_back(grid->rowStretch(r));
    } else if (box) {
        shape->kind = box->direction() == QBoxLayout::LeftToRight ? LayoutShape::HBox : LayoutShape::VBox;
    }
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
            s.layout = shapeOf(inner, inLayout);
        } else {
            s.spacer = item->sizeHint();
        }
        shape->items.push_back(s);
    }
    return shape;
}

std::shared_ptr<WidgetShape> shapeOf(QWidget* w)
{
    auto shape = std::make_shared<WidgetShape>();
    shape->geometry = w->geometry();
    shape->hidden = w->isHidden();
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
        if (scroll->widget())
            shape->placed.push_back(shapeOf(scroll->widget()));
        return shape;
    } else if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        shape->kind = WidgetShape::Stack;
        for (int i = 0; i < stack->count(); ++i)
            shape->placed.push_back(shapeOf(stack->widget(i)));
        return shape;
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        shape->kind = WidgetShape::Group;
        shape->text = group->title();
        shape->flat = group->isFlat();
    }
    if (w->layout())
        shape->layout = shapeOf(w->layout(), own);
    for (QObject* child : w->children()) {
        auto* cw = qobject_cast<QWidget*>(child);
        if (cw && !cw->isWindow() && !own.contains(cw))
            shape->placed.push_back(shapeOf(cw));
    }
    return shape;
}

QWidget* build(const WidgetShape& s, QWidget* parent);

QLayout* build(const LayoutShape& s, QWidget* owner)
{
    QLayout* layout = nullptr;
    QGridLayout* grid = nullptr;
    QBoxLayout* box = nullptr;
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
        edit->setInputMask(s.mask);
        edit->setMaxLength(s.maxLength);
        edit->setAlignment(s.alignment);
        edit->setText(s.text);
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
    case WidgetShape::Plain:
        w = new QWidget(parent);
        break;
    }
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
    if (s.kind == WidgetShape::Plain || s.kind == WidgetShape::Label || s.kind == WidgetShape::Group) {
        if (s.layout)
            w->setLayout(build(*s.layout, w));
        for (const auto& child : s.placed)
            build(*child, w)->setGeometry(child->geometry);
    }
    w->setGeometry(s.geometry);
    if (s.hidden)
        w->hide();
    return w;
}

// A person with every page of the main return, current on the main window.
class Fixture
{
public:
    Fixture()
    {
        const jet::Database& db = m_install.db();
        persons::ReturnDetails d;
        d.name = QStringLiteral("Page Opener");
        d.birthDate = QStringLiteral("12/05/1950");
        d.ticks[0] = 1;
        persons::saveReturn(db, d);
        kelbase::gsTaxDataPath = m_install.paths().taxData;
        kelbase::gsExePath = m_install.paths().exe;
        kelbase::gsReportsPath = m_install.paths().reports;
        kelbase::setTaxDatabase(db);
        kelbase::giUserLevel = 0;
        kelbase::gbMoveBack = 0;
        m_main = std::make_unique<mdiMain>();
        m_main->setExitHandler([] { return true; });
        m_main->load();
        m_main->show();
        m_persons = db.OpenRecordset(QStringLiteral("select * from PERSONS order by REFNO"));
        kelbase::CurrentPerson::instance().attach(&m_persons);
        m_main->SwapLists();
        m_main->RefreshSections();
        QCoreApplication::processEvents();
    }
    ~Fixture()
    {
        close();
        kelbase::CurrentPerson::instance().attach(nullptr);
        m_main->unload();
    }

    // Opens the section at this row of the list as a double-click does; the page form.
    forms::Form* open(int row)
    {
        jet::Recordset* rs = m_main->sectionRecordset();
        rs->MoveFirst();
        rs->Move(row);
        kelbase::gbMoveBack = vb::False;
        m_main->FormEdit();
        QCoreApplication::processEvents();
        return dynamic_cast<forms::Form*>(kelbase::openPageForm());
    }
    void close()
    {
        if (auto* page = dynamic_cast<forms::Form*>(kelbase::openPageForm())) {
            kelbase::gbCancelling = vb::True;
            page->unload();
            kelbase::gbCancelling = vb::False;
            QCoreApplication::processEvents();
            // The window the page was shown in goes at the event loop's next turn, and no loop
            // runs here: without this, every page opened would leave one behind in the area.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The main window's paint after the close waits for the window system's next frame,
            // which may come only once the next open has begun; it is painted now.
            m_main->repaint();
        }
    }
    mdiMain& main() { return *m_main; }

private:
    testdb::TempInstallation m_install;
    std::unique_ptr<mdiMain> m_main;
    jet::Recordset m_persons;
};

std::unique_ptr<Fixture>& made()
{
    static std::unique_ptr<Fixture> f;
    return f;
}

Fixture& fixture()
{
    if (!made())
        made() = std::make_unique<Fixture>();
    return *made();
}

// The section list's rows: pages 1 and 2 come first, then pages 3 to 8.
void PageOpen(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        if (!f.open(int(state.range(0)))) {
            state.SkipWithError("no page opened");
            break;
        }
        state.PauseTiming();
        f.close();
        state.ResumeTiming();
    }
}
BENCHMARK(PageOpen)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BareForm(benchmark::State& state)
{
    Fixture& f = fixture();
    forms::Form* page = f.open(int(state.range(0)));
    if (!page) {
        state.SkipWithError("no page opened");
        return;
    }
    const std::shared_ptr<WidgetShape> shape = shapeOf(page);
    const QString caption = page->windowTitle();
    const QRect placed = page->parentWidget()->geometry();
    const QSize room = f.main().clientArea()->size();
    f.close();
    // The page shows in a window of the main window's area, with the title bar and frame that
    // window draws; the bare form is shown in the same kind of window, in an area of its own.
    QMdiArea area;
    area.resize(room);
    area.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QWidget* form = build(*shape, nullptr);
        form->setWindowTitle(caption);
        QMdiSubWindow* window = area.addSubWindow(form);
        window->setGeometry(placed);
        window->show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        area.repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(BareForm)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A page that offers its wizard on opening is answered No, as a user who types the boxes does.
    forms::setMessageHandler([](const forms::MessageRequest&) { return int(forms::answer::No); });
    kelbase::clearPageForms();
    pages::registerMainPages();
    pages::registerIncomePages();
    const int status = benchratio::run(
        argc, argv,
        {{"opening page 2, against a bare form of its widgets", "PageOpen/1", "BareForm/1", 1.3},
         {"opening page 3, against a bare form of its widgets", "PageOpen/2", "BareForm/2", 1.3}});
    made().reset();
    return status;
}
