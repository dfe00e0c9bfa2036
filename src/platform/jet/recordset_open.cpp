// Opening a recordset: the SQL texts it reads its rows by, from the table or from the query's
// shape, and the memory of closed recordsets kept for the next ones.
#include "jet/recordset_impl.h"

#include <QRegularExpression>

#include <limits>
#include <optional>

namespace jet::detail {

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

// A row id as a bound value: a Long while it is one (so the engine need not convert it).
vb::Variant rowIdValue(qint64 key)
{
    if (key >= std::numeric_limits<std::int32_t>::min() && key <= std::numeric_limits<std::int32_t>::max())
        return std::int32_t(key);
    return double(key);
}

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

namespace {

// A SELECT over one table whose rows can be changed: "select <list> from <table> [where ...]
// [order by ...]", the list being "*" or plain column names.
struct SimpleSelect
{
    QString list;
    QString table;
    QString tail;
};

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

} // namespace jet::detail
