// The wizard window family: a modal window in which the user keeps the current person's detail
// items as rows of an item table and finally transfers their totals into the return.
//
// The base carries the whole shell once:
//  - one data grid per tab, bound to the window's data control or to the tab's own over its own
//    table, whose query the window rebuilds; a tab may have a panel of the member's above its grid
//    and a master list (its own grid, data control and bound text box) whose current row chooses
//    the items the grid lists; a window may have no tab strip, one grid and a detail panel of boxes
//    and ticks bound to the grid's current row;
//  - the selection bar: From and To date boxes, the type list of the tab's COLLATE_ITEMS group and
//    the option list Date / Type / Both / All; each change rebuilds the query with every value bound;
//  - the type list and each grid's Type column filled for the tab's group on every tab change, before
//    the new tab's rows are selected, so the new tab is filtered by its own type list;
//  - row saving: before the data control stores a row the member fills its key columns; a row
//    without a type is not stored (the grid keeps what was typed);
//  - Delete on a row of any grid asking first (default No), the member told of a deletion;
//  - grid columns with their cell checks (a date cell as dd/mm/yyyy, a cell that may not be blank),
//    value lists, suggestion lists and hiding per tab; Enter in a grid moving on as Tab; the help
//    line that follows the focus;
//  - the copy scroller for a window that works on one copy of a supplement at a time;
//  - Cancel, the close box and Alt+F4 alike (asking first once a row has been shown, when the window
//    has a question, and storing the row being typed however the window closes), Print of the
//    member's listing, Next through the tabs until Finish takes its place, Finish running the
//    member's transfer in one transaction with the progress bar and the Abort / Retry / Ignore
//    report of a failure;
//  - registration as the member's form kind when it has one, tooltips at the Beginner level only,
//    the tax year in the date boxes at opening, and the regional-settings failure that closes the
//    window when it becomes active.
// A member passes its WizardDef and overrides the hooks of its own: the fixed filter of its query,
// its key columns, its transfer, extra buttons.
#pragma once

#include "forms/form.h"
#include "pages/wizard/itemquery.h"
#include "pages/wizard/transfer.h"
#include "shell/amountentry.h"
#include "vb/error.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace forms {
class ComboBox;
class DataControl;
class DataGrid;
class Label;
class MaskedEdit;
class OptionList;
class PictureButton;
class ProgressBar;
class TabStrip;
} // namespace forms

namespace jet {
class Recordset;
}

namespace wizard {

// What a grid cell must pass before a changed cell is stored. Both date checks give the cell the
// dd/mm/yyyy mask: ShortDate asks for a date outside the tax year, DateMask for one outside the
// selection's From and To dates, as the date boxes of the pages do. Amount checks the cell as the
// pages' amount boxes check what is typed: too long or too large is refused, a negative amount asks.
// Figure refuses the same, and a text that is no figure, but takes a figure of either sign as typed;
// FigureNotBlank refuses a blank cell as well, as NotBlank does.
enum class CellCheck { None, ShortDate, NotBlank, DateMask, Amount, Figure, FigureNotBlank };

// One entry of a column's value list: the code stored and the text shown.
struct ValueItem
{
    const char* code = "";
    const char* name = "";
};

// The Yes/No list of a Yes/No column: 0 "No", -1 "Yes".
inline constexpr ValueItem YesNoItems[] = {{.code = "0", .name = "No"}, {.code = "-1", .name = "Yes"}};

struct ColumnDef
{
    const char* caption = "";
    const char* field = "";
    const char* format = "";
    int width = 1440; // twips
    int limit = 0;    // most characters a cell takes, 0 for no limit
    const char* help = "";
    CellCheck check = CellCheck::None;
    // A fixed value list: the cell shows the names and takes only them.
    std::span<const ValueItem> values{};
    // A list to pick from that also takes any other text (stored as typed).
    std::span<const char* const> suggestions{};
    // The tab (from 1) on whose grid the column is hidden; 0 shows it on every tab.
    int hiddenOnTab = 0;
};

// A master list over a tab's item grid (a property and its items): its own data control over the
// master table (the person's rows of the tab's group, by `field`), a grid of one column and a text
// box bound to its current row. The item grid lists the items whose `itemKey` holds the current
// master row's `key`; with no master row it lists none, and an item cannot be stored.
struct MasterDef
{
    const char* table = "";   // the master table
    const char* data = "";    // its data control's name
    const char* grid = "";    // its grid's name
    const char* caption = ""; // the grid's one column
    const char* field = "";
    int width = 3000; // twips
    int limit = 0;
    const char* help = "";      // the help line when the grid gets the focus
    const char* notes = "";     // the field of the bound text box
    const char* notesBox = "";  // the text box's name
    const char* notesHelp = ""; // its help line
    const char* key = "REFNO";
    const char* itemKey = "";
    const char* noMasterText = ""; // when an item is stored on a tab without a master row
};

// What a box of a detail panel edits.
enum class DetailKind { Number, Amount, Tick, Text };

// A box or tick of the detail panel: bound to a field of the current row of the window's grid.
struct DetailDef
{
    const char* name = ""; // "mtxNumber(0)"
    const char* caption = "";
    const char* field = "";
    DetailKind kind = DetailKind::Amount;
    const char* format = "";
    const char* help = "";
    int limit = 0;
    bool locked = false; // shown only (the program works it out)
    int column = 0;      // 0 the left column of boxes, 1 the right; ticks stand in a row under them
};

struct TabDef
{
    const char* caption = "";
    const char* group = ""; // COLLATE_ITEMS.FORM_GROUP of the type list and the Type column
    const char* grid = "";  // the grid's name
    const char* help = "";  // the help line when the tab is selected
    std::span<const ColumnDef> columns;
    const char* tip = ""; // the tab's tooltip
    bool allowDelete = true;
    // Enter in the grid moves on as Tab; without it Enter keeps the grid's own behaviour.
    bool enterAsTab = true;
    // Whether the copy scroller shows while the tab is selected.
    bool showsCopy = true;
    // The tab's own item table and data control; empty for the window's.
    const char* table = "";
    const char* data = "";
    // The tab's table keeps no copies: it lists the person's rows whatever the copy.
    bool allCopies = false;
    // The column the rows are listed by.
    const char* order = "DATE";
    const MasterDef* master = nullptr;
};

// When Next gives way to Finish: on reaching the last tab, or when Next is pressed on the last tab
// (after the hook nextOnLastTab, which may show totals or calculate first).
enum class FinishOffer { ReachingLastTab, NextOnLastTab };

struct WizardDef
{
    const char* name = "";    // the window's name
    const char* caption = ""; // the window's caption
    const char* table = "";   // the item table
    const char* data = "";    // the data control's name
    // Form kind in the register of open forms; a window without one does not register.
    std::optional<std::int16_t> kind{};
    std::span<const TabDef> tabs{};
    // Cancel's question once a row has been shown; a window without one closes at once.
    const char* cancelTitle = "";
    const char* cancelText = "";
    const char* report = "";
    const char* reportTitle = "";
    const char* closeCaption = "&Cancel";
    const char* closeTip = "Close the wizard";
    const char* printTip = "";
    const char* nextTip = "";
    const char* finishTip = "";
    // Whether the window has the selection bar; without it every query lists all rows.
    bool selectionBar = true;
    // The copy scroller: the PERSONS column that counts the person's copies (none without a
    // scroller), the caption's prefix, and the message when the person has no copy.
    const char* copyCount = "";
    const char* copyCaption = "";
    const char* noCopyText = "";
    // A person without a copy still opens the window: the scroller stays hidden and the tabs that
    // list a copy's rows have nothing to list (hasCopies()).
    bool copiesOptional = false;
    // Finish's transfer: the step named in the error report ("PutEmployment"), the title of the
    // closing messages and the beginner's message after a transfer that placed everything.
    const char* transferRoutine = "";
    // The source named before the step in the error report ("WIZ_GAINS"); empty: the window's name.
    const char* transferSource = "";
    const char* transferTitle = "";
    const char* finishText = "";
    FinishOffer finishOffer = FinishOffer::ReachingLastTab;
    // Whether Finish gives way to Next again whenever the data control moves to a row, so figures
    // changed after the totals need Next again.
    bool finishNeedsNext = false;
    // Without the tab strip the first tab's grid stands alone (with the detail panel under it).
    bool tabStrip = true;
    // The detail panel under the grid: boxes and ticks bound to its current row.
    std::span<const DetailDef> detail{};
    // The page tables the transfer writes into; a figure typed there is replaced only after the
    // user agreed.
    std::span<const GuardedPage> pages{};
};

class CopyScroller;

class WizardBase : public forms::Form
{
    Q_OBJECT

public:
    ~WizardBase() override;

    const WizardDef& definition() const { return m_def; }

    // The tab in view (from 1) and the group it shows ("sFormGroup").
    int currentTab() const;
    void selectTab(int tab);
    QString formGroup() const { return m_group; }

    // The data control of the tab in view (of a tab, from 1), and the grid of a tab.
    forms::DataControl& data() const { return data(currentTab()); }
    forms::DataControl& data(int tab) const;
    forms::DataGrid* grid(int tab) const;
    forms::DataGrid* frontGrid() const { return grid(currentTab()); }
    // A tab's master list and its bound text box; null for a tab without one.
    forms::DataControl* masterData(int tab) const;
    forms::DataGrid* masterGrid(int tab) const;
    // The panel above a tab's grid, for the member's own boxes (shown once asked for).
    QWidget* tabPanel(int tab);
    // A box or tick of the detail panel by its name.
    QWidget* detailControl(const QString& name) const;
    // The copy scroller; null for a window without copies.
    CopyScroller* copyScroller() const { return m_copy; }
    // Whether the person has a copy to show (a window with copiesOptional may open without one).
    bool hasCopies() const { return m_copy && !m_noCopies; }

    // Rebuilds the query for the tab's group, the person and the selection (1 Date, 2 Type, 3 Both,
    // 4 All) and reloads the rows.
    void SetRecordSource(std::int16_t selection);
    // Refills the type list and the Type column of the tab's grid for the tab's group.
    void ShowTabGrid();

    // Whether Cancel asks before closing: set once a row has been shown, cleared by Finish; never
    // for a window without a question.
    bool confirmCancel() const { return m_confirmCancel && *m_def.cancelText; }

    // The buttons' actions.
    void cmdClose_Click(); // Cancel
    void cmdPrint_Click();
    void cmdNext_Click();
    void cmdSave_Click(); // Finish

    // Posts the row being edited in every grid; false when a row could not be stored (it stays in
    // its grid with what was typed).
    bool postGrids();

protected:
    WizardBase(const WizardDef& def, QWidget* parent = nullptr);

    // Hooks.
    // The member's fixed filter: " where ..." with the person, the copy (for a window with copies)
    // and the member's other keys, for the group of the tab in view.
    virtual SqlPart fixedFilter() const;
    // Fills the key columns of a row about to be stored (an edit or an addition is pending on
    // `rs`); false refuses the row. The base fills PERSONNO with the person and COPY with the copy
    // shown when they are empty or not above 0, and ITEM with the type list's code when it is
    // empty, and refuses a row without a type.
    // `tab` is the tab whose table the row belongs to.
    virtual bool fillKeys(jet::Recordset& rs, int tab);
    // Finish's transfer into the return; it raises a vb::Error (or a TransferFailure naming its
    // step) to fail. The base runs it through runTransfer.
    virtual TransferOutcome transfer(const TransferProgress& progress) = 0;
    // After a tab was selected and its rows shown.
    virtual void tabEntered(int /*tab*/) {}
    // After the user deleted a row of a tab's grid, for figures the window shows of its rows.
    virtual void rowDeleted(int /*tab*/) {}
    // Next pressed on the last tab; true offers Finish in its place.
    virtual bool nextOnLastTab() { return true; }
    // The copy scroller: leaving runs while giCurrentCopy still holds the copy left (false keeps
    // it); copyShown after giCurrentCopy became the new copy, by default listing all its rows.
    virtual bool leavingCopy() { return true; }
    virtual void copyShown();
    // After an amount box of the detail panel was left with what the amount check lets stand (a
    // text it refuses keeps the focus in the box, and the row stores nothing from it).
    virtual void amountLeft(forms::MaskedEdit* /*box*/) {}

    // Runs a transfer inside one transaction with the progress bar. A failure rolls all of it back
    // and is reported once ("frmEmployment:PutEmployment"); Retry runs it again, any other answer
    // gives false with nothing written. Where it would replace figures typed on the window's pages
    // it asks first, naming the boxes; No gives false with nothing written. Items it could not
    // place are named in one message.
    // `finishing` shows the beginner's message after a transfer that placed everything.
    bool runTransfer(const std::function<TransferOutcome(const TransferProgress&)>& job, bool finishing);

    // A button added under Next and Finish, in the order added.
    forms::PictureButton* addButton(const QString& name, const QString& caption, const QString& toolTip);
    // A widget of the member's put in the button column under the progress bar (figures the
    // window shows beside its buttons).
    void addSideWidget(QWidget* widget);
    // Next shown and Finish hidden again (after an edit that the totals do not yet cover).
    void offerNext();

    std::int32_t person() const;
    forms::ProgressBar& progress() const { return *m_progress; }
    forms::ComboBox& typeList() const { return *m_type; }
    void setHelpLine(const QString& text);
    // Shows a message through the shared message-box variables and gives the answer.
    std::int16_t message(const QString& text, std::int16_t style, const QString& title) const;
    // A failure of a step the window does not trap otherwise, through the error reporter.
    void reportFailure(const QString& routine, const vb::Error& error) const;

    void formLoad() override;
    void formActivate() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildSelectionBar();
    QWidget* buildButtonColumn();
    QWidget* buildPage(const TabDef& tab, int index, QWidget* parent);
    forms::DataControl* buildData(const QString& name, int tab);
    forms::DataGrid* buildGrid(const TabDef& tab, int index, forms::DataControl* data, QWidget* parent);
    void wireGrid(forms::DataGrid* grid, const TabDef& tab);
    void askBeforeDelete(forms::DataGrid* grid);
    QWidget* buildMaster(const MasterDef& master, int tab, QWidget* parent);
    QWidget* buildDetail(QWidget* parent);
    // Whether the detail panel's amount boxes may be stored (the focus goes to one that may not).
    bool amountsStand();
    bool fillMasterKeys(jet::Recordset& rs, int tab);
    bool fillItemKey(jet::Recordset& rs, int tab);
    void addMasterKey(SqlPart& filter, int tab) const;
    void loadMasters(int tab);
    const TabDef& tabDef(int tab) const { return m_def.tabs[std::size_t(tab - 1)]; }
    void applyTooltips();
    void opening();
    void tabClicked();
    void showGrid(int tab);
    void typeChanged();
    void dateLeft(int index);
    void placeGrids();
    void showFinish(bool finish);
    void focusTabGrid(int tab);
    SelectionState selectionState(std::int16_t selection) const;

    const WizardDef& m_def;
    forms::DataControl* m_data = nullptr;
    QList<forms::DataGrid*> m_grids;
    QList<forms::DataControl*> m_tabData;
    QList<QWidget*> m_pages;
    QList<QWidget*> m_panels;
    QList<forms::DataControl*> m_masterData;
    QList<forms::DataGrid*> m_masterGrids;
    QList<QWidget*> m_details;
    QList<forms::MaskedEdit*> m_amountBoxes;
    kelbase::AmountEntry m_amounts;
    forms::TabStrip* m_tabs = nullptr;
    QList<forms::MaskedEdit*> m_dates;
    forms::ComboBox* m_type = nullptr;
    forms::OptionList* m_select = nullptr;
    forms::PictureButton* m_close = nullptr;
    forms::PictureButton* m_print = nullptr;
    forms::PictureButton* m_next = nullptr;
    forms::PictureButton* m_save = nullptr;
    QWidget* m_buttons = nullptr;
    forms::ProgressBar* m_progress = nullptr;
    forms::Label* m_help = nullptr;
    CopyScroller* m_copy = nullptr;
    QString m_group;
    int m_shownTab = 1;
    bool m_confirmCancel = false;
    bool m_registered = false;
    bool m_settingsError = false;
    bool m_noCopies = false;
    bool m_revertingTab = false;
};

} // namespace wizard
