#include "calc/income/pagereader.h"

#include "calc/income/toolarge.h"
#include "jet/connection.h"
#include "jet/recordset.h"

#include <algorithm>
#include <stdexcept>

namespace calc {

namespace {

QString nameOf(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

const QString Copy = QStringLiteral("COPY");

QString selectOf(const QString& table, const QString& list)
{
    return QStringLiteral("SELECT ") + list + QStringLiteral(" FROM \"") + table + QStringLiteral("\" WHERE PERSONNO = ?");
}

std::shared_ptr<const PageReader::ColumnsByTable> groupByTable(std::span<const ColumnRead> contract)
{
    auto grouped = std::make_shared<PageReader::ColumnsByTable>();
    for (const ColumnRead& column : contract) {
        PageReader::TableRead& read = (*grouped)[column.table];
        read.columns.push_back({column.column, nameOf(column.column)});
    }
    // The texts that read them, made once: only the table's own fixed name and its columns' enter
    // them; the person is bound.
    for (auto& [table, read] : *grouped) {
        read.table = nameOf(table);
        QString list;
        for (const PageReader::TableColumn& column : read.columns)
            list += QStringLiteral(",\"") + column.name + QLatin1Char('"');
        read.declared = selectOf(read.table, list.mid(1));
        read.declaredWithCopy = selectOf(read.table, Copy + list);
        read.whole = selectOf(read.table, QStringLiteral("*"));
    }
    return grouped;
}

} // namespace

PageReader::PageReader(const jet::Database& db, std::int32_t person, std::span<const ColumnRead> contract)
    : m_db(db), m_person(person)
{
    // Every run reads by the calculators' own contract: it is grouped once for all of them.
    static const std::shared_ptr<const ColumnsByTable> calculators = groupByTable(columnsRead());
    const std::span<const ColumnRead> own = columnsRead();
    m_columns = contract.data() == own.data() && contract.size() == own.size() ? calculators : groupByTable(contract);
}

const PageRows& PageReader::rows(std::string_view table)
{
    if (const auto found = m_tables.find(table); found != m_tables.end())
        return found->second;
    PageRows read = this->read(table);
    m_order.emplace_back(table);
    return m_tables.emplace(std::string(table), std::move(read)).first->second;
}

PageRows PageReader::read(std::string_view table) const
{
    const auto declared = m_columns->find(table);
    if (declared == m_columns->end())
        throw std::logic_error("a table that the calculators do not read: " + std::string(table));
    const TableRead& read = declared->second;

    // Only the declared columns are read (with COPY where the table has it): the row that each
    // read fetches holds nothing else. A table that lacks one of them is read whole, so that
    // reading the missing column raises the database layer's error.
    const std::shared_ptr<const jet::detail::TableInfo> info = m_db.connection()->table(read.table);
    bool whole = !info;
    for (std::size_t i = 0; !whole && i < read.columns.size(); ++i)
        whole = info->columnIndex(read.columns[i].name) < 0;
    const bool copies = info && info->columnIndex(Copy) >= 0;
    jet::Recordset rs = m_db.OpenRecordset(whole ? read.whole : copies ? read.declaredWithCopy : read.declared,
                                           jet::Params{m_person});
    PageRows rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant copy = copies ? rs.Field(Copy) : vb::Variant();
        PageRow row(copy.isNull() ? 0 : int(copy.toLong()));
        for (const TableColumn& column : read.columns)
            row.set(column.column, rs.Field(column.name));
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PageRow& a, const PageRow& b) { return a.copy() < b.copy(); });
    return rows;
}

bool PageReader::stillAsRead() const
{
    for (const std::string& table : m_order) {
        const PageRows& before = m_tables.find(table)->second;
        const PageRows now = read(table);
        if (now.size() != before.size())
            return false;
        const std::vector<TableColumn>& columns = m_columns->find(table)->second.columns;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].copy() != before[i].copy())
                return false;
            for (const TableColumn& column : columns)
                if (!(now[i].value(column.column) == before[i].value(column.column)))
                    return false;
        }
    }
    return true;
}

std::optional<Person> readPerson(const jet::Database& db, std::int32_t refNo)
{
    jet::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM PERSONS WHERE REFNO = ?"), jet::Params{refNo});
    if (rs.Eof())
        return std::nullopt;
    PageRow row;
    for (const ColumnRead& column : columnsOf("PERSONS")) {
        try {
            row.set(column.column, rs.Field(nameOf(column.column)));
        } catch (const vb::Error&) {
            // Another program stored a value the column's type cannot hold (a date of birth of text
            // or beyond the range of dates): the same return gives it again, so it is told once.
            if (column.kind != ColumnKind::Date)
                throw;
            throw TooLarge((column.column == "DOB" ? QStringLiteral("The date of birth")
                                                   : QStringLiteral("The spouse's date of birth")) +
                           QStringLiteral(" stored for this person is not a date that can be worked with. Type it "
                                          "again in Personal Details/Forms on the Wizards menu."));
        }
    }
    Person person;
    person.refNo = refNo;
    person.dob = row.date("DOB");
    person.wifeDob = row.date("WIFEDOB");
    person.female = row.tick("FEMALE");
    person.married = row.tick("MARRIED");
    return person;
}

} // namespace calc
