#include "pages/wizard/wizardbase.h"

#include "pages/wizard/copyscroller.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/keys.h"
#include "forms/lists.h"
#include "forms/maskededit.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "forms/services.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/errorhandler.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/lookups.h"
#include "shell/reports.h"
#include "vb/dates.h"
#include "vb/text.h"
#include "vb/trap.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace wizard {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(text(name)).arg(index);
}

const QString TypeColumn = QStringLiteral("Type");
const QString TypeHelp = QStringLiteral(
    "Select the type of payment/expense. Use Alt-Down or click on the arrow to see a list of types.");
const QString DateHelp[] = {
    QStringLiteral("Enter the start date for the selection to begin.  Enter as dd/mm/yy."),
    QStringLiteral("Enter the end date for the selection to finish.  Enter as dd/mm/yy."),
};
const QString NoTypeText = QStringLiteral("Please choose the type of this item before it is saved.");
const QString UnplacedText = QStringLiteral(
    "These items could not be entered into your Tax Return form, which has no place for them:\n\n");

QList<std::pair<QString, QString>> listOf(const ColumnDef& column)
{
    QList<std::pair<QString, QString>> items;
    for (const ValueItem& item : column.values)
        items.append({text(item.code), text(item.name)});
    for (const char* suggestion : column.suggestions)
        items.append({text(suggestion), text(suggestion)});
    return items;
}

} // namespace

WizardBase::WizardBase(const WizardDef& def, QWidget* parent) : forms::Form(parent), m_def(def)
{
    setObjectName(text(def.name));
    setCaption(text(def.caption));
    build();
}

WizardBase::~WizardBase() = default;

// ---- Building the window ----------------------------------------------------------------------

void WizardBase::build()
{
    m_data = buildData(text(m_def.data), 0);

    auto* outer = new QVBoxLayout(this);
    QWidget* bar = buildSelectionBar();
    outer->addWidget(bar);

    auto* middle = new QHBoxLayout;
    auto* gridArea = new QWidget(this);
    auto* areaLayout = new QVBoxLayout(gridArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    if (m_def.tabStrip) {
        m_tabs = new forms::TabStrip(gridArea);
        m_tabs->setObjectName(QStringLiteral("tabMain"));
        areaLayout->addWidget(m_tabs);
    }
    for (const TabDef& tab : m_def.tabs) {
        if (m_tabs)
            m_tabs->addTab(text(tab.caption), text(tab.tip));
        QWidget* page = buildPage(tab, int(m_pages.size()) + 1, gridArea);
        if (!m_tabs)
            areaLayout->addWidget(page, 1);
        if (!m_tabs)
            break; // without the strip the first tab is the window's only list
    }
    if (m_tabs) {
        m_tabs->onClick = [this] { tabClicked(); };
        m_tabs->installEventFilter(this);
    }
    if (!m_def.detail.empty())
        areaLayout->addWidget(buildDetail(gridArea));
    middle->addWidget(gridArea, 1);
    middle->addWidget(buildButtonColumn());
    outer->addLayout(middle, 1);

    m_help = new forms::Label(QString(), this);
    m_help->setObjectName(QStringLiteral("lblHelp"));
    m_help->setWordWrap(true);
    m_help->setFrameShape(QFrame::StyledPanel);
    m_help->setMinimumHeight(forms::toPixels(500));
    outer->addWidget(m_help);

    int width = 0;
    for (const ColumnDef& column : m_def.tabs.front().columns)
        width += column.width;
    if (!m_def.detail.empty())
        width = std::max(width, 8000);
    resize(forms::toPixels(width + 3300), forms::toPixels(m_def.detail.empty() ? 6300 : 7800));
    bar->setVisible(m_def.selectionBar);
    m_select->setVisible(m_def.selectionBar);
    showGrid(1);
}

// A data control of the window; its rows belong to `tab` (0: the tab in view).
forms::DataControl* WizardBase::buildData(const QString& name, int tab)
{
    auto* data = new forms::DataControl(this);
    data->setObjectName(name);
    data->hide();
    data->validate = [this, data, tab](int& action, int&) {
        jet::Recordset& rs = data->recordset();
        const int owner = tab > 0 ? tab : currentTab();
        if (rs.editMode() != jet::EditMode::None && (!fillKeys(rs, owner) || !fillItemKey(rs, owner)))
            action = forms::dataaction::Cancel;
    };
    data->reposition = [this, data] {
        const jet::Recordset& rs = data->recordset();
        if (!rs.Eof() && !rs.Bof()) {
            m_confirmCancel = true;
            if (m_def.finishNeedsNext)
                offerNext();
        }
    };
    return data;
}

// A tab's page: the member's panel, the master list, the item grid.
QWidget* WizardBase::buildPage(const TabDef& tab, int index, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(page);
    panel->hide();
    column->addWidget(panel);
    forms::DataControl* data = *tab.table ? buildData(text(tab.data), index) : m_data;
    m_tabData.append(data);
    m_masterData.append(nullptr);
    m_masterGrids.append(nullptr);
    if (tab.master)
        column->addWidget(buildMaster(*tab.master, index, page));
    forms::DataGrid* g = buildGrid(tab, index, data, page);
    column->addWidget(g, 1);
    m_grids.append(g);
    m_panels.append(panel);
    m_pages.append(page);
    return page;
}
QWidget* WizardBase::buildSelectionBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    const QString captions[] = {QStringLiteral("From &Date"), QStringLiteral("To Date")};
    for (int i = 0; i < 2; ++i) {
        auto* label = new forms::Label(captions[i], bar);
        auto* box = new forms::MaskedEdit(bar);
        box->setObjectName(arrayName("mtxDate", i));
        box->setIndex(i);
        box->setMask(QStringLiteral("##/##/####"));
        box->setFormat(QStringLiteral("dd/mm/yyyy"));
        box->setPromptChar(QLatin1Char('_'));
        box->setMaxLength(10);
        box->setFixedWidth(forms::toPixels(1300));
        label->setBuddy(box);
        box->focusEvents.gotFocus = [this, i] { setHelpLine(DateHelp[i]); };
        box->focusEvents.lostFocus = [this, i] { dateLeft(i); };
        m_dates.append(box);
        row->addWidget(label);
        row->addWidget(box);
        row->addSpacing(forms::toPixels(240));
    }
    auto* label = new forms::Label(QStringLiteral("&Type"), bar);
    m_type = new forms::ComboBox(bar);
    m_type->setObjectName(QStringLiteral("cboType"));
    m_type->setToolTip(QStringLiteral("Choose type of data to view"));
    m_type->setMinimumWidth(forms::toPixels(4000));
    label->setBuddy(m_type);
    m_type->change = [this] { typeChanged(); };
    m_type->focusEvents.gotFocus = [this] { setHelpLine(TypeHelp); };
    row->addWidget(label);
    row->addWidget(m_type, 1);
    return bar;
}

QWidget* WizardBase::buildButtonColumn()
{
    m_buttons = new QWidget(this);
    auto* column = new QVBoxLayout(m_buttons);
    column->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const char* name, const char* caption, const char* tip) {
        auto* b = new forms::PictureButton(text(caption), m_buttons);
        b->setObjectName(text(name));
        b->setToolTip(text(tip));
        b->setMinimumWidth(forms::toPixels(1500));
        column->addWidget(b);
        return b;
    };
    m_close = button("cmdClose", m_def.closeCaption, m_def.closeTip);
    m_print = button("cmdPrint", "&Print", m_def.printTip);
    m_next = button("cmdNext", "&Next", m_def.nextTip);
    m_save = button("cmdSave", "&Finish", m_def.finishTip);
    m_save->hide();
    m_close->onClick = [this] { cmdClose_Click(); };
    m_print->onClick = [this] { cmdPrint_Click(); };
    m_next->onClick = [this] { cmdNext_Click(); };
    m_save->onClick = [this] { cmdSave_Click(); };

    m_progress = new forms::ProgressBar(m_buttons);
    m_progress->setObjectName(QStringLiteral("prgStatus"));
    m_progress->setTextVisible(false);
    column->addSpacing(forms::toPixels(120));
    column->addWidget(m_progress);

    m_select = new forms::OptionList(QStringLiteral("&Select"), m_buttons);
    m_select->setObjectName(QStringLiteral("optSelect"));
    m_select->setToolTip(QStringLiteral("Click to select data to view"));
    m_select->addOption(QStringLiteral("Date"), selection::Date);
    m_select->addOption(QStringLiteral("Type"), selection::Type);
    m_select->addOption(QStringLiteral("Both"), selection::Both);
    m_select->addOption(QStringLiteral("All"), selection::All);
    m_select->setValue(selection::All);
    m_select->onClick = [this] { SetRecordSource(std::int16_t(m_select->value())); };
    column->addWidget(m_select);
    column->addStretch(1);
    if (*m_def.copyCount) {
        m_copy = new CopyScroller(this, m_buttons);
        m_copy->setCountColumn(text(m_def.copyCount));
        m_copy->setNoCopyMessage(text(m_def.noCopyText), text(m_def.caption));
        m_copy->setCaptionPrefix(text(m_def.copyCaption));
        m_copy->leaving = [this] { return leavingCopy(); };
        m_copy->shown = [this] { copyShown(); };
        column->addWidget(m_copy);
    }
    return m_buttons;
}

forms::PictureButton* WizardBase::addButton(const QString& name, const QString& caption,
                                            const QString& toolTip)
{
    auto* column = static_cast<QVBoxLayout*>(m_buttons->layout());
    auto* b = new forms::PictureButton(caption, m_buttons);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    // Under Next and Finish, above the progress bar.
    column->insertWidget(column->indexOf(m_save) + 1, b);
    return b;
}

void WizardBase::addSideWidget(QWidget* widget)
{
    auto* column = static_cast<QVBoxLayout*>(m_buttons->layout());
    widget->setParent(m_buttons);
    column->insertWidget(column->indexOf(m_progress) + 1, widget);
}

forms::DataGrid* WizardBase::buildGrid(const TabDef& tab, int index, forms::DataControl* data,
                                       QWidget* parent)
{
    auto* g = new forms::DataGrid(parent);
    g->setObjectName(text(tab.grid));
    g->setDataSource(data);
    for (const ColumnDef& column : tab.columns) {
        const int c = g->addColumn(text(column.caption), text(column.field), text(column.format),
                                   column.width, column.limit);
        if (column.check == CellCheck::ShortDate || column.check == CellCheck::DateMask)
            g->setDateMask(c);
        if (!column.values.empty() || !column.suggestions.empty())
            g->setValueItems(c, listOf(column), column.suggestions.empty());
        g->setColumnVisible(c, column.hiddenOnTab != index);
    }
    g->setAllowAddNew(true);
    g->setAllowUpdate(true);
    g->setAllowDelete(tab.allowDelete);
    g->setRecordSelectors(true);
    g->setColumnHeaders(true);
    // With a detail panel Tab leaves the grid for the boxes of the row.
    g->setTabAddsRows(m_def.detail.empty());
    wireGrid(g, tab);
    return g;
}

void WizardBase::wireGrid(forms::DataGrid* g, const TabDef& tab)
{
    g->beforeColUpdate = [this, g, &tab](int column, const vb::Variant&, bool& cancel) {
        if (column < 0 || column >= int(tab.columns.size()))
            return;
        const QString typed = g->columnText(column);
        // A date cell cleared to its mask stores no date and asks nothing.
        const bool noDate = QString(typed).remove(QLatin1Char('_')).remove(QLatin1Char('/')).trimmed().isEmpty();
        switch (tab.columns[column].check) {
        case CellCheck::ShortDate:
            cancel = !noDate && !kelbase::iCheckShortDate(typed);
            break;
        case CellCheck::DateMask:
            // As the date boxes of the pages: a date outside the selection's From and To asks.
            if (!noDate) {
                kelbase::TextBox cell(typed, QStringLiteral("dd/mm/yyyy"));
                cancel = !kelbase::iCheckDate(cell, m_dates[0]->text(), m_dates[1]->text());
            }
            break;
        case CellCheck::Amount: {
            kelbase::TextBox cell(typed);
            cancel = !kelbase::iCheckMoney(cell);
            break;
        }
        case CellCheck::NotBlank:
            if (vb::trim(typed).isEmpty()) {
                forms::beep();
                cancel = true;
            }
            break;
        case CellCheck::None:
            break;
        }
    };
    g->rowColChange = [this, g, &tab](int, int) {
        const int column = g->col();
        // A column without a help text of its own leaves the line as it stands.
        if (column >= 0 && column < int(tab.columns.size()) && *tab.columns[column].help)
            setHelpLine(text(tab.columns[column].help));
    };
    g->keys.keyPress = [&tab](int& keyAscii) {
        if (tab.enterAsTab && keyAscii == forms::key::Return) {
            keyAscii = 0;
            forms::sendTab();
        }
    };
}

// The master list: a grid of one column and the text box beside it, over their own data control.
QWidget* WizardBase::buildMaster(const MasterDef& master, int tab, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* data = new forms::DataControl(this);
    data->setObjectName(text(master.data));
    data->hide();
    data->validate = [this, data, tab](int& action, int&) {
        jet::Recordset& rs = data->recordset();
        if (rs.editMode() != jet::EditMode::None && !fillMasterKeys(rs, tab))
            action = forms::dataaction::Cancel;
    };
    data->reposition = [this, data, tab] {
        const jet::Recordset& rs = data->recordset();
        if (rs.RecordCount() == 0 || rs.Eof() || rs.Bof())
            return;
        m_confirmCancel = true;
        if (tab == m_shownTab)
            SetRecordSource(std::int16_t(m_select->value()));
    };
    auto* g = new forms::DataGrid(row);
    g->setObjectName(text(master.grid));
    g->setDataSource(data);
    g->addColumn(text(master.caption), text(master.field), QString(), master.width, master.limit);
    g->setRecordSelectors(true);
    g->setColumnHeaders(true);
    g->setMinimumHeight(forms::toPixels(1300));
    g->focusEvents.gotFocus = [this, &master] { setHelpLine(text(master.help)); };
    // A master row typed and left (from a cell's editor too) is stored, and its items are shown.
    connect(qApp, &QApplication::focusChanged, g, [g](QWidget* old, QWidget* now) {
        if (old && g->isAncestorOf(old) && !(now && g->isAncestorOf(now)))
            QTimer::singleShot(0, g, [g] { g->update(); });
    });
    g->afterUpdate = [this, tab] {
        if (tab == m_shownTab)
            SetRecordSource(std::int16_t(m_select->value()));
    };
    g->keys.keyPress = [](int& keyAscii) {
        if (keyAscii == forms::key::Return) {
            keyAscii = 0;
            forms::sendTab();
        }
    };
    layout->addWidget(g, 1);
    if (*master.notes) {
        auto* notes = new forms::MaskedEdit(row);
        notes->setObjectName(text(master.notesBox));
        notes->focusEvents.gotFocus = [this, notes, &master] {
            setHelpLine(text(master.notesHelp));
            notes->selectAll();
        };
        layout->addWidget(notes, 1, Qt::AlignTop);
        data->bindControl(notes, text(master.notes));
    }
    m_masterData[tab - 1] = data;
    m_masterGrids[tab - 1] = g;
    return row;
}

// The detail panel: the boxes of the row in two columns, the ticks in a row under them.
QWidget* WizardBase::buildDetail(QWidget* parent)
{
    auto* frame = new forms::Frame(QString(), parent);
    frame->setObjectName(QStringLiteral("fraMain"));
    auto* grid = new QGridLayout(frame);
    auto* ticks = new QHBoxLayout;
    int rows[2] = {0, 0};
    forms::DataControl* data = m_tabData.front();
    for (const DetailDef& d : m_def.detail) {
        QWidget* control = nullptr;
        if (d.kind == DetailKind::Tick) {
            auto* tick = new forms::CheckBox(text(d.caption), frame);
            ticks->addWidget(tick);
            control = tick;
        } else {
            auto* box = new forms::MaskedEdit(frame);
            box->setFormat(text(d.format));
            // Figures stand to the right, as in the pages' amount boxes.
            if (d.kind == DetailKind::Amount || d.kind == DetailKind::Number)
                box->setAlignment(Qt::AlignRight);
            if (d.limit > 0)
                box->setMaxLength(d.limit);
            box->setEnabled(!d.locked);
            box->setFixedWidth(forms::toPixels(1500));
            const int side = d.column == 1 ? 1 : 0;
            auto* label = new forms::Label(text(d.caption), frame);
            label->setBuddy(box);
            grid->addWidget(label, rows[side], side * 2);
            grid->addWidget(box, rows[side]++, side * 2 + 1);
            box->focusEvents.gotFocus = [box] { box->selectAll(); };
            control = box;
        }
        control->setObjectName(text(d.name));
        auto* client = dynamic_cast<forms::FocusClient*>(control);
        if (client && *d.help) {
            auto previous = client->focusEvents.gotFocus;
            client->focusEvents.gotFocus = [this, previous, &d] {
                setHelpLine(text(d.help));
                if (previous)
                    previous();
            };
        }
        data->bindControl(control, text(d.field));
        m_details.append(control);
    }
    ticks->addStretch(1);
    grid->addLayout(ticks, std::max(rows[0], rows[1]), 0, 1, 4);
    grid->setColumnStretch(4, 1);
    return frame;
}

bool WizardBase::eventFilter(QObject* watched, QEvent* event)
{
    if (m_tabs && watched == m_tabs && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeGrids();
    return forms::Form::eventFilter(watched, event);
}

// The grids lie in one place over the tab strip's client area.
void WizardBase::placeGrids()
{
    const QRect area = m_tabs->clientArea();
    const QRect pixels(forms::toPixels(area.x()), forms::toPixels(area.y()), forms::toPixels(area.width()),
                       forms::toPixels(area.height()));
    for (QWidget* page : m_pages)
        page->setGeometry(pixels);
}

void WizardBase::showGrid(int tab)
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i + 1 == tab);
    if (tab >= 1 && tab <= m_pages.size())
        m_pages[tab - 1]->raise();
    if (m_copy && tab >= 1 && tab <= int(m_def.tabs.size()))
        m_copy->setVisible(m_def.tabs[tab - 1].showsCopy && !m_noCopies);
    m_shownTab = tab;
}

// ---- Opening, activation, closing -------------------------------------------------------------

void WizardBase::formLoad()
{
    m_settingsError = false;
    // A person without a copy of the supplement has nothing to show: the window does not open.
    m_noCopies = m_copy && !m_copy->place(m_def.copiesOptional);
    if (m_noCopies && !m_def.copiesOptional) {
        unload();
        return;
    }
    opening();
}

void WizardBase::opening()
{
    vb::Trap trap(QStringLiteral("Marlodge:Reports"), kelbase::errorReporter());
    trap.on(vb::err::InvalidPropertyValue, [this](const vb::Error&) {
        message(QStringLiteral("Regional settings must be: English(British)"), forms::mb::Exclamation,
                QStringLiteral("Settings"));
        m_settingsError = true;
        return int(vb::Trap::Abort);
    });
    trap.step(10, [&] {
        if (m_def.kind) {
            kelbase::FormOpened(*m_def.kind, this);
            m_registered = true;
        }
        // Centred at the size it shows with: the layout may need more than the size it was given.
        if (QLayout* grid = layout())
            grid->activate();
        resize(size().expandedTo(minimumSizeHint()));
        kelbase::CenterForm(this);
    });
    trap.step(20, [&] { applyTooltips(); });
    trap.step(30, [&] {
        QString folder = kelbase::gsTaxDataPath;
        const QString file = kelbase::sAddPath(folder, QStringLiteral("Kelodge.mdb"));
        m_data->setDatabaseName(file);
        for (int tab = 1; tab <= int(m_pages.size()); ++tab) {
            data(tab).setDatabaseName(file);
            if (forms::DataControl* master = masterData(tab))
                master->setDatabaseName(file);
        }
    });
    trap.step(40, [&] {
        m_group = text(m_def.tabs.front().group);
        ShowTabGrid();
    });
    trap.step(50, [&] {
        m_dates[0]->setText(vb::formatDate(kelbase::gdtYearStart, QStringLiteral("dd/mm/yyyy")));
        m_dates[1]->setText(vb::formatDate(kelbase::gdtYearEnd, QStringLiteral("dd/mm/yyyy")));
    });
    trap.step(60, [&] {
        loadMasters(1);
        SetRecordSource(selection::All);
    });
}

// Tooltips show at the Beginner level and are cleared at the Expert level.
void WizardBase::applyTooltips()
{
    if (kelbase::giUserLevel == 1)
        return;
    for (QWidget* w : findChildren<QWidget*>())
        w->setToolTip(QString());
    for (int tab = 1; m_tabs && tab <= m_tabs->tabCount(); ++tab)
        m_tabs->setTabToolTip(tab, QString());
}

void WizardBase::formActivate()
{
    kelbase::ResetBusy();
    if (m_settingsError) {
        // The window never stays on the screen after the settings failure.
        QTimer::singleShot(0, this, [this] { unload(); });
        return;
    }
    // The grid in front takes the focus: keys typed must go to the rows the user sees.
    if (forms::DataGrid* g = frontGrid())
        g->setFocus();
}

void WizardBase::formUnload(bool& /*cancel*/)
{
    if (m_registered)
        kelbase::FormClosed(*m_def.kind);
    m_registered = false;
}

// ---- The query --------------------------------------------------------------------------------

std::int32_t WizardBase::person() const
{
    return kelbase::CurrentPerson::instance().refNo();
}

SqlPart WizardBase::fixedFilter() const
{
    SqlPart part{QStringLiteral(" where PERSONNO = ?"), {vb::Variant(person())}};
    if (m_copy && !tabDef(m_shownTab).allCopies) {
        part.text += QStringLiteral(" and COPY = ?");
        part.params.append(vb::Variant(kelbase::giCurrentCopy));
    }
    return part;
}

SelectionState WizardBase::selectionState(std::int16_t s) const
{
    return {.selection = s,
            .typeCode = m_type->code(),
            .from = boxDate(m_dates[0]->text()),
            .to = boxDate(m_dates[1]->text())};
}

void WizardBase::SetRecordSource(std::int16_t s)
{
    // A reload would drop a row still being typed; one that cannot be stored keeps the rows as they are.
    if (!postGrids())
        return;
    kelbase::ShowStatus(QString());
    try {
        const int tab = m_shownTab;
        const TabDef& def = tabDef(tab);
        SqlPart fixed = fixedFilter();
        addMasterKey(fixed, tab);
        const SqlPart query =
            itemQuery(text(*def.table ? def.table : m_def.table), fixed, selectionState(s), text(def.order));
        kelbase::gsSQL = query.text;
        data(tab).setRecordSource(query.text, query.params);
        data(tab).refresh();
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("SetRecordSource"), e);
    }
    kelbase::ClearStatus();
}

void WizardBase::ShowTabGrid()
{
    if (m_group.isEmpty())
        return; // a list without types
    kelbase::LoadLookupList(*m_type, m_group);
    // The list starts on its first type: a row typed without choosing one takes it.
    if (m_type->listCount() > 0 && m_type->listIndex() < 0)
        m_type->setListIndex(0);
    forms::doEvents();
    if (forms::DataGrid* g = grid(m_shownTab))
        kelbase::LoadValueItems(*g, TypeColumn, m_group);
}

// ---- Tabs -------------------------------------------------------------------------------------

int WizardBase::currentTab() const
{
    return m_tabs ? m_tabs->selectedTab() : 1;
}

void WizardBase::selectTab(int tab)
{
    if (!m_tabs)
        return;
    if (m_tabs->selectedTab() == tab)
        tabClicked();
    else
        m_tabs->setSelectedTab(tab);
}

forms::DataGrid* WizardBase::grid(int tab) const
{
    return tab >= 1 && tab <= m_grids.size() ? m_grids[tab - 1] : nullptr;
}

forms::DataControl& WizardBase::data(int tab) const
{
    return tab >= 1 && tab <= m_tabData.size() ? *m_tabData[tab - 1] : *m_data;
}

forms::DataControl* WizardBase::masterData(int tab) const
{
    return tab >= 1 && tab <= m_masterData.size() ? m_masterData[tab - 1] : nullptr;
}

forms::DataGrid* WizardBase::masterGrid(int tab) const
{
    return tab >= 1 && tab <= m_masterGrids.size() ? m_masterGrids[tab - 1] : nullptr;
}

QWidget* WizardBase::tabPanel(int tab)
{
    if (tab < 1 || tab > m_panels.size())
        return nullptr;
    m_panels[tab - 1]->show();
    return m_panels[tab - 1];
}

QWidget* WizardBase::detailControl(const QString& name) const
{
    for (QWidget* control : m_details)
        if (control->objectName() == name)
            return control;
    return nullptr;
}

void WizardBase::tabClicked()
{
    if (m_revertingTab)
        return;
    const int tab = currentTab();
    if (tab < 1 || tab > int(m_def.tabs.size()))
        return;
    if (tab != m_shownTab && !postGrids()) {
        // The row being typed stays in view until it can be stored.
        m_revertingTab = true;
        m_tabs->setSelectedTab(m_shownTab);
        m_revertingTab = false;
        return;
    }
    const TabDef& def = m_def.tabs[tab - 1];
    showGrid(tab);
    m_group = text(def.group);
    try {
        ShowTabGrid();
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("ShowTabGrid"), e);
    }
    loadMasters(tab);
    SetRecordSource(std::int16_t(m_select->value()));
    setHelpLine(text(def.help));
    tabEntered(tab);
}

// ---- Selection bar ----------------------------------------------------------------------------

void WizardBase::typeChanged()
{
    const int s = m_select->value();
    if (s == selection::Type || s == selection::Both)
        SetRecordSource(std::int16_t(s));
}

void WizardBase::dateLeft(int index)
{
    forms::MaskedEdit* box = m_dates[index];
    if (!kelbase::iCheckDate(*box, QString(), QString())) {
        box->setFocus();
        return;
    }
    const int s = m_select->value();
    if (s == selection::Date || s == selection::Both)
        SetRecordSource(std::int16_t(s));
}

// ---- Rows -------------------------------------------------------------------------------------

bool WizardBase::fillKeys(jet::Recordset& rs, int tab)
{
    const QString personField = QStringLiteral("PERSONNO");
    const QString itemField = QStringLiteral("ITEM");
    const vb::Variant number = rs.Field(personField);
    if (number.isNull() || number.isEmpty() || number.toLong() <= 0)
        rs.SetField(personField, vb::Variant(person()));
    if (m_copy && !tabDef(tab).allCopies) {
        const QString copyField = QStringLiteral("COPY");
        const vb::Variant copy = rs.Field(copyField);
        if (copy.isNull() || copy.isEmpty() || copy.toLong() <= 0)
            rs.SetField(copyField, vb::Variant(kelbase::giCurrentCopy));
    }
    if (!*tabDef(tab).group)
        return true; // a list without types
    if (rs.Field(itemField).isNull())
        rs.SetField(itemField, vb::Variant(vb::trim(m_type->code())));
    if (vb::trim(rs.Field(itemField).toString()).isEmpty()) {
        message(NoTypeText, forms::mb::Exclamation, text(m_def.caption));
        return false;
    }
    return true;
}

bool WizardBase::postGrids()
{
    for (forms::DataGrid* g : m_masterGrids)
        if (g && !g->update())
            return false;
    for (forms::DataGrid* g : m_grids)
        if (!g->update())
            return false;
    // What was typed into a bound box reaches its row.
    for (int tab = 1; tab <= int(m_pages.size()); ++tab) {
        if (forms::DataControl* master = masterData(tab); master && master->isOpen())
            master->updateRecord();
        if (data(tab).isOpen())
            data(tab).updateRecord();
    }
    return true;
}

// ---- Master lists -------------------------------------------------------------------------------

void WizardBase::loadMasters(int tab)
{
    forms::DataControl* master = masterData(tab);
    if (!master)
        return;
    const MasterDef& def = *tabDef(tab).master;
    try {
        master->setRecordSource(QStringLiteral("select * from ") + text(def.table) +
                                    QStringLiteral(" where PERSONNO = ? and FORM_GROUP = ? order by ") +
                                    text(def.field),
                                {vb::Variant(person()), vb::Variant(vb::trim(text(tabDef(tab).group)))});
        master->refresh();
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("LoadProperties"), e);
    }
}

// A master row belongs to the person and the tab's group.
bool WizardBase::fillMasterKeys(jet::Recordset& rs, int tab)
{
    const QString personField = QStringLiteral("PERSONNO");
    const vb::Variant number = rs.Field(personField);
    if (number.isNull() || number.isEmpty() || number.toLong() <= 0)
        rs.SetField(personField, vb::Variant(person()));
    const QString groupField = QStringLiteral("FORM_GROUP");
    if (rs.Field(groupField).isNull())
        rs.SetField(groupField, vb::Variant(vb::trim(text(tabDef(tab).group))));
    return true;
}

namespace {

vb::Variant currentKey(forms::DataControl* master, const MasterDef& def)
{
    if (!master || !master->isOpen())
        return vb::Null;
    const jet::Recordset& rs = master->recordset();
    if (rs.RecordCount() == 0 || rs.Eof() || rs.Bof())
        return vb::Null;
    return rs.Field(text(def.key));
}

} // namespace

// An item row of a tab with a master list takes the current master row's key; without one it is
// not stored.
bool WizardBase::fillItemKey(jet::Recordset& rs, int tab)
{
    const TabDef& def = tabDef(tab);
    if (!def.master)
        return true;
    const QString field = text(def.master->itemKey);
    const vb::Variant held = rs.Field(field);
    if (!held.isNull() && !held.isEmpty() && held.toLong() > 0)
        return true;
    const vb::Variant key = currentKey(masterData(tab), *def.master);
    if (key.isNull()) {
        message(text(def.master->noMasterText), forms::mb::Exclamation, text(m_def.caption));
        return false;
    }
    rs.SetField(field, key);
    return true;
}

// The items of the current master row; none while the tab has no master row.
void WizardBase::addMasterKey(SqlPart& filter, int tab) const
{
    const TabDef& def = tabDef(tab);
    if (!def.master)
        return;
    filter.text += QStringLiteral(" and ") + text(def.master->itemKey) + QStringLiteral(" = ?");
    filter.params.append(currentKey(masterData(tab), *def.master));
}

// ---- Buttons ----------------------------------------------------------------------------------

void WizardBase::cmdClose_Click()
{
    std::int16_t answer = forms::answer::Yes;
    if (confirmCancel())
        answer =
            message(text(m_def.cancelText), forms::mb::YesNo + forms::mb::Question, text(m_def.cancelTitle));
    if (answer == forms::answer::Yes)
        unload();
}

void WizardBase::cmdPrint_Click()
{
    // The report shows the rows as last stored; a row being typed is not posted first.
    kelbase::gsSQL = QLatin1Char('{') + text(m_def.table) + QStringLiteral(".PERSONNO} =") +
                     vb::str(vb::Variant(person()));
    kelbase::Reports(text(m_def.report), text(m_def.reportTitle), kelbase::gsSQL, vb::Variant(vb::True));
}

void WizardBase::cmdNext_Click()
{
    if (!postGrids())
        return;
    const int tab = currentTab();
    const int last = int(m_def.tabs.size());
    if (tab < 1 || tab > last)
        return;
    if (tab < last) {
        selectTab(tab + 1);
        if (currentTab() == last && m_def.finishOffer == FinishOffer::ReachingLastTab)
            showFinish(true);
        return;
    }
    if (nextOnLastTab())
        showFinish(true);
}

void WizardBase::cmdSave_Click()
{
    if (!postGrids())
        return;
    if (!runTransfer([this](const TransferProgress& step) { return transfer(step); }, true))
        return;
    m_confirmCancel = false;
    cmdClose_Click();
}

void WizardBase::showFinish(bool finish)
{
    m_next->setVisible(!finish);
    m_save->setVisible(finish);
}

void WizardBase::offerNext()
{
    if (m_save->isVisibleTo(this))
        showFinish(false);
}

void WizardBase::copyShown()
{
    m_select->setValue(selection::All);
    SetRecordSource(selection::All);
}

bool WizardBase::runTransfer(const std::function<TransferOutcome(const TransferProgress&)>& job,
                             bool finishing)
{
    const QString title = text(m_def.transferTitle);
    const TransferProgress step = [this](int done, int total) {
        m_progress->setMax(std::max(total, 1));
        m_progress->setValue(std::min(done, std::max(total, 1)));
        forms::doEvents();
    };
    TransferOutcome outcome;
    for (;;) {
        m_progress->setValue(0);
        kelbase::ShowStatus(QString());
        QString routine = text(m_def.transferRoutine);
        std::optional<vb::Error> failure;
        bool declined = false;
        try {
            const auto confirm = [&](const QStringList& boxes) {
                // Nothing has been written while the user is asked.
                kelbase::ClearStatus();
                m_progress->setValue(0);
                return message(replaceQuestion(boxes), forms::mb::YesNo + forms::mb::Question, title) ==
                       forms::answer::Yes;
            };
            declined = !guardedWrite(*kelbase::gdbTax(), person(), m_def.pages, [&] { outcome = job(step); }, confirm);
        } catch (const TransferFailure& e) {
            routine = e.routine();
            failure = e;
        } catch (const vb::Error& e) {
            failure = e;
        }
        kelbase::ClearStatus();
        if (declined) {
            m_progress->setValue(0);
            return false;
        }
        if (!failure)
            break;
        // Nothing was written; Retry runs the whole transfer again, any other answer keeps the
        // wizard open with its items.
        kelbase::giErrAnswer =
            kelbase::iErrorHandler((*m_def.transferSource ? text(m_def.transferSource) : objectName()) +
                                       QLatin1Char(':') + routine,
                                   forms::mb::AbortRetryIgnore,
                                   kelbase::HandledError{failure->number(), failure->description(), 0});
        if (kelbase::giErrAnswer != forms::answer::Retry)
            return false;
    }
    if (!outcome.unplaced.isEmpty())
        message(UnplacedText + outcome.unplaced.join(QLatin1Char('\n')), forms::mb::Exclamation, title);
    else if (finishing && kelbase::giUserLevel == 1 && *m_def.finishText)
        message(text(m_def.finishText), forms::mb::Information, title);
    return true;
}

// ---- Messages ---------------------------------------------------------------------------------

void WizardBase::setHelpLine(const QString& line)
{
    m_help->setCaption(line);
}

std::int16_t WizardBase::message(const QString& line, std::int16_t style, const QString& title) const
{
    kelbase::giMsgStyle = style;
    kelbase::gsMsgTitle = title;
    kelbase::gsMsgText = line;
    return kelbase::ShowMessage();
}

void WizardBase::reportFailure(const QString& routine, const vb::Error& error) const
{
    kelbase::iErrorHandler(objectName() + QLatin1Char(':') + routine, forms::mb::OKOnly,
                           kelbase::HandledError{error.number(), error.description(), 0});
}

} // namespace wizard
