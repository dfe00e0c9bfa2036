// Inside the database layer: the one SQLite connection per file, its statements, the column types
// read back from the file's schema, and the translation of SQLite results into the engine's errors.
#pragma once

#include "jet/database.h"
#include "jet/recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace jet::detail {

struct Column
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0; // text width; 0 for no limit
};

struct IndexInfo
{
    QString name; // as the callers name it ("PERSONNO"), without the table prefix
    QStringList columns;
    bool unique = false;
};

struct TableInfo
{
    QString name; // as stored
    QList<Column> columns;
    QList<IndexInfo> indexes;
    int counter = -1;                // column of the counter, -1 when there is none
    QHash<QString, int> byUpperName; // column positions by upper-case name
    // What every table recordset on it starts from.
    QStringList names;
    QList<int> positions; // 0, 1, ... one per column
    QString keysSql;      // its row ids in stored order
    QString rowSql;       // one row's columns by row id

    int columnIndex(const QString& name) const; // -1 when there is none
    const IndexInfo* index(const QString& name) const;
};

// "name" with embedded quotes doubled.
QString quoted(const QString& name);

// Maps an SQLite result code to the engine's error and raises it.
[[noreturn]] void raiseSqlite(int rc, const QString& message);

// One prepared statement, reset and cleared when it goes out of scope (statements are cached per
// connection by their text).
class Statement
{
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(const Params& params);
    void bindAt(int position, const vb::Variant& value); // 1-based
    // Steps once: true while there is a row. Errors raise the engine's errors.
    bool step();
    int columnCount() const;
    QString columnName(int column) const;
    qint64 int64(int column) const;
    bool isNull(int column) const;
    // The column's value converted by the declared type (nullptr for a computed column: by its
    // storage class).
    vb::Variant value(int column, const Column* type) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
};

class Connection
{
public:
    // The registry: the open connection of the file, or a new one after the checks.
    static std::shared_ptr<Connection> open(const QString& path, const QString& workgroupPath,
                                            const Credentials& credentials);
    ~Connection();

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // A statement of this text, prepared once per connection.
    Statement prepare(const QString& sql);
    void exec(const QString& sql);
    // The schema of a table, read once (table names are matched without regard to case);
    // nullptr when there is none.
    std::shared_ptr<const TableInfo> table(const QString& name);
    std::shared_ptr<const TableInfo> requireTable(const QString& name); // 3078 when there is none
    // Forgets what was read of the schema (after a statement that changed it).
    void forgetSchema() { m_tables.clear(); }

    // Transaction nesting: begin returns the new level (1 for the outermost).
    int begin();
    void commit(int level);
    void rollback(int level);
    int depth() const { return m_depth; }

private:
    Connection() = default;
    void openFile(const QString& path);

    QString m_path;
    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
    QHash<QString, std::shared_ptr<const TableInfo>> m_tables;
    QByteArray m_accountDigest; // of the user and password this connection was opened under
    int m_depth = 0;
};

// The value converted to the column's type, as a read gives it back (Yes/No as Boolean, which is
// bound as -1 or 0); raises 13 or 3163 when it cannot be. Null and Empty become Null.
vb::Variant toStorage(const vb::Variant& value, const Column& column);

} // namespace jet::detail
