// Number-and-text functions of the old run time, in the English (British) forms whatever the locale.
#pragma once

#include "vb/variant.h"

#include <QString>

namespace vb {

// Up to `digits` significant digits, no trailing zeros, exponent as "1E+15" (CStr of a number).
QString numberText(double value, int digits = 15);

// Str: the number's text with a leading blank when it is not negative (" 7", "-7").
QString str(double value);
QString str(const Variant& value);

// Val: the number at the start of a text (blanks are skipped), 0 when there is none. "12abc" -> 12.
double val(const QString& text);

// Format for the patterns the program uses: "#####", "#,##0", "#,##0.00", "0.00", "Fixed",
// "Standard", "Currency" (with the pound sign), and for dates "dd/mm/yyyy", "dd mmm yyyy",
// "Short Date", "Long Date". Null and Empty give "".
QString format(const Variant& value, const QString& pattern);

// Trim, LTrim and RTrim remove blanks (spaces) only, not other white space.
QString trim(const QString& text);
QString ltrim(const QString& text);
QString rtrim(const QString& text);

} // namespace vb
