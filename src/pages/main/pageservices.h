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

} // namespace pages
