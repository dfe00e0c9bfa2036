// What the menu commands and the section routines ask of the main window. mdiMain implements it and
// registers itself while it is loaded, so those routines need not know the window itself.
#pragma once

class QMdiArea;
class QWidget;

namespace jet {
class Recordset;
}

namespace kelbase {

class PageFormProtocol;

class MainHost
{
public:
    virtual ~MainHost() = default;

    // The window itself: its menu items, and the parent of the dialogs the commands open.
    virtual QWidget* hostWidget() = 0;
    // The area the page windows stand in.
    virtual QMdiArea* pageArea() const = 0;
    // A toolbar button by its index (0 Back ... 6 Wizard).
    virtual QWidget* toolbarButton(int index) const = 0;
    // The toolbar's own moves: 0 Back, 1 Next, 3 Save.
    virtual void cmdMain_Click(int index) = 0;

    // File > New and File > Delete Form.
    virtual void FormAdd() = 0;
    virtual void FormDelete() = 0;

    // The page form open now, or nullptr.
    virtual PageFormProtocol* openPage() const = 0;
    // Unloads the open page through its close question; false when the user kept it.
    virtual bool closePageForm() = 0;

    // The section list panel.
    virtual void showSectionList() = 0;
    virtual bool isSectionListVisible() const = 0;
    // The keyboard focus into the section grid.
    virtual void focusSectionList() = 0;
    // The section list on the open page's own section, or nullptr with no list.
    virtual jet::Recordset* pageSectionRecordset() = 0;
    // Reads the section grid again from its data control and repaints it.
    virtual void refreshSectionGrid() = 0;
    // The section list read again after its rows were written elsewhere.
    virtual void sectionsWritten() = 0;
    // The completion bar from the sections' statuses.
    virtual void Update_Status_Bar() = 0;
};

// The loaded main window, or nullptr.
MainHost* mainHost();
void setMainHost(MainHost* host);

} // namespace kelbase
