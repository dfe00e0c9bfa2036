/*
 * Does fixed-point arithmetic on a 64-bit count of ten-thousandths. Sums, differences and products
 * are worked out in 128 bits and pass through checked, which raises Overflow when the result no
 * longer fits. Division goes through a double and fromDouble instead. Roundings written out here
 * send an exact half to the even neighbour.
 */
#include "vb/currency.h"

#include "vb/decimal.h"
#include "vb/error.h"
#include "vb/numeric.h"

#include <cmath>
#include <limits>

namespace vb {

namespace {

// The caller must widen before it calculates; a sum done in 64 bits would have overflowed before
// this test.
std::int64_t checked(__int128 value)
{
    if (value > std::numeric_limits<std::int64_t>::max() || value < std::numeric_limits<std::int64_t>::min())
        raise(err::Overflow);
    return std::int64_t(value);
}

} // namespace

Currency Currency::fromDouble(double value)
{
    const double scaled = roundHalfEven(value * double(Scale));
    // The bound is 2^63: too large by one at the top, but a valid lowest value at the bottom,
    // hence >= and <. The test precedes the cast, which is undefined for a double out of range.
    if (!std::isfinite(scaled) || scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18)
        raise(err::Overflow);
    return fromRaw(std::int64_t(scaled));
}

std::optional<Currency> Currency::parse(const QString& text)
{
    const auto d = detail::parseDecimal(text.trimmed());
    return d ? detail::toCurrency(*d) : std::nullopt;
}

namespace {
// Compares twice the remainder with Scale to find a half without fractions. 25000 (2.5) gives q 2,
// which is even and stays; 35000 gives 4, and -35000 gives -4.
std::int64_t wholeHalfEven(std::int64_t raw)
{
    std::int64_t q = raw / Currency::Scale;
    const std::int64_t r = raw % Currency::Scale;
    const std::int64_t twice = (r < 0 ? -r : r) * 2;
    if (twice > Currency::Scale || (twice == Currency::Scale && q % 2 != 0))
        q += raw < 0 ? -1 : 1;
    return q;
}
} // namespace

std::int16_t Currency::toInteger() const
{
    const std::int64_t whole = wholeHalfEven(m_raw);
    if (whole < -32768 || whole > 32767)
        raise(err::Overflow);
    return std::int16_t(whole);
}

std::int32_t Currency::toLong() const
{
    const std::int64_t whole = wholeHalfEven(m_raw);
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        raise(err::Overflow);
    return std::int32_t(whole);
}

Currency Currency::operator+(Currency other) const
{
    return fromRaw(checked(__int128(m_raw) + other.m_raw));
}
Currency Currency::operator-(Currency other) const
{
    return fromRaw(checked(__int128(m_raw) - other.m_raw));
}
Currency Currency::operator-() const
{
    return fromRaw(checked(-__int128(m_raw)));
}

Currency Currency::operator*(Currency other) const
{
    // The product carries Scale twice, so one is divided out. 1.5 times 0.0001 is 15000 * 1: q is
    // 1 with 5000 left, a half on an odd q, so the result is 2, or 0.0002.
    const __int128 product = __int128(m_raw) * other.m_raw;
    // Round the product back to four decimals, halves to even.
    __int128 q = product / Scale;
    const __int128 r = product % Scale;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice > Scale || (twice == Scale && (q % 2 != 0)))
        q += (product < 0) ? -1 : 1;
    return fromRaw(checked(q));
}

Currency Currency::operator/(Currency other) const
{
    // Tested first, so that 0 / 0 and 1 / 0 raise this error before a quotient can become NaN or
    // infinite.
    if (other.m_raw == 0)
        raise(err::DivisionByZero);
    return fromDouble(toDouble() / other.toDouble());
}

QString Currency::toString() const
{
    const bool negative = m_raw < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(m_raw) : static_cast<unsigned long long>(m_raw);
    QString text = QString::number(magnitude / Scale);
    unsigned long long fraction = magnitude % Scale;
    if (fraction != 0) {
        // The zeros in front carry place value: raw 10500 leaves 500, padded to "0500" and cut to
        // "05", giving "1.05".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace vb
