// Starting and leaving the program: Sub Main, the disclaimer and password checks at start-up, and
// ExitProgram, the one orderly way out.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace forms {
class Form;
}
namespace jet {
class Database;
}

namespace kelbase {

// Sub Main: refuses a second instance ("Application already running. Press OK to exit."), fixes the
// tax year, reads [Paths] and PlaySounds, opens the tax database under the installation's workgroup
// user, shows the splash, runs CheckDisclaimer, shows the main window and the welcome screen (with
// the help contents unless ShowStartHelper is "0"), and returns once the welcome screen has closed.
// A failure ends the program with one message naming the error and the file; nothing is left
// behind.
void Main();

// Reads the COMPANY row: shows the disclaimer when it was not yet accepted and the password check
// when a start-up password is set.
void CheckDisclaimer();

// With ask non-zero asks "Are you sure ?" (title "Exit Lodgeon"); on Yes, or without asking, an open
// page form with changes asks its own save question (Cancel there keeps the program running), then
// the database closes and the process ends. With No it returns and nothing changes.
void ExitProgram(std::int16_t ask);

// The windows of the start-up that other libraries build; each runs its window modal (or, for the
// main window, makes it and returns it; the main window registers itself as kind 0 when it loads).
// Without one, Sub Main goes on without that window (a plain main window stands in for mdiMain).
struct StartupWindows
{
    std::function<void()> disclaimer;    // frmDisclaim
    std::function<void()> passwordCheck; // frmPassword with bCheckPassword True
    std::function<forms::Form*()> main;  // mdiMain, made and loaded, not yet shown
    std::function<void()> welcome;       // frmStartup, loaded and shown modal
};
void setStartupWindows(StartupWindows windows);
StartupWindows startupWindows();
// Puts the shell's own start-up windows into their slots, keeping the main window as set: the
// disclaimer frmDisclaim, the password check frmPassword, and the welcome screen frmStartup with
// its loop of showings. The program calls it once before Sub Main.
void useShellStartupWindows();

// Run on the tax database once it is open and its tables upgraded, before anything reads it: the
// pages bring figures that a return saved by an earlier build holds in an older form up to what
// they now store (the rows one page carries into another: foreign page 2's property rows, the
// self-employment and partnership pages' carried figures). The shell cannot call the pages, so
// each sets its step by name when it registers; setting a name again replaces its step, and an
// empty step removes it. The steps run in the order their names were first set, and each handles
// its own failures.
void setDatabaseOpenedStep(const QString& name, std::function<void(const jet::Database&)> step);
// Replaces every step with this one (none when it is empty).
void setDatabaseOpenedStep(std::function<void(const jet::Database&)> step);

// A message for the user from a step run at open, shown once the start is through the disclaimer
// and the start-up password and the main window is up (what a step found in the file is nobody's
// business before the password). Messages show in the order given, each once.
void tellWhenStarted(const QString& text);

// The lock that keeps a second instance out: a file in the settings folder (or, without one, the
// user's runtime folder), released when the process ends however it ends.
QString instanceLockPath();

// The splash and the main window that Sub Main showed (null when none is up).
forms::Form* frmFront();
forms::Form* mainWindow();
// Closes what Sub Main opened without ending the process (tests after an intercepted end).
void closeStartupWindows();

} // namespace kelbase
