// The shared routines a page form calls for its row, its print and its help, in one place.
#pragma once

#include <QString>

namespace jet {
class Recordset;
}

namespace pages {

// vRecordAction edit and update on the page's row; true when the action was done.
bool editRow(jet::Recordset& rs);
bool updateRow(jet::Recordset& rs);

// Reports(file, title, formula, preview on screen).
void printReport(const QString& file, const QString& title, const QString& formula);

// ShowHelpKey(file, keyword) on a help file of the program folder.
void showHelpKey(const QString& file, const QString& keyword);

// The pointer icon file of the program folder.
QString exeFile(const QString& file);

// Whether a box's text is a figure the user would miss if it went: anything but empty or nought
// (a text that is no number counts as one).
bool holdsFigure(const QString& text);
// Asks before the page replaces or clears figures the user typed: Yes/No, default No, under the
// program's title. True on Yes.
bool agreedToLoseFigures(const QString& question);

} // namespace pages
