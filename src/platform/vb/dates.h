// Reading and writing dates as the old run time did, always in the British day/month/year order.
#pragma once

#include "vb/date.h"

#include <QString>
#include <optional>

namespace vb {

// The forms the program reads: "6 apr 1996", "6 April 1996", "06-Apr-96", "06/04/1996", "6/4/96",
// "06-04-1996", and "1996-04-06" (a four-digit year first). Day and month are never swapped.
// A two-digit year 00 to 29 is in the 2000s, 30 to 99 in the 1900s. An impossible calendar date
// (31/02/1996) gives nothing.
std::optional<Date> parseDate(const QString& text);

// IsDate on a text.
bool isDate(const QString& text);

// Date patterns of Format: "dd/mm/yyyy", "dd mmm yyyy", "d mmmm yyyy", "Short Date" (dd/mm/yyyy),
// "Long Date" (d mmmm yyyy), "Medium Date" (dd-mmm-yy).
QString formatDate(const Date& date, const QString& pattern);

} // namespace vb
