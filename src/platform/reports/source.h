// What the report engine reads: the columns of a table and the rows of a query, through the
// database layer. The query is built from the template's own table and column names, checked
// against the database's schema, with every value of the selection formula bound.
#pragma once

#include "reports/formula.h"
#include "reports/template.h"
#include "vb/variant.h"

#include <QHash>
#include <QList>
#include <QString>

namespace reports {

class DataSource
{
public:
    virtual ~DataSource() = default;
    // The table's column names as the database spells them; empty when there is no such table.
    virtual QStringList columns(const QString& table) = 0;
    // Runs a SELECT with its `?` parameters bound in order; one list of values per row, in the
    // order of the select list.
    virtual QList<QList<vb::Variant>> select(const QString& sql, const QList<vb::Variant>& values) = 0;
};

// One row of a report, its values by "TABLE.COLUMN" (upper case). A missing field reads as Null.
class Record
{
public:
    vb::Variant value(const FieldRef& field) const
    {
        return m_values.value(field.key(), vb::Variant(vb::Null));
    }
    void set(const FieldRef& field, const vb::Variant& value) { m_values.insert(field.key(), value); }

private:
    QHash<QString, vb::Variant> m_values;
};

struct Query
{
    QString sql;
    QList<vb::Variant> values;
    QList<FieldRef> fields; // the select list
};

// Builds the query of a report. A template field that the database lacks raises InvalidReport;
// a formula field on a table the report does not read, or a column the table lacks, raises
// FormulaError.
Query buildQuery(const ReportTemplate& report, const Formula* formula, DataSource& source);

// Runs the query and gives its rows.
QList<Record> readRecords(const ReportTemplate& report, const Formula* formula, DataSource& source);

} // namespace reports
