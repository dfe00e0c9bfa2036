// The wizard window family: a modal window in which the user keeps the current person's detail
// items as rows of one item table and finally transfers their totals into the return.
//
// The base carries the whole shell once:
//  - one data grid per tab, all bound to one data control whose query the window rebuilds;
//  - the selection bar: From and To date boxes, the type list of the tab's COLLATE_ITEMS group and
//    the option list Date / Type / Both / All; each change rebuilds the query with every value bound;
//  - the type list and each grid's Type column filled for the tab's group on every tab change, before
//    the new tab's rows are selected, so the new tab is filtered by its own type list;
//  - row saving: before the data control stores a row the member fills its key columns; a row
//    without a type is not stored (the grid keeps what was typed);
//  - grid cell checks (a date cell as dd/mm/yy, a description that may not be blank), Enter in a
//    grid moving on as Tab, and the help line that follows the focus;
//  - Cancel (asking first once a row has been shown), Print of the member's listing, Next through
//    the tabs until Finish takes its place, Finish running the member's transfer, the progress bar;
//  - registration as the member's form kind, the tax year in the date boxes at opening, and the
//    regional-settings failure that closes the window when it becomes active.
// A member passes its WizardDef and overrides the hooks of its own: the fixed filter of its query,
// its key columns, its transfer, extra buttons.
#pragma once

#include "forms/form.h"
#include "pages/wizard/itemquery.h"
#include "vb/error.h"

#include <QList>
#include <QString>
#include <cstdint>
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

// What a grid cell must pass before it is stored.
enum class CellCheck { None, ShortDate, NotBlank };

struct ColumnDef
{
    const char* caption = "";
    const char* field = "";
    const char* format = "";
    int width = 1440; // twips
    int limit = 0;    // most characters a cell takes, 0 for no limit
    const char* help = "";
    CellCheck check = CellCheck::None;
};

struct TabDef
{
    const char* caption = "";
    const char* group = ""; // COLLATE_ITEMS.FORM_GROUP of the type list and the Type column
    const char* grid = "";  // the grid's name
    const char* help = "";  // the help line when the tab is selected
    std::span<const ColumnDef> columns;
};

struct WizardDef
{
    const char* name = "";    // the window's name
    const char* caption = ""; // the window's caption
    const char* table = "";   // the item table
    const char* data = "";    // the data control's name
    std::int16_t kind = 0;    // form kind in the register of open forms
    std::span<const TabDef> tabs;
    const char* cancelTitle = "";
    const char* cancelText = "";
    const char* report = "";
    const char* reportTitle = "";
    const char* printTip = "";
    const char* nextTip = "";
    const char* finishTip = "";
    // Whether the window has the selection bar; without it every query lists all rows.
    bool selectionBar = true;
};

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

    // The data control every grid is bound to, and the grid of a tab (from 1).
    forms::DataControl& data() const { return *m_data; }
    forms::DataGrid* grid(int tab) const;
    forms::DataGrid* frontGrid() const { return grid(currentTab()); }

    // Rebuilds the query for the tab's group, the person and the selection (1 Date, 2 Type, 3 Both,
    // 4 All) and reloads the rows.
    void SetRecordSource(std::int16_t selection);
    // Refills the type list and the Type column of the tab's grid for the tab's group.
    void ShowTabGrid();

    // Whether Cancel asks before closing: set once a row has been shown, cleared by Finish.
    bool confirmCancel() const { return m_confirmCancel; }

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
    // The member's fixed filter: " where ..." with the person and the member's other keys, for the
    // group of the tab in view.
    virtual SqlPart fixedFilter() const;
    // Fills the key columns of a row about to be stored (an edit or an addition is pending on
    // `rs`); false refuses the row. The base fills PERSONNO with the person when it is empty or not
    // above 0, and ITEM with the type list's code when it is empty, and refuses a row without a type.
    virtual bool fillKeys(jet::Recordset& rs);
    // Finish: the member's transfer into the return. True when the window may close.
    virtual bool transfer() = 0;
    // After a tab was selected and its rows shown.
    virtual void tabEntered(int /*tab*/) {}

    // A button added under Next and Finish, in the order added.
    forms::PictureButton* addButton(const QString& name, const QString& caption, const QString& toolTip);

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
    void formUnload(bool& cancel) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildSelectionBar();
    QWidget* buildButtonColumn();
    forms::DataGrid* buildGrid(const TabDef& tab, QWidget* parent);
    void wireGrid(forms::DataGrid* grid, const TabDef& tab);
    void clearBeginnerTips();
    void opening();
    void tabClicked();
    void showGrid(int tab);
    void typeChanged();
    void dateLeft(int index);
    void placeGrids();
    SelectionState selectionState(std::int16_t selection) const;

    const WizardDef& m_def;
    forms::DataControl* m_data = nullptr;
    QList<forms::DataGrid*> m_grids;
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
    QString m_group;
    int m_shownTab = 1;
    bool m_confirmCancel = false;
    bool m_settingsError = false;
    bool m_revertingTab = false;
};

} // namespace wizard
