// What the shared routines ask of the main window and of the open page form. mdiMain and the page
// form base implement these; the shell never reaches further into them.
#pragma once

#include <QString>

namespace kelbase {

class PageForm
{
public:
    virtual ~PageForm() = default;
    // Leaving the program: when the page changed since it read its row, runs its own close question
    // ("Do you want to save changes first ?"): Yes saves the page, No drops the changes. Returns
    // false when the page must stay open (Cancel, or a save that failed); then the exit stops.
    virtual bool queryExit() = 0;
};

class MainWindow
{
public:
    virtual ~MainWindow() = default;
    // The status bar's text.
    virtual void setStatusText(const QString& text) = 0;
    // Reads the section list (dbgSections) again from its data control and repaints it.
    virtual void refreshSectionGrid() = 0;
    // Repaints the section list as it stands, for a change that leaves its rows alone.
    virtual void repaintSectionGrid() {}
    // The open page form, or nullptr when none is open.
    virtual PageForm* activePageForm() = 0;
};

} // namespace kelbase
