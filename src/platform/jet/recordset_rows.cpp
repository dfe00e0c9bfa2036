// A recordset's rows: its keyset, the current row and its position, the values read and the rows
// a search's criteria match.
#include "jet/recordset_impl.h"

#include <sqlite3.h>

#include <optional>

namespace jet::detail {

// The result indexes names, columns and tableColumns alike. If the fields are the table's own
// columns, the table's lookup answers directly. Otherwise an exact spelling wins over one that
// differs in case: with names "Id" and "ID", "ID" gives 1 and "id" gives 0.
int RecordsetImpl::field(const QString& name) const
{
    if (fieldsAreTable) {
        const int i = table->columnIndex(name);
        if (i < 0)
            raise(err::ItemNotFound);
        return i;
    }
    // Callers mostly spell a field as the query does: that is found without folding the case of
    // every name before it.
    for (int i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return i;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    raise(err::ItemNotFound);
}

// Replaces the keyset but leaves at, key and pos alone, so a caller must set pos again afterwards,
// as ensureKeys() and setCurrent() do.
void RecordsetImpl::loadKeys()
{
    keys.clear();
    Statement s = connection->prepare(keysSql);
    s.bind(params);
    if (table) {
        while (s.step())
            keys.append(s.int64(0));
    } else {
        copied.clear();
        // Without a table the shape may carry no field names. They then come from the statement,
        // and -1 in tableColumns makes the values be read without a column type.
        if (names.size() != s.columnCount()) {
            names.clear();
            tableColumns.clear();
            columns.clear();
            for (int i = 0; i < s.columnCount(); ++i) {
                names.append(s.columnName(i));
                tableColumns.append(-1);
                columns.append(Column{names.last(), FieldType::Text, 0});
            }
        }
        while (s.step()) {
            QList<vb::Variant> values;
            values.reserve(names.size());
            for (int i = 0; i < names.size(); ++i)
                values.append(s.value(i, tableColumns.at(i) >= 0 ? &columns.at(i) : nullptr));
            // The size before the append is the index the row is about to get, which lets fetch()
            // use the key as an index into copied.
            keys.append(copied.size());
            copied.append(values);
        }
    }
    keysLoaded = true;
}

// A row can be made current by id before the keyset is loaded, so pos is worked out here from at
// and key. It is -1 if the id is not among the keys.
void RecordsetImpl::ensureKeys()
{
    if (keysLoaded)
        return;
    loadKeys();
    if (at == At::Bof)
        pos = -1;
    else if (at == At::Eof)
        pos = int(keys.size());
    else
        pos = int(keys.indexOf(key));
}

int RecordsetImpl::count()
{
    ensureKeys();
    return int(keys.size());
}

// Positions out of range stop at the ends: with 3 keys, 5 gives EOF with pos 3 and -2 gives BOF
// with pos -1. On an empty keyset 0 is EOF. A pending edit is dropped.
void RecordsetImpl::moveTo(int position)
{
    ensureKeys();
    firstPending = false;
    mode = EditMode::None;
    removed = false;
    deleted = false;
    if (position < 0) {
        at = At::Bof;
        pos = -1;
    } else if (position >= keys.size()) {
        at = At::Eof;
        pos = int(keys.size());
    } else {
        at = At::Row;
        key = keys[position];
        pos = position;
        fetched = false;
    }
}

// Makes a row current by its id. While the keyset is not loaded pos is left stale, and
// ensureKeys() sets it later.
void RecordsetImpl::setCurrent(qint64 rowKey)
{
    firstPending = false;
    mode = EditMode::None;
    at = At::Row;
    key = rowKey;
    removed = false;
    deleted = false;
    fetched = false;
    if (keysLoaded) {
        pos = int(keys.indexOf(rowKey));
        if (pos < 0) {
            // A row that another user added since the keys were read.
            loadKeys();
            pos = int(keys.indexOf(rowKey));
        }
    }
}

// A row already taken out of the keyset is not read again, so its deleted mark stays.
void RecordsetImpl::ensureFetched()
{
    if (at == At::Row && !fetched && !removed)
        fetch();
}

// May read the file, since only a fetch shows whether the row still exists. A first row still
// pending counts as none, because at is Bof until resolveFirst() runs.
bool RecordsetImpl::hasCurrent()
{
    ensureFetched();
    return at == At::Row && !deleted;
}

void RecordsetImpl::fetch()
{
    fetched = true;
    if (!table) {
        deleted = key < 0 || key >= copied.size();
        row = deleted ? QList<vb::Variant>() : copied[key];
        hasCells = false;
        return;
    }
    Statement s = connection->prepare(rowSql);
    s.bindAt(1, rowIdValue(key));
    row.clear();
    hasCells = false;
    deleted = !s.step();
    if (!deleted)
        readRow(s, 0);
}

void RecordsetImpl::readRow(const Statement& s, int first)
{
    // The values are kept as the file holds them and converted when used: a write reads its row
    // without converting what it does not look at.
    hasCells = false;
    cells.clear();
    const EngineLock lock(connection->handle());
    for (int i = 0; i < columns.size(); ++i)
        s.store(first + i, columnType(i), cells);
    // Clearing first makes every slot Empty again, which value() takes as not yet converted; a
    // resize alone would keep the previous row's values.
    decoded.clear();
    decoded.resize(columns.size());
    hasCells = true;
    // While the statement holds the snapshot the values came from.
    readMark = connection->changeMark();
}

// Works on what was last fetched, so ensureFetched() must have run for the current row.
vb::Variant RecordsetImpl::value(int i)
{
    if (!hasCells)
        return row.at(i);
    if (cells.cells[i].storage == SQLITE_NULL)
        return vb::Null;
    vb::Variant& v = decoded[i];
    if (v.isEmpty())
        v = cells.value(i, columnType(i));
    return v;
}

void RecordsetImpl::firstRow()
{
    keysLoaded = false;
    mode = EditMode::None;
    at = At::Bof;
    firstPending = true;
}

// Asks for one id only, so a recordset opened just to use its first row never loads the whole
// keyset.
void RecordsetImpl::resolveFirst()
{
    firstPending = false;
    std::optional<qint64> first;
    {
        Statement s = connection->prepare(keysSql + QStringLiteral(" LIMIT 1"));
        s.bind(params);
        if (s.step())
            first = s.int64(0);
    }
    if (first) {
        setCurrent(*first);
    } else {
        mode = EditMode::None;
        at = At::Eof;
        deleted = removed = false;
    }
}

// BOF and EOF raise a different error from a row that was current but has vanished.
void RecordsetImpl::requireCurrent()
{
    ensureFetched();
    if (at != At::Row)
        raise(err::NoCurrentRecord);
    if (deleted)
        raise(err::RecordDeleted);
}

void RecordsetImpl::requireUpdatable() const
{
    if (!table)
        raise(err::ReadOnly);
}

// The parentheses keep an OR inside the criteria from escaping the AND added below. There is no
// ORDER BY, so callers cannot rely on the order of the ids.
QList<qint64> RecordsetImpl::matching(const QString& criteria, const Params& values)
{
    if (!table)
        raise(err::NotSupported);
    const QString t = quoted(table->name);
    QString sql = QStringLiteral("SELECT ") + t + QStringLiteral(".rowid FROM ") + t + QStringLiteral(" WHERE (") +
                  criteria + QLatin1Char(')');
    Params bound = values;
    if (filtered) {
        // Only the recordset's own rows are searched: their ids go in as one bound list.
        ensureKeys();
        sql += QStringLiteral(" AND ") + t + QStringLiteral(".rowid IN (SELECT value FROM json_each(?))");
        // This placeholder is the last in the text, so its value follows the criteria's own. Keys
        // 3 and 7 are bound as "[3,7]"; an empty keyset gives "[]", which matches no row.
        bound.append(idList(keys.constBegin(), keys.constEnd()));
    }
    Statement s = connection->prepare(sql);
    s.bind(bound);
    QList<qint64> found;
    while (s.step())
        found.append(s.int64(0));
    return found;
}

} // namespace jet::detail
