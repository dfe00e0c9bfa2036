// What the steps see of the person's return: the person's details and the stored rows of the
// pages, already read. Each column of a row is taken by its kind, in one way only.
#pragma once

#include "vb/currency.h"
#include "vb/date.h"
#include "vb/variant.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calc {

// The kinds of stored column a step reads.
enum class ColumnKind {
    Amount, // an amount: the stored-amount reader (kelbase::cNullToMoney); nothing counts as 0, a
            // number beyond the range of money raises error 6
    Tick,   // true when it holds a true value; nothing is false
    Date,   // used only when it holds a date (a date column, or a date kept as "dd/mm/yyyy")
    Text,   // through vNullToText; nothing is the empty text
    Number, // used only when it holds a number
};

vb::Currency amountOf(const vb::Variant& value);
bool tickOf(const vb::Variant& value);
std::optional<vb::Date> dateOf(const vb::Variant& value);
QString textOf(const vb::Variant& value);
// The number as a whole number (halves to even; error 6 beyond the 32-bit range).
std::optional<std::int32_t> numberOf(const vb::Variant& value);

// One stored row of a page table as read: the columns that the calculators read, by name.
class PageRow
{
public:
    PageRow() = default;
    explicit PageRow(int copy) : m_copy(copy) {}

    // The page's copy (0 on a page that has one row per person).
    int copy() const { return m_copy; }

    void set(std::string_view column, vb::Variant value);
    // The stored value. A column that was not read is a fault of the caller (std::logic_error):
    // every column a step reads is declared where the rows are read.
    const vb::Variant& value(std::string_view column) const;

    vb::Currency amount(std::string_view column) const { return amountOf(value(column)); }
    bool tick(std::string_view column) const { return tickOf(value(column)); }
    std::optional<vb::Date> date(std::string_view column) const { return dateOf(value(column)); }
    QString text(std::string_view column) const { return textOf(value(column)); }
    std::optional<std::int32_t> number(std::string_view column) const { return numberOf(value(column)); }

private:
    int m_copy = 0;
    std::vector<std::pair<std::string, vb::Variant>> m_values;
};

using PageRows = std::vector<PageRow>;

// Where the steps get the person's rows of a page table: all of them in copy order, each table
// read at most once in a run. Implemented over the database by the income gathering.
class PageSource
{
public:
    virtual ~PageSource() = default;
    virtual const PageRows& rows(std::string_view table) = 0;
    // The person's first row (the lowest copy), or nullptr when the person has none.
    const PageRow* first(std::string_view table);
};

// The person's details from PERSONS.
struct Person
{
    std::int32_t refNo = 0;
    std::optional<vb::Date> dob{};
    std::optional<vb::Date> wifeDob{};
    bool female = false;
    bool married = false;
};

} // namespace calc
