// Page rows for the code checker's tests, stored as box texts the way the pages write them.
#pragma once

#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <initializer_list>
#include <utility>

namespace codertest {

inline taxcase::Row row(const char* table, int copy, std::initializer_list<std::pair<const char*, const char*>> boxes)
{
    taxcase::Row row;
    row.table = QString::fromLatin1(table);
    row.copy = copy;
    for (const auto& [column, text] : boxes)
        row.values.append({QString::fromLatin1(column), QString::fromLatin1(text)});
    return row;
}

inline void addRows(const jet::Database& db, std::int32_t person, const QList<taxcase::Row>& rows)
{
    for (const taxcase::Row& row : rows)
        testdb::addPageRow(db, row.table, person, row.copy, row.values);
}

} // namespace codertest
