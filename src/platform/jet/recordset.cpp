#include "jet/recordset.h"

#include "jet/recordset_impl.h"

#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace jet {
namespace detail {
namespace {

QString columnList(const TableInfo& t, const QList<int>& columns)
{
    QStringList names;
    for (int c : columns)
        names.append(quoted(t.columns[c].name));
    return names.join(QStringLiteral(", "));
}

QString orderBy(const TableInfo& t, const IndexInfo* index, bool descending)
{
    QStringList parts;
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    if (index)
        for (const QString& c : index->columns)
            parts.append(quoted(c) + dir);
    parts.append(quoted(t.name) + QStringLiteral(".rowid") + dir);
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

// A SELECT over one table whose rows can be changed: "select <list> from <table> [where ...]
// [order by ...]", the list being "*" or plain column names.
struct SimpleSelect
{
    QString list;
    QString table;
    QString tail;
};

} // namespace

// A row id as a bound value: a Long while it is one (so the engine need not convert it).
vb::Variant rowIdValue(qint64 key)
{
    if (key >= std::numeric_limits<std::int32_t>::min() && key <= std::numeric_limits<std::int32_t>::max())
        return std::int32_t(key);
    return double(key);
}

namespace {

// Row ids as one bound value, a JSON array for json_each(): a text that stays the same whatever
// the number of ids.
vb::Variant idList(QList<qint64>::const_iterator from, QList<qint64>::const_iterator to)
{
    QByteArray ids = "[";
    for (auto it = from; it != to; ++it) {
        if (it != from)
            ids += ',';
        ids += QByteArray::number(*it);
    }
    ids += ']';
    return QString::fromLatin1(ids);
}

std::optional<SimpleSelect> simpleSelect(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(.+?)\\s+from\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[A-Za-z0-9_]+)"
                       "(\\s+(?:where|order\\s+by)\\b.*)?\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression notSimple(QStringLiteral("\\b(group\\s+by|union|distinct|limit)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    if (!m.hasMatch() || m.captured(1).contains(u'(') ||
        m.captured(1).trimmed().startsWith(u"distinct", Qt::CaseInsensitive) ||
        m.captured(3).contains(notSimple))
        return std::nullopt;
    QString table = m.captured(2);
    if (table.startsWith(u'[') || table.startsWith(u'"'))
        table = table.mid(1, table.size() - 2);
    return SimpleSelect{m.captured(1).trimmed(), table, m.captured(3)};
}

// The closed recordsets' memory kept for the next ones: plain pointers, so that a recordset
// closed while the thread ends still finds them.
constexpr int KeptBlocks = 8;
thread_local void* t_keptBlocks[KeptBlocks];
thread_local int t_keptCount = 0;

} // namespace

void* RecordsetImpl::operator new(std::size_t size)
{
    if (size == sizeof(RecordsetImpl) && t_keptCount > 0)
        return t_keptBlocks[--t_keptCount];
    return ::operator new(size);
}

void RecordsetImpl::operator delete(void* memory, std::size_t size) noexcept
{
    if (memory && size == sizeof(RecordsetImpl) && t_keptCount < KeptBlocks) {
        t_keptBlocks[t_keptCount++] = memory;
        return;
    }
    ::operator delete(memory);
}

std::unique_ptr<RecordsetImpl> RecordsetImpl::forTable(std::shared_ptr<Connection> c,
                                                       std::shared_ptr<const TableInfo> table,
                                                       RecordsetType type)
{
    auto r = std::make_unique<RecordsetImpl>();
    r->connection = std::move(c);
    r->type = type;
    r->table = std::move(table);
    r->fieldsAreTable = true;
    r->names = r->table->names;
    r->tableColumns = r->table->positions;
    r->columns = r->table->columns;
    r->keysSql = r->table->keysSql;
    r->rowSql = r->table->rowSql;
    if (type == RecordsetType::Table) {
        r->firstRow();
    } else {
        r->loadKeys();
        r->moveTo(0);
    }
    return r;
}

namespace {

QueryShape shapeOf(Connection& c, const QString& sql)
{
    QueryShape shape;
    const auto simple = simpleSelect(sql);
    // A source that is no table (a table-valued function) gives a copy; an unknown one fails there.
    if (!simple || !c.table(simple->table)) {
        shape.keysSql = sql;
        return shape;
    }
    shape.table = c.requireTable(simple->table);
    const TableInfo& table = *shape.table;
    const QString t = quoted(table.name);
    QString list = simple->list;
    shape.fieldsAreTable = list == u"*";
    if (shape.fieldsAreTable) {
        QList<int> all;
        for (int i = 0; i < table.columns.size(); ++i)
            all.append(i);
        list = columnList(table, all);
    }
    shape.rowSql = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE ") + t +
                   QStringLiteral(".rowid = ?");
    {
        Statement s = c.prepare(shape.rowSql);
        for (int i = 0; i < s.columnCount(); ++i) {
            const QString name = s.columnName(i);
            const int col = table.columnIndex(name);
            shape.names.append(name);
            shape.tableColumns.append(col);
            shape.columns.append(col >= 0 ? table.columns[col] : Column{name, FieldType::Text, 0});
        }
    }
    shape.filtered = simple->tail.trimmed().startsWith(u"where", Qt::CaseInsensitive);
    shape.keysSql = QStringLiteral("SELECT ") + t + QStringLiteral(".rowid FROM ") + t + simple->tail;
    return shape;
}

} // namespace

std::unique_ptr<RecordsetImpl> RecordsetImpl::forQuery(std::shared_ptr<Connection> c, const QString& sql,
                                                       const Params& params, bool snapshot)
{
    auto r = std::make_unique<RecordsetImpl>();
    const auto shape = c->shape(sql, [&] { return shapeOf(*c, sql); });
    r->connection = std::move(c);
    r->type = snapshot ? RecordsetType::Snapshot : RecordsetType::Dynaset;
    r->params = params;
    if (snapshot) {
        // The rows are copied as the query gives them, typed by the columns they come from.
        r->keysSql = sql;
        r->names = shape->names;
        r->tableColumns = shape->tableColumns;
        r->columns = shape->columns;
        r->loadKeys();
        r->moveTo(0);
        return r;
    }
    r->table = shape->table;
    r->names = shape->names;
    r->tableColumns = shape->tableColumns;
    r->columns = shape->columns;
    r->fieldsAreTable = shape->fieldsAreTable;
    r->filtered = shape->filtered;
    r->keysSql = shape->keysSql;
    r->rowSql = shape->rowSql;
    r->loadKeys();
    r->moveTo(0);
    return r;
}

int RecordsetImpl::field(const QString& name) const
{
    if (fieldsAreTable) {
        const int i = table->columnIndex(name);
        if (i < 0)
            raise(err::ItemNotFound);
        return i;
    }
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    raise(err::ItemNotFound);
}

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
            keys.append(copied.size());
            copied.append(values);
        }
    }
    keysLoaded = true;
}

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

void RecordsetImpl::ensureFetched()
{
    if (at == At::Row && !fetched && !removed)
        fetch();
}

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
    decoded.clear();
    decoded.resize(columns.size());
    hasCells = true;
    // While the statement holds the snapshot the values came from.
    readMark = connection->changeMark();
}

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
        bound.append(idList(keys.constBegin(), keys.constEnd()));
    }
    Statement s = connection->prepare(sql);
    s.bind(bound);
    QList<qint64> found;
    while (s.step())
        found.append(s.int64(0));
    return found;
}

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

} // namespace detail

using detail::RecordsetImpl;

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : m_impl(std::move(impl)) {}

namespace {
// The open recordset, its first row found if that is still to be done.
RecordsetImpl& live(const std::unique_ptr<RecordsetImpl>& impl)
{
    if (!impl)
        vb::raise(vb::err::ObjectVariableNotSet);
    if (impl->firstPending)
        impl->resolveFirst();
    return *impl;
}

// The open recordset as it stands, for the calls that choose the current row themselves.
RecordsetImpl& liveAsIs(const std::unique_ptr<RecordsetImpl>& impl)
{
    if (!impl)
        vb::raise(vb::err::ObjectVariableNotSet);
    return *impl;
}
} // namespace

bool Recordset::isOpen() const
{
    return m_impl != nullptr;
}
RecordsetType Recordset::Type() const
{
    return live(m_impl).type;
}
bool Recordset::Updatable() const
{
    return live(m_impl).table != nullptr;
}

vb::Variant Recordset::Field(const QString& name) const
{
    RecordsetImpl& r = live(m_impl);
    const int i = r.field(name);
    if (r.mode == EditMode::Add || (r.mode == EditMode::Edit && r.dirty.at(i)))
        return r.buffer.at(i);
    if (r.mode == EditMode::None)
        r.requireCurrent();
    return r.value(i);
}

void Recordset::SetField(const QString& name, const vb::Variant& value)
{
    RecordsetImpl& r = live(m_impl);
    const int i = r.field(name);
    if (r.mode == EditMode::None)
        raise(err::UpdateWithoutEdit);
    if (r.tableColumns.at(i) < 0 || r.columns.at(i).type == FieldType::Counter)
        raise(err::FieldNotUpdatable);
    detail::setStorage(r.buffer[i], value, r.columns.at(i));
    r.dirty[i] = true;
}

QStringList Recordset::FieldNames() const
{
    return live(m_impl).names;
}

FieldType Recordset::fieldType(const QString& name) const
{
    const RecordsetImpl& r = live(m_impl);
    return r.columns[r.field(name)].type;
}

void Recordset::SetIndex(const QString& name)
{
    RecordsetImpl& r = liveAsIs(m_impl);
    if (r.type != RecordsetType::Table)
        raise(err::NotSupported);
    const detail::IndexInfo* index = r.table->index(name);
    if (!index)
        raise(err::IndexNotFound);
    r.index = index;
    if (index->keysSql.isEmpty())
        index->keysSql = QStringLiteral("SELECT rowid FROM ") + detail::quoted(r.table->name) +
                         detail::orderBy(*r.table, index, false);
    r.keysSql = index->keysSql;
    r.firstRow();
}

QString Recordset::Index() const
{
    const RecordsetImpl& r = live(m_impl);
    return r.index ? r.index->name : QString();
}

namespace detail {
namespace {

// Seek's comparisons; those from "<=" on search backwards.
const QStringList& seekOps()
{
    static const QStringList ops = {QStringLiteral("="), QStringLiteral(">="), QStringLiteral(">"),
                                    QStringLiteral("<="), QStringLiteral("<")};
    return ops;
}

CachedStatement& seekSql(const TableInfo& table, const IndexInfo& index, int op, int values)
{
    const int key = op * 64 + values;
    auto found = index.seekSql.find(key);
    if (found != index.seekSql.end())
        return *found;
    QStringList lhs, rhs;
    for (int i = 0; i < values; ++i) {
        lhs.append(quoted(index.columns[i]));
        rhs.append(QStringLiteral("?"));
    }
    const auto tuple = [](const QStringList& parts) {
        return parts.size() == 1 ? parts[0] : QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    QList<int> all;
    for (int i = 0; i < table.columns.size(); ++i)
        all.append(i);
    // The row's id and its columns, so that the row found is read by the same statement.
    const QString sql = QStringLiteral("SELECT rowid, ") + columnList(table, all) + QStringLiteral(" FROM ") +
                        quoted(table.name) + QStringLiteral(" WHERE ") + tuple(lhs) + QLatin1Char(' ') + seekOps()[op] +
                        QLatin1Char(' ') + tuple(rhs) + orderBy(table, &index, op >= 3) +
                        QStringLiteral(" LIMIT 1");
    return *index.seekSql.insert(key, CachedStatement{sql, nullptr});
}

int seekOp(const QString& comparison)
{
    return int(seekOps().indexOf(comparison.trimmed()));
}

} // namespace
} // namespace detail

void Recordset::Seek(const QString& comparison, const Params& values)
{
    RecordsetImpl& r = liveAsIs(m_impl);
    if (r.type != RecordsetType::Table || !r.index)
        raise(err::NotSupported);
    const int op = detail::seekOp(comparison);
    if (op < 0 || values.isEmpty() || values.size() > r.index->columns.size())
        vb::raise(vb::err::InvalidProcedureCall);
    Params keys;
    keys.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        keys.append(detail::toStorage(values[i], r.table->columns[r.table->columnIndex(r.index->columns[i])]));
    r.firstPending = false;
    detail::Statement s =
        r.connection->prepare(detail::seekSql(*r.table, *r.index, op, int(values.size())));
    s.bind(keys);
    r.noMatch = !s.step();
    if (r.noMatch) {
        r.mode = EditMode::None;
        r.at = RecordsetImpl::At::Eof;
        r.deleted = r.removed = false;
        r.pos = r.keysLoaded ? int(r.keys.size()) : -1;
        return;
    }
    r.setCurrent(s.int64(0));
    r.readRow(s, 1);
    r.fetched = true;
}

bool Recordset::NoMatch() const
{
    return live(m_impl).noMatch;
}

void Recordset::MoveFirst()
{
    RecordsetImpl& r = live(m_impl);
    if (r.count() == 0)
        raise(err::NoCurrentRecord);
    r.moveTo(0);
}

void Recordset::MoveLast()
{
    RecordsetImpl& r = live(m_impl);
    if (r.count() == 0)
        raise(err::NoCurrentRecord);
    r.moveTo(r.count() - 1);
}

void Recordset::MoveNext()
{
    RecordsetImpl& r = live(m_impl);
    if (Eof())
        raise(err::NoCurrentRecord);
    r.ensureKeys();
    r.moveTo(r.removed ? r.pos : r.pos + 1);
}

void Recordset::MovePrevious()
{
    RecordsetImpl& r = live(m_impl);
    if (Bof())
        raise(err::NoCurrentRecord);
    r.ensureKeys();
    r.moveTo(r.pos - 1);
}

void Recordset::Move(int rows)
{
    RecordsetImpl& r = live(m_impl);
    if (r.at != RecordsetImpl::At::Row)
        raise(err::NoCurrentRecord);
    r.ensureKeys();
    if (rows == 0) {
        r.requireCurrent();
        r.moveTo(r.pos);
        return;
    }
    const int from = r.removed && rows > 0 ? r.pos - 1 : r.pos;
    r.moveTo(std::clamp(from + rows, -1, r.count()));
}

bool Recordset::Eof() const
{
    RecordsetImpl& r = live(m_impl);
    return r.at == RecordsetImpl::At::Eof || (r.at == RecordsetImpl::At::Bof && r.count() == 0);
}

bool Recordset::Bof() const
{
    RecordsetImpl& r = live(m_impl);
    return r.at == RecordsetImpl::At::Bof || (r.at == RecordsetImpl::At::Eof && r.count() == 0);
}

int Recordset::RecordCount() const
{
    return live(m_impl).count();
}

int Recordset::AbsolutePosition() const
{
    RecordsetImpl& r = live(m_impl);
    if (!r.hasCurrent())
        return -1;
    r.ensureKeys();
    return r.pos;
}

void Recordset::SetAbsolutePosition(int position)
{
    RecordsetImpl& r = live(m_impl);
    if (position < 0 || position >= r.count())
        vb::raise(vb::err::InvalidProcedureCall);
    r.moveTo(position);
}

QList<QList<vb::Variant>> Recordset::GetRows(int rows)
{
    RecordsetImpl& r = live(m_impl);
    if (rows < 0)
        vb::raise(vb::err::InvalidProcedureCall);
    r.ensureKeys();
    if (r.at == RecordsetImpl::At::Eof)
        return {};
    // A current row that was deleted is no longer in the keys: its place holds the row after it.
    const int first = r.at == RecordsetImpl::At::Bof ? 0 : r.pos;
    const int end = int(std::min<qsizetype>(r.keys.size(), qsizetype(first) + rows));
    QList<QList<vb::Variant>> result;
    if (end <= first) {
        r.moveTo(first);
        return result;
    }
    result.reserve(end - first);
    if (!r.table) {
        for (int i = first; i < end; ++i)
            result.append(r.copied.at(r.keys.at(i)));
        r.moveTo(end);
        return result;
    }
    // The rows' ids go in as one bound list.
    const QString& one = r.rowSql; // "SELECT <fields> FROM <table> WHERE <rowid> = ?"
    const qsizetype where = one.lastIndexOf(QStringLiteral(" WHERE "));
    const QString t = quoted(r.table->name);
    const QString sql = QStringLiteral("SELECT ") + t + QStringLiteral(".rowid, ") + one.mid(7, where - 7) +
                        QStringLiteral(" WHERE ") + t +
                        QStringLiteral(".rowid IN (SELECT value FROM json_each(?))");
    QHash<qint64, QList<vb::Variant>> read;
    read.reserve(end - first);
    {
        detail::Statement s = r.connection->prepare(sql);
        s.bind({detail::idList(r.keys.constBegin() + first, r.keys.constBegin() + end)});
        while (s.step()) {
            QList<vb::Variant> values;
            values.reserve(r.columns.size());
            for (int i = 0; i < r.columns.size(); ++i)
                values.append(s.value(i + 1, r.columnType(i)));
            read.insert(s.int64(0), std::move(values));
        }
    }
    for (int i = first; i < end; ++i) {
        auto found = read.find(r.keys.at(i));
        if (found == read.end()) {
            r.moveTo(i);
            return result;
        }
        result.append(std::move(*found));
    }
    r.moveTo(end);
    return result;
}

namespace {

enum class Direction { First, Next, Last, Previous };

void find(RecordsetImpl& r, Direction direction, const QString& criteria, const Params& params)
{
    const QList<qint64> found = r.matching(criteria, params);
    const QSet<qint64> match(found.begin(), found.end());
    r.ensureKeys();
    const int n = int(r.keys.size());
    int start = 0;
    int step = 1;
    switch (direction) {
    case Direction::First:
        break;
    case Direction::Last:
        start = n - 1;
        step = -1;
        break;
    case Direction::Next:
        start = r.at == RecordsetImpl::At::Bof ? 0 : (r.removed ? r.pos : r.pos + 1);
        break;
    case Direction::Previous:
        start = r.at == RecordsetImpl::At::Eof ? n - 1 : r.pos - 1;
        step = -1;
        break;
    }
    for (int i = start; i >= 0 && i < n; i += step)
        if (match.contains(r.keys[i])) {
            r.noMatch = false;
            r.moveTo(i);
            return;
        }
    r.noMatch = true;
}

} // namespace

void Recordset::FindFirst(const QString& c, const Params& p)
{
    find(live(m_impl), Direction::First, c, p);
}
void Recordset::FindNext(const QString& c, const Params& p)
{
    find(live(m_impl), Direction::Next, c, p);
}
void Recordset::FindLast(const QString& c, const Params& p)
{
    find(live(m_impl), Direction::Last, c, p);
}
void Recordset::FindPrevious(const QString& c, const Params& p)
{
    find(live(m_impl), Direction::Previous, c, p);
}

void Recordset::AddNew()
{
    RecordsetImpl& r = live(m_impl);
    r.requireUpdatable();
    r.mode = EditMode::None;
    r.buffer.clear();
    r.dirty.clear();
    r.newKey = 0;
    if (r.table->counter >= 0)
        r.reserveCounter();
    for (int i = 0; i < r.columns.size(); ++i) {
        r.dirty.append(false);
        if (r.tableColumns.at(i) >= 0 && r.tableColumns.at(i) == r.table->counter)
            r.buffer.append(std::int32_t(r.newKey));
        else if (r.columns.at(i).type == FieldType::Boolean)
            r.buffer.append(false);
        else
            r.buffer.append(vb::Null);
    }
    r.mode = EditMode::Add;
}

void Recordset::Edit()
{
    RecordsetImpl& r = live(m_impl);
    r.requireUpdatable();
    r.requireCurrent();
    // The fields not set read the row's values.
    r.buffer.resize(r.columns.size());
    r.dirty.resize(r.columns.size());
    std::fill(r.dirty.begin(), r.dirty.end(), false);
    r.mode = EditMode::Edit;
}

void Recordset::Update(UpdateMode mode)
{
    RecordsetImpl& r = live(m_impl);
    if (r.mode == EditMode::None)
        raise(err::UpdateWithoutEdit);
    if (r.mode == EditMode::Add) {
        const qint64 rowid = r.writeAdd();
        r.lastModified = Bookmark{rowid, true};
        if (r.keysLoaded)
            r.keys.append(rowid);
    } else {
        r.writeEdit(mode);
        r.lastModified = Bookmark{r.key, true};
        r.fetched = false;
    }
    r.mode = EditMode::None;
}

void Recordset::CancelUpdate()
{
    RecordsetImpl& r = live(m_impl);
    if (r.mode == EditMode::None)
        raise(err::UpdateWithoutEdit);
    r.mode = EditMode::None;
}

void Recordset::Delete()
{
    RecordsetImpl& r = live(m_impl);
    r.requireUpdatable();
    r.requireCurrent();
    r.mode = EditMode::None;
    {
        // One statement, atomic by itself.
        detail::Statement s = r.connection->prepare(r.table->deleteSql);
        s.bindAt(1, detail::rowIdValue(r.key));
        s.step();
        if (sqlite3_changes(r.connection->handle()) == 0)
            raise(err::RecordDeleted);
    }
    r.ensureKeys();
    if (r.pos >= 0)
        r.keys.removeAt(r.pos);
    r.removed = r.deleted = true;
    r.fetched = true;
    r.row.clear();
    r.hasCells = false;
}

EditMode Recordset::editMode() const
{
    return live(m_impl).mode;
}

Bookmark Recordset::GetBookmark() const
{
    RecordsetImpl& r = live(m_impl);
    r.requireCurrent();
    return Bookmark{r.key, true};
}

void Recordset::SetBookmark(const Bookmark& bookmark)
{
    RecordsetImpl& r = live(m_impl);
    if (!bookmark.valid)
        raise(err::BadBookmark);
    r.setCurrent(bookmark.key);
    r.ensureFetched();
    if (r.deleted)
        raise(err::RecordDeleted);
}

Bookmark Recordset::LastModified() const
{
    return live(m_impl).lastModified;
}

void Recordset::Requery()
{
    RecordsetImpl& r = live(m_impl);
    r.mode = EditMode::None;
    r.keysLoaded = false;
    if (r.type == RecordsetType::Table) {
        r.firstRow();
    } else {
        r.at = RecordsetImpl::At::Bof;
        r.loadKeys();
        r.moveTo(0);
    }
}

void Recordset::Close()
{
    m_impl.reset();
}

} // namespace jet
