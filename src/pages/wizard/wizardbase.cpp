/*
 * Builds and runs a wizard window from a WizardDef: tab pages with their grids and data controls,
 * the selection bar, the button column and the help line. The constructor lays everything out
 * without rows; formLoad then places the copy scroller and opening() sets the database, fills the
 * type list and runs the first query. From then on each change of tab, type, date or selection
 * leads to SetRecordSource, which first posts the row being typed, then joins the fixed filter,
 * the master key and the selection into one query for the tab shown. m_shownTab holds the tab
 * whose rows are in view and may lag behind the tab strip while a switch is being decided. Rows go
 * back through each data control's validate handler, which fills the keys or cancels the store.
 */
#include "pages/wizard/wizardbase.h"

#include "pages/wizard/copyscroller.h"
#include "pages/wizard/wizardtext.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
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

#include <QEvent>
#include <QHBoxLayout>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace wizard {

namespace {

using detail::text;

// Gives a control of an array its object name: arrayName("mtxDate", 1) yields "mtxDate(1)".
QString arrayName(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(text(name)).arg(index);
}

const QString TypeColumn = QStringLiteral("Type");
const QString TypeHelp = QStringLiteral(
    "Select the type of payment/expense. Use Alt-Down or click on the arrow to see a list of types.");
// Indexed by the date box's own index, 0 for From and 1 for To, so the order here must match the
// captions in buildSelectionBar.
const QString DateHelp[] = {
    QStringLiteral("Enter the start date for the selection to begin.  Enter as dd/mm/yy."),
    QStringLiteral("Enter the end date for the selection to finish.  Enter as dd/mm/yy."),
};

} // namespace

// The definition is kept by reference, not copied, so it must outlive the window. build() runs
// while only the base part exists: a hook called from it would not reach the derived class's
// override, which is why the first query waits for formLoad.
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
    // Tab 0 marks the control as shared: its validate handler then takes the owner of a row from
    // m_shownTab instead of a fixed tab. It must exist before the pages, since tabs without their
    // own table take it as theirs.
    m_data = buildData(text(m_def.data), 0);

    auto* outer = new QVBoxLayout(this);
    // Built even for a window that hides it, because opening() writes to the date boxes and
    // selectionState() reads them and the type list whatever the definition says.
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
        // buildPage appends to m_pages, so the size before the call plus one is the new tab's
        // number: the first page gets 1, the second 2.
        QWidget* page = buildPage(tab, int(m_pages.size()) + 1, gridArea);
        // With a tab strip the page joins no layout; placeGrids() sets its geometry instead.
        if (!m_tabs)
            areaLayout->addWidget(page, 1);
        if (!m_tabs)
            break; // without the strip the first tab is the window's only list
    }
    if (m_tabs) {
        // Connected once all pages exist, so that nothing the strip raises while tabs are being
        // added can reach tabClicked() with half the lists filled.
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
    // The first tab's columns alone set the width, so a definition needs at least one tab. Three
    // columns of 1440 twips give 4320, and the window becomes 7620 wide with the 3300 added below
    // for the rest. With a detail panel the 4320 is raised to 8000, giving 11300.
    for (const ColumnDef& column : m_def.tabs.front().columns)
        width += column.width;
    if (!m_def.detail.empty())
        width = std::max(width, 8000);
    resize(forms::toPixels(width + 3300), forms::toPixels(m_def.detail.empty() ? 6300 : 7800));
    // Hiding comes after the resize and leaves the controls alive; the option list stays on All,
    // which is what a window without the bar queries by.
    bar->setVisible(m_def.selectionBar);
    m_select->setVisible(m_def.selectionBar);
    // Also sets m_shownTab to 1, which the first query in opening() relies on.
    showGrid(1);
}

// A data control of the window; its rows belong to `tab` (0: the tab in view).
forms::DataControl* WizardBase::buildData(const QString& name, int tab)
{
    auto* data = new forms::DataControl(this);
    data->setObjectName(name);
    data->hide();
    // Called before the control stores a row or moves on. Setting action to Cancel stops it, so
    // there are two gates: the detail panel's amounts first, for the first tab's control, then the
    // key columns.
    data->validate = [this, data, tab](int& action, int& save) {
        // What the detail panel's boxes hold goes into the row only once the amount check lets it stand.
        if (save && !m_tabData.isEmpty() && data == m_tabData.front() && !amountsStand()) {
            action = forms::dataaction::Cancel;
            return;
        }
        jet::Recordset& rs = data->recordset();
        // The window's own control lists the rows of the tab shown, which a row being stored
        // belongs to even once the tab strip has moved on.
        const int owner = tab > 0 ? tab : m_shownTab;
        // Keys are filled only while an edit or addition is pending. fillKeys() goes first, and if
        // it refuses the row fillItemKey() is not run at all.
        if (rs.editMode() != jet::EditMode::None && (!fillKeys(rs, owner) || !fillItemKey(rs, owner)))
            action = forms::dataaction::Cancel;
    };
    // Landing on a real row is what makes Cancel ask its question from then on; an empty list
    // leaves the flag as it was. With finishNeedsNext the same move also brings Next back in place
    // of Finish.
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
    // Tabs without a table of their own share m_data, so moving between them changes that
    // control's query rather than the control.
    forms::DataControl* data = *tab.table ? buildData(text(tab.data), index) : m_data;
    // m_tabData, m_masterData, m_masterGrids, m_grids, m_panels and m_pages run in parallel: tab n
    // is entry n - 1 in each. Every page must append to all six, or the lookups by tab number
    // return another tab's control.
    m_tabData.append(data);
    // A null entry holds the place of a tab without a master list, and must be there before
    // buildMaster() runs for this tab.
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
        // The index is captured by value; the loop variable is gone by the time the box gets the
        // focus.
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
    // Choosing a type reloads the rows only when the selection is Type or Both, see typeChanged().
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
    // Next and Finish share one place in the column; showFinish() swaps them, so exactly one of
    // the two is meant to be shown.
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
    // Set before onClick is connected, so choosing the starting value cannot start a query while
    // the window is still being built.
    m_select->setValue(selection::All);
    m_select->onClick = [this] { SetRecordSource(std::int16_t(m_select->value())); };
    column->addWidget(m_select);
    column->addStretch(1);
    // The scroller exists only when the definition names a count column. Everywhere else a null
    // m_copy means that the window does not work by copies.
    if (*m_def.copyCount) {
        m_copy = new CopyScroller(this, m_buttons);
        m_copy->setCountColumn(text(m_def.copyCount));
        m_copy->setNoCopyMessage(text(m_def.noCopyText), text(m_def.caption));
        m_copy->setCaptionPrefix(text(m_def.copyCaption));
        // A row being typed belongs to the copy left: it is stored before the copy changes.
        m_copy->leaving = [this] { return postGrids() && leavingCopy(); };
        // Runs once the new copy is current, the counterpart of leaving, which can still refuse
        // the change.
        m_copy->shown = [this] { copyShown(); };
        column->addWidget(m_copy);
    }
    return m_buttons;
}

forms::PictureButton* WizardBase::addButton(const QString& name, const QString& caption,
                                            const QString& toolTip)
{
    // The cast relies on buildButtonColumn() having given m_buttons a QVBoxLayout, so a button can
    // be added only after the base constructor has run.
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

// The pages over the strip are in no layout, so they must be placed again whenever the strip is
// shown or resized. The event is passed on rather than swallowed.
bool WizardBase::eventFilter(QObject* watched, QEvent* event)
{
    if (m_tabs && watched == m_tabs && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeGrids();
    return forms::Form::eventFilter(watched, event);
}

// The grids lie in one place over the tab strip's client area.
void WizardBase::placeGrids()
{
    // The client area comes in the form units and each of its four figures is converted to pixels,
    // which is what setGeometry() takes.
    const QRect area = m_tabs->clientArea();
    const QRect pixels(forms::toPixels(area.x()), forms::toPixels(area.y()), forms::toPixels(area.width()),
                       forms::toPixels(area.height()));
    for (QWidget* page : m_pages)
        page->setGeometry(pixels);
}

// Tab numbers start at 1 and list positions at 0: showGrid(2) shows m_pages[1] and hides the
// others.
void WizardBase::showGrid(int tab)
{
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i + 1 == tab);
    if (tab >= 1 && tab <= m_pages.size())
        m_pages[tab - 1]->raise();
    // The scroller shows only if the tab wants it and the person has a copy; a window opened
    // without copies keeps it hidden on every tab change.
    if (m_copy && tab >= 1 && tab <= int(m_def.tabs.size()))
        m_copy->setVisible(m_def.tabs[tab - 1].showsCopy && !m_noCopies);
    // From here on queries, type lists and rows stored through the shared control belong to this
    // tab, so any row still being typed must be posted before showGrid() is called.
    m_shownTab = tab;
}

// ---- Opening, activation, closing -------------------------------------------------------------

void WizardBase::formLoad()
{
    m_settingsError = false;
    // A person without a copy of the supplement has nothing to show: the window does not open.
    m_noCopies = m_copy && !m_copy->place(m_def.copiesOptional);
    // Unloading here happens before opening() registers the window, and m_registered keeps
    // formUnload() from closing a registration that was never made.
    if (m_noCopies && !m_def.copiesOptional) {
        unload();
        return;
    }
    opening();
}

void WizardBase::opening()
{
    // Each numbered step below runs under this trap. An invalid property value is answered by the
    // regional-settings message and Abort; the window is then closed by formActivate(), which
    // finds m_settingsError set.
    vb::Trap trap(QStringLiteral("Marlodge:Reports"), kelbase::errorReporter());
    trap.on(vb::err::InvalidPropertyValue, [this](const vb::Error&) {
        message(QStringLiteral("Regional settings must be: English(British)"), forms::mb::Exclamation,
                QStringLiteral("Settings"));
        m_settingsError = true;
        return int(vb::Trap::Abort);
    });
    trap.step(10, [&] {
        // The flag records that FormOpened was called, so that formUnload() pairs it with one
        // FormClosed.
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
        // Tabs sharing m_data set the same file on it again, which changes nothing; tabs and
        // master lists with controls of their own get it here.
        for (int tab = 1; tab <= int(m_pages.size()); ++tab) {
            data(tab).setDatabaseName(file);
            if (forms::DataControl* master = masterData(tab))
                master->setDatabaseName(file);
        }
    });
    trap.step(40, [&] {
        // The group must be set first: ShowTabGrid() returns at once when it is empty, and the
        // type list would stay unfilled.
        m_group = text(m_def.tabs.front().group);
        ShowTabGrid();
    });
    trap.step(50, [&] {
        m_dates[0]->setText(vb::formatDate(kelbase::gdtYearStart, QStringLiteral("dd/mm/yyyy")));
        m_dates[1]->setText(vb::formatDate(kelbase::gdtYearEnd, QStringLiteral("dd/mm/yyyy")));
    });
    trap.step(60, [&] {
        // Master rows come before the item query, because that query is narrowed to the current
        // master row.
        loadMasters(1);
        SetRecordSource(selection::All);
    });
}

// Tooltips show at the Beginner level and are cleared at the Expert level.
void WizardBase::applyTooltips()
{
    // Level 1 keeps the tips; every other level has them cleared.
    if (kelbase::giUserLevel == 1)
        return;
    for (QWidget* w : findChildren<QWidget*>())
        w->setToolTip(QString());
    // The strip holds its tabs' tips itself, so clearing the child widgets does not reach them.
    // The test of m_tabs in the condition skips the loop for a window without a strip.
    for (int tab = 1; m_tabs && tab <= m_tabs->tabCount(); ++tab)
        m_tabs->setTabToolTip(tab, QString());
}

void WizardBase::formActivate()
{
    kelbase::ResetBusy();
    // The unload is put off to the next turn of the event loop, so that the window is not closed
    // from inside its own activation.
    if (m_settingsError) {
        // The window never stays on the screen after the settings failure.
        QTimer::singleShot(0, this, [this] { unload(); });
        return;
    }
    // The first grid of the tab in front (its master list, else its item grid) takes the focus:
    // keys typed must go to the rows the user sees.
    const int tab = currentTab();
    if (forms::DataGrid* first = masterGrid(tab) ? masterGrid(tab) : grid(tab))
        first->view()->setFocus();
}

// The close box and Alt+F4 act as Cancel, with its question; however the window closes, the row
// being typed is stored first, and one that cannot be stored keeps the window open.
void WizardBase::formQueryUnload(bool& cancel, forms::UnloadMode mode)
{
    // The order of the tests matters: the message appears only for the close box and only when
    // there is something to ask. The Cancel button puts the same question itself in
    // cmdClose_Click() before it unloads.
    if (mode == forms::UnloadMode::ControlMenu && confirmCancel() &&
        message(text(m_def.cancelText), forms::mb::YesNo + forms::mb::Question, text(m_def.cancelTitle)) !=
            forms::answer::Yes) {
        cancel = true;
        return;
    }
    // After a settings failure posting is skipped, since a refused row would otherwise keep a
    // window open that has to close.
    if (!m_settingsError && !postGrids())
        cancel = true;
}

void WizardBase::formUnload(bool& /*cancel*/)
{
    // A window without a kind never sets the flag, so the optional is not read while empty.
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
    // Text and parameters grow together, and values must be appended in the order of their
    // question marks. For person 12 and copy 2 the text is " where PERSONNO = ? and COPY = ?" with
    // the parameters 12, 2. A tab with allCopies, or a window without a scroller, stops after the
    // person.
    SqlPart part{QStringLiteral(" where PERSONNO = ?"), {vb::Variant(person())}};
    if (m_copy && !tabDef(m_shownTab).allCopies) {
        part.text += QStringLiteral(" and COPY = ?");
        part.params.append(vb::Variant(kelbase::giCurrentCopy));
    }
    return part;
}

SelectionState WizardBase::selectionState(std::int16_t s) const
{
    // Hands over the type and both dates whatever the selection is; s tells itemQuery() which of
    // them to apply.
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
        // Works on the tab shown, not the one the strip has in front; during a switch showGrid()
        // has to come first.
        const int tab = m_shownTab;
        const TabDef& def = tabDef(tab);
        // The fixed filter comes first and the master key is added to it, which keeps the
        // parameters in step with the text.
        SqlPart fixed = fixedFilter();
        addMasterKey(fixed, tab);
        const SqlPart query =
            itemQuery(text(*def.table ? def.table : m_def.table), fixed, selectionState(s), text(def.order));
        // The shared variable gets the text with its question marks; the values go to the data
        // control alone.
        kelbase::gsSQL = query.text;
        data(tab).setRecordSource(query.text, query.params);
        data(tab).refresh();
    } catch (const vb::Error& e) {
        reportFailure(QStringLiteral("SetRecordSource"), e);
    }
    // Placed after the catch so that the status line is cleared after a reported failure as well
    // as after a reload.
    kelbase::ClearStatus();
}

// Lets a vb::Error pass to the caller: opening() runs it inside a trapped step, and tabClicked()
// reports it and carries on with the switch.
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
    // A window without a strip counts as standing on tab 1, so code using tab numbers needs no
    // special case.
    return m_tabs ? m_tabs->selectedTab() : 1;
}

void WizardBase::selectTab(int tab)
{
    if (!m_tabs)
        return;
    // Selecting the tab already in front is no change for the strip, so its handling is run
    // directly; this way selectTab() on the current tab reloads its rows.
    if (m_tabs->selectedTab() == tab)
        tabClicked();
    else
        m_tabs->setSelectedTab(tab);
}

forms::DataGrid* WizardBase::grid(int tab) const
{
    return tab >= 1 && tab <= m_grids.size() ? m_grids[tab - 1] : nullptr;
}

// Unlike grid(), which gives null for a number out of range, this falls back to the window's own
// control, so that a reference can be returned: data(0) is m_data.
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

// Asking for the panel also shows it, so call this only for a tab that has something to put there.
// A number out of range gives null.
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
    // Putting the strip back below can raise this click again; the flag makes that second call do
    // nothing.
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
    // The order from here counts. showGrid() sets m_shownTab, which the calls after it work on;
    // the type list is refilled before the query reads its code; master rows are loaded before the
    // items that depend on them.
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
    // The hook comes last, so an override finds the new tab's rows loaded and may replace the help
    // line.
    tabEntered(tab);
}

// ---- Selection bar ----------------------------------------------------------------------------

void WizardBase::typeChanged()
{
    // With Date or All the type plays no part in the rows, so no reload is needed.
    const int s = m_select->value();
    if (s == selection::Type || s == selection::Both)
        SetRecordSource(std::int16_t(s));
}

void WizardBase::dateLeft(int index)
{
    forms::MaskedEdit* box = m_dates[index];
    // Kept before the check, which may empty the box.
    const QString typed = box->text();
    if (!kelbase::iCheckDate(*box, QString(), QString())) {
        // The check empties a date it refuses; the box keeps what was typed, to be mended.
        box->setText(typed);
        box->setFocus();
        box->selectAll();
        return;
    }
    // The rows are reloaded each time a valid date box is left under Date or Both, even when the
    // date is unchanged.
    const int s = m_select->value();
    if (s == selection::Date || s == selection::Both)
        SetRecordSource(std::int16_t(s));
}

// ---- Buttons ----------------------------------------------------------------------------------

void WizardBase::cmdClose_Click()
{
    // Starts as Yes so that a window with nothing to ask closes at once.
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
    // The condition names the window's own table and the person alone: the tab, the selection and
    // the copy shown do not narrow the report. gsSQL now holds this condition in place of the last
    // item query.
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
    // With three tabs, Next goes from 1 to 2 and from 2 to 3. Under ReachingLastTab Finish appears
    // on arriving at 3; under NextOnLastTab it takes another press there, which runs
    // nextOnLastTab() and shows Finish if that returns true.
    if (tab < last) {
        selectTab(tab + 1);
        // The tab is read again instead of assumed, because tabClicked() puts the strip back when
        // a row cannot be stored.
        if (currentTab() == last && m_def.finishOffer == FinishOffer::ReachingLastTab)
            showFinish(true);
        focusTabGrid(currentTab());
        return;
    }
    if (nextOnLastTab())
        showFinish(true);
}

// The keys go on in the tab's first grid: its master list, else its item grid.
void WizardBase::focusTabGrid(int tab)
{
    forms::DataGrid* first = masterGrid(tab) ? masterGrid(tab) : grid(tab);
    // A hidden grid cannot usefully take the keys, so the focus stays where it is.
    if (!first || !first->isVisible())
        return;
    first->view()->setFocus(Qt::TabFocusReason);
    // The help line keeps the tab's own words until the user moves on in the grid.
    if (*tabDef(tab).help)
        setHelpLine(text(tabDef(tab).help));
}

void WizardBase::showFinish(bool finish)
{
    // The button taking the place of the one with the focus takes the focus, so that the next key
    // does not reach whatever follows it.
    const bool focused = (finish ? m_next : m_save)->hasFocus();
    // The focus was read before this point on purpose: hiding a focused button makes Qt move the
    // focus elsewhere, and hasFocus() would then be false.
    m_next->setVisible(!finish);
    m_save->setVisible(finish);
    if (focused)
        (finish ? m_save : m_next)->setFocus(Qt::TabFocusReason);
}

void WizardBase::offerNext()
{
    // isVisibleTo() asks whether the button itself is hidden, not whether it is on the screen, so
    // the test also holds while the window is loading and not yet shown.
    if (m_save->isVisibleTo(this))
        showFinish(false);
}

// ---- Messages ---------------------------------------------------------------------------------

void WizardBase::setHelpLine(const QString& line)
{
    m_help->setCaption(line);
}

std::int16_t WizardBase::message(const QString& line, std::int16_t style, const QString& title) const
{
    // The message box takes its input from these shared variables, so all three are set anew
    // before each call; whatever they held before is lost.
    kelbase::giMsgStyle = style;
    kelbase::gsMsgTitle = title;
    kelbase::gsMsgText = line;
    return kelbase::ShowMessage();
}

void WizardBase::reportFailure(const QString& routine, const vb::Error& error) const
{
    // The source is the window's object name and the routine, as in
    // "frmEmployment:SetRecordSource". The handler's answer is not used: the caller carries on
    // after the report.
    kelbase::iErrorHandler(objectName() + QLatin1Char(':') + routine, forms::mb::OKOnly,
                           kelbase::HandledError{error.number(), error.description(), 0});
}

} // namespace wizard
