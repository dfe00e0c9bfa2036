#include "vb/variant.h"

#include "vb/dates.h"
#include "vb/decimal.h"
#include "vb/error.h"
#include "vb/numeric.h"
#include "vb/text.h"

#include <cmath>

namespace vb {

namespace {

// The Date range is 1 January 100 to 31 December 9999.
Date dateFromSerial(double serial)
{
    // The negated test also catches NaN. Both limits are exclusive, which leaves room for a time
    // of day on the last date: 2958465.9 passes and 2958466 does not.
    if (!(serial > -657435.0 && serial < 2958466.0))
        raise(err::Overflow);
    return Date(serial);
}

} // namespace

VarType Variant::type() const
{
    // Indexed by the position of the alternative held in m_value, so this list must keep the same
    // order as those alternatives. A change to one without the other gives wrong types with no
    // warning.
    static constexpr VarType order[] = {VarType::Empty,  VarType::Null,   VarType::Integer,  VarType::Long,
                                        VarType::Single, VarType::Double, VarType::Currency, VarType::Date,
                                        VarType::String, VarType::Boolean};
    return order[m_value.index()];
}

bool Variant::isNumber() const
{
    switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Boolean:
        return true;
    default:
        return false;
    }
}

double Variant::toDouble() const
{
    switch (type()) {
    case VarType::Empty:
        return 0.0;
    case VarType::Null:
        raise(err::InvalidUseOfNull);
    case VarType::Integer:
        return *get<std::int16_t>();
    case VarType::Long:
        return *get<std::int32_t>();
    case VarType::Single:
        return *get<float>();
    case VarType::Double:
        return *get<double>();
    case VarType::Currency:
        return get<Currency>()->toDouble();
    case VarType::Date:
        return get<Date>()->serial();
    case VarType::Boolean:
        // True is -1, not 1, so code that compares the number with 1 will miss it.
        return *get<bool>() ? -1.0 : 0.0;
    case VarType::String: {
        double d = 0.0;
        if (parseNumber(*get<QString>(), &d))
            return d;
        // parseNumber() fails both for a text that is no number and for one too large. If the
        // digits parse here it was the second, so "1e400" raises error 6 and not 13.
        if (detail::parseDecimal(get<QString>()->trimmed()))
            raise(err::Overflow); // a number beyond the Double range
        // A text holding a date converts to its serial number, as the run time's CDbl does.
        if (auto date = parseDate(*get<QString>()))
            return date->serial();
        raise(err::TypeMismatch);
    }
    }
    raise(err::TypeMismatch);
}

std::int16_t Variant::toInteger() const
{
    if (const Currency* c = get<Currency>())
        return c->toInteger();
    // The prefix is needed: inside the class the plain name would find this member and not the
    // rounding function.
    return vb::toInteger(toDouble());
}

std::int32_t Variant::toLong() const
{
    if (const Currency* c = get<Currency>())
        return c->toLong();
    return vb::toLong(toDouble());
}

float Variant::toSingle() const
{
    const double d = toDouble();
    // Larger values cannot be held by a float, so they are stopped before the cast. Infinity and
    // NaN are let through as they are.
    if (std::isfinite(d) && std::fabs(d) > 3.402823466e38)
        raise(err::Overflow);
    return float(d);
}

Currency Variant::toCurrency() const
{
    if (const Currency* c = get<Currency>())
        return *c;
    if (const QString* s = get<QString>()) {
        // Read the digits exactly, so "0.1" is exactly one tenth.
        if (auto d = detail::parseDecimal(s->trimmed())) {
            if (auto c = detail::toCurrency(*d))
                return *c;
            raise(err::Overflow);
        }
    }
    return Currency::fromDouble(toDouble());
}

Date Variant::toDate() const
{
    switch (type()) {
    case VarType::Date:
        return *get<Date>();
    case VarType::Null:
        raise(err::InvalidUseOfNull);
    case VarType::String: {
        if (auto date = parseDate(*get<QString>()))
            return *date;
        double d = 0.0;
        if (parseNumber(*get<QString>(), &d))
            return dateFromSerial(d);
        raise(err::TypeMismatch);
    }
    default:
        // Empty becomes serial number 0 and True becomes -1, both within the range.
        return dateFromSerial(toDouble());
    }
}

bool Variant::toBool() const
{
    if (const bool* b = get<bool>())
        return *b;
    if (const QString* s = get<QString>()) {
        // Accepts the words toString() writes, in any case and with blanks around them. Any other
        // text must convert to a number: "0" is false, "2" is true and "abc" raises error 13.
        const QString t = s->trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return toDouble() != 0.0;
}

QString Variant::toString() const
{
    switch (type()) {
    case VarType::Empty:
        return QString();
    case VarType::Null:
        raise(err::InvalidUseOfNull);
    case VarType::String:
        return *get<QString>();
    case VarType::Boolean:
        return *get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Currency:
        return get<Currency>()->toString();
    case VarType::Date:
        return formatDate(*get<Date>(), QStringLiteral("Short Date"));
    case VarType::Integer:
        return QString::number(*get<std::int16_t>());
    case VarType::Long:
        return QString::number(*get<std::int32_t>());
    case VarType::Single:
        // Seven digits are what a Single holds; with fifteen, 0.1 would show as 0.100000001490116.
        return numberText(double(*get<float>()), 7);
    case VarType::Double:
        return numberText(*get<double>(), 15);
    }
    return QString();
}

bool isNumeric(const Variant& value)
{
    if (value.isEmpty() || value.isNumber())
        return true;
    if (value.isString()) {
        double d = 0.0;
        return parseNumber(value.toString(), &d);
    }
    return false;
}

bool isDate(const Variant& value)
{
    if (value.type() == VarType::Date)
        return true;
    // The inner call passes a QString, so it picks the text version from vb/dates.h and does not
    // call itself.
    return value.isString() && isDate(value.toString());
}

} // namespace vb
