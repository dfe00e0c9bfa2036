// Whole-pound arithmetic on the boxes of a working sheet. Sums, differences and products are
// signed 32-bit and raise error 6 (Overflow) outside that range. A rate, factor or quotient is
// worked in double precision and the result turned into a whole number at once, a half going to
// the even neighbour (1790 at 15% gives 268, 447.5 gives 448, -0.5 gives 0); each line is rounded
// by itself before lines are added, and nothing truncates.
#pragma once

#include "vb/currency.h"

#include <cstdint>

namespace calc {

std::int32_t plus(std::int32_t a, std::int32_t b);
std::int32_t minus(std::int32_t a, std::int32_t b);
std::int32_t times(std::int32_t a, std::int32_t b);

// The value, or 0 when it is below 0.
std::int32_t notBelow0(std::int32_t value);

// box x rate (0.15 for 15%, 100.0 / 24.0 for a grossing-up factor).
std::int32_t atRate(std::int32_t box, double rate);
// numerator / denominator: division by zero raises error 11, 0 / 0 error 6.
std::int32_t quotient(double numerator, double denominator);

// A value that may carry a fraction as whole pounds; a floating-point overflow or an invalid
// value raises error 6.
std::int32_t whole(double value);
std::int32_t whole(vb::Currency amount);

// A box with a stored amount added to it or taken from it, rounded to whole pounds at once
// (0 plus 12.5 gives 12, 0 plus 13.5 gives 14).
std::int32_t plusAmount(std::int32_t box, vb::Currency amount);
std::int32_t minusAmount(std::int32_t box, vb::Currency amount);

} // namespace calc
