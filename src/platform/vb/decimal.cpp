/*
 * Turns doubles, Currency values and number texts into one digit form, 0.ddd x 10^exponent, and
 * turns that form back into a double, a Currency or printable digits. The readers finish in
 * normalized(), so the first digit of a non-zero Decimal is never '0' and its exponent alone gives
 * the size of the number. The two rounding functions depend on this: they add the wanted decimals
 * to the exponent to find how many digits stay, then look at the first digit dropped. toCurrency()
 * rounds halves to even and can fail, while roundFixed() rounds halves up in magnitude and always
 * gives a result.
 */
#include "vb/decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vb::detail {

namespace {

// Drops leading zeros (moving the exponent) and trailing zeros.
Decimal normalized(bool negative, QString digits, int exponent)
{
    // Each leading zero dropped moves the point one place: "0.05" arrives as digits "005" with
    // exponent 1 and leaves as "5" with exponent -1. Trailing zeros carry no value here, so the
    // exponent stays.
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == QLatin1Char('0'))
        ++lead;
    digits.remove(0, lead);
    exponent -= int(lead);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    // All digits were zeros: the default Decimal also drops the sign, so there is no negative
    // zero.
    if (digits.isEmpty())
        return {};
    return {negative, digits, exponent};
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

Decimal decimalOf(double value, int significant)
{
    if (value == 0.0 || !std::isfinite(value))
        return {};
    // "d.ddddde+XX": the digits and the exponent of the first one.
    const QString e = QString::number(std::fabs(value), 'e', significant - 1);
    // 12.5 prints as "1.2500...e+01". Without the point the digits start "125", and the exponent
    // goes from 1 to 2 because the form puts the point before the first digit.
    const qsizetype at = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(at);
    digits.remove(QLatin1Char('.'));
    return normalized(value < 0, digits, e.mid(at + 1).toInt() + 1);
}

Decimal decimalOf(Currency value)
{
    const std::int64_t raw = value.raw();
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude does
    // not fit a signed one.
    const unsigned long long magnitude =
        raw < 0 ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    const QString digits = QString::number(magnitude);
    // The raw value counts ten-thousandths, so the last four digits are decimals: 12.5 is raw
    // 125000, six digits, exponent 2.
    return normalized(raw < 0, digits, int(digits.size()) - 4);
}

std::optional<Decimal> parseDecimal(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    bool negative = false;
    auto takeSign = [&] {
        skipBlanks();
        if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
            negative = text[i] == QLatin1Char('-');
            ++i;
            skipBlanks();
        }
    };
    takeSign();
    if (i < n && text[i] == QChar(0x00A3)) {
        ++i;
        // "-£5" and "£-5" are both read, but after a minus no second sign is taken, so "-£-5"
        // finds no digit and is refused.
        if (!negative)
            takeSign();
        skipBlanks();
    }
    QString digits;
    int pointAt = -1;
    bool seenDigit = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            seenDigit = true;
        } else if (c == QLatin1Char(',') && pointAt < 0 && seenDigit && i + 1 < n && text[i + 1].isDigit()) {
            // Only the neighbours of a comma are checked, not the size of the groups: "1,2,3"
            // reads as 123.
            continue;
        } else if (c == QLatin1Char('.') && pointAt < 0) {
            pointAt = int(digits.size());
        } else {
            break;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < n && QStringLiteral("eEdD").contains(text[i])) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
            expNegative = text[i++] == QLatin1Char('-');
        const qsizetype start = i;
        // Six digits at most keep the exponent well inside an int. A seventh stays unread and
        // makes the end-of-text test below refuse the whole text.
        while (i < n && text[i].isDigit() && text[i].unicode() < 128 && i - start < 6)
            ++i;
        if (i == start)
            return std::nullopt;
        exponent = text.mid(start, i - start).toInt() * (expNegative ? -1 : 1);
    }
    skipBlanks();
    if (i != n)
        return std::nullopt;
    // "1.5e3" has digits "15" and one whole digit, so the exponent is 1 + 3 = 4, and 0.15 x 10^4 =
    // 1500.
    const int wholeDigits = pointAt < 0 ? int(digits.size()) : pointAt;
    return normalized(negative, digits, wholeDigits + exponent);
}

double toDouble(const Decimal& d)
{
    if (d.isZero())
        return 0.0;
    // Going through a text lets Qt round to binary once, with no error building up digit by digit.
    // A value too large comes back as infinity, which parseNumber() tests for.
    const QString text = (d.negative ? QStringLiteral("-0.") : QStringLiteral("0.")) + d.digits +
                         QLatin1Char('e') + QString::number(d.exponent);
    return text.toDouble();
}

std::optional<Currency> toCurrency(const Decimal& d)
{
    if (d.isZero())
        return Currency();
    // Ten-thousandths: the first exponent + 4 digits; the rest decide the rounding.
    const int keep = d.exponent + 4;
    // The first digit is not zero, so twenty digits or more are past 64 bits. Up to nineteen fit
    // easily in the 128-bit sum below.
    if (keep > 19)
        return std::nullopt;
    __int128 raw = 0;
    for (int k = 0; k < keep; ++k)
        raw = raw * 10 + (k < d.digits.size() ? d.digits[k].unicode() - '0' : 0);
    if (keep >= 0 && keep < d.digits.size()) {
        // 1.00005 keeps 10000 with an exact half left over and stays, as 10000 is even; 1.00015
        // keeps 10001 and goes up to 10002.
        const int next = d.digits[keep].unicode() - '0';
        const bool more = keep + 1 < d.digits.size(); // digits are trimmed, so any is non-zero
        if (next > 5 || (next == 5 && (more || raw % 2 != 0)))
            ++raw;
    } else if (keep < 0) {
        raw = 0;
    }
    if (d.negative)
        raw = -raw;
    // Tested after the sign is applied, because the negative side reaches one step further than
    // the positive.
    if (raw > INT64_MAX || raw < INT64_MIN)
        return std::nullopt;
    return Currency::fromRaw(std::int64_t(raw));
}

Fixed roundFixed(const Decimal& d, int decimals)
{
    const int keep = d.exponent + decimals; // digits that stay
    QString kept;
    if (keep > 0) {
        kept = d.digits.left(keep);
        while (kept.size() < keep)
            kept += QLatin1Char('0');
    }
    if (keep >= 0 && keep < d.digits.size() && d.digits[keep] >= QLatin1Char('5')) {
        // Carry one into the kept digits.
        qsizetype k = kept.size() - 1;
        // Nines turn to zeros until a digit can take the carry. 0.996 to two decimals keeps "99",
        // becomes "00", and gains a leading 1: "100", which is 1.00.
        while (k >= 0 && kept[k] == QLatin1Char('9'))
            kept[k--] = QLatin1Char('0');
        if (k >= 0)
            kept[k] = QChar(kept[k].unicode() + 1);
        else
            kept.prepend(QLatin1Char('1'));
    }
    // `kept` now holds the digits down to 10^-decimals.
    Fixed out;
    // Small values need zeros in front before the split: 0.005 to two decimals keeps no digit,
    // carries to "1", and is padded to "01", giving "0" and "01".
    while (kept.size() < decimals)
        kept.prepend(QLatin1Char('0'));
    out.fraction = kept.right(decimals);
    out.whole = kept.left(kept.size() - decimals);
    while (out.whole.size() > 1 && out.whole.startsWith(QLatin1Char('0')))
        out.whole.remove(0, 1);
    if (out.whole.isEmpty())
        out.whole = QStringLiteral("0");
    // Judged on the rounded digits, so callers can leave the minus off a value such as -0.001
    // shown as 0.00.
    out.isZero = std::all_of(kept.begin(), kept.end(), [](QChar c) { return c == QLatin1Char('0'); });
    return out;
}

} // namespace vb::detail
