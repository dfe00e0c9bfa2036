/*
 * Rounds doubles and narrows them to 16-bit and 32-bit whole numbers, checking the range after
 * rounding.
 */
#include "vb/numeric.h"

#include "vb/error.h"

#include <cmath>

namespace vb {

double roundHalfEven(double value)
{
    // Infinity minus its own floor would be NaN, so such values go back untouched.
    if (!std::isfinite(value))
        return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5)
        return floor + 1.0;
    if (diff < 0.5)
        return floor;
    // For -2.5 the floor is -3, which is odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::int16_t toInteger(double value)
{
    const double r = roundHalfEven(value);
    // Written as a negated test so that NaN, which fails every comparison, also raises the error.
    // 32767.4 rounds to 32767 and passes; 32767.5 becomes 32768 and does not.
    if (!(r >= -32768.0 && r <= 32767.0))
        raise(err::Overflow);
    return std::int16_t(r);
}

std::int32_t toLong(double value)
{
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        raise(err::Overflow);
    return std::int32_t(r);
}

double fix(double value)
{
    return std::trunc(value);
}
double intPart(double value)
{
    return std::floor(value);
}

} // namespace vb
