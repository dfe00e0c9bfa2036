// The busy display (status text and hourglass, nested through giBusyCount), window centring and
// path building, shared by every window.
#pragma once

#include <QString>
#include <QWidget>

namespace kelbase {

// Opens a busy step: counts it, shows the hourglass and, once the main window is open, shows the
// text in its status bar and lets pending window messages run. A count past 32767 raises error 6.
void ShowStatus(const QString& text);
// Closes a busy step and clears the status text; the last one restores the default pointer. The
// count never goes below 0.
void ClearStatus();
// Closes every busy step at once; the status text stays.
void ResetBusy();
// Shows the hourglass without opening a busy step.
void SetHourglass();

// Moves the window to the middle of its screen, 400 twips above the centre, keeping its size.
void CenterForm(QWidget* form);

// Joins a folder and a file name with one "/". The folder variable gains a trailing "/" (trimmed
// first) and the file variable loses a leading "/", as callers rely on; an empty folder gives "/"
// and the file name. Both parts are trimmed of blanks in the result.
QString sAddPath(QString& folder, QString& file);
// For names that are not variables of the caller.
QString sAddPath(QString& folder, const QString& file);

} // namespace kelbase
