#include "calc/income/columns.h"

#include "calc/income/incomecolumn.h"
#include "calc/income/reliefcolumns.h"

namespace calc {

namespace {

using enum ColumnKind;

constexpr ColumnRead PersonColumns[] = {
    {.table = "PERSONS", .column = "DOB", .kind = Date, .feeds = "age additions and the income limit"},
    {.table = "PERSONS", .column = "WIFEDOB", .kind = Date, .feeds = "married couple's age addition"},
    {.table = "PERSONS", .column = "FEMALE", .kind = Tick, .feeds = "married couple's allowance"},
    {.table = "PERSONS", .column = "MARRIED", .kind = Tick, .feeds = "married couple's allowance"},
};

// The person's details, then every column that the gathering tables read.
std::vector<ColumnRead> allColumns()
{
    std::vector<ColumnRead> all(std::begin(PersonColumns), std::end(PersonColumns));
    for (const gather::Column* column : {&income::incomeColumn(), &income::deductionsColumn(),
                                         &income::reliefsColumn(), &income::savingsColumn(),
                                         &income::notionalColumn()})
        gather::addColumnsRead(*column, all);
    return all;
}

} // namespace

std::span<const ColumnRead> columnsRead()
{
    static const std::vector<ColumnRead> columns = allColumns();
    return columns;
}

std::vector<ColumnRead> columnsOf(std::string_view table)
{
    std::vector<ColumnRead> found;
    for (const ColumnRead& column : columnsRead())
        if (column.table == table)
            found.push_back(column);
    return found;
}

} // namespace calc
