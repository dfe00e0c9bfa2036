#include "calc/income/columns.h"

namespace calc {

namespace {

using enum ColumnKind;

constexpr ColumnRead Columns[] = {
    {.table = "PERSONS", .column = "DOB", .kind = Date, .feeds = "age additions and the income limit"},
    {.table = "PERSONS", .column = "WIFEDOB", .kind = Date, .feeds = "married couple's age addition"},
    {.table = "PERSONS", .column = "FEMALE", .kind = Tick, .feeds = "married couple's allowance"},
    {.table = "PERSONS", .column = "MARRIED", .kind = Tick, .feeds = "married couple's allowance"},
};

} // namespace

std::span<const ColumnRead> columnsRead()
{
    return Columns;
}

std::vector<ColumnRead> columnsOf(std::string_view table)
{
    std::vector<ColumnRead> found;
    for (const ColumnRead& column : Columns)
        if (column.table == table)
            found.push_back(column);
    return found;
}

} // namespace calc
