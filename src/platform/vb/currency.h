// The old run time's Currency: a 64-bit integer count of ten-thousandths, exact for sums of money.
#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace vb {

class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole pounds.
    constexpr Currency(int units) : m_raw(std::int64_t(units) * Scale) {}

    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // Rounds to four decimals, halves to even; raises error 6 outside the Currency range.
    static Currency fromDouble(double value);

    // CCur on a text: the number read exactly (no detour through a Double), halves to even at the
    // fourth decimal. Nothing when the text is not a number or lies outside the Currency range.
    static std::optional<Currency> parse(const QString& text);

    constexpr std::int64_t raw() const { return m_raw; }
    // CInt and CLng: to the nearest whole number, halves to even; error 6 outside the type's range.
    std::int16_t toInteger() const;
    std::int32_t toLong() const;
    double toDouble() const { return double(m_raw) / double(Scale); }

    // Arithmetic raises error 6 on overflow; division by zero raises error 11.
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency operator*(Currency other) const;
    Currency operator/(Currency other) const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }

    constexpr auto operator<=>(const Currency&) const = default;

    // Plain text as the run time gives it: "12.5", "-3", "0.0001" (no leading blank).
    QString toString() const;

private:
    std::int64_t m_raw = 0;
};

} // namespace vb
