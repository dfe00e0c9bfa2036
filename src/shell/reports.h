// Printing and previewing a report template of the Reports folder, and the help calls.
#pragma once

#include "vb/variant.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace reports {
class ReportControl;
}

namespace kelbase {

// Runs the report: the template `reportFile` of the Reports folder (the caller's variable loses a
// leading "/"), every table read from the tax database under the installation's workgroup user,
// the window title and the selection formula as given, to a preview window when preview converts
// to True (Null counts as False), else to the default printer. Busy text "Printing report...".
// Without a default printer: "No default printer. Cant`t run preview." titled "Reports". Other
// errors go to the error reporter ("Kelodge:Reports").
void Reports(QString& reportFile, const QString& title, const QString& formula, const vb::Variant& preview);
void Reports(const QString& reportFile, const QString& title, const QString& formula,
             const vb::Variant& preview);

// The report control the program prints through (repMain): its last preview or print file.
reports::ReportControl& reportControl();

// Opens a help file of the program folder at a keyword (the nearest one in its index).
void ShowHelpKey(const QString& helpFile, const QString& keyword);

// At the beginner level only: shows the beginner's guide at a topic, modal. Errors are ignored.
void ShowGuide(std::int16_t topic);
// The guide window (frmGuide) shown modal at giGuideTopic; installed by the guide's library.
void setGuideWindow(std::function<void()> show);

// The main help file, "Kelodge.hlp" in the program folder.
QString mainHelpFile();
// F1 in any window of the program opens the main help file at the help context id of the focused
// window or the nearest window around it that carries one, else at the contents.
void installHelpKey();

} // namespace kelbase
