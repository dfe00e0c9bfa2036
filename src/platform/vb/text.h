// Number-and-text functions of the old run time, in the English (British) forms whatever the locale.
#pragma once

#include "vb/variant.h"

#include <QString>

namespace vb {

// Up to `digits` significant digits, no trailing zeros, exponent as "1E+15" (CStr of a number).
QString numberText(double value, int digits = 15);

// Str: the number's text with a leading blank when it is not negative (" 7", "-7", " 12.5" for
// Currency 12.5, " 7" for the text "7"). A Boolean gives "True"/"False", a Date its short date,
// Null gives "" and a text that is not a number raises error 13.
QString str(double value);
QString str(const Variant& value);

// Val: the number at the start of a text, 0 when there is none: "12abc" -> 12, " 12" -> 12,
// "1e3" -> 1000, "-0.5" -> -0.5, "abc" -> 0. Blanks, tabs and line breaks anywhere are skipped
// ("1 2" -> 12); a thousands separator ends the number ("1,234" -> 1). Error 6 beyond a Double.
double val(const QString& text);

// Format for the patterns the program uses: "#####" (nothing for 0), "#,##0", "0", "#,##0.00",
// "0.00", "Fixed", "Standard", "General Number", "Currency" ("£1,234.50", "-£5.00"), "Yes/No",
// and for dates "dd/mm/yyyy", "dd mmm yyyy" (any letter case), "Short Date", "Medium Date",
// "Long Date". Numbers round halves away from zero on the digits the value shows (Currency exactly,
// a Double to 15 digits), so 1.005 with "0.00" gives "1.01". A text that is not a number (or, for a
// date pattern, not a date) comes back unchanged. Null and Empty give "".
QString format(const Variant& value, const QString& pattern);

// Trim, LTrim and RTrim remove blanks (spaces) only, not other white space.
QString trim(const QString& text);
QString ltrim(const QString& text);
QString rtrim(const QString& text);

} // namespace vb
