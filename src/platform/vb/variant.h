// The old run time's Variant: one value of a small set of types, with that run time's conversions.
#pragma once

#include "vb/currency.h"
#include "vb/date.h"

#include <QString>
#include <cstdint>
#include <variant>

namespace vb {

// Numbered as VarType numbers them.
enum class VarType {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Boolean = 11
};

// True is all bits set.
inline constexpr std::int16_t True = -1;
inline constexpr std::int16_t False = 0;

struct NullValue
{
    bool operator==(const NullValue&) const = default;
};
inline constexpr NullValue Null{};

class Variant
{
public:
    Variant() = default; // Empty
    Variant(NullValue) : m_value(NullValue{}) {}
    Variant(std::int16_t v) : m_value(v) {} // Integer
    Variant(std::int32_t v) : m_value(v) {} // Long
    Variant(float v) : m_value(v) {}        // Single
    Variant(double v) : m_value(v) {}       // Double
    Variant(Currency v) : m_value(v) {}
    Variant(Date v) : m_value(v) {}
    Variant(const QString& v) : m_value(v) {}
    Variant(const char* utf8) : m_value(QString::fromUtf8(utf8)) {}
    Variant(bool v) : m_value(v) {} // Boolean

    VarType type() const;
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isNull() const { return type() == VarType::Null; }
    bool isString() const { return type() == VarType::String; }
    // Integer, Long, Single, Double or Currency (or Boolean, which the run time treats as a number).
    bool isNumber() const;

    // The conversions CInt, CLng, CSng, CDbl, CCur, CDate, CBool and CStr. Null raises error 94,
    // a text that is not a number (or date) raises error 13, a value out of range raises error 6.
    // Empty converts to 0, "" and day 0.
    std::int16_t toInteger() const;
    std::int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    Currency toCurrency() const;
    Date toDate() const;
    bool toBool() const;
    QString toString() const;

    // The same type and the same value (Empty equals Empty, Null equals Null).
    bool operator==(const Variant& other) const = default;

private:
    std::variant<std::monostate, NullValue, std::int16_t, std::int32_t, float, double, Currency, Date,
                 QString, bool>
        m_value;

    template <class T> const T* get() const { return std::get_if<T>(&m_value); }
};

// A number read from a text the way the run time's conversions read one: blanks around it, a sign,
// thousands separators, a decimal point, an exponent, a leading pound sign, "&H" hex. Nothing else.
bool parseNumber(const QString& text, double* out);

// IsNumeric: a number, Empty, or a text that parseNumber accepts.
bool isNumeric(const Variant& value);

// IsDate: a Date, or a text that parseDate accepts (not a number, not Null).
bool isDate(const Variant& value);

} // namespace vb
