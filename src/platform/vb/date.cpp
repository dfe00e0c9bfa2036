/*
 * Converts between Qt's dates and a serial number of days counted from a fixed day 0, with the
 * time of day as the fraction. For example, 1 January 1900 is 2.
 */
#include "vb/date.h"

#include <cmath>

namespace vb {

namespace {
const QDate& epoch()
{
    static const QDate day0(1899, 12, 30);
    return day0;
}
} // namespace

bool Date::isValidYmd(int year, int month, int day)
{
    return year >= 100 && year <= 9999 && QDate::isValid(year, month, day);
}

Date Date::fromYmd(int year, int month, int day)
{
    // For a date that does not exist, daysTo returns 0, so the result looks like day 0 and not
    // like an error.
    return fromQDate(QDate(year, month, day));
}

Date Date::fromQDate(const QDate& date)
{
    return Date(double(epoch().daysTo(date)));
}

Date Date::fromQDateTime(const QDateTime& dateTime)
{
    const QTime t = dateTime.time();
    // The integer division drops milliseconds, so the fraction stands for whole seconds.
    const double fraction = (t.msecsSinceStartOfDay() / 1000) / 86400.0;
    return Date(double(epoch().daysTo(dateTime.date())) + fraction);
}

Date Date::today()
{
    return fromQDate(QDate::currentDate());
}

long long Date::dayNumber() const
{
    // Before day 0 the old run time counts the fraction away from zero: -1.25 is 29 Dec 1899, 6am.
    return static_cast<long long>(std::trunc(m_serial));
}

QDate Date::toQDate() const
{
    return epoch().addDays(dayNumber());
}

QDateTime Date::toQDateTime() const
{
    // The sign is dropped because the time runs forward from midnight even when the serial is
    // negative.
    const double fraction = std::fabs(m_serial - std::trunc(m_serial));
    const int seconds = int(std::lround(fraction * 86400.0)) % 86400;
    return QDateTime(toQDate(), QTime(0, 0).addSecs(seconds));
}

} // namespace vb
