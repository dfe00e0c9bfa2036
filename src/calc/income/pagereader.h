// The page-row reader: the person's rows of the page tables, read once a run, read-only, through
// the database layer. Only the columns that the column contract declares are read.
#pragma once

#include "calc/income/columns.h"
#include "calc/rules/pagerows.h"
#include "jet/database.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace calc {

class PageReader final : public PageSource
{
public:
    PageReader(const jet::Database& db, std::int32_t person,
               std::span<const ColumnRead> contract = columnsRead());

    // All of the person's rows of the table in COPY order (one row for a table without COPY). The
    // first call reads the table; later calls hand back the same rows. A table the contract does
    // not name is a fault of the caller (std::logic_error); a declared column that the table lacks
    // raises the database layer's error.
    const PageRows& rows(std::string_view table) override;

    // The tables read so far, each once, in the order they were first asked for.
    const std::vector<std::string>& tablesRead() const { return m_order; }

    // Whether the file still holds, for each table read so far, the rows as they were read (the
    // same rows, copies and values of every column read). Reads them again to tell.
    bool stillAsRead() const;

    // The contract's columns of each table, in the contract's order, with their names as the
    // database layer takes them.
    struct TableColumn
    {
        std::string_view column;
        QString name;
    };
    // A table's declared columns and the texts that read them: the declared columns alone, with
    // COPY first, or every column.
    struct TableRead
    {
        std::vector<TableColumn> columns;
        QString table;
        QString declared;
        QString declaredWithCopy;
        QString whole;
    };
    using ColumnsByTable = std::map<std::string_view, TableRead, std::less<>>;

private:
    PageRows read(std::string_view table) const;

    jet::Database m_db;
    std::int32_t m_person;
    std::shared_ptr<const ColumnsByTable> m_columns;
    std::map<std::string, PageRows, std::less<>> m_tables;
    std::vector<std::string> m_order;
};

// The person's details from PERSONS by REFNO; nothing when there is no such row. A date of birth
// that is no date (a text, or a number beyond the range of dates, that another program stored)
// raises TooLarge with the sentence that names it.
std::optional<Person> readPerson(const jet::Database& db, std::int32_t refNo);

} // namespace calc
