/*
 * Builds the SELECT of a report and reads its rows into records. The Builder first loads a Schema,
 * the column lists of the report's tables, and then looks up every column in it before the name
 * enters the SQL. Values of the formula go into Query::values, one for each question mark and in
 * the same order. Query::fields runs parallel to the select list, which lets readRecords assign
 * the values of a row by position.
 */
#include "reports/source.h"

#include "reports/errors.h"

namespace reports {

namespace {

// Maps the report's names onto the database's spelling, table by table.
class Schema
{
public:
    // Asks the source once for each table. A missing table raises here, before any SQL is put
    // together.
    Schema(const ReportTemplate& report, DataSource& source)
    {
        for (const QString& table : report.tables()) {
            const QStringList columns = source.columns(table);
            if (columns.isEmpty())
                err::raise(err::InvalidReport,
                           QStringLiteral("%1: the database has no table %2.").arg(report.fileName, table));
            m_columns.insert(table, columns);
        }
    }

    // The column as the database spells it, or empty.
    QString column(const FieldRef& field) const
    {
        for (const QString& name : m_columns.value(field.table)) {
            if (name.compare(field.column, Qt::CaseInsensitive) == 0)
                return name;
        }
        return QString();
    }

    bool hasTable(const QString& table) const { return m_columns.contains(table); }

private:
    QHash<QString, QStringList> m_columns;
};

// A name that the schema has vouched for, between double quotes.
QString quoted(const QString& name)
{
    // Doubling an inner quote keeps it part of the name: a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

class Builder
{
public:
    Builder(const ReportTemplate& report, DataSource& source) : m_report(report), m_schema(report, source) {}

    Query run(const Formula* formula)
    {
        Query query;
        QStringList select;
        for (const FieldRef& field : m_report.fields()) {
            // Each column gets its own name, since linked tables share column names.
            select.append(templateColumn(field) + QStringLiteral(" AS F%1").arg(query.fields.size()));
            query.fields.append(field);
        }
        if (select.isEmpty()) {
            // A report that prints no field still counts its rows.
            select.append(QStringLiteral("1"));
        }
        query.sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                    quoted(m_report.table);
        for (const Link& link : m_report.links) {
            // A left join keeps rows of the main table that have no partner, with Null in the
            // linked columns. A formula on a linked column still drops such rows, as Null equals
            // no value.
            query.sql += QStringLiteral(" LEFT JOIN ") + quoted(link.table) + QStringLiteral(" ON ") +
                         templateColumn({link.table, link.column}) + QStringLiteral(" = ") +
                         templateColumn({m_report.table, link.mainColumn});
        }
        // The question marks stand in the WHERE part alone, so the order in which condition meets
        // the values is the order of binding.
        if (formula)
            query.sql += QStringLiteral(" WHERE ") + condition(*formula, query.values);
        QStringList order;
        for (const FieldRef& field : m_report.order)
            order.append(templateColumn(field));
        if (!order.isEmpty())
            query.sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
        return query;
    }

private:
    // Used for names from the template, where a missing column is the template's fault and raises
    // InvalidReport; formulaColumn does the same lookup but blames the formula.
    QString templateColumn(const FieldRef& field) const
    {
        const QString name = m_schema.column(field);
        if (name.isEmpty())
            err::raise(
                err::InvalidReport,
                QStringLiteral("%1: the database has no field %2.").arg(m_report.fileName, field.key()));
        return quoted(field.table) + QLatin1Char('.') + quoted(name);
    }

    QString formulaColumn(const FieldRef& field) const
    {
        // Looked up on its own so that the message can tell a table outside the report from a
        // column the table lacks.
        if (!m_schema.hasTable(field.table))
            err::raise(err::FormulaError, QStringLiteral("The table %1 is not read by the report %2.")
                                              .arg(field.table, m_report.fileName));
        const QString name = m_schema.column(field);
        if (name.isEmpty())
            err::raise(err::FormulaError,
                       QStringLiteral("The table %1 has no field %2.").arg(field.table, field.column));
        return quoted(field.table) + QLatin1Char('.') + quoted(name);
    }

    // Appends each value at the moment its question mark is written, which keeps the two in step.
    // "{A.X} = 1 and {A.Y} = 2" gives ("A"."X" = ? AND "A"."Y" = ?) with the values 1, 2.
    QString condition(const Formula& node, QList<vb::Variant>& values) const
    {
        if (node.kind == Formula::Kind::Equals) {
            values.append(node.value);
            return formulaColumn(node.field) + QStringLiteral(" = ?");
        }
        QStringList parts;
        for (const Formula& operand : node.operands)
            parts.append(condition(operand, values));
        const QString glue =
            node.kind == Formula::Kind::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
        // The brackets carry the grouping of the tree into the SQL; without them an Or inside an
        // And would be regrouped by SQL's own precedence.
        return QLatin1Char('(') + parts.join(glue) + QLatin1Char(')');
    }

    const ReportTemplate& m_report;
    Schema m_schema;
};

} // namespace

Query buildQuery(const ReportTemplate& report, const Formula* formula, DataSource& source)
{
    return Builder(report, source).run(formula);
}

// Keeps the rows in the order the source gives them, which is the report's ORDER BY when it has
// one.
QList<Record> readRecords(const ReportTemplate& report, const Formula* formula, DataSource& source)
{
    const Query query = buildQuery(report, formula, source);
    QList<Record> records;
    for (const QList<vb::Variant>& row : source.select(query.sql, query.values)) {
        Record record;
        // Stops at the shorter of the two lists; a field left without a value then reads as Null
        // from the record.
        for (qsizetype i = 0; i < query.fields.size() && i < row.size(); ++i)
            record.set(query.fields[i], row[i]);
        records.append(record);
    }
    return records;
}

} // namespace reports
