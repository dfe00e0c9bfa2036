/*
 * Works out which SQL statements a database file needs to match a schema text, and runs them.
 * shapeStatements first compares the statements stored in the file with those of a cached
 * Reference; only when one differs does it read the shapes of both sides through readShapes and
 * compare columns and indexes. bringToShape runs the resulting list in order, and refuse turns
 * what cannot be mended into an error naming the table. Lookups go by upper-case name, while the
 * stored spelling is kept for SQL and messages. The references are shared by the whole process, so
 * mutexes guard them.
 */
#include "jet/shape.h"

#include "jet/connection.h"
#include "jet/maker.h"
#include "jet/tablenames.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace jet {
namespace {

struct ColumnShape
{
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue; // as the schema writes it; empty for none
    // True for each column of a key made of several; the column's place within the key is not
    // kept.
    bool key = false;
};

struct IndexShape
{
    QString name; // as stored ("TABLE.NAME")
    QString table;
    bool unique = false;
    QStringList columns; // upper case
};

struct TableShape
{
    QString name; // as stored
    QList<ColumnShape> columns;
};

// The tables and indexes of one file, by upper-case name.
struct Shapes
{
    QHash<QString, TableShape> tables;
    QHash<QString, IndexShape> indexes;
};

// A prepared statement that lives as long as its scope. It borrows the connection, which must
// outlive it, and finalises the statement on leaving, also when an error is thrown while rows are
// read.
class Query
{
public:
    Query(sqlite3* db, const QString& sql) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        // SQLite leaves the statement null when preparing fails, so nothing leaks if check throws
        // here, where the destructor would not run.
        check(sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr));
    }
    ~Query() { sqlite3_finalize(m_stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool next()
    {
        // False means the rows have run out; any other result than a row is raised, so a failed
        // read cannot pass for a short list.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            check(rc);
        return false;
    }
    QString text(int column) const
    {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        // SQL NULL becomes a null string, which counts as empty: this is how a column without a
        // default gets an empty defaultValue.
        return chars ? QString::fromUtf8(chars) : QString();
    }
    qint64 number(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    void check(int rc) const
    {
        // The connection keeps only the message of its latest call, so it is read before anything
        // else uses the connection.
        if (rc != SQLITE_OK)
            detail::raiseSqlite(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Three statements for the whole file, whatever number of tables it holds: the open runs this every
// time.
Shapes readShapes(sqlite3* db)
{
    Shapes shapes;
    Query columns(
        db, QStringLiteral("SELECT m.name, c.name, c.type, c.\"notnull\", c.dflt_value, c.pk "
                           "FROM sqlite_master m JOIN pragma_table_info(m.name) c "
                           "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%' ORDER BY m.name, c.cid"));
    while (columns.next()) {
        const QString table = columns.text(0);
        TableShape& shape = shapes.tables[table.toUpper()];
        shape.name = table;
        // SQLite gives pk as the column's place in the key, counted from 1, and 0 outside it: a
        // key of two columns gives 1 and 2, and both become true. The type is put in upper case so
        // that its spelling does not count as a difference.
        shape.columns.append({columns.text(1), columns.text(2).toUpper(), columns.number(3) != 0,
                              columns.text(4), columns.number(5) != 0});
    }
    // The unique flag comes from the table's index list, the columns from the next query. Indexes
    // SQLite makes by itself for keys have names starting with "sqlite" and are left out.
    Query indexes(db, QStringLiteral("SELECT m.name, m.tbl_name, l.\"unique\" FROM sqlite_master m "
                                     "JOIN pragma_index_list(m.tbl_name) l ON l.name = m.name "
                                     "WHERE m.type = 'index' AND m.name NOT LIKE 'sqlite%'"));
    while (indexes.next())
        shapes.indexes.insert(indexes.text(0).toUpper(),
                              {indexes.text(0), indexes.text(1), indexes.number(2) != 0, {}});
    Query keys(
        db, QStringLiteral("SELECT m.name, k.name FROM sqlite_master m JOIN pragma_index_info(m.name) k "
                           "WHERE m.type = 'index' AND m.name NOT LIKE 'sqlite%' ORDER BY m.name, k.seqno"));
    while (keys.next()) {
        const auto index = shapes.indexes.find(keys.text(0).toUpper());
        // Rows arrive in seqno order, so the list keeps the order of the index's columns, which
        // shapeStatements compares too.
        if (index != shapes.indexes.end())
            index->columns.append(keys.text(1).toUpper());
    }
    return shapes;
}

// Each table's and index's statement as the file stores it, by upper-case name.
QHash<QString, QString> storedStatements(sqlite3* db)
{
    QHash<QString, QString> out;
    Query objects(
        db, QStringLiteral("SELECT upper(name), sql FROM sqlite_master WHERE type IN ('table', 'index')"));
    while (objects.next())
        out.insert(objects.text(0), objects.text(1));
    return out;
}

// The schema's statements as the file runs them, by upper-case name, in the schema's order; and,
// made only when a file is not made of exactly these statements, the shapes they give, read from a
// database of their own in memory.
class Reference
{
public:
    explicit Reference(const QString& schema)
    {
        for (const QString& statement : schemaStatements(schema)) {
            const SchemaObject object = schemaObject(statement);
            // A statement that names no object takes no part in the comparison.
            if (object.name.isEmpty())
                continue;
            made.insert(object.name.toUpper(), schemaSql(statement));
            order.append(object.name.toUpper());
        }
    }

    QHash<QString, QString> made;
    QStringList order;

    const Shapes& shapes() const
    {
        // Held while the shapes are made, so threads asking together make them once. If makeShapes
        // throws, m_shapes stays null and the next call tries again. Once set it is not replaced,
        // so the returned reference lasts as long as this object.
        const QMutexLocker locker(&m_mutex);
        if (!m_shapes)
            m_shapes = std::make_unique<Shapes>(makeShapes());
        return *m_shapes;
    }

private:
    Shapes makeShapes() const
    {
        sqlite3* db = nullptr;
        if (const int rc = sqlite3_open(":memory:", &db); rc != SQLITE_OK) {
            // A failed open can still hand back a handle, which has to be closed; closing a null
            // one does nothing.
            sqlite3_close(db);
            detail::raiseSqlite(rc, QStringLiteral("no database in memory"));
        }
        const auto run = [db](const QString& sql) {
            const QByteArray text = sql.toUtf8();
            char* message = nullptr;
            const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, &message);
            // The message belongs to SQLite and is copied before it is freed, as the error is
            // raised only afterwards.
            const QString failure = QString::fromUtf8(message ? message : "");
            sqlite3_free(message);
            if (rc != SQLITE_OK)
                detail::raiseSqlite(rc, failure);
        };
        try {
            // Follows the schema's order, because SQLite makes an index only on a table that is
            // already there.
            for (const QString& name : order)
                run(made.value(name));
            // The queries of readShapes are finalised by the time it returns; SQLite refuses to
            // close a connection that still has open statements.
            Shapes shapes = readShapes(db);
            sqlite3_close(db);
            return shapes;
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
    }

    mutable QMutex m_mutex;
    mutable std::unique_ptr<Shapes> m_shapes;
};

// The reference of the schema, made once per schema text.
const Reference& referenceOf(const QString& schema)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const Reference>> made;
    const QMutexLocker locker(&mutex);
    auto found = made.constFind(schema);
    // The whole schema text is the key, so another text gets a reference of its own. Entries are
    // not removed, and each is held by pointer, so a returned reference stays valid when the hash
    // grows.
    if (found == made.constEnd())
        found = made.insert(schema, std::make_shared<const Reference>(schema));
    return **found;
}

// Ends the work with one message for the user. When called from bringToShape, earlier statements
// may have run already, so its last sentence holds only if the caller rolls its transaction back.
[[noreturn]] void refuse(const QString& table, const QString& why)
{
    throw vb::Error(
        err::NotADatabase,
        QStringLiteral("This version of Lodgeon cannot use the database: its table %1 (%2) is not "
                       "as this version keeps it: %3. Nothing in it was changed.")
            .arg(table, tableInWords(table), why));
}

// The pointer leads into the table's own list and is good only while that table lives unchanged;
// null when no column has the name in whatever case.
const ColumnShape* columnNamed(const TableShape& table, const QString& name)
{
    for (const ColumnShape& column : table.columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

// A column AGE of type SHORT with default 0 that must hold a value gives: ADD COLUMN "AGE" SHORT
// DEFAULT 0 NOT NULL. The default is put in as it stands, since SQLite reports it as SQL text,
// quotes included.
QString addColumn(const TableShape& table, const ColumnShape& column)
{
    QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                      .arg(detail::quoted(table.name), detail::quoted(column.name), column.type);
    if (!column.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultValue;
    if (column.notNull)
        sql += QStringLiteral(" NOT NULL");
    return sql;
}

// What the file's table needs to have the columns of the schema's.
void tableStatements(const TableShape& want, const TableShape& have, QStringList& out)
{
    for (const ColumnShape& column : want.columns) {
        const ColumnShape* held = columnNamed(have, column.name);
        if (!held) {
            // A key, or a column that must hold a value and has no default, cannot be added to rows
            // that are there.
            if (column.key || (column.notNull && column.defaultValue.isEmpty()))
                refuse(have.name, QStringLiteral("it has no column %1").arg(column.name));
            out.append(addColumn(have, column));
            continue;
        }
        // Only type and key are compared. A differing default or NOT NULL on a column the file has
        // is accepted as it is.
        if (held->type != column.type || held->key != column.key)
            refuse(have.name,
                   QStringLiteral("its column %1 is %2%3 where this version keeps %4%5")
                       .arg(column.name, held->type.isEmpty() ? QStringLiteral("of no type") : held->type,
                            held->key ? QStringLiteral(" (the key)") : QString(), column.type,
                            column.key ? QStringLiteral(" (the key)") : QString()));
    }
}

} // namespace

// Read once, on the first call. If a file cannot be opened the error leaves nothing stored, and
// the next call reads again.
const QString& programSchema()
{
    static const QString schema = [] {
        QString text;
        const QDir dir(QStringLiteral(":/schema"));
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                vb::raise(vb::err::FileNotFound);
            // The added semicolon keeps a file's last statement apart from the first one of the
            // next file.
            text += QString::fromUtf8(file.readAll()) + QStringLiteral(";\n");
        }
        return text;
    }();
    return schema;
}

// The statements come in the schema's order, so a lost table is made before its indexes. It throws
// through refuse at the first table that cannot be mended, before anything is written.
QStringList shapeStatements(const Database& db, const QString& schema)
{
    if (!db.isOpen())
        vb::raise(vb::err::ObjectVariableNotSet);
    const Reference& reference = referenceOf(schema);
    // A file whose every table and index was made by the very statement the schema gives is in
    // shape: the common case, told from one read of the file's list of tables.
    const QHash<QString, QString> statements = storedStatements(db.connection()->handle());
    if (std::all_of(reference.order.cbegin(), reference.order.cend(), [&](const QString& name) {
            return statements.value(name) == reference.made.value(name);
        }))
        return {};
    // A different text need not mean a different shape: a table that gained a column by ALTER
    // TABLE may be worded unlike the schema's statement, yet compare equal here and need nothing.
    const Shapes have = readShapes(db.connection()->handle());
    const Shapes& schemaShapes = reference.shapes();
    QStringList out;
    for (const QString& name : reference.order) {
        if (const auto want = schemaShapes.tables.constFind(name); want != schemaShapes.tables.constEnd()) {
            const auto held = have.tables.constFind(name);
            if (held == have.tables.constEnd())
                out.append(reference.made.value(name));
            else
                tableStatements(*want, *held, out);
            continue;
        }
        // What is not among the schema's tables is an index. The value returned is a temporary,
        // which the const reference keeps alive to the end of the loop's pass.
        const IndexShape& want = schemaShapes.indexes.value(name);
        const auto held = have.indexes.constFind(name);
        if (held != have.indexes.constEnd()) {
            if (held->unique == want.unique && held->columns == want.columns &&
                held->table.compare(want.table, Qt::CaseInsensitive) == 0)
                continue;
            // The old index goes first, because SQLite does not allow two of one name.
            out.append(QStringLiteral("DROP INDEX ") + detail::quoted(held->name));
        }
        out.append(reference.made.value(name));
    }
    return out;
}

void bringToShape(const Database& db, const QString& schema)
{
    const QStringList statements = shapeStatements(db, schema);
    for (const QString& sql : statements) {
        try {
            db.connection()->exec(sql);
        } catch (const vb::Error& error) {
            // The table the statement works on is named after ON (an index) or after TABLE.
            static const QRegularExpression named(QStringLiteral("(?:ON|TABLE) \"((?:[^\"]|\"\")+)\""));
            // A doubled quote inside a name stands for one: ALTER TABLE "A""B" gives the table
            // A"B.
            const QString table =
                named.match(sql).captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            refuse(table, error.description());
        }
    }
    if (!statements.isEmpty())
        db.connection()->forgetSchema();
}

} // namespace jet
