/*
 * Works in a type wider than the result and checks or rounds on the way back: 64-bit integers for
 * sums, differences and products, double or Currency where a fraction can arise.
 */
#include "calc/rules/arithmetic.h"

#include "vb/error.h"
#include "vb/numeric.h"

#include <cmath>

namespace calc {

namespace {

// The callers widen before they calculate, so the exact result reaches this test; two 32-bit
// factors cannot overflow 64 bits.
std::int32_t checked(std::int64_t value)
{
    if (value < INT32_MIN || value > INT32_MAX)
        vb::raise(vb::err::Overflow);
    return std::int32_t(value);
}

} // namespace

std::int32_t plus(std::int32_t a, std::int32_t b)
{
    return checked(std::int64_t(a) + b);
}

std::int32_t minus(std::int32_t a, std::int32_t b)
{
    return checked(std::int64_t(a) - b);
}

std::int32_t times(std::int32_t a, std::int32_t b)
{
    return checked(std::int64_t(a) * b);
}

std::int32_t notBelow0(std::int32_t value)
{
    return value < 0 ? 0 : value;
}

std::int32_t atRate(std::int32_t box, double rate)
{
    return whole(double(box) * rate);
}

std::int32_t quotient(double numerator, double denominator)
{
    if (denominator == 0.0)
        vb::raise(numerator == 0.0 ? vb::err::Overflow : vb::err::DivisionByZero);
    return whole(numerator / denominator);
}

std::int32_t whole(double value)
{
    if (!std::isfinite(value))
        vb::raise(vb::err::Overflow);
    return vb::toLong(value);
}

std::int32_t whole(vb::Currency amount)
{
    return amount.toLong();
}

std::int32_t plusAmount(std::int32_t box, vb::Currency amount)
{
    // The fraction is kept until after the addition: 1 plus 12.5 is 13.5 and gives 14, where
    // rounding first would give 13.
    return whole(vb::Currency(box) + amount);
}

std::int32_t minusAmount(std::int32_t box, vb::Currency amount)
{
    return whole(vb::Currency(box) - amount);
}

} // namespace calc
