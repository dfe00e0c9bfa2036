// Inside the database layer: the one SQLite connection per file, its statements, the column types
// read back from the file's schema, and the translation of SQLite results into the engine's errors.
#pragma once

#include "jet/database.h"
#include "jet/recordset.h"

#include <QHash>
#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_mutex;

namespace jet::detail {

struct Column
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // text width; 0 for no limit
};

// A statement text built once, with its connection's prepared statement once it has been run.
struct CachedStatement
{
    QString sql;
    sqlite3_stmt* stmt = nullptr; // the connection's own (it finalizes them)
};

// The columns a statement writes, in the order written, as the key of its cached text.
struct ColumnSet
{
    QList<int> columns;
    bool operator==(const ColumnSet&) const = default;
};
inline size_t qHash(const ColumnSet& set, size_t seed = 0)
{
    return qHashBits(set.columns.constData(), size_t(set.columns.size()) * sizeof(int), seed);
}

struct IndexInfo
{
    QString name; // as the callers name it ("PERSONNO"), without the table prefix
    QStringList columns;
    bool unique = false;
    // Texts built on first use: the row ids in the index's order, and each Seek's statement (by
    // its comparison and number of values).
    mutable QString keysSql;
    mutable QHash<int, CachedStatement> seekSql;
};

struct TableInfo
{
    QString name; // as stored
    QList<Column> columns;
    QList<IndexInfo> indexes;
    int counter = -1;                // column of the counter, -1 when there is none
    QHash<QString, int> byUpperName; // column positions by upper-case name
    // ... and by the name as stored: an open-addressing table of positions (-1 for a free slot),
    // which finds a name without copying it.
    QList<int> nameSlots;
    quint32 nameMask = 0;
    // What every table recordset on it starts from.
    QStringList names;
    QList<int> positions; // 0, 1, ... one per column
    QString keysSql;      // its row ids in stored order
    QString rowSql;       // one row's columns by row id
    QString deleteSql;    // deletes one row by row id
    // Texts built on first use, by the columns they write (positions, in the order written).
    mutable QHash<ColumnSet, CachedStatement> updateSql;
    mutable QHash<ColumnSet, CachedStatement> checkedUpdateSql; // ... only if nothing was written since
    mutable QHash<ColumnSet, CachedStatement> insertSql;

    // -1 when there is none. Callers mostly spell a column as the schema does: that needs no
    // upper-case copy.
    int columnIndex(const QString& name) const
    {
        const qsizetype size = name.size();
        const QChar* chars = name.constData();
        if (!nameSlots.isEmpty())
            for (quint32 k = nameHash(chars, size) & nameMask;; k = (k + 1) & nameMask) {
                const int c = nameSlots.at(k);
                if (c < 0)
                    break;
                const QString& stored = columns.at(c).name;
                if (stored.size() == size && std::equal(chars, chars + size, stored.constData()))
                    return c;
            }
        return columnByUpperName(name);
    }
    void indexNames(); // makes nameSlots from the columns
    static quint32 nameHash(const QChar* chars, qsizetype size)
    {
        quint32 h = 2166136261u; // FNV-1a over the UTF-16 units
        for (qsizetype i = 0; i < size; ++i) {
            h ^= chars[i].unicode();
            h *= 16777619u;
        }
        return h ^ (h >> 16);
    }
    int columnByUpperName(const QString& name) const;
    const IndexInfo* index(const QString& name) const;
};

// "name" with embedded quotes doubled.
QString quoted(const QString& name);

// Maps an SQLite result code to the engine's error and raises it.
[[noreturn]] void raiseSqlite(int rc, const QString& message);

// Holds the connection's own mutex over a run of engine calls, which then take it again without
// contention (a no-op when the engine was built without one).
class EngineLock
{
public:
    explicit EngineLock(sqlite3* db);
    ~EngineLock();
    EngineLock(const EngineLock&) = delete;
    EngineLock& operator=(const EngineLock&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

// One row's values as the file holds them (storage class and number, or the bytes of a text or
// blob), each converted to its field's type only when it is used.
struct StoredRow
{
    struct Cell
    {
        int storage = 5; // SQLITE_NULL
        int offset = 0;  // a text's or blob's bytes in `bytes`
        int size = 0;
        qint64 integer = 0;
        double real = 0;
    };
    QVarLengthArray<Cell, 40> cells;
    QVarLengthArray<char, 1024> bytes;

    void clear()
    {
        cells.clear();
        bytes.clear();
    }
    // The cell's value converted as Statement::value converts the column.
    vb::Variant value(int cell, const Column* type) const;
    // The two cells hold the same storage class and the same number or bytes.
    bool sameAs(int cell, const StoredRow& other) const;
};

// One prepared statement, reset and cleared when it goes out of scope (statements are cached per
// connection by their text).
class Statement
{
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values to the placeholders 1, 2, ... in order (all of them: a count that does not
    // match the text raises the syntax error). Their texts are kept by the statement itself until it
    // is reset, not copied by the engine.
    void bind(const Params& params);
    // The same for `count` values, the i-th being at(i) (a const vb::Variant&).
    template <typename At>
    void bindEach(int count, At at)
    {
        requireCount(count);
        m_textsUsed = 0;
        m_kept.clear();
        const EngineLock lock(m_db);
        for (int i = 0; i < count; ++i)
            bindValue(i + 1, at(i), true);
    }
    void bindAt(int position, const vb::Variant& value) { bindValue(position, value, false); } // 1-based
    // Steps once: true while there is a row. Errors raise the engine's errors.
    bool step();
    int columnCount() const;
    QString columnName(int column) const;
    qint64 int64(int column) const;
    bool isNull(int column) const;
    // The column's value converted by the declared type (nullptr for a computed column: by its
    // storage class). A whole number outside its column type's range raises error 6, as does a
    // Currency outside the Currency range; a text comes back whole, NULs included.
    vb::Variant value(int column, const Column* type) const;
    // The column's value as the file holds it, added to the row, to be converted when it is used.
    void store(int column, const Column* type, StoredRow& row) const;

private:
    void requireNoMemoryFailure(int column) const;
    void requireCount(int count) const;
    // Room for `size` bytes of a bound text, where they stay until the statement is reset.
    char* textRoom(qsizetype size);
    // `keep`: a text goes into m_texts (or m_kept) and is bound without a copy by the engine.
    void bindValue(int position, const vb::Variant& value, bool keep);

    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
    // The bound texts in UTF-8: in the statement's own room while they fit, else each in a copy
    // of its own (never moved while bound).
    char m_texts[1024];
    qsizetype m_textsUsed = 0;
    QList<QByteArray> m_kept;
};

// What this connection knows of the file's changes: it differs from an earlier one when anything
// was written to the file since, by this connection or by another.
struct ChangeMark
{
    unsigned dataVersion = 0;
    qint64 totalChanges = 0;
    bool known = false;
    // Nothing was written between the two (never when either is unknown).
    bool unchangedSince(const ChangeMark& earlier) const
    {
        return known && earlier.known && dataVersion == earlier.dataVersion &&
               totalChanges == earlier.totalChanges;
    }
};

// The fields a dynaset over one table reads and the texts it runs, worked out once per SQL text.
struct QueryShape
{
    std::shared_ptr<const TableInfo> table; // null: the query gives a read-only copy
    QStringList names;
    QList<int> tableColumns;
    QList<Column> columns;
    bool fieldsAreTable = false;
    bool filtered = false; // the query has a WHERE: its rows may be fewer than the table's
    QString keysSql;
    QString rowSql;
};

class Connection
{
public:
    // The SQL function kel_unchanged_since(dataVersion, totalChanges): true while nothing was written
    // to the file since the change mark of those numbers was taken. A statement that changes rows
    // asks it under the write lock that statement holds.
    static constexpr const char* UnchangedSince = "kel_unchanged_since";

    // The registry: the open connection of the file, or a new one after the checks.
    static std::shared_ptr<Connection> open(const QString& path, const QString& workgroupPath,
                                            const Credentials& credentials);
    ~Connection();

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // A statement of this text, prepared once per connection.
    Statement prepare(const QString& sql);
    // The same for a text kept with its statement (by this connection's schema).
    Statement prepare(CachedStatement& cached);
    void exec(const QString& sql);
    // The schema of a table, read once (table names are matched without regard to case);
    // nullptr when there is none.
    std::shared_ptr<const TableInfo> table(const QString& name);
    std::shared_ptr<const TableInfo> requireTable(const QString& name); // 3078 when there is none
    // Forgets what was read of the schema (after a statement that changed it).
    void forgetSchema()
    {
        m_tables.clear();
        m_shapes.clear();
    }
    // The shape of a dynaset's SQL text, worked out by `make` on first use.
    template <typename Make>
    std::shared_ptr<const QueryShape> shape(const QString& sql, Make make)
    {
        auto found = m_shapes.constFind(sql);
        if (found != m_shapes.constEnd())
            return *found;
        auto made = std::make_shared<const QueryShape>(make());
        m_shapes.insert(sql, made);
        return made;
    }
    // Read while a statement holds its snapshot, or inside a transaction.
    ChangeMark changeMark() const;

    // Transaction nesting: begin returns the new level (1 for the outermost).
    int begin();
    void commit(int level);
    void rollback(int level);
    int depth() const { return m_depth; }

private:
    Connection() = default;
    void openFile(const QString& path);
    sqlite3_stmt* statement(const QString& sql);

    QString m_path;
    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
    QHash<QString, std::shared_ptr<const TableInfo>> m_tables;
    QHash<QString, std::shared_ptr<const QueryShape>> m_shapes;
    QByteArray m_accountDigest; // of the user and password this connection was opened under
    int m_depth = 0;
};

// The value converted to the column's type, as a read gives it back (Yes/No as Boolean, which is
// bound as -1 or 0); raises 13 or 3163 when it cannot be. Null and Empty become Null.
vb::Variant toStorage(const vb::Variant& value, const Column& column);
// The same into `out` (a text already of its column's type is not converted).
void setStorage(vb::Variant& out, const vb::Variant& value, const Column& column);

} // namespace jet::detail
