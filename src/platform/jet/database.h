// The database engine: one database file opened shared under a workgroup user, as the old engine's
// Database object, over SQLite.
//
// Storage rules every table follows (the column types are read from the file's own schema):
//  - Yes/No columns (BOOLEAN) hold -1 and 0; any non-zero value written is stored as -1 and reads
//    back as True, so the absolute value of a tick is 1.
//  - Date columns (DATETIME) hold the day serial of vb::Date as a number, so they sort and compare
//    as dates; a date bound into a criterion compares with them directly.
//  - Counters (COUNTER) are never reused; a new row's counter is known from AddNew on.
//  - Names are quoted wherever the layer builds SQL, so "10_4" and "2TO8" work; callers quote such
//    names in their own SQL texts ("10_4" or [10_4]).
//  - Index names belong to their table: "PERSONNO" on "_TR1" and "PERSONNO" on "_TR2" are two indexes.
//  - Every statement that changes rows runs inside a transaction; a failure leaves the file as it was.
//  - WAL journal: another process reads while one writes, and sees what was committed.
#pragma once

#include "jet/errors.h"
#include "vb/variant.h"

#include <QList>
#include <QString>
#include <memory>

namespace jet {

class Recordset;
namespace detail {
class Connection;
}

// Values bound to the "?" placeholders of a SQL text, in order. Values never go into SQL texts.
using Params = QList<vb::Variant>;

// The workgroup user name and password. They come from the installation (installationCredentials
// in jet/credentials.h), never from code, and are never logged or shown.
struct Credentials
{
    QString user;
    QString password;
};

// dbOpenTable, dbOpenDynaset and dbOpenSnapshot. A snapshot is a read-only copy of the rows, read
// in one statement when it is opened, its values typed by the table's columns.
enum class RecordsetType { Table = 1, Dynaset = 2, Snapshot = 4 };

// The engine settings that the old DBEngine object held: SystemDB (the workgroup file),
// DefaultUser and DefaultPassword. Database::open(path) uses them.
void setWorkgroup(const QString& workgroupPath, const Credentials& credentials);

// How long a write waits for another process's lock before it gives error 3260 (milliseconds;
// 2000 unless changed).
void setLockTimeout(int milliseconds);

class Database
{
public:
    Database(); // not open
    ~Database();
    Database(const Database&);
    Database& operator=(const Database&);
    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;

    // OpenDatabase(path) with the engine's default options: shared, read and write. The user and
    // password are checked against the workgroup file first (3028 when it is missing or unreadable,
    // 3029 when they do not match). A missing file gives 3024 and is never created; a file that is
    // not a database or holds no table (an empty file) gives 3343 and is left as it was, a damaged
    // one 3049; a file that cannot be written (read-only, or on a read-only disk) gives 3027 at
    // once rather than at the first save. A file already open in this process is not
    // opened again: every Database on it (code and data controls alike) shares one connection.
    static Database open(const QString& path); // under setWorkgroup's file and user
    static Database open(const QString& path, const QString& workgroupPath, const Credentials& credentials);

    bool isOpen() const;
    QString Name() const; // the file's path as opened

    // OpenRecordset(name): a bare table name gives a table-type recordset (Index, Seek), any SQL text
    // a dynaset. An unknown table gives 3078. A dynaset over one table ("select * from T where ...
    // order by ...", or plain column names) can be changed; one over a join, an aggregate or a
    // DISTINCT is a read-only copy whose values are typed by how they are stored. A dynaset holds the
    // rows its query found; rows that others add appear after Requery.
    Recordset OpenRecordset(const QString& source) const;
    // OpenRecordset(source, type): a table name may also be opened as a dynaset or a snapshot, and
    // any SQL text as a snapshot.
    Recordset OpenRecordset(const QString& source, RecordsetType type) const;
    // A dynaset over a SQL text with values bound to its "?" placeholders.
    Recordset OpenRecordset(const QString& sql, const Params& params) const;

    // Execute(sql): a delete, update or insert statement with bound values, run in a transaction;
    // returns the number of rows it changed (RecordsAffected). "delete * from T" is accepted as the
    // old engine wrote it. Lock conflicts give 3260, duplicate keys 3022.
    int Execute(const QString& sql, const Params& params = {}) const;

    // Close: this handle lets go of the file; the connection closes with the last handle and
    // recordset on it.
    void Close();

    std::shared_ptr<detail::Connection> connection() const { return m_connection; }

private:
    explicit Database(std::shared_ptr<detail::Connection> connection);
    std::shared_ptr<detail::Connection> m_connection;
};

// Writes every committed change of each database file this process has open into the file itself
// and empties its write-ahead log, as closing the last connection on it would. The program calls it
// on its way out, since the process end skips the destructors that close the connections; the
// connections stay usable.
void flushAllDatabases();


// A scoped transaction for a caller that changes several rows as one operation: all of it or none
// of it. commit() makes the changes stand; leaving the scope without commit() (an early return or
// an exception) rolls them back. Transactions nest: one begun inside another is a savepoint that
// commits into the outer one, so a routine that uses one can run inside its caller's. The outermost
// one takes the file's write lock at once (waiting at most the lock timeout, then 3260).
class Transaction
{
public:
    explicit Transaction(const Database& db);
    explicit Transaction(std::shared_ptr<detail::Connection> connection); // inside the layer
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();

private:
    std::shared_ptr<detail::Connection> m_connection;
    int m_level = 0;
    bool m_done = false;
};

} // namespace jet
