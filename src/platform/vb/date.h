// The old run time's Date: days since 30 December 1899 (day 0), the fraction being the time of day.
#pragma once

#include <QDate>
#include <QDateTime>
#include <compare>

namespace vb {

class Date
{
public:
    constexpr Date() = default;
    constexpr explicit Date(double serial) : m_serial(serial) {}

    // An invalid calendar date (31/02/1996) gives a Date for which isValidYmd() was false: callers
    // check with isValidYmd() first. The run time's DateSerial rolls over; this does not.
    static Date fromYmd(int year, int month, int day);
    static bool isValidYmd(int year, int month, int day);
    static Date fromQDate(const QDate& date);
    static Date fromQDateTime(const QDateTime& dateTime);
    static Date today();

    constexpr double serial() const { return m_serial; }
    // Whole days since day 0 (the date without its time).
    long long dayNumber() const;
    QDate toQDate() const;
    QDateTime toQDateTime() const;
    int year() const { return toQDate().year(); }
    int month() const { return toQDate().month(); }
    int day() const { return toQDate().day(); }

    Date addDays(long long days) const { return Date(m_serial + double(days)); }
    long long daysTo(const Date& other) const { return other.dayNumber() - dayNumber(); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    double m_serial = 0.0;
};

} // namespace vb
