/*
 * Feeds the report engine from a Jet database. Each method runs its database call inside a try
 * block and turns a vb::Error from that layer into the engine's DatabaseError, so callers deal
 * with the engine's numbers only. The one exception is an unknown table, which columns reports as
 * an empty list.
 */
#include "reports/jetsource.h"

#include "jet/recordset.h"
#include "reports/errors.h"

namespace reports {

JetSource JetSource::open(const QString& path, const QString& workgroupPath,
                          const jet::Credentials& credentials)
{
    try {
        return JetSource(jet::Database::open(path, workgroupPath, credentials));
    } catch (const vb::Error& error) {
        err::raise(err::DatabaseError, QStringLiteral("%1: %2").arg(path, error.description()));
    }
}

QStringList JetSource::columns(const QString& table)
{
    try {
        jet::Recordset rs = m_database.OpenRecordset(table, jet::RecordsetType::Table);
        QStringList names = rs.FieldNames();
        rs.Close();
        return names;
    } catch (const vb::Error& error) {
        // An empty list is the DataSource answer for a missing table; the query builder turns it
        // into an error that names the report.
        if (error.number() == jet::err::UnknownTable)
            return {};
        err::raise(err::DatabaseError, error.description());
    }
}

QList<QList<vb::Variant>> JetSource::select(const QString& sql, const QList<vb::Variant>& values)
{
    try {
        jet::Recordset rs = m_database.OpenRecordset(sql, jet::Params(values));
        // Values are fetched by name, in the order of the select list. That needs a distinct name
        // for each selected column, which buildQuery provides with its F0, F1, ... aliases.
        const QStringList names = rs.FieldNames();
        QList<QList<vb::Variant>> rows;
        while (!rs.Eof()) {
            QList<vb::Variant> row;
            row.reserve(names.size());
            for (const QString& name : names)
                row.append(rs.Field(name));
            rows.append(row);
            rs.MoveNext();
        }
        rs.Close();
        return rows;
    } catch (const vb::Error& error) {
        err::raise(err::DatabaseError, error.description());
    }
}

} // namespace reports
