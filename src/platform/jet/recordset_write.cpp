// A recordset's writes: the counter an added row is given, an edited row's update (checked
// against the values read) and an added row's insert.
#include "jet/recordset_impl.h"

#include <QVarLengthArray>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace jet::detail {

void RecordsetImpl::reserveCounter()
{
    // The counter is read and moved on under the write lock: a transaction's own, or the one
    // already open (which holds it; the one statement that writes is atomic by itself).
    std::optional<Transaction> tx;
    if (connection->depth() == 0)
        tx.emplace(connection);
    qint64 next = 1;
    bool known = false;
    {
        Statement s = connection->prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
        s.bindAt(1, table->name);
        if (s.step()) {
            known = true;
            next = s.int64(0) + 1;
        }
    }
    {
        Statement s = connection->prepare(QStringLiteral("SELECT max(rowid) FROM ") + quoted(table->name));
        if (s.step() && !s.isNull(0))
            next = std::max(next, s.int64(0) + 1);
    }
    if (next > std::numeric_limits<std::int32_t>::max())
        vb::raise(vb::err::Overflow);
    Statement s = connection->prepare(
        known ? QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1")
              : QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)"));
    s.bindAt(1, table->name);
    s.bindAt(2, std::int32_t(next));
    s.step();
    if (tx)
        tx->commit();
    newKey = next;
}

namespace {

// The statement of `cache` for these columns, its text made by `make` the first time.
template <typename Make>
CachedStatement& cachedSql(QHash<ColumnSet, CachedStatement>& cache, const QList<int>& columns, Make make)
{
    const ColumnSet key{columns};
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.insert(key, CachedStatement{make(), nullptr});
    return *found;
}

} // namespace

void RecordsetImpl::writeEdit(UpdateMode updateMode)
{
    // The columns written (the statement's key) and their values, then the row's id.
    const vb::Variant rowKey = rowIdValue(key);
    QList<int> written;
    QVarLengthArray<const vb::Variant*, 64> values;
    written.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i)
        if (dirty.at(i)) {
            written.append(tableColumns.at(i));
            values.append(&buffer.at(i));
        }
    values.append(&rowKey);
    const auto setList = [&] {
        QStringList sets;
        for (int c : written)
            sets.append(quoted(table->columns[c].name) + QStringLiteral(" = ?"));
        return QStringLiteral("UPDATE ") + quoted(table->name) + QStringLiteral(" SET ") +
               sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?");
    };
    // Outside a transaction the update is one statement, which writes the row only if nothing at
    // all was written to the file since the row was read: it checks that under the write lock it
    // takes, and one statement is atomic by itself. When it writes nothing (something was written,
    // or the row is gone), the update goes the long way below.
    if (updateMode == UpdateMode::Regular && connection->depth() == 0 && readMark.known && !written.isEmpty()) {
        CachedStatement& sql = cachedSql(table->checkedUpdateSql, written, [&] {
            return setList() + QStringLiteral(" AND ") + QLatin1String(Connection::UnchangedSince) +
                   QStringLiteral("(?, ?)");
        });
        const vb::Variant version{double(readMark.dataVersion)};
        const vb::Variant changes{double(readMark.totalChanges)};
        values.append(&version);
        values.append(&changes);
        Statement s = connection->prepare(sql);
        s.bindEach(int(values.size()), [&](int i) -> const vb::Variant& { return *values[i]; });
        s.step();
        if (sqlite3_changes(connection->handle()) > 0)
            return;
        values.resize(values.size() - 2);
    }
    // Inside a transaction the write lock is held already, and a check that fails writes nothing:
    // no savepoint is needed.
    std::optional<Transaction> tx;
    if (connection->depth() == 0)
        tx.emplace(connection);
    // When nothing at all was written to the file since the row was read, it is as it was read.
    // Otherwise the row is read again and compared with the values read, the edit left as it is.
    if (updateMode == UpdateMode::Regular && !connection->changeMark().unchangedSince(readMark)) {
        Statement s = connection->prepare(rowSql);
        s.bindAt(1, rowIdValue(key));
        if (!s.step()) {
            deleted = true;
            raise(err::RecordDeleted);
        }
        StoredRow now;
        for (int i = 0; i < columns.size(); ++i)
            s.store(i, columnType(i), now);
        for (int i = 0; i < columns.size(); ++i)
            if (!now.sameAs(i, cells) && now.value(i, columnType(i)) != value(i))
                raise(err::RowChanged);
    }
    if (!written.isEmpty()) {
        CachedStatement& sql = cachedSql(table->updateSql, written, setList);
        Statement s = connection->prepare(sql);
        s.bindEach(int(values.size()), [&](int i) -> const vb::Variant& { return *values[i]; });
        s.step();
        if (sqlite3_changes(connection->handle()) == 0)
            raise(err::RecordDeleted);
    }
    if (tx)
        tx->commit();
}

qint64 RecordsetImpl::writeAdd()
{
    // One statement, atomic by itself: it needs no transaction of its own.
    // The columns written (the statement's key) and their values.
    const vb::Variant counter{std::int32_t(newKey)};
    QList<int> written;
    QVarLengthArray<const vb::Variant*, 64> values;
    written.reserve(columns.size() + 1);
    bool counterWritten = false;
    for (int i = 0; i < columns.size(); ++i)
        if (dirty.at(i) || (newKey && tableColumns.at(i) == table->counter)) {
            written.append(tableColumns.at(i));
            values.append(&buffer.at(i));
            counterWritten = counterWritten || tableColumns.at(i) == table->counter;
        }
    if (newKey && !counterWritten) {
        written.append(table->counter);
        values.append(&counter);
    }
    CachedStatement& sql = cachedSql(table->insertSql, written, [&] {
        QString text = QStringLiteral("INSERT INTO ") + quoted(table->name);
        if (written.isEmpty())
            return text + QStringLiteral(" DEFAULT VALUES");
        QStringList cols, marks;
        for (int c : written) {
            cols.append(quoted(table->columns[c].name));
            marks.append(QStringLiteral("?"));
        }
        return text + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    });
    Statement s = connection->prepare(sql);
    s.bindEach(int(values.size()), [&](int i) -> const vb::Variant& { return *values[i]; });
    s.step();
    return sqlite3_last_insert_rowid(connection->handle());
}

} // namespace jet::detail
