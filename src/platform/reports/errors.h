// Error numbers of the report engine. Every failure of a report run is a vb::Error carrying one of
// these numbers and a description that names what went wrong (the file, the field, the line).
#pragma once

#include <QString>

namespace reports::err {

// The report file does not exist in the Reports folder.
inline constexpr int InvalidFileName = 20507;
// The selection formula cannot be read, or names a table or column the report cannot select on.
inline constexpr int FormulaError = 20515;
// The report file exists but is not a valid template (its line is named in the text).
inline constexpr int InvalidReport = 20525;
// Printing was asked for and the system has no default printer.
inline constexpr int NoDefaultPrinter = 20526;
// The data file could not be opened or read under the given user name and password.
inline constexpr int DatabaseError = 20532;
// The printer (or the PDF file standing in for it) refused the job.
inline constexpr int PrintFailed = 20545;

// The standard text of an engine error number.
QString text(int number);

// Raises the engine error `number`, its standard text followed by `detail` when that is given.
[[noreturn]] void raise(int number, const QString& detail = QString());

} // namespace reports::err
