// The commands of the main window's menus and of its toolbar buttons Print, Help, Exit and Wizard:
// File, Edit and Window act on the open page form or fall back to the section list; Reports
// preview a template of the current person; Wizards and Tools open their windows modal (unloading
// the open page form first where they need it closed); Help opens a help file at its contents.
//
// The windows of other libraries (persons window, wizards, calculators, ...) are installed here by
// their form name; a command whose window is not installed does nothing visible.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kelbase {
class MainHost;
}

namespace menucommands {

// Installs the window a command opens: `showModal` shows it modal and returns once it has closed.
// Names: "frmPeople", "frmCreateNew" (the return details dialog; giCreateMode is set before),
// "frmForms", "frmAttach", "frmDiary", "frmEmployment", "frmVehicle", "frmShares", "frmSelfEmp",
// "frmLand", "frmForeign", "frmGains", "frmInterest", "frmTaxCalc", "frmTaxGain", "frmTaxLump",
// "frmTaxBoth", "frmTaxCoder", "frmCalcInt", "frmRPI"; and "mnuEditDelete" for Edit > Delete
// Supplement. The shell's own windows (welcome screen, options, password, About) are built in.
// An empty function removes the window.
void setWindow(const QString& name, std::function<void()> showModal);
bool hasWindow(const QString& name);
// Shows the installed window; false (and nothing shown) when none is installed.
bool showWindow(const QString& name);

// Connects every menu item of the main window (by its name, "mnuFileOpen") to its command; the
// main window calls it as it is made, and a later call changes nothing.
void install(kelbase::MainHost& main);

// The toolbar buttons that are not the page's moves and Save (the main window's cmdMain_Click passes
// them on): 2 Print, 4 Help, 5 Exit, 6 Wizard. Other indexes do nothing.
void toolbarClick(kelbase::MainHost& main, int index);

// Opens a help file of the program folder (gsExePath) at its contents.
void openHelpContents(const QString& file);

// The desktop calculators Tools > Calculator looks for on PATH, in order.
QStringList calculatorPrograms();

} // namespace menucommands
