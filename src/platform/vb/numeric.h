// Number rules of the old run time: banker's rounding and the whole-number conversions.
#pragma once

#include <cstdint>

namespace vb {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);

// CInt and CLng on a number: round half to even, raise error 6 outside the type's range.
std::int16_t toInteger(double value);
std::int32_t toLong(double value);

// Fix and Int: drop the fraction toward zero / toward minus infinity.
double fix(double value);
double intPart(double value);

} // namespace vb
