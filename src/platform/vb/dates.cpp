/*
 * Reads dates typed in several day-first, year-first and month-name forms, and writes them by a
 * pattern. parseDate tries its expressions in turn; the first that fits decides, and make then
 * refuses days that are not in the calendar. formatDate rewrites the pattern's letters for Qt.
 */
#include "vb/dates.h"

#include <QRegularExpression>
#include <QStringList>

namespace vb {

namespace {

// The position gives the month number, and the names are lower case to suit monthFromName.
const QStringList& monthNames()
{
    static const QStringList names = {
        QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
        QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
        QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
        QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    return names;
}

int monthFromName(const QString& word)
{
    const QString w = word.toLower();
    // Three letters are the fewest that tell all months apart: "ju" would fit both June and July.
    if (w.size() < 3)
        return 0;
    for (int i = 0; i < 12; ++i)
        if (monthNames()[i].startsWith(w))
            return i + 1;
    if (w == QLatin1String("sept"))
        return 9;
    return 0;
}

// Two digits fall between 1930 and 2029: "29" is 2029 and "30" is 1930. Four digits are taken as
// they are.
int fullYear(const QString& digits)
{
    const int y = digits.toInt();
    if (digits.size() <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return y;
}

std::optional<Date> make(int year, int month, int day)
{
    if (!Date::isValidYmd(year, month, day))
        return std::nullopt;
    return Date::fromYmd(year, month, day);
}

} // namespace

std::optional<Date> parseDate(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // 06/04/1996, 6-4-96, 6.4.1996
    static const QRegularExpression numeric(
        QStringLiteral("^(\\d{1,2})\\s*([/.-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{2}|\\d{4})$"));
    // Both separators must be the same, so "6/4-96" does not match. A match is final: "04/13/1996"
    // asks for month 13 and gives nothing; it is not tried again as month first.
    if (auto m = numeric.match(s); m.hasMatch())
        return make(fullYear(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt());
    // 1996-04-06, 1996/4/6: a four-digit year first is read as year, month, day.
    static const QRegularExpression yearFirst(
        QStringLiteral("^(\\d{4})\\s*([/.-])\\s*(\\d{1,2})\\s*\\2\\s*(\\d{1,2})$"));
    if (auto m = yearFirst.match(s); m.hasMatch())
        return make(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    // 6 apr 1996, 6-Apr-96, 6 April, 1996
    static const QRegularExpression named(
        QStringLiteral("^(\\d{1,2})(?:st|nd|rd|th)?[\\s/-]*([A-Za-z]+)\\.?[\\s/,-]*(\\d{2}|\\d{4})$"));
    // The separators may be missing, so "6apr96" is read too. An unknown month word ends the
    // search.
    if (auto m = named.match(s); m.hasMatch()) {
        const int month = monthFromName(m.captured(2));
        if (month == 0)
            return std::nullopt;
        return make(fullYear(m.captured(3)), month, m.captured(1).toInt());
    }
    // April 6, 1996
    static const QRegularExpression monthFirst(
        QStringLiteral("^([A-Za-z]+)\\.?\\s+(\\d{1,2})(?:st|nd|rd|th)?[\\s,]+(\\d{2}|\\d{4})$"));
    // Here the month is captured before the day, and a space must part them.
    if (auto m = monthFirst.match(s); m.hasMatch()) {
        const int month = monthFromName(m.captured(1));
        if (month == 0)
            return std::nullopt;
        return make(fullYear(m.captured(3)), month, m.captured(2).toInt());
    }
    return std::nullopt;
}

bool isDate(const QString& text)
{
    return parseDate(text).has_value();
}

QString formatDate(const Date& date, const QString& pattern)
{
    QString p = pattern;
    if (p.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0)
        p = QStringLiteral("dd/mm/yyyy");
    else if (p.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0)
        p = QStringLiteral("d mmmm yyyy");
    else if (p.compare(QLatin1String("Medium Date"), Qt::CaseInsensitive) == 0)
        p = QStringLiteral("dd-mmm-yy");
    // Translate the run time's letters (m for month) into Qt's (M for month); QDate::toString with a
    // format uses English names whatever the desktop's locale.
    QString qt;
    // Takes one run of the same letter at a time, ignoring case. "dd/mm/yyyy" becomes
    // "dd'/'MM'/'yyyy". An m is a month wherever it stands, so patterns have no minutes.
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i].toLower();
        qsizetype n = 1;
        while (i + n < p.size() && p[i + n].toLower() == c)
            ++n;
        if (c == QLatin1Char('d'))
            qt += QString(n, QLatin1Char('d'));
        else if (c == QLatin1Char('m'))
            qt += QString(n, QLatin1Char('M'));
        else if (c == QLatin1Char('y'))
            qt += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        else
            qt += QLatin1Char('\'') + p.mid(i, n) + QLatin1Char('\'');
        i += n;
    }
    return date.toQDate().toString(qt);
}

} // namespace vb
