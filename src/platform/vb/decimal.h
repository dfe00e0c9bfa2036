// Numbers as decimal digits, for the conversions and formats that must not drift: reading a
// number text exactly into Currency, and rounding to a format's decimals from the digits shown.
#pragma once

#include "vb/currency.h"

#include <QString>
#include <optional>

namespace vb::detail {

// |value| = 0.d1d2d3... x 10^exponent. `digits` has no leading or trailing zeros; empty is zero.
struct Decimal
{
    bool negative = false;
    QString digits;
    int exponent = 0;

    bool isZero() const { return digits.isEmpty(); }
};

// A double to `significant` digits (15 as the run time shows a Double, 7 for a Single).
Decimal decimalOf(double value, int significant);
Decimal decimalOf(Currency value);

// A number text as the run time's conversions read one: blanks around it, a sign (also after a
// leading pound sign), thousands separators between digits of the whole part, a decimal point,
// an exponent with E or D. Hexadecimal "&H" texts are not read here. Nothing else is accepted.
std::optional<Decimal> parseDecimal(const QString& text);

double toDouble(const Decimal& d);
// Rounds to four decimals, halves to even; nothing when out of the Currency range.
std::optional<Currency> toCurrency(const Decimal& d);

// The digits left and right of the point after rounding to `decimals` places, halves away from
// zero (as the format functions round). `whole` is "0" for a value below one; `isZero` tells
// whether the rounded value is zero.
struct Fixed
{
    QString whole;
    QString fraction;
    bool isZero = true;
};
Fixed roundFixed(const Decimal& d, int decimals);

} // namespace vb::detail
