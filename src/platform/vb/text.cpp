/*
 * Converts between numbers and texts and applies Format patterns. Two readers differ in
 * strictness: val() takes what it can from the start of a text and falls back on 0, while
 * parseNumber() needs the whole text to be a number and reports failure. format() first separates
 * date patterns from number patterns; number patterns other than the few named ones answered
 * directly go through decimalOf() for the digits and formatNumberPattern() for the layout.
 * Rounding there works on decimal digits, not on the binary value.
 */
#include "vb/text.h"

#include "vb/dates.h"
#include "vb/decimal.h"
#include "vb/error.h"
#include "vb/numeric.h"

#include <cctype>
#include <cmath>

namespace vb {

QString numberText(double value, int digits)
{
    // Also catches negative zero, which would otherwise print as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', digits);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    if (e >= 0)
        text[e] = QLatin1Char('E');
    return text;
}

QString str(double value)
{
    const QString text = numberText(value);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

QString str(const Variant& value)
{
    if (value.isNull())
        return QString();
    if (value.type() == VarType::Boolean || value.type() == VarType::Date)
        return value.toString();
    if (value.type() == VarType::Currency) {
        // Currency uses its own text, so no digit is lost on the way through a double.
        const QString text = value.toCurrency().toString();
        return value.toCurrency() < Currency() ? text : QLatin1Char(' ') + text;
    }
    return str(value.toDouble());
}

namespace {
double finite(double value)
{
    // A number too large for a double is converted to infinity; this turns it into error 6.
    if (!std::isfinite(value))
        raise(err::Overflow);
    return value;
}
} // namespace

double val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            s += c;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        qsizetype i = 2;
        while (i < s.size() && std::isxdigit(s[i].toLatin1()))
            ++i;
        bool ok = false;
        // Only the run of hex digits is converted, so "&HFFxyz" gives 255. No digits at all, or
        // more than a signed 64-bit value holds, gives 0.
        const long long v = s.mid(2, i - 2).toLongLong(&ok, 16);
        return ok ? double(v) : 0.0;
    }
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    const qsizetype digitsStart = i;
    while (i < s.size() && s[i].isDigit())
        ++i;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i].isDigit())
            ++i;
    }
    // A lone sign, a lone point or a text starting with something else has no digits to convert.
    // ".5" and "5." pass, since each has a digit beside the point.
    if (i == digitsStart || (i == digitsStart + 1 && s[digitsStart] == QLatin1Char('.')))
        return 0.0;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d') ||
                         s[i] == QLatin1Char('D'))) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        const qsizetype expStart = j;
        while (j < s.size() && s[j].isDigit())
            ++j;
        // The exponent counts only when digits follow it. "12 eggs" has become "12eggs" by now and
        // must still give 12.
        if (j > expStart) {
            QString number = s.left(j);
            // Qt does not know D as an exponent mark, so "1d3" is converted as "1e3".
            number[i] = QLatin1Char('e');
            return finite(number.toDouble());
        }
    }
    return s.left(i).toDouble();
}

bool parseNumber(const QString& text, double* out)
{
    const QString s = text.trimmed();
    qsizetype hex = s.indexOf(QLatin1String("&H"), 0, Qt::CaseInsensitive);
    // Hex may have only a minus in front: "-&H10" gives -16. With anything else before it the text
    // falls through to parseDecimal(), which refuses the '&'.
    if (hex >= 0 && (hex == 0 || s.left(hex).trimmed() == QLatin1String("-"))) {
        bool ok = false;
        const long long v = s.mid(hex + 2).toLongLong(&ok, 16);
        if (!ok)
            return false;
        *out = hex > 0 ? -double(v) : double(v);
        return true;
    }
    const auto d = detail::parseDecimal(s);
    if (!d)
        return false;
    const double value = detail::toDouble(*d);
    if (!std::isfinite(value))
        return false;
    *out = value;
    return true;
}

namespace {

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: in "1234"
        // that is before the 2, with three left. The test on i keeps "123" from starting with a
        // comma.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// The value's digits as Format sees them: Currency exactly, a Single to 7 digits, a number text as
// written, anything else as a Double to 15 digits.
detail::Decimal decimalOf(const Variant& value)
{
    if (value.type() == VarType::Currency)
        return detail::decimalOf(value.toCurrency());
    // Seven digits hide the binary tail of a Single: 0.1 held as a float is about 0.10000000149 as
    // a double, but gives the digit "1" here.
    if (value.type() == VarType::Single)
        return detail::decimalOf(double(value.toSingle()), 7);
    // A hex text is numeric but not a decimal one, so it takes the double route below.
    if (value.isString())
        if (auto d = detail::parseDecimal(value.toString().trimmed()))
            return *d;
    return detail::decimalOf(value.toDouble(), 15);
}

// A number pattern made of '#', '0', ',' and '.', with any other characters taken literally.
// Rounds halves away from zero, as Format does.
QString formatNumberPattern(const detail::Decimal& value, const QString& pattern)
{
    static const QString placeholders = QStringLiteral("#0.,");
    qsizetype first = 0;
    while (first < pattern.size() && !placeholders.contains(pattern[first]))
        ++first;
    if (first == pattern.size())
        return pattern;
    // Only the first unbroken run of placeholders is filled in; the text before and after it is
    // copied as it stands.
    qsizetype last = first;
    while (last + 1 < pattern.size() && placeholders.contains(pattern[last + 1]))
        ++last;
    const QString core = pattern.mid(first, last - first + 1);
    const qsizetype point = core.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? core : core.left(point);
    const int decimals = point < 0 ? 0 : int(core.size() - point - 1);
    // Each '0' left of the point asks for a digit, while '#' asks for none. That is why zero gives
    // nothing with "#####" but "0" with "#,##0".
    const int minWhole = int(whole.count(QLatin1Char('0')));

    const detail::Fixed fixed = detail::roundFixed(value, decimals);
    QString intDigits = fixed.whole;
    if (intDigits == QLatin1String("0") && minWhole == 0)
        intDigits.clear();
    while (intDigits.size() < minWhole)
        intDigits.prepend(QLatin1Char('0'));
    // Grouping comes after the padding so that added zeros are grouped too: 5 with "0,000" gives
    // "0,005".
    if (whole.contains(QLatin1Char(',')))
        intDigits = groupThousands(intDigits);
    QString body = intDigits;
    if (decimals > 0)
        body += QLatin1Char('.') + fixed.fraction;
    // The sign follows the rounded value, so -0.001 with "0.00" gives "0.00". It goes before any
    // literal text: -5 with "£0.00" gives "-£5.00".
    const bool negative = value.negative && !fixed.isZero;
    return (negative ? QStringLiteral("-") : QString()) + pattern.left(first) + body + pattern.mid(last + 1);
}

bool isNamed(const QString& pattern, const char* name)
{
    return pattern.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool isDatePattern(const QString& pattern)
{
    // A single d, m or y is not enough, but "d mmmm yyyy" is caught by its "yy".
    return pattern.contains(QLatin1String("dd"), Qt::CaseInsensitive) ||
           pattern.contains(QLatin1String("yy"), Qt::CaseInsensitive) ||
           pattern.endsWith(QLatin1String(" Date"), Qt::CaseInsensitive);
}

QString formatNumber(const Variant& value, const QString& pattern)
{
    // General Number leaves a numeric text exactly as typed, such as "1.50", instead of rewriting
    // it.
    if (pattern.isEmpty() || isNamed(pattern, "General Number"))
        return value.isString() ? value.toString() : numberText(value.toDouble());
    if (isNamed(pattern, "Yes/No"))
        return value.toDouble() != 0.0 ? QStringLiteral("Yes") : QStringLiteral("No");
    const detail::Decimal d = decimalOf(value);
    if (isNamed(pattern, "Fixed"))
        return formatNumberPattern(d, QStringLiteral("0.00"));
    if (isNamed(pattern, "Standard"))
        return formatNumberPattern(d, QStringLiteral("#,##0.00"));
    if (isNamed(pattern, "Currency")) {
        detail::Decimal magnitude = d;
        // The minus must stand before the pound sign, so the digits are laid out without it.
        // Rounding to the same two decimals first tells whether a minus is still due: -0.001 gives
        // "£0.00".
        magnitude.negative = false;
        const detail::Fixed fixed = detail::roundFixed(d, 2);
        const QString sign = d.negative && !fixed.isZero ? QStringLiteral("-") : QString();
        return sign + QChar(0x00A3) + formatNumberPattern(magnitude, QStringLiteral("#,##0.00"));
    }
    return formatNumberPattern(d, pattern);
}

} // namespace

QString format(const Variant& value, const QString& pattern)
{
    // Empty would otherwise be formatted as the number 0, and Null would raise an error in the
    // conversions.
    if (value.isNull() || value.isEmpty())
        return QString();
    if (isDatePattern(pattern)) {
        // Numbers are taken as date serial numbers. A text has to pass isDate() first, because
        // toDate() would raise an error on one it cannot read.
        if (value.type() == VarType::Date || value.isNumber() ||
            (value.isString() && isDate(value.toString())))
            return formatDate(value.toDate(), pattern);
        return value.toString();
    }
    // Only texts are turned away here; a Date with a number pattern is formatted by its serial
    // number.
    if (value.isString() && !isNumeric(value))
        return value.toString();
    return formatNumber(value, pattern);
}

QString trim(const QString& text)
{
    return rtrim(ltrim(text));
}

QString ltrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString rtrim(const QString& text)
{
    // The test on n comes before the character is read, so a text of blanks alone ends as ""
    // without reading before its start.
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n);
}

} // namespace vb
