// The column contract of the calculators: every table and column they read, with its kind and
// what it feeds, declared once. The readers read exactly these columns, and the contract's test
// checks each of them against a freshly made database.
#pragma once

#include "calc/rules/pagerows.h"

#include <span>
#include <string_view>
#include <vector>

namespace calc {

struct ColumnRead
{
    std::string_view table;
    std::string_view column;
    ColumnKind kind;
    std::string_view feeds;
};

// Every column the calculators read, the person's details first.
std::span<const ColumnRead> columnsRead();

// The columns read of one table, in the contract's order.
std::vector<ColumnRead> columnsOf(std::string_view table);

} // namespace calc
