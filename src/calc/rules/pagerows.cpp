/*
 * Converts the loosely typed values of stored page rows into money, ticks, dates, text and whole
 * numbers, and looks values up by column name. For ticks, dates and numbers, an empty or
 * unreadable value gives false or no value instead of an error.
 */
#include "calc/rules/pagerows.h"

#include "shell/core/checks.h"
#include "vb/error.h"
#include "vb/dates.h"

#include <stdexcept>

namespace calc {

vb::Currency amountOf(const vb::Variant& value)
{
    // A number the page shows but money cannot hold is too large, not nothing.
    if (kelbase::isMoneyBeyondRange(value))
        vb::raise(vb::err::Overflow);
    return kelbase::cNullToMoney(value);
}

bool tickOf(const vb::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return false;
    if (value.isNumber())
        return value.toDouble() != 0.0;
    double number = 0.0;
    // Text counts by its numeric value, so "-1" is a tick and "0" is not; text that is no number
    // is unticked too.
    return vb::parseNumber(value.toString(), &number) && number != 0.0;
}

std::optional<vb::Date> dateOf(const vb::Variant& value)
{
    if (value.type() == vb::VarType::Date)
        return value.toDate();
    if (value.isString())
        return vb::parseDate(value.toString().trimmed());
    return std::nullopt;
}

QString textOf(const vb::Variant& value)
{
    return kelbase::vNullToText(value);
}

std::optional<std::int32_t> numberOf(const vb::Variant& value)
{
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    if (value.isString()) {
        double number = 0.0;
        // The parse is only a test; the number returned comes from the variant's own conversion at
        // the end.
        if (!vb::parseNumber(value.toString(), &number))
            return std::nullopt;
    } else if (!value.isNumber()) {
        return std::nullopt;
    }
    return value.toLong();
}

void PageRow::set(std::string_view column, vb::Variant value)
{
    for (auto& [name, stored] : m_values) {
        if (name == column) {
            stored = std::move(value);
            return;
        }
    }
    m_values.emplace_back(std::string(column), std::move(value));
}

const vb::Variant& PageRow::value(std::string_view column) const
{
    for (const auto& [name, stored] : m_values)
        if (name == column)
            return stored;
    // An unknown column throws, because an empty value would pass for a blank box on the page and
    // hide a misspelled name.
    throw std::logic_error("a column that was not read: " + std::string(column));
}

const PageRow* PageSource::first(std::string_view table)
{
    const PageRows& all = rows(table);
    return all.empty() ? nullptr : &all.front();
}

} // namespace calc
