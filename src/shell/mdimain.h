// mdiMain, the program's main window: an MDI parent whose one child at a time is a page form, with
// the toolbar, the menus, the status bar and the section list panel (the current person's name,
// the completion bar and the section grid). It opens, saves and closes sections for the section
// routines and the page forms, and is told of another current person through SwapLists and
// RefreshSections.
#pragma once

#include "forms/bars.h"
#include "forms/buttons.h"
#include "forms/datacontrol.h"
#include "forms/datagrid.h"
#include "forms/form.h"
#include "forms/panels.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "shell/mainhost.h"
#include "shell/pageform.h"
#include "shell/windows.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QVBoxLayout;
class QWidget;

class mdiMain : public forms::MdiForm,
               public kelbase::MainWindow,
               public kelbase::SectionHost,
               public kelbase::MainHost
{
    Q_OBJECT

public:
    explicit mdiMain(QWidget* parent = nullptr);
    ~mdiMain() override;

    // The loaded main window, or nullptr.
    static mdiMain* instance();

    // Public routines.
    // File > Delete Form: closes the open page through its save question (Cancel stops here), then
    // deletes the current person's return (through the handler installed by its library; without
    // one, nothing).
    void FormDelete() override;
    // Creates a return: the return details dialog (modal), then page 2 of the person in the list.
    void FormAdd() override;
    // Opens the page form of the current section, closing an open page first (its save question
    // may stop this: Cancel keeps the open page and nothing else opens).
    void FormEdit() override;
    // Lists the current person's sections in FORMORDER, COPY, PAGE order; gates the Wizards and
    // Reports items; a person without sections is reported and offered for deletion.
    void RefreshSections();
    // The completion bar: twice the number of sections, filled by STATUS - 1 of each.
    void Update_Status_Bar() override;
    // Disables the eleven Wizards and Reports items that depend on the supplements.
    void DisableWizRepMenu();
    // The current person's name into lblName ("<Nobody>" when there are no persons); shows the bar.
    void SwapLists();
    // After the current return was deleted: the list and the completion bar empty, "Nobody" named.
    void returnDeleted();
    // The toolbar: 0 Back, 1 Next, 3 Save (the other buttons belong to the menu commands).
    void cmdMain_Click(int index) override;
    // Next with no page open: the first section with STATUS below 3, opened.
    void openFirstUnfinishedSection();

    // The section list panel picMain into view (a page closed or the window was resized).
    void showSectionList() override;
    bool isSectionListVisible() const override;
    // The section list's recordset (datSections.Recordset); nullptr before the first refresh.
    jet::Recordset* sectionRecordset();
    // The section list read again after its rows were written elsewhere; the current row stays.
    void sectionsWritten() override;
    // The section list on the open page's own section (the user may have moved the list while the
    // page was open), or on the current section with no page open; nullptr with no list.
    jet::Recordset* pageSectionRecordset() override;
    // The page form open now, or nullptr.
    kelbase::PageFormProtocol* openPage() const override;
    // Unloads the open page form through its close question (a command that needs the page closed
    // first, such as opening another section or a wizard). False when the user kept the page
    // (Cancel, or a write that failed): the command then stops. True with no page open.
    bool closePageForm() override;

    // Hooks for the windows of other libraries, installed by the program at start.
    // The return details dialog, shown modal with giCreateMode set (FormAdd).
    void setReturnDetailsDialog(std::function<void()> show);
    // File > Delete Form (FormDelete).
    void setFormDeleteHandler(std::function<void()> handler);
    // The close box asks ExitProgram(True); tests may put a handler in its place that answers
    // whether the window may close.
    void setExitHandler(std::function<bool()> handler);

    // kelbase::MainWindow
    void setStatusText(const QString& text) override;
    void refreshSectionGrid() override;
    void repaintSectionGrid() override;
    kelbase::PageForm* activePageForm() override;

    // kelbase::SectionHost
    void sectionMoveNext() override;
    void sectionMovePrevious() override;
    kelbase::SectionRow currentSection() const override;
    void setToolbarTooltip(int index, const QString& text) override;

    // kelbase::MainHost
    QWidget* hostWidget() override;
    QMdiArea* pageArea() const override;
    QWidget* toolbarButton(int index) const override;
    void focusSectionList() override;

    // Controls other windows and tests reach.
    QWidget* picToolbar = nullptr;
    std::array<forms::PictureButton*, 7> cmdMain{};
    forms::StatusBar* stbMain = nullptr;
    QWidget* picMain = nullptr;
    forms::Label* lblName = nullptr;
    forms::ProgressBar* prgStatus = nullptr;
    forms::DataControl* datSections = nullptr;
    forms::DataGrid* dbgSections = nullptr;

    // The picture a cell of the grid's first two columns shows at a row: the part's code ("EP"),
    // "started" or "complete"; empty for none (the main return, a section not started).
    QString sectionIconAt(int row, int column) const;

    // Menu items the section list gates.
    QAction* mnuWizEmployment = nullptr;
    QAction* mnuWizShares = nullptr;
    QAction* mnuWizSelfEmployment = nullptr;
    QAction* mnuWizLand = nullptr;
    QAction* mnuWizForeign = nullptr;
    QAction* mnuWizGains = nullptr;
    QAction* mnuReportsEmployment = nullptr;
    QAction* mnuReportsSelf = nullptr;
    QAction* mnuReportsForeign = nullptr;
    QAction* mnuReportsLand = nullptr;
    QAction* mnuReportsGains = nullptr;
    QAction* mnuFileSave = nullptr;

signals:
    // The section list was refilled or one of its rows written.
    void sectionsChanged();

protected:
    void formLoad() override;
    void formResize() override;
    void formQueryUnload(bool& cancel, forms::UnloadMode mode) override;
    void formUnload(bool& cancel) override;

private:
    void buildToolbar();
    void buildMenus();
    void buildSectionPanel();
    void buildSectionGrid(QVBoxLayout* layout);
    void hideSectionList();
    void layoutSectionPanel();
    void RestoreWindowPos();
    void EnforceMinSize();
    void InitSections();
    void openSections(const QString& sql, const jet::Params& params);
    void datSections_Reposition();
    void dbgSections_DblClick();
    void dbgSections_KeyPress(int keyAscii);
    void enableItemsOf(const QString& form);
    void showPage(const QString& form, std::int16_t page);
    void syncGridRow();
    // Reads the section list again, staying on its current row while that is still there.
    void rereadSections();
    void dbgSections_ColResize(int column);
    void trackPage(kelbase::PageFormProtocol* page);
    void pageUnloaded();

    jet::Bookmark m_pageSection;
    bool m_syncingGrid = false;
    kelbase::PageFormProtocol* m_page = nullptr;
    QPointer<forms::Form> m_pageWindow;
    QPointer<forms::Form> m_deadPage;
    std::function<void()> m_returnDetails;
    std::function<void()> m_formDelete;
    std::function<bool()> m_exit;
};
