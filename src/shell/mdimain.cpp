/*
 * Builds the main window and runs its list of sections and the one page form that can be open
 * beside it. Rows flow from the PERSONS_SECTIONS query through datSections into dbgSections.
 * Opening a row goes from FormEdit through currentSection, showPage and trackPage, and the page's
 * unloaded signal comes back through pageUnloaded, which shows the list again. The constructor
 * makes the widgets, but formLoad registers the window and names the database, so it has to run
 * before any section query. m_page, m_pageWindow and m_pageSection describe the open page and are
 * set together in trackPage. The exit, delete and return-details handlers come from outside and
 * are tested before use.
 */
#include "shell/mdimain.h"

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/keys.h"
#include "forms/msgbox.h"
#include "forms/panels.h"
#include "forms/process.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"
#include "shell/pageregistry.h"
#include "shell/sections.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "vb/error.h"
#include "vb/variant.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Set by formLoad, not by the constructor, and cleared by formUnload or the destructor, so
// instance() gives nullptr for a window that is built but not loaded.
mdiMain* g_instance = nullptr;

using forms::toPixels;

// Sizes in twips.
constexpr int ToolbarHeight = 555;
constexpr int ButtonWidth = 975;
constexpr int ButtonHeight = 375;
constexpr int ButtonTop = 60;
constexpr int PanelMargin = 60;
constexpr int LabelHeight = 255;
// The floor formResize keeps for a normal window; the larger OpenMinWidth and OpenMinHeight apply
// when FormEdit is about to open a section.
constexpr int MinWidth = 8850;
constexpr int MinHeight = 2100;
constexpr int OpenMinWidth = 9645;
constexpr int OpenMinHeight = 6810;

// The toolbar from left to right: index, caption, tooltip.
struct ToolbarButton
{
    // The number cmdMain_Click receives and the button's slot in cmdMain. It says nothing about
    // the place on the toolbar: Wizard is 6 but stands third.
    int index;
    const char* caption;
    const char* tooltip;
};
constexpr ToolbarButton kButtons[] = {
    {0, "Back   ", "Go back to previous part of form"},
    {1, "Next    ", "Move to next part of form"},
    {6, "Wizard ", "Load the Wizard for this form"},
    {3, "Save   ", "Save & close section"},
    {2, "Print    ", "Print or preview your tax form"},
    {4, "Help    ", "Open Lodgeon Help"},
    {5, "Exit     ", "Exit Lodgeon"},
};

// Swallows vb::Error and lets other exceptions through. The lambda stops at the statement that
// failed, so what it assigned before that stays and what follows is skipped.
void ignoreErrors(const std::function<void()>& statement)
{
    try {
        statement();
    } catch (const vb::Error&) {
    }
}

} // namespace

// The order of the build steps sets the order in the frame: the toolbar goes in at place 0, the
// section panel at place 1, and the status bar is added at the end. The commands are installed
// last, when the menu items and buttons exist.
mdiMain::mdiMain(QWidget* parent) : forms::MdiForm(parent)
{
    setObjectName(QStringLiteral("mdiMain"));
    setCaption(QStringLiteral("Kestrane Lodgeon"));
    buildMenus();
    buildToolbar();
    buildSectionPanel();
    setMinimumSize(toPixels(MinWidth), toPixels(MinHeight));
    stbMain = new forms::StatusBar(this);
    stbMain->setObjectName(QStringLiteral("stbMain"));
    frameLayout()->addWidget(stbMain);
    // The commands of the menu items live with their subsystems.
    menucommands::install(*this);
}

mdiMain::~mdiMain()
{
    // The last unloaded page is still held here, because pageUnloaded deletes a page only when the
    // next one unloads.
    delete m_deadPage;
    // Repeats the clean-up of formUnload for a window destroyed without being unloaded. Each
    // pointer is compared with this first, so that a registration made by another window stays.
    if (g_instance == this)
        g_instance = nullptr;
    if (kelbase::sectionHost() == this)
        kelbase::setSectionHost(nullptr);
    if (kelbase::mainHost() == this)
        kelbase::setMainHost(nullptr);
}

mdiMain* mdiMain::instance()
{
    return g_instance;
}

// Works in two passes over the table: the first creates the buttons and files them by index, the
// second places them by table order.
void mdiMain::buildToolbar()
{
    picToolbar = new QWidget(this);
    picToolbar->setObjectName(QStringLiteral("picToolbar"));
    picToolbar->setFixedHeight(toPixels(ToolbarHeight));
    for (const ToolbarButton& b : kButtons) {
        auto* button = new forms::PictureButton(QString::fromLatin1(b.caption), picToolbar);
        button->setObjectName(QStringLiteral("cmdMain_%1").arg(b.index));
        button->setToolTip(QString::fromLatin1(b.tooltip));
        button->setIndex(b.index);
        // Without a focus policy a click leaves the keyboard focus in the page or grid where the
        // user was working.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(0, toPixels(ButtonTop), toPixels(ButtonWidth), toPixels(ButtonHeight));
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { forms::runDelivered([&] { cmdMain_Click(index); }); });
        // A new table entry needs an index that has a slot in cmdMain, which is addressed here
        // without a bounds check.
        cmdMain[std::size_t(b.index)] = button;
    }
    // The buttons stand at 60, 1080, 2100, ... twips: their order in the table, not their index.
    int left = PanelMargin;
    for (const ToolbarButton& b : kButtons) {
        cmdMain[std::size_t(b.index)]->move(toPixels(left), toPixels(ButtonTop));
        // Each step is 975 + 45 = 1020 twips. The seventh button starts at 60 + 6 * 1020 = 6180
        // and ends at 7155, inside the minimum window width of 8850.
        left += ButtonWidth + 45;
    }
    frameLayout()->insertWidget(0, picToolbar);
}

namespace {

// One menu item: its name, caption and depth (0 a menu of the bar, 1 its item, 2 a sub-item).
// A caption "-" is a separator line.
struct MenuItem
{
    // The table is read as a tree in order: an item belongs to the nearest entry above it whose
    // depth is one less.
    int depth;
    // Becomes the action's object name and the key buildMenus uses to find the items it keeps as
    // members, so a renamed entry must be renamed there too.
    const char* name;
    const char* caption;
};

// Order and depth carry the structure. Depth may rise by one step at a time, directly after the
// parent, and an entry of depth 0 must have items, since buildMenus has no open menu to add a
// childless one to.
constexpr MenuItem kMenus[] = {
    {0, "mnuFile", "&File"},
    {1, "mnuFileNew", "&New Form"},
    {1, "mnuFileOpen", "&Open Form"},
    {1, "mnuFileDelete", "&Delete Form"},
    {1, "mnuFileSave", "&Save Section"},
    {1, "mnuFileSep1", "-"},
    {1, "mnuFilePrint", "&Print"},
    {1, "mnuFilePrinter", "P&rinter Setup"},
    {1, "mnuFileSep2", "-"},
    {1, "mnuFileExit", "E&xit"},
    {0, "mnuEdit", "&Edit"},
    {1, "mnuEditNext", "&Next"},
    {1, "mnuEditBack", "&Back"},
    {1, "mnuEditGoto", "&Goto"},
    {1, "mnuEditSep1", "-"},
    {1, "mnuEditCopy", "C&opy"},
    {1, "mnuEditPaste", "&Paste"},
    {1, "mnuEditCut", "&Cut"},
    {1, "mnuEditSep2", "-"},
    {1, "mnuEditDelete", "&Delete Supplement"},
    {0, "mnuReports", "&Reports"},
    {1, "mnuReportsForm", "Tax For&m"},
    {1, "mnuReportsAttach", "&Attachments"},
    {1, "mnuReportsTax", "Ta&x Calculations"},
    {2, "mnuReportsTaxStandard", "&Standard"},
    {2, "mnuReportsTaxGains", "&Gains"},
    {2, "mnuReportsTaxLump", "&Lump Sums"},
    {2, "mnuReportsTaxBoth", "&Both Gains and Lump Sums"},
    {1, "mnuReportSep1", "-"},
    {1, "mnuReportsEmployment", "&Employment"},
    {2, "mnuReportsEmploymentBen", "&Benefits and Expenses"},
    {2, "mnuReportsEmploymentVeh", "Company &Vehicles"},
    {1, "mnuReportsSelf", "Self-emplo&yment"},
    {1, "mnuReportsForeign", "&Foreign"},
    {2, "mnuReportsForInvest", "&Investments"},
    {2, "mnuReportsForLand", "&Property"},
    {1, "mnuReportsLand", "&Land and Property"},
    {1, "mnuReportsGains", "Capital &Gains"},
    {1, "mnuReportsInterest", "&Interest and Dividends"},
    {0, "mnuWizards", "&Wizards"},
    {1, "mnuWizEmployment", "&Employment"},
    {2, "mnuWizEmpBenefits", "&Benefits and Expenses"},
    {2, "mnuWizEmpVehicle", "Company &Vehicles"},
    {1, "mnuWizShares", "&Share Options Schemes"},
    {1, "mnuWizSelfEmployment", "Self Emplo&yment"},
    {1, "mnuWizLand", "&Land and Property"},
    {1, "mnuWizForeign", "&Foreign"},
    {1, "mnuWizGains", "Capital &Gains"},
    {1, "mnuWizInterest", "&Interest and Dividends"},
    {1, "mnuWizSep1", "-"},
    {1, "mnuWizStart", "S&tart"},
    {1, "mnuWizDetails", "Personal &Details/Forms"},
    {0, "mnuTools", "&Tools"},
    {1, "mnuToolsCalc", "&Calculator"},
    {1, "mnuToolsInterest", "&Interest Calculator"},
    {1, "mnuToolsDiary", "Self Assessment &Diary"},
    {1, "mnuToolsRPI", "&Retail Price Index"},
    {1, "mnuToolsAttach", "&Attachments"},
    {1, "mnuToolsSep1", "-"},
    {1, "mnuToolsCode", "Tax Code Chec&ker"},
    {1, "mnuToolsAssess", "Ta&x Calculators"},
    {2, "mnuToolsAssessStandard", "&Standard"},
    {2, "mnuToolsAssessGains", "&Gains"},
    {2, "mnuToolsAssessLump", "&Lump Sums"},
    {2, "mnuToolsAssessBoth", "&Both Gains and Lump Sums"},
    {1, "mnuToolsSep3", "-"},
    {1, "mnuToolsOptions", "&Options"},
    {2, "mnuToolsOptionsConfig", "&Configure"},
    {2, "mnuToolsOptionsPassword", "&Password"},
    {0, "mnuWindow", "&Window"},
    {1, "mnuWindowCascade", "&Cascade"},
    {1, "mnuWindowHorizontal", "Tile &Horizontal"},
    {1, "mnuWindowVertical", "Tile &Vertical"},
    {1, "mnuWindowArrange", "&Arrange Icons"},
    {0, "mnuHelp", "&Help"},
    {1, "mnuHelpContents", "&Contents"},
    {1, "mnuHelpSearch", "&Search For"},
    {1, "mnuHelpSep1", "-"},
    {1, "mnuHelpLeaflets", "IR &Leaflets"},
    {1, "mnuHelpNotes", "IR &Notes"},
    {1, "mnuHelpTax", "&Tax Glossary"},
    {1, "mnuHelpSep2", "-"},
    {1, "mnuHelpAbout", "&About"},
};

} // namespace

// Walks the flat table once with a stack of open menus. An entry becomes a menu when the next
// entry is deeper, otherwise a plain action or a separator in the menu on top of the stack.
void mdiMain::buildMenus()
{
    QList<QMenu*> open; // open[d]: the menu that takes the items of depth d + 1
    QHash<QString, QAction*> byName;
    const int count = int(std::size(kMenus));
    for (int i = 0; i < count; ++i) {
        const MenuItem& item = kMenus[i];
        // Looking one entry ahead is enough because children follow their parent directly; the
        // bounds test covers the last entry.
        const bool hasItems = i + 1 < count && kMenus[i + 1].depth > item.depth;
        const QString caption = QString::fromLatin1(item.caption);
        const QString name = QString::fromLatin1(item.name);
        // Closes the menus that are too deep for this entry. After "Both Gains and Lump Sums"
        // (depth 2) the separator of depth 1 cuts the stack to Reports alone, so it lands there
        // and not in Tax Calculations.
        open.resize(item.depth);
        QAction* action = nullptr;
        if (caption == QLatin1String("-")) {
            action = open.last()->addSeparator();
        } else if (hasItems) {
            QMenu* menu = item.depth == 0 ? menuBar()->addMenu(caption) : open.last()->addMenu(caption);
            menu->setObjectName(name);
            open.append(menu);
            // A menu is represented by its menuAction, so enabling or disabling mnuWizEmployment
            // or mnuReportsForeign acts on the whole submenu.
            action = menu->menuAction();
        } else {
            action = open.last()->addAction(caption);
        }
        action->setObjectName(name);
        byName.insert(name, action);
    }
    // A name missing from the table gives nullptr here, which is why DisableWizRepMenu and
    // enableItemsOf test their items before use.
    mnuWizEmployment = byName.value(QStringLiteral("mnuWizEmployment"));
    mnuWizShares = byName.value(QStringLiteral("mnuWizShares"));
    mnuWizSelfEmployment = byName.value(QStringLiteral("mnuWizSelfEmployment"));
    mnuWizLand = byName.value(QStringLiteral("mnuWizLand"));
    mnuWizForeign = byName.value(QStringLiteral("mnuWizForeign"));
    mnuWizGains = byName.value(QStringLiteral("mnuWizGains"));
    mnuReportsEmployment = byName.value(QStringLiteral("mnuReportsEmployment"));
    mnuReportsSelf = byName.value(QStringLiteral("mnuReportsSelf"));
    mnuReportsForeign = byName.value(QStringLiteral("mnuReportsForeign"));
    mnuReportsLand = byName.value(QStringLiteral("mnuReportsLand"));
    mnuReportsGains = byName.value(QStringLiteral("mnuReportsGains"));
    mnuFileSave = byName.value(QStringLiteral("mnuFileSave"));
}

// Stacks the person's name, the completion bar and the section grid in picMain, the part of the
// window that is swapped with or stands beside the page area.
void mdiMain::buildSectionPanel()
{
    picMain = new QWidget(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    auto* layout = new QVBoxLayout(picMain);
    const int margin = toPixels(PanelMargin);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(toPixels(45));
    lblName = new forms::Label(QStringLiteral("Nobody"), picMain);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setFixedHeight(toPixels(LabelHeight));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    prgStatus = new forms::ProgressBar(picMain);
    prgStatus->setObjectName(QStringLiteral("prgStatus"));
    prgStatus->setFixedHeight(toPixels(LabelHeight));
    prgStatus->setTextVisible(false);
    prgStatus->setMax(1);
    // Hidden until SwapLists shows a person for the first time.
    prgStatus->setVisible(false);
    layout->addWidget(lblName);
    layout->addWidget(prgStatus);
    buildSectionGrid(layout);
    // The stretch factor of 1 gives the panel the height that the toolbar and status bar leave
    // over.
    frameLayout()->insertWidget(1, picMain, 1);
    // No page is open yet; showSectionList and hideSectionList decide from here on when the page
    // area is seen.
    clientArea()->hide();
}

// The database name must be set before InitSections runs the first query, and the registrations
// come first so that code called from here on can already reach the window.
void mdiMain::formLoad()
{
    g_instance = this;
    kelbase::FormOpened(kelbase::kind::Main, this);
    kelbase::setSectionHost(this);
    kelbase::setMainHost(this);
    datSections->setDatabaseName(kelbase::sAddPath(kelbase::gsTaxDataPath, QStringLiteral("Kelodge.mdb")));
    // Only a stored "0" restores the saved position. A missing value, like any other text,
    // maximises the window.
    if (settings::read(settings::MaximizeOnLoad).trimmed() == QLatin1String("0")) {
        RestoreWindowPos();
        kelbase::CenterForm(this);
    } else {
        setWindowStateValue(forms::windowstate::Maximized);
    }
    InitSections();
    kelbase::giUserLevel = settings::readNumber(settings::UserLevel);
}

// Treats the four values independently, so one unusable setting does not discard the others.
void mdiMain::RestoreWindowPos()
{
    struct Key
    {
        const settings::NumberKey& key;
        // The largest value accepted, in twips: the screen's height or width, so a window saved on
        // a bigger screen is not placed or sized beyond this one.
        int limit;
        // Used when the stored text is not a number, for example when nothing has been stored.
        int fallback;
        void (forms::Form::*set)(int);
    };
    const Key keys[] = {
        {settings::Top, forms::screenHeight(), 375, &forms::Form::setTop},
        {settings::Left, forms::screenWidth(), 375, &forms::Form::setLeft},
        {settings::Height, forms::screenHeight(), 6810, &forms::Form::setFormHeight},
        {settings::Width, forms::screenWidth(), 9615, &forms::Form::setFormWidth},
    };
    for (const Key& k : keys) {
        const vb::Variant text(settings::read(k.key));
        if (!vb::isNumeric(text)) {
            (this->*k.set)(k.fallback);
            continue;
        }
        double twips = 0;
        ignoreErrors([&] { twips = text.toLong(); });
        // A number above the limit is dropped without using the fallback. On a screen 15360 twips
        // wide a saved Left of 20000 is ignored and the window keeps the left edge it has.
        if (twips <= k.limit)
            (this->*k.set)(int(twips));
    }
}

void mdiMain::EnforceMinSize()
{
    // A minimised or maximised window keeps the size the desktop gives it.
    if (windowStateValue() != forms::windowstate::Normal)
        return;
    // Only grows the window: 9000 by 7000 twips becomes 9645 by 7000. Width and height share one
    // guard, so an error while setting the width also skips the height.
    ignoreErrors([this] {
        if (formWidth() < OpenMinWidth)
            setFormWidth(OpenMinWidth);
        if (formHeight() < OpenMinHeight)
            setFormHeight(OpenMinHeight);
    });
}

void mdiMain::formResize()
{
    // Leaves before showSectionList, so minimising the window does not change which of list and
    // page is shown.
    if (windowStateValue() == forms::windowstate::Minimized)
        return;
    ignoreErrors([this] {
        // Returns from the lambda only. A maximised window skips the size check but still reaches
        // showSectionList below.
        if (windowStateValue() != forms::windowstate::Normal)
            return;
        if (formWidth() < MinWidth)
            setFormWidth(MinWidth);
        if (formHeight() < MinHeight)
            setFormHeight(MinHeight);
    });
    // A resize brings the section list back, even while a page is open.
    showSectionList();
}

// Decides whether the window may close. The installed exit handler has the say if there is one;
// otherwise ExitProgram asks.
void mdiMain::formQueryUnload(bool& cancel, forms::UnloadMode /*mode*/)
{
    if (m_exit) {
        // The handler answers true to let the window close, the reverse of what cancel means.
        cancel = !m_exit();
        return;
    }
    // ExitProgram ends the program on Yes; when it comes back the user stays.
    kelbase::ExitProgram(vb::True);
    cancel = true;
}

// Undoes the registrations of formLoad. From here on instance() and mainHost() no longer lead to
// this window, even while the object still exists.
void mdiMain::formUnload(bool& /*cancel*/)
{
    kelbase::FormClosed(kelbase::kind::Main);
    if (kelbase::sectionHost() == this)
        kelbase::setSectionHost(nullptr);
    if (kelbase::mainHost() == this)
        kelbase::setMainHost(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

void mdiMain::showSectionList()
{
    picMain->show();
    // With no page open the list fills the window and takes the focus, so that the arrow keys
    // and Enter go on from the section just closed; with a page open it shares the window.
    clientArea()->setVisible(m_page != nullptr);
    if (!m_page)
        dbgSections->view()->setFocus(Qt::OtherFocusReason);
}

bool mdiMain::isSectionListVisible() const
{
    // Asks whether the panel has been hidden within this window, so the answer is also right while
    // the window itself is not on screen.
    return picMain->isVisibleTo(const_cast<mdiMain*>(this));
}

// Gives the page the whole client space. This does not last through a resize, as formResize shows
// the list again.
void mdiMain::hideSectionList()
{
    clientArea()->show();
    picMain->hide();
}

// The section list's data control: its record source with bound values, run again.
void mdiMain::openSections(const QString& sql, const jet::Params& params)
{
    // The shared text keeps its "?" marks; the values travel separately in params, so gsSQL alone
    // does not tell whose sections are listed.
    kelbase::gsSQL = sql;
    datSections->setRecordSource(sql, params);
    datSections->refresh();
}

// Opens a valid but empty record set at load, so the code that asks for sectionRecordset before a
// person is chosen finds a list with no rows and not a closed control.
void mdiMain::InitSections()
{
    kelbase::ShowStatus(QStringLiteral("Initialising sections..."));
    // No person has REFNO 0: the list starts empty.
    openSections(QStringLiteral("select * from PERSONS_SECTIONS where REFNO = ?"),
                 {vb::Variant(std::int32_t(0))});
    kelbase::ClearStatus();
}

jet::Recordset* mdiMain::sectionRecordset()
{
    // The record set belongs to datSections. Ask for it again after a refresh, as rereadSections
    // does, and do not keep the pointer.
    return datSections->isOpen() ? &datSections->recordset() : nullptr;
}

namespace {

bool onRow(const jet::Recordset* rs)
{
    // The precondition for reading fields or taking a bookmark: false for nullptr, a closed set,
    // an empty one, and a position before the first or after the last row.
    return rs && rs->isOpen() && !rs->Bof() && !rs->Eof();
}

} // namespace

// Called by the data control when its current row moves, and keeps the shared copy number and the
// grid in step with it.
void mdiMain::datSections_Reposition()
{
    jet::Recordset* rs = sectionRecordset();
    if (!onRow(rs))
        return;
    // If COPY cannot be read as a number, giCurrentCopy keeps the value of the row before.
    ignoreErrors([rs] { kelbase::giCurrentCopy = rs->Field(QStringLiteral("COPY")).toInteger(); });
    syncGridRow();
}

// The grid's current row follows the section list's, wherever the list was moved from.
void mdiMain::syncGridRow()
{
    jet::Recordset* rs = sectionRecordset();
    // The flag stops a loop: setting the grid's cell can move the data control, whose reposition
    // callback leads back here.
    if (m_syncingGrid || !onRow(rs))
        return;
    const int row = rs->AbsolutePosition();
    // AbsolutePosition counts from 0 like the grid's rows. Between a query and the grid's reload
    // the two can differ in length, so a row the grid does not have is left alone.
    if (row < 0 || row >= dbgSections->rowCount() || row == dbgSections->row())
        return;
    m_syncingGrid = true;
    // Columns 0 and 1 hold only pictures, so the current cell goes to column 2 at least; a user in
    // column 4 stays in column 4.
    dbgSections->setCurrentCell(row, std::max(dbgSections->col(), 2));
    m_syncingGrid = false;
}

// Loads the current person's sections and brings the bar and the menus in line with them. It ends
// in one of three ways: nobody is current and the list is emptied, rows are found and shown, or a
// person without rows is reported and handed to FormDelete.
void mdiMain::RefreshSections()
{
    kelbase::CurrentPerson& person = kelbase::CurrentPerson::instance();
    const QString query =
        QStringLiteral("select * from PERSONS_SECTIONS where PERSONNO = ? order by FORMORDER,COPY,PAGE");
    if (!person.hasPerson()) {
        // Nobody is current (the last return was deleted): the list shows no one's sections.
        if (datSections->isOpen())
            openSections(query, {vb::Variant(std::int32_t(0))});
        Update_Status_Bar();
        DisableWizRepMenu();
        emit sectionsChanged();
        return;
    }
    kelbase::ShowStatus(QStringLiteral("Refreshing sections..."));
    openSections(query, {vb::Variant(person.refNo())});
    jet::Recordset& rs = datSections->recordset();
    if (rs.RecordCount() > 0) {
        Update_Status_Bar();
        // Everything is switched off first because enableItemsOf only switches on; without this,
        // items of the previous person's forms would stay enabled.
        DisableWizRepMenu();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            enableItemsOf(rs.Field(QStringLiteral("FORM")).toString().trimmed());
        // The loop left the record set past its last row, so the list is put back on a real one
        // before sectionsChanged tells others to read it.
        datSections->moveFirst();
        emit sectionsChanged();
        kelbase::ClearStatus();
        return;
    }
    // Listeners hear of the empty list before the message box holds things up.
    emit sectionsChanged();
    kelbase::gsMsgTitle = QStringLiteral("Refresh Sections");
    kelbase::gsMsgText = QStringLiteral("Form not created correctly. Press OK to delete.");
    kelbase::giMsgStyle = forms::mb::OKOnly | forms::mb::Critical;
    kelbase::ShowMessage();
    FormDelete();
    kelbase::ClearStatus();
}

void mdiMain::DisableWizRepMenu()
{
    for (QAction* item :
         {mnuWizEmployment, mnuWizShares, mnuWizSelfEmployment, mnuWizLand, mnuWizForeign, mnuWizGains,
          mnuReportsEmployment, mnuReportsSelf, mnuReportsForeign, mnuReportsLand, mnuReportsGains})
        if (item)
            item->setEnabled(false);
}

// Enables the wizard and report items for one FORM code. "EP" opens both Employment items, "SS"
// only its wizard, and "TR" matches nothing. Several copies of a form simply enable the same items
// again.
void mdiMain::enableItemsOf(const QString& form)
{
    const std::pair<const char*, std::pair<QAction*, QAction*>> gates[] = {
        {"EP", {mnuWizEmployment, mnuReportsEmployment}}, {"SS", {mnuWizShares, nullptr}},
        {"SE", {mnuWizSelfEmployment, mnuReportsSelf}},   {"LP", {mnuWizLand, mnuReportsLand}},
        {"FR", {mnuWizForeign, mnuReportsForeign}},       {"CG", {mnuWizGains, mnuReportsGains}},
    };
    for (const auto& [code, items] : gates) {
        if (form != QLatin1String(code))
            continue;
        for (QAction* item : {items.first, items.second})
            if (item)
                item->setEnabled(true);
    }
}

// Each section adds STATUS - 1 out of 2 possible points. Three sections with STATUS 1, 2 and 3
// give 0 + 1 + 2 = 3 out of 6, a half-full bar.
void mdiMain::Update_Status_Bar()
{
    kelbase::CurrentPerson& person = kelbase::CurrentPerson::instance();
    prgStatus->setValue(0);
    if (!person.hasPerson() || !kelbase::gdbTax())
        return;
    // Uses a record set of its own, so counting does not move the current row of the section list.
    jet::Recordset rs = kelbase::gdbTax()->OpenRecordset(
        QStringLiteral("select * from PERSONS_SECTIONS where PERSONNO = ?"), {vb::Variant(person.refNo())});
    int done = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant status = rs.Field(QStringLiteral("STATUS"));
        // A section with no STATUS adds nothing to the sum but still counts in the maximum.
        if (!status.isNull())
            done += status.toInteger() - 1;
    }
    // An empty bar keeps a range, so it never shows as busy.
    prgStatus->setMax(std::max(2 * rs.RecordCount(), 1));
    // The new maximum is already in place because it is the upper bound here; the lower bound
    // catches a negative sum, as a STATUS of 0 adds -1.
    prgStatus->setValue(std::clamp(done, 0, prgStatus->max()));
    rs.Close();
}

// Expects that nobody is current any more. With a person still set, RefreshSections would look for
// that person's rows and, finding none, show its error and call FormDelete again.
void mdiMain::returnDeleted()
{
    RefreshSections();
    lblName->setText(QStringLiteral("Nobody"));
}

// Changes only the heading: the name and the now visible bar. The rows themselves come from
// RefreshSections.
void mdiMain::SwapLists()
{
    kelbase::CurrentPerson& person = kelbase::CurrentPerson::instance();
    if (!person.hasPerson())
        lblName->setText(QStringLiteral("<Nobody>"));
    else
        lblName->setText(kelbase::vNullToText(person.field(QStringLiteral("NAME"))));
    prgStatus->setVisible(true);
    // Lets the new heading be painted at once. Other waiting events are handled too, so state may
    // have changed when this returns.
    forms::doEvents();
}

// Runs the list's query again and returns to the same row where it still exists. The row is
// remembered by bookmark, since its position may shift when rows come or go.
void mdiMain::rereadSections()
{
    jet::Recordset* rs = sectionRecordset();
    if (!rs)
        return;
    // The current row may be one that another user deleted: the list then starts at its first row.
    jet::Bookmark here;
    ignoreErrors([&] { here = onRow(rs) ? rs->GetBookmark() : jet::Bookmark{}; });
    datSections->refresh();
    bool there = false;
    if (here.valid)
        ignoreErrors([&] {
            datSections->setBookmark(here);
            // Reached only when the bookmark was accepted; an error above leaves there false and
            // sends the list to its first row.
            there = true;
        });
    if (!there && datSections->recordset().RecordCount() > 0)
        datSections->moveFirst();
}

// Signals sectionsChanged only after the new rows are in, so listeners do not read old ones.
void mdiMain::sectionsWritten()
{
    if (!sectionRecordset())
        return;
    rereadSections();
    emit sectionsChanged();
}

kelbase::PageFormProtocol* mdiMain::openPage() const
{
    return m_page;
}

kelbase::PageForm* mdiMain::activePageForm()
{
    return m_page;
}

// True means that no page stands in the way, including when none was open. A successful unload
// comes back through pageUnloaded, which clears m_page.
bool mdiMain::closePageForm()
{
    if (!m_page)
        return true;
    // The page's unload asks about its changes; Cancel (or a write that failed) keeps it open.
    return m_pageWindow ? m_pageWindow->unload() : true;
}

// The user can move through the list while a page is open, so the page's own row is sought again
// before it is read or written. The list is moved only if it stands elsewhere, and a bookmark that
// fails leaves it where it was.
jet::Recordset* mdiMain::pageSectionRecordset()
{
    jet::Recordset* rs = sectionRecordset();
    if (rs && m_page && m_pageSection.valid && (!onRow(rs) || rs->GetBookmark() != m_pageSection))
        ignoreErrors([this] { datSections->setBookmark(m_pageSection); });
    return rs;
}

// Call it while the list stands on the section being opened, because that row's bookmark is what
// pageSectionRecordset returns to later.
void mdiMain::trackPage(kelbase::PageFormProtocol* page)
{
    jet::Recordset* rs = sectionRecordset();
    m_pageSection = onRow(rs) ? rs->GetBookmark() : jet::Bookmark{};
    m_page = page;
    m_pageWindow = page->pageWindow();
    kelbase::setOpenPageForm(page);
    // The unique connection keeps pageUnloaded from running twice for one unload if the same
    // window is tracked again.
    connect(m_pageWindow, &forms::Form::unloaded, this, &mdiMain::pageUnloaded, Qt::UniqueConnection);
}

void mdiMain::pageUnloaded()
{
    auto* window = qobject_cast<forms::Form*>(sender());
    // Ignores the signal of a window that is not the current page, so it cannot clear the state of
    // a newer one.
    if (!window || window != m_pageWindow)
        return;
    if (kelbase::openPageForm() == m_page)
        kelbase::setOpenPageForm(nullptr);
    m_page = nullptr;
    m_pageWindow = nullptr;
    // The page's own code may still be running (a Next that saved it and opens the next section),
    // so an unloaded page lives on until the next one unloads.
    delete m_deadPage;
    // At most one unloaded window waits here at a time.
    m_deadPage = window;
    showSectionList();
}

// Opens the window registered for a form and page number. The list's current row must already be
// the matching section, as trackPage bookmarks it without comparing.
void mdiMain::showPage(const QString& form, std::int16_t page)
{
    const kelbase::PageFactory factory = kelbase::pageFactory(form, page);
    if (!factory) {
        // A page that has no window yet opens nothing; the list stays in view.
        showSectionList();
        kelbase::ResetBusy();
        return;
    }
    hideSectionList();
    kelbase::PageFormProtocol* pageForm = factory();
    forms::Form* window = pageForm->pageWindow();
    window->setMdiChild(true);
    // Tracked before it is shown, so that code run by the page's load finds it through openPage
    // and pageSectionRecordset.
    trackPage(pageForm);
    window->showForm();
    // A page whose load unloaded it again is gone already.
    if (m_page == pageForm && !window->isLoaded())
        pageUnloaded();
}

// Opens the section under the list's current row. An open page has to close first, and its answer
// decides whether anything else happens.
void mdiMain::FormEdit()
{
    kelbase::SetHourglass();
    if (kelbase::IsFormOpen(kelbase::kind::PageForm) || m_page) {
        if (!closePageForm()) {
            // The user kept the open page: nothing else opens, and the list goes back to its section.
            pageSectionRecordset();
            kelbase::ResetBusy();
            return;
        }
    }
    // Growing the window can run formResize, which shows the list, so this has to come before
    // showPage hides it.
    EnforceMinSize();
    if (!onRow(sectionRecordset())) {
        kelbase::ClearStatus();
        showSectionList();
        return;
    }
    // A copy of the row's values, so what follows does not depend on the record set staying where
    // it is.
    const kelbase::SectionRow row = currentSection();
    showPage(row.form, row.page);
}

// Runs the return-details dialog and then goes straight to page 2 of the "TR" form if the list has
// rows.
void mdiMain::FormAdd()
{
    kelbase::ShowStatus(QStringLiteral("Adding form..."));
    kelbase::giCreateMode = 0;
    if (m_returnDetails)
        m_returnDetails();
    if (sectionRecordset() && sectionRecordset()->RecordCount() > 0) {
        datSections->moveFirst();
        // showPage is given its form and page outright, but trackPage still bookmarks the current
        // row, so the list is put on its second row before the page opens.
        datSections->moveNext();
        if (closePageForm()) {
            showPage(QStringLiteral("TR"), 2);
            return;
        }
    }
    kelbase::ClearStatus();
}

// Also reached from RefreshSections when a person has no sections. Without an installed handler it
// does no more than close the page.
void mdiMain::FormDelete()
{
    // A page left open would stand on the rows deleted; its save question comes first.
    if (!closePageForm())
        return;
    if (m_formDelete)
        m_formDelete();
}

void mdiMain::sectionMoveNext()
{
    // The Eof test keeps the list from being moved on once it is past its last row.
    if (sectionRecordset() && !sectionRecordset()->Eof())
        datSections->moveNext();
}

void mdiMain::sectionMovePrevious()
{
    if (sectionRecordset() && !sectionRecordset()->Bof())
        datSections->movePrevious();
}

// Returns the current row by value, with valid left unset when the list is closed or on no row, so
// callers need not touch the record set.
kelbase::SectionRow mdiMain::currentSection() const
{
    kelbase::SectionRow row;
    jet::Recordset* rs = datSections->isOpen() ? &datSections->recordset() : nullptr;
    if (!onRow(rs))
        return row;
    row.valid = true;
    // Fields are read in order under one guard: an error at PAGE keeps the FORM already read and
    // leaves the rest at their defaults, with valid still true. A Null STATUS becomes 0.
    ignoreErrors([&] {
        row.form = rs->Field(QStringLiteral("FORM")).toString().trimmed();
        row.page = rs->Field(QStringLiteral("PAGE")).toInteger();
        row.copy = rs->Field(QStringLiteral("COPY")).toInteger();
        const vb::Variant status = rs->Field(QStringLiteral("STATUS"));
        row.status = status.isNull() ? 0 : status.toInteger();
    });
    return row;
}

void mdiMain::setToolbarTooltip(int index, const QString& text)
{
    // An index outside the array or an empty slot is ignored; toolbarButton answers nullptr for
    // the same cases.
    if (index >= 0 && index < int(cmdMain.size()) && cmdMain[std::size_t(index)])
        cmdMain[std::size_t(index)]->setToolTip(text);
}

QWidget* mdiMain::hostWidget()
{
    return this;
}

QMdiArea* mdiMain::pageArea() const
{
    return clientArea();
}

QWidget* mdiMain::toolbarButton(int index) const
{
    if (index < 0 || index >= int(cmdMain.size()))
        return nullptr;
    return cmdMain[std::size_t(index)];
}

void mdiMain::focusSectionList()
{
    dbgSections->view()->setFocus();
}

// Moves the list to its first section whose STATUS is below 3 and opens it. With STATUS values 3,
// 3, 1, 2 the third row opens.
void mdiMain::openFirstUnfinishedSection()
{
    if (!sectionRecordset() || sectionRecordset()->RecordCount() == 0)
        return;
    kelbase::gsSQL = QStringLiteral("STATUS < 3");
    datSections->findFirst(kelbase::gsSQL);
    // No match means there is no section left with a STATUS under 3, and the window stays as it
    // is.
    if (sectionRecordset()->NoMatch())
        return;
    FormEdit();
}

void mdiMain::cmdMain_Click(int index)
{
    // Held in a local because the page's own move can unload it and change m_page while the call
    // is still running.
    kelbase::PageFormProtocol* page = m_page;
    switch (index) {
    case 0:
        // With no page open, Back and Save do nothing, while Next starts on the first unfinished
        // section.
        if (page)
            page->Move_Previous();
        break;
    case 1:
        if (page)
            page->Move_Next();
        else
            openFirstUnfinishedSection();
        break;
    case 3:
        if (page) {
            kelbase::SaveAndClose();
            kelbase::gbMoveBack = vb::False;
        }
        break;
    default:
        // Print, Help, Exit and Wizard.
        menucommands::toolbarClick(*this, index);
        break;
    }
}

void mdiMain::setStatusText(const QString& text)
{
    stbMain->setText(text);
}

void mdiMain::refreshSectionGrid()
{
    // Read again, so that sections another user deleted meanwhile (a copy deleted from another
    // process) leave the list rather than stand in it as rows that are gone.
    if (datSections->isOpen()) {
        rereadSections();
        // The grid takes the new rows before syncGridRow below looks for the current one among
        // them.
        dbgSections->rebind();
    }
    syncGridRow();
}

// Paints the rows the grid already has, without the query that refreshSectionGrid runs.
void mdiMain::repaintSectionGrid()
{
    dbgSections->update();
}

// The dialog must have finished its work when it returns, since FormAdd looks at the section list
// straight after calling it.
void mdiMain::setReturnDetailsDialog(std::function<void()> show)
{
    m_returnDetails = std::move(show);
}
void mdiMain::setFormDeleteHandler(std::function<void()> handler)
{
    m_formDelete = std::move(handler);
}
// The handler returns true to let the window close. While one is installed, formQueryUnload does
// not call ExitProgram.
void mdiMain::setExitHandler(std::function<bool()> handler)
{
    m_exit = std::move(handler);
}

namespace {

// Grid columns, in twips.
constexpr int IconColumnWidth = 330;
constexpr int NameColumnWidth = 2700;
constexpr int CopyColumnWidth = 2200;
constexpr int ContentsColumnWidth = 10665;
// Width in twips that dbgSections_ColResize leaves free when it fits the name column.
constexpr int NameColumnSlack = 550;

const QStringList& supplementCodes()
{
    // The order matters as well as the content: iconFor takes the tab's colour from a code's place
    // here, so inserting one changes the colours of those after it.
    static const QStringList codes{QStringLiteral("EP"), QStringLiteral("SS"), QStringLiteral("SE"),
                                   QStringLiteral("PS"), QStringLiteral("PF"), QStringLiteral("LP"),
                                   QStringLiteral("FR"), QStringLiteral("TS"), QStringLiteral("CG"),
                                   QStringLiteral("NR")};
    return codes;
}

// The name of the picture for a FORM (column 0) or STATUS (column 1) value; empty for none.
QString iconName(int column, const QString& value)
{
    // Trimmed so that a padded "EP " still finds its picture. A STATUS other than 2 or 3, such as
    // 1 for a section not begun, falls through to the empty name.
    const QString v = value.trimmed();
    if (column == 0)
        return supplementCodes().contains(v) ? v : QString();
    if (column == 1 && v == u"2")
        return QStringLiteral("started");
    if (column == 1 && v == u"3")
        return QStringLiteral("complete");
    return QString();
}

// The pictures, drawn once: a coloured tab with the part's code, a half-filled disc for a started
// section and a tick for a complete one.
QIcon iconFor(const QString& name)
{
    // Filled on first use and kept for the life of the program, as painting asks for the same few
    // pictures again and again. The name is the key.
    static QHash<QString, QIcon> icons;
    if (name.isEmpty())
        return QIcon();
    if (icons.contains(name))
        return icons.value(name);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (name == u"complete") {
        p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
    } else if (name == u"started") {
        p.setPen(QPen(QColor(0xc7, 0x7c, 0x02), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        p.setBrush(QColor(0xf9, 0xa8, 0x25));
        // Qt counts these angles in sixteenths of a degree, anticlockwise from three o'clock:
        // starting at 90 and spanning 180 degrees fills the left half.
        p.drawPie(QRectF(2.5, 2.5, 11, 11), 90 * 16, 180 * 16);
    } else {
        // Spreads the ten codes over the colour circle: EP gets 0, SS 36, and NR 9 * 36 = 324. An
        // eleventh code would reach 360, past the highest hue of 359, so the step would have to
        // shrink.
        const int hue = int(supplementCodes().indexOf(name)) * 36;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(hue, 150, 170));
        p.drawRoundedRect(QRectF(0.5, 1.5, 15, 13), 3, 3);
        QFont font = p.font();
        font.setPixelSize(8);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 1, 16, 14), Qt::AlignCenter, name);
    }
    // The painter has to let go of the pixmap before it is copied into the icon.
    p.end();
    icons.insert(name, QIcon(pixmap));
    return icons.value(name);
}

// Shows a picture in place of the cell's code.
class SectionIconDelegate : public QStyledItemDelegate
{
public:
    SectionIconDelegate(int column, QObject* parent) : QStyledItemDelegate(parent), m_column(column) {}

    // Lets the style draw the cell as usual, with selection and alternating colours, after
    // swapping the text for the icon. A value without a picture gives an empty icon and so a blank
    // cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Must follow initStyleOption, which fills in the text from the model.
        opt.text.clear();
        opt.icon = iconFor(iconName(m_column, index.data(Qt::DisplayRole).toString()));
        opt.features |= QStyleOptionViewItem::HasDecoration;
        opt.decorationAlignment = Qt::AlignCenter;
        opt.decorationSize = QSize(16, 16);
        opt.displayAlignment = Qt::AlignCenter;
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

private:
    // Tells iconName whether the cell's value is a FORM code (0) or a STATUS (1).
    int m_column;
};

} // namespace

// Creates the hidden data control and the grid bound to it. The callbacks are set here, before
// formLoad runs the first query, so the first row change is already handled.
void mdiMain::buildSectionGrid(QVBoxLayout* layout)
{
    datSections = new forms::DataControl(picMain);
    datSections->setObjectName(QStringLiteral("datSections"));
    datSections->hide();
    datSections->reposition = [this] { datSections_Reposition(); };
    dbgSections = new forms::DataGrid(picMain);
    dbgSections->setObjectName(QStringLiteral("dbgSections"));
    // Column numbers are used elsewhere: 0 and 1 by the picture delegates and iconName, 2 by
    // syncGridRow and dbgSections_ColResize. Moving a column means changing those too.
    dbgSections->addColumn(QString(), QStringLiteral("FORM"), QString(), IconColumnWidth);
    dbgSections->addColumn(QString(), QStringLiteral("STATUS"), QString(), IconColumnWidth);
    dbgSections->addColumn(QStringLiteral("Form & Page"), QStringLiteral("NAME"), QString(), NameColumnWidth);
    dbgSections->addColumn(QStringLiteral("Copy"), QStringLiteral("DESCRIPTION"), QString(), CopyColumnWidth);
    dbgSections->addColumn(QStringLiteral("Contents"), QStringLiteral("CONTENTS"), QString(),
                           ContentsColumnWidth);
    // Nothing handles an edit of a cell: the list is for choosing a section.
    dbgSections->setAllowAddNew(false);
    dbgSections->setAllowUpdate(false);
    dbgSections->setAllowDelete(false);
    dbgSections->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSections->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgSections->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgSections->view()->setAlternatingRowColors(true);
    dbgSections->view()->setShowGrid(false);
    for (int column : {0, 1})
        dbgSections->view()->setItemDelegateForColumn(column, new SectionIconDelegate(column, dbgSections));
    dbgSections->setDataSource(datSections);
    dbgSections->dblClick = [this] { dbgSections_DblClick(); };
    dbgSections->keys.keyPress = [this](int& keyAscii) { dbgSections_KeyPress(keyAscii); };
    dbgSections->colResize = [this](int column, bool&) { dbgSections_ColResize(column); };
    layout->addWidget(dbgSections, 1);
}

// Goes through the same iconName and cell value as the delegate, so it names the picture that is
// painted. Columns from 2 on give an empty name.
QString mdiMain::sectionIconAt(int row, int column) const
{
    const QModelIndex index = dbgSections->view()->model()->index(row, column);
    return iconName(column, index.data(Qt::DisplayRole).toString());
}

// Clears gbMoveBack before the section opens, unlike the Enter key.
void mdiMain::dbgSections_DblClick()
{
    kelbase::gbMoveBack = vb::False;
    FormEdit();
}

void mdiMain::dbgSections_KeyPress(int keyAscii)
{
    // Enter opens the section; gbMoveBack keeps its value.
    if (keyAscii == forms::key::Return)
        FormEdit();
}

// Refits the name column after column 1 or 2 is resized, so a width dragged for column 2 itself is
// replaced.
void mdiMain::dbgSections_ColResize(int column)
{
    if (column != 1 && column != 2)
        return;
    // With a view 8000 twips wide and picture columns of 330 each, the name column gets 8000 - 330
    // - 330 - 550 = 6790. Its own width is not in the sum, so running this again gives the same
    // result.
    const int width = forms::toTwips(dbgSections->view()->viewport()->width()) - dbgSections->columnWidth(0) -
                      dbgSections->columnWidth(1) - NameColumnSlack;
    // In a view too narrow for the picture columns and the slack, the name column keeps its width.
    if (width > 0)
        dbgSections->setColumnWidth(2, width);
}
