#include "vb/text.h"

#include "vb/dates.h"
#include "vb/numeric.h"

#include <QRegularExpression>
#include <cmath>
#include <cctype>

namespace vb {

QString numberText(double value, int digits)
{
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
    if (value.isNull() || value.isString() || value.type() == VarType::Date)
        return value.toString();
    if (value.type() == VarType::Currency) {
        const QString text = value.toCurrency().toString();
        return value.toCurrency() < Currency() ? text : QLatin1Char(' ') + text;
    }
    return str(value.toDouble());
}

double val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        qsizetype i = 2;
        while (i < s.size() && std::isxdigit(s[i].toLatin1()))
            ++i;
        bool ok = false;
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
    if (i == digitsStart || (i == digitsStart + 1 && s[digitsStart] == QLatin1Char('.')))
        return 0.0;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d')
                         || s[i] == QLatin1Char('D'))) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        const qsizetype expStart = j;
        while (j < s.size() && s[j].isDigit())
            ++j;
        if (j > expStart) {
            QString number = s.left(j);
            number[i] = QLatin1Char('e');
            return number.toDouble();
        }
    }
    return s.left(i).toDouble();
}

bool parseNumber(const QString& text, double* out)
{
    QString s = text.trimmed();
    bool negative = false;
    auto takeSign = [&] {
        if (s.startsWith(QLatin1Char('-'))) { negative = !negative; s = s.mid(1).trimmed(); return true; }
        if (s.startsWith(QLatin1Char('+'))) { s = s.mid(1).trimmed(); return true; }
        return false;
    };
    takeSign();
    if (s.startsWith(QChar(0x00A3))) {
        s = s.mid(1).trimmed();
        takeSign();
    }
    if (s.isEmpty())
        return false;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const long long v = s.mid(2).toLongLong(&ok, 16);
        if (!ok)
            return false;
        *out = negative ? -double(v) : double(v);
        return true;
    }
    // Thousands separators may stand only between digits of the whole part.
    QString plain;
    bool seenPoint = false, seenExp = false, seenDigit = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit()) { plain += c; seenDigit = true; continue; }
        if (c == QLatin1Char(',') && !seenPoint && !seenExp && seenDigit && i + 1 < s.size() && s[i + 1].isDigit())
            continue;
        if (c == QLatin1Char('.') && !seenPoint && !seenExp) { plain += c; seenPoint = true; continue; }
        if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && seenDigit && !seenExp) {
            plain += QLatin1Char('e');
            seenExp = true;
            if (i + 1 < s.size() && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-')))
                plain += s[++i];
            continue;
        }
        return false;
    }
    if (!seenDigit || plain.endsWith(QLatin1Char('e')) || plain.endsWith(QLatin1Char('+'))
        || plain.endsWith(QLatin1Char('-')))
        return false;
    bool ok = false;
    const double d = plain.toDouble(&ok);
    if (!ok)
        return false;
    *out = negative ? -d : d;
    return true;
}

namespace {

QString groupThousands(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// A number pattern made of '#', '0', ',' and '.', with any other characters taken literally.
QString formatNumberPattern(double value, const QString& pattern)
{
    const qsizetype first = pattern.indexOf(QRegularExpression(QStringLiteral("[#0.,]")));
    if (first < 0)
        return pattern;
    qsizetype last = first;
    while (last + 1 < pattern.size() && QStringLiteral("#0.,").contains(pattern[last + 1]))
        ++last;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString core = pattern.mid(first, last - first + 1);
    const qsizetype point = core.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? core : core.left(point);
    const QString frac = point < 0 ? QString() : core.mid(point + 1);
    const int decimals = int(frac.size());
    const bool thousands = whole.contains(QLatin1Char(','));
    const int minWhole = int(whole.count(QLatin1Char('0')));

    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale; // Format rounds halves away from zero
    QString digits = QString::number(rounded, 'f', decimals);
    QString intDigits = digits, fracDigits;
    if (decimals > 0) {
        intDigits = digits.left(digits.indexOf(QLatin1Char('.')));
        fracDigits = digits.mid(digits.indexOf(QLatin1Char('.')) + 1);
    }
    if (intDigits == QLatin1String("0") && minWhole == 0)
        intDigits.clear();
    while (intDigits.size() < minWhole)
        intDigits.prepend(QLatin1Char('0'));
    if (thousands)
        intDigits = groupThousands(intDigits);
    QString body = intDigits;
    if (decimals > 0)
        body += QLatin1Char('.') + fracDigits;
    const bool negative = value < 0 && rounded != 0.0;
    return (negative ? QStringLiteral("-") : QString()) + prefix + body + suffix;
}

} // namespace

QString format(const Variant& value, const QString& pattern)
{
    if (value.isNull() || value.isEmpty())
        return QString();
    const bool isDatePattern = pattern.contains(QLatin1String("dd"), Qt::CaseInsensitive)
        || pattern.contains(QLatin1String("yy"), Qt::CaseInsensitive)
        || pattern.endsWith(QLatin1String(" Date"), Qt::CaseInsensitive);
    if (isDatePattern) {
        if (value.type() == VarType::Date || (value.isString() && isDate(value.toString())))
            return formatDate(value.toDate(), pattern);
        if (!value.isNumber())
            return value.toString();
        return formatDate(value.toDate(), pattern);
    }
    if (value.isString() && !isNumeric(value))
        return value.toString();
    const double d = value.toDouble();
    if (pattern.isEmpty() || pattern.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return value.isString() ? value.toString() : numberText(d);
    if (pattern.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return formatNumberPattern(d, QStringLiteral("0.00"));
    if (pattern.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
        return formatNumberPattern(d, QStringLiteral("#,##0.00"));
    if (pattern.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0) {
        const QString body = formatNumberPattern(std::fabs(d), QStringLiteral("#,##0.00"));
        return (d < 0 && body != QLatin1String("0.00") ? QStringLiteral("-") : QString()) + QChar(0x00A3) + body;
    }
    return formatNumberPattern(d, pattern);
}

QString trim(const QString& text) { return rtrim(ltrim(text)); }

QString ltrim(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString rtrim(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n);
}

} // namespace vb
