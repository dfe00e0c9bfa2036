#include "jet/maintenance.h"

#include "jet/errors.h"
#include "vb/error.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace jet {
namespace {

// The engine's numbers for a file as a whole that its error registry does not hold.
namespace num {
constexpr int InvalidPath = 3044;
constexpr int FileInUse = 3045;
constexpr int NoPermission = 3051;
constexpr int DatabaseExists = 3204;
} // namespace num

[[noreturn]] void fail(int number, const QString& path)
{
    switch (number) {
    case num::InvalidPath:
        throw vb::Error(number, QStringLiteral("'%1' isn't a valid path.").arg(path));
    case num::FileInUse:
        throw vb::Error(number, QStringLiteral("Couldn't use '%1'; file already in use.").arg(path));
    case num::NoPermission:
        throw vb::Error(number, QStringLiteral("Couldn't open file '%1'; permission denied.").arg(path));
    case num::DatabaseExists:
        throw vb::Error(number, QStringLiteral("Database already exists."));
    default:
        jet::raise(number);
    }
}

// Turns a result code of the library into the engine's error for `path`.
[[noreturn]] void failWith(int code, const QString& path)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        fail(num::FileInUse, path);
    case SQLITE_NOTADB:
        fail(err::NotADatabase, path);
    case SQLITE_FULL:
        fail(err::NoSpace, path);
    case SQLITE_IOERR:
        fail(err::DiskIo, path);
    case SQLITE_PERM:
    case SQLITE_READONLY:
        fail(num::NoPermission, path);
    case SQLITE_CANTOPEN:
        fail(QFileInfo(path).dir().exists() ? num::NoPermission : num::InvalidPath, path);
    default:
        fail(err::Corrupt, path);
    }
}

struct Finalize
{
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

struct CloseDb
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseDb>;

// Prepares `sql`; nullptr with the result code in `code` when it cannot be prepared.
Statement prepare(sqlite3* db, const QString& sql, int* code = nullptr)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
    if (code)
        *code = rc;
    return Statement(rc == SQLITE_OK ? stmt : nullptr);
}

// Runs statements that return nothing; raises the engine's error for `path` on failure.
void exec(sqlite3* db, const QString& sql, const QString& path)
{
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        failWith(rc, path);
}

QString textColumn(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
}

// A single text value of a query (pragmas and the like); empty when it cannot be read.
QString scalar(sqlite3* db, const QString& sql)
{
    Statement stmt = prepare(db, sql);
    if (!stmt || sqlite3_step(stmt.get()) != SQLITE_ROW)
        return QString();
    return textColumn(stmt.get(), 0);
}

QString quoted(const QString& name)
{
    QString inner = name;
    return QLatin1Char('"') + inner.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// A name to write a fresh copy under: missing or an empty file (a name reserved for us).
void checkDestination(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || info.size() > 0))
        fail(num::DatabaseExists, path);
    if (!info.dir().exists())
        fail(num::InvalidPath, path);
}

Connection openFile(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    Connection conn(db);
    if (rc != SQLITE_OK)
        failWith(rc, path);
    return conn;
}

// Gives the copy the write-ahead log when the original had one.
void keepJournalMode(sqlite3* db, const QString& journalMode, const QString& path)
{
    if (journalMode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
        exec(db, QStringLiteral("PRAGMA journal_mode=WAL"), path);
}

// One entry of the file's schema, in the order it was made.
struct SchemaEntry
{
    QString type;
    QString name;
    QString sql;
    QString table; // the table an index or trigger belongs to
};

bool isInternal(const QString& name)
{
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// Copies the rows of one table out of a damaged file. Reading goes by rowid; where a row or a page
// cannot be read, the copy searches for the next rowid from which reading works again and goes on
// from there, so only the unreadable stretch is lost.
class TableCopier
{
public:
    TableCopier(sqlite3* from, sqlite3* to, const QString& table, const QString& path)
        : m_from(from), m_to(to), m_table(table), m_path(path)
    {
        readColumns();
    }

    bool damaged() const { return m_damaged; }
    qint64 rows() const { return m_rows; }

    void copy()
    {
        prepareInsert();
        if (withoutRowid())
            copyInKeyOrder();
        else
            copyByRowid();
    }

private:
    void readColumns()
    {
        Statement info = prepare(m_from, QStringLiteral("PRAGMA table_xinfo(%1)").arg(quoted(m_table)));
        while (info && sqlite3_step(info.get()) == SQLITE_ROW) {
            if (sqlite3_column_int(info.get(), 6) == 0) // neither hidden nor generated
                m_columns << quoted(textColumn(info.get(), 1));
        }
    }

    bool withoutRowid()
    {
        Statement list = prepare(m_from, QStringLiteral("PRAGMA table_list(%1)").arg(quoted(m_table)));
        return list && sqlite3_step(list.get()) == SQLITE_ROW && sqlite3_column_int(list.get(), 4) != 0;
    }

    void prepareInsert()
    {
        QStringList marks;
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            marks << QStringLiteral("?");
        // Rows that break the table's own rules can only be garbage from the damage.
        const QString sql =
            QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                .arg(quoted(m_table), m_columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        int rc = SQLITE_OK;
        m_insert = prepare(m_to, sql, &rc);
        if (!m_insert)
            failWith(rc, m_path);
    }

    // Writes the row under the cursor, whose table columns start at `first`.
    void write(sqlite3_stmt* row, int first)
    {
        sqlite3_stmt* ins = m_insert.get();
        for (int i = 0; i < int(m_columns.size()); ++i)
            sqlite3_bind_value(ins, i + 1, sqlite3_column_value(row, first + i));
        const int rc = sqlite3_step(ins);
        sqlite3_reset(ins);
        if (rc != SQLITE_DONE)
            failWith(rc, m_path);
        if (sqlite3_changes(m_to) > 0)
            ++m_rows;
    }

    Statement selectFrom(const QString& extra)
    {
        const QString sql = QStringLiteral("SELECT rowid, %1 FROM %2 NOT INDEXED %3")
                                .arg(m_columns.join(QLatin1Char(',')), quoted(m_table), extra);
        return prepare(m_from, sql);
    }

    void copyInKeyOrder()
    {
        Statement scan = prepare(
            m_from,
            QStringLiteral("SELECT %1 FROM %2").arg(m_columns.join(QLatin1Char(',')), quoted(m_table)));
        int rc = scan ? SQLITE_ROW : SQLITE_CORRUPT;
        while (scan && (rc = sqlite3_step(scan.get())) == SQLITE_ROW)
            write(scan.get(), 0);
        m_damaged = rc != SQLITE_DONE;
    }

    void copyByRowid()
    {
        Statement scan = selectFrom(QStringLiteral("WHERE rowid >= ? ORDER BY rowid"));
        if (!scan) {
            m_damaged = true;
            return;
        }
        qint64 from = std::numeric_limits<qint64>::min();
        for (;;) {
            sqlite3_reset(scan.get());
            sqlite3_bind_int64(scan.get(), 1, from);
            int rc;
            qint64 last = from;
            bool any = false;
            while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
                last = sqlite3_column_int64(scan.get(), 0);
                any = true;
                write(scan.get(), 1);
            }
            if (rc == SQLITE_DONE)
                return;
            m_damaged = true;
            const qint64 after = any ? last + 1 : from;
            if (any && last == std::numeric_limits<qint64>::max())
                return;
            if (!nextReadable(after, &from))
                return;
        }
    }

    // Whether reading can start at `rowid`: the first row from there (if any) reads whole. Stepping
    // reads every column of the row, overflow pages included.
    bool readableFrom(qint64 rowid)
    {
        if (!m_probe)
            m_probe = selectFrom(QStringLiteral("WHERE rowid >= ? ORDER BY rowid LIMIT 1"));
        sqlite3_stmt* probe = m_probe.get();
        sqlite3_reset(probe);
        sqlite3_bind_int64(probe, 1, rowid);
        const int rc = sqlite3_step(probe);
        sqlite3_reset(probe);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

    // The smallest rowid above the unreadable `bad` from which reading works, found by doubling
    // the stride until a readable point turns up and then halving back towards `bad`.
    bool nextReadable(qint64 bad, qint64* found)
    {
        constexpr qint64 top = std::numeric_limits<qint64>::max();
        qint64 stride = 1;
        qint64 good = 0;
        for (;;) {
            good = bad > top - stride ? top : bad + stride;
            if (readableFrom(good))
                break;
            if (good == top)
                return false;
            bad = good;
            stride = stride > top / 2 ? top : stride * 2;
        }
        while (good - bad > 1) {
            const qint64 mid = bad + (good - bad) / 2;
            (readableFrom(mid) ? good : bad) = mid;
        }
        *found = good;
        return true;
    }

    sqlite3* m_from;
    sqlite3* m_to;
    QString m_table;
    QString m_path;
    QStringList m_columns;
    Statement m_insert;
    Statement m_probe;
    bool m_damaged = false;
    qint64 m_rows = 0;
};

// The rows a damaged table held, as the first of its indexes that still reads whole counts them (an
// index lives in pages of its own); -1 when none does.
qint64 rowsCountedByAnIndex(sqlite3* db, const QList<SchemaEntry>& schema, const QString& table)
{
    for (const SchemaEntry& entry : schema) {
        if (entry.type != QLatin1String("index") || entry.table.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        // A partial index holds only some of the rows.
        if (entry.sql.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive))
            continue;
        Statement first = prepare(db, QStringLiteral("SELECT name FROM pragma_index_info(?) WHERE seqno = 0"));
        const QByteArray index = entry.name.toUtf8();
        if (!first || sqlite3_bind_text(first.get(), 1, index.constData(), int(index.size()), SQLITE_TRANSIENT) != SQLITE_OK ||
            sqlite3_step(first.get()) != SQLITE_ROW || sqlite3_column_type(first.get(), 0) == SQLITE_NULL)
            continue;
        // Ordered by the index's first column, the scan reads the index alone.
        Statement count = prepare(db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 INDEXED BY %2 ORDER BY %3)")
                                          .arg(quoted(table), quoted(entry.name), quoted(textColumn(first.get(), 0))));
        if (count && sqlite3_step(count.get()) == SQLITE_ROW)
            return sqlite3_column_int64(count.get(), 0);
    }
    return -1;
}

// Header settings that a fresh file must have before its first table.
void copyHeaderSettings(sqlite3* from, sqlite3* to, const QString& path)
{
    const QString pageSize = scalar(from, QStringLiteral("PRAGMA page_size"));
    const QString autoVacuum = scalar(from, QStringLiteral("PRAGMA auto_vacuum"));
    const QString encoding = scalar(from, QStringLiteral("PRAGMA encoding"));
    if (!pageSize.isEmpty())
        exec(to, QStringLiteral("PRAGMA page_size=%1").arg(pageSize.toInt()), path);
    if (!autoVacuum.isEmpty())
        exec(to, QStringLiteral("PRAGMA auto_vacuum=%1").arg(autoVacuum.toInt()), path);
    if (encoding == QLatin1String("UTF-16le") || encoding == QLatin1String("UTF-16be"))
        exec(to, QStringLiteral("PRAGMA encoding='%1'").arg(encoding), path);
}

void copyVersionSettings(sqlite3* from, sqlite3* to, const QString& path)
{
    for (const char* pragma : {"user_version", "application_id"}) {
        const QString name = QLatin1String(pragma);
        const QString value = scalar(from, QStringLiteral("PRAGMA %1").arg(name));
        exec(to, QStringLiteral("PRAGMA %1=%2").arg(name).arg(value.toInt()), path);
    }
}

// The counters of AUTOINCREMENT tables, so that no number given out before is given out again.
void copyCounters(sqlite3* from, sqlite3* to, const QString& path)
{
    Statement read = prepare(from, QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    Statement has = prepare(to, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"));
    if (!read || !has || sqlite3_step(has.get()) != SQLITE_ROW)
        return;
    int rc = SQLITE_OK;
    Statement add = prepare(to,
                            QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?1, ?2 "
                                           "WHERE EXISTS (SELECT 1 FROM sqlite_master WHERE type = "
                                           "'table' AND name = ?1) AND NOT EXISTS (SELECT 1 FROM "
                                           "sqlite_sequence WHERE name = ?1)"),
                            &rc);
    Statement raise =
        prepare(to, QStringLiteral("UPDATE sqlite_sequence SET seq = ?2 WHERE name = ?1 AND seq < ?2"));
    if (!add || !raise)
        failWith(rc, path);
    while (sqlite3_step(read.get()) == SQLITE_ROW) {
        for (sqlite3_stmt* s : {add.get(), raise.get()}) {
            sqlite3_bind_value(s, 1, sqlite3_column_value(read.get(), 0));
            sqlite3_bind_int64(s, 2, sqlite3_column_int64(read.get(), 1));
            rc = sqlite3_step(s);
            sqlite3_reset(s);
            if (rc != SQLITE_DONE)
                failWith(rc, path);
        }
    }
}

QList<SchemaEntry> readSchema(sqlite3* db, const QString& path)
{
    Statement stmt = prepare(db, QStringLiteral("SELECT type, name, sql, tbl_name FROM sqlite_master "
                                                "WHERE sql IS NOT NULL ORDER BY rowid"));
    if (!stmt)
        fail(err::Corrupt, path);
    QList<SchemaEntry> schema;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        schema.append({textColumn(stmt.get(), 0), textColumn(stmt.get(), 1), textColumn(stmt.get(), 2),
                       textColumn(stmt.get(), 3)});
    if (rc != SQLITE_DONE)
        fail(err::Corrupt, path);
    return schema;
}

// While a damaged file is read and copied, no statement may reach another file.
int denyAttach(void*, int action, const char*, const char*, const char*, const char*)
{
    return action == SQLITE_ATTACH || action == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

class AttachDenied
{
public:
    explicit AttachDenied(std::initializer_list<sqlite3*> dbs) : m_dbs(dbs)
    {
        for (sqlite3* db : m_dbs)
            sqlite3_set_authorizer(db, denyAttach, nullptr);
    }
    ~AttachDenied()
    {
        for (sqlite3* db : m_dbs)
            sqlite3_set_authorizer(db, nullptr, nullptr);
    }
    AttachDenied(const AttachDenied&) = delete;
    AttachDenied& operator=(const AttachDenied&) = delete;

private:
    QList<sqlite3*> m_dbs;
};

// Whether what follows a statement is only blanks and comments.
bool nothingMore(sqlite3* db, const char* tail)
{
    sqlite3_stmt* next = nullptr;
    const int rc = sqlite3_prepare_v2(db, tail, -1, &next, nullptr);
    sqlite3_finalize(next);
    return rc == SQLITE_OK && !next;
}

// Makes one entry of the damaged file's schema in the fresh file. The text comes from the damaged
// file, so it is run only as what it claims to be: one CREATE statement of the entry's own kind,
// with nothing after it. Anything else refuses the file as damaged.
void createEntry(sqlite3* db, const SchemaEntry& entry, const QString& path)
{
    static const QRegularExpression lead(
        QStringLiteral("^\\s*CREATE\\s+(UNIQUE\\s+)?(TABLE|INDEX|VIEW|TRIGGER)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch kind = lead.match(entry.sql);
    if (!kind.hasMatch() || kind.captured(2).compare(entry.type, Qt::CaseInsensitive) != 0 ||
        (kind.hasCaptured(1) && !kind.captured(1).isEmpty() && entry.type != QLatin1String("index")))
        fail(err::Corrupt, path);
    const QByteArray text = entry.sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, &tail);
    const Statement stmt(raw);
    if (rc != SQLITE_OK || !stmt || !nothingMore(db, tail))
        fail(err::Corrupt, path);
    const int done = sqlite3_step(stmt.get());
    if (done != SQLITE_DONE)
        failWith(done, path);
}

void createEntries(sqlite3* db, const QList<SchemaEntry>& schema, const QStringList& types,
                   const QString& path)
{
    for (const SchemaEntry& entry : schema) {
        if (types.contains(entry.type) && !isInternal(entry.name))
            createEntry(db, entry, path);
    }
}

} // namespace

ExclusiveFile::ExclusiveFile(const QString& path) : m_path(path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        fail(err::FileNotFound, path);
    // The engine would take an empty file for a new database and write one into it.
    if (info.size() == 0)
        fail(err::NotADatabase, path);
    Connection conn = openFile(path, SQLITE_OPEN_READWRITE);
    // The engine falls back to reading a file that its mode or its disk keeps from being written;
    // the work would fail at its first write, so the file is refused as read-only now.
    if (sqlite3_db_readonly(conn.get(), "main") == 1)
        fail(err::ReadOnly, path);
    m_db = conn.get();
    // In exclusive locking mode the first transaction takes the file's exclusive lock and keeps
    // it; any other connection holding the file open makes that fail at once.
    // Only the file itself: a copy written through this connection (VACUUM INTO) keeps the normal
    // mode, which deletes its journal instead of clearing it with two more flushes.
    exec(m_db, QStringLiteral("PRAGMA main.locking_mode=EXCLUSIVE"), path);
    exec(m_db, QStringLiteral("BEGIN EXCLUSIVE; COMMIT"), path);
    conn.release();
}

ExclusiveFile::~ExclusiveFile()
{
    if (m_db)
        sqlite3_close(m_db);
}

void ExclusiveFile::compactInto(const QString& destination)
{
    checkDestination(destination);
    int rc = SQLITE_OK;
    Statement vacuum = prepare(m_db, QStringLiteral("VACUUM INTO ?"), &rc);
    if (!vacuum)
        failWith(rc, m_path);
    const QByteArray name = destination.toUtf8();
    sqlite3_bind_text(vacuum.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(vacuum.get());
    if (rc != SQLITE_DONE)
        failWith(rc, m_path);
}

bool ExclusiveFile::hasTable(const QString& name)
{
    int rc = SQLITE_OK;
    Statement stmt = prepare(
        m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), &rc);
    if (!stmt)
        failWith(rc, m_path);
    const QByteArray text = name.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failWith(rc, m_path);
    return rc == SQLITE_ROW;
}

qint64 ExclusiveFile::addMissingRows(const QString& table, const QStringList& columns, int keyColumns,
                                     const QList<QList<double>>& rows)
{
    QStringList names, marks, keys;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        names.append(quoted(columns[i]));
        marks.append(QStringLiteral("?%1").arg(i + 1));
        if (i < keyColumns)
            keys.append(quoted(columns[i]) + QStringLiteral(" = ?%1").arg(i + 1));
    }
    exec(m_db, QStringLiteral("BEGIN IMMEDIATE"), m_path);
    qint64 added = 0;
    try {
        int rc = SQLITE_OK;
        Statement insert = prepare(m_db,
                                   QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)")
                                       .arg(quoted(table), names.join(QStringLiteral(", ")),
                                            marks.join(QStringLiteral(", ")), keys.join(QStringLiteral(" AND "))),
                                   &rc);
        if (!insert)
            failWith(rc, m_path);
        for (const QList<double>& row : rows) {
            sqlite3_reset(insert.get());
            for (qsizetype i = 0; i < row.size(); ++i)
                sqlite3_bind_double(insert.get(), int(i + 1), row[i]);
            rc = sqlite3_step(insert.get());
            if (rc != SQLITE_DONE)
                failWith(rc, m_path);
            added += sqlite3_changes(m_db);
        }
        exec(m_db, QStringLiteral("COMMIT"), m_path);
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return added;
}

QStringList ExclusiveFile::integrityProblems(Check depth)
{
    QStringList problems;
    Statement check = prepare(m_db, depth == Check::Pages ? QStringLiteral("PRAGMA quick_check")
                                                          : QStringLiteral("PRAGMA integrity_check"));
    if (!check)
        return {QString::fromUtf8(sqlite3_errmsg(m_db))};
    int rc;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const QString line = textColumn(check.get(), 0);
        if (line != QLatin1String("ok"))
            problems << line;
    }
    if (rc != SQLITE_DONE)
        problems << QString::fromUtf8(sqlite3_errstr(rc));
    return problems;
}

RecoveryReport ExclusiveFile::recoverInto(const QString& destination)
{
    const QList<SchemaEntry> schema = readSchema(m_db, m_path);
    const QString journalMode = scalar(m_db, QStringLiteral("PRAGMA journal_mode"));
    checkDestination(destination);
    Connection to = openFile(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const AttachDenied guard{m_db, to.get()};
    copyHeaderSettings(m_db, to.get(), destination);
    exec(to.get(), QStringLiteral("BEGIN"), destination);
    copyVersionSettings(m_db, to.get(), destination);
    // Indexes come before the rows, so that a row the damage turned into a duplicate is dropped.
    createEntries(to.get(), schema, {QStringLiteral("table"), QStringLiteral("index")}, destination);
    RecoveryReport report;
    for (const SchemaEntry& entry : schema) {
        if (entry.type != QLatin1String("table") || isInternal(entry.name))
            continue;
        TableCopier copier(m_db, to.get(), entry.name, destination);
        copier.copy();
        ++report.tables;
        report.rows += copier.rows();
        if (copier.damaged()) {
            ++report.damagedTables;
            report.damaged.append({entry.name, copier.rows(), rowsCountedByAnIndex(m_db, schema, entry.name)});
        }
    }
    copyCounters(m_db, to.get(), destination);
    createEntries(to.get(), schema, {QStringLiteral("view"), QStringLiteral("trigger")}, destination);
    exec(to.get(), QStringLiteral("COMMIT"), destination);
    keepJournalMode(to.get(), journalMode, destination);
    return report;
}

void ExclusiveFile::detachJournal()
{
    if (!m_detachedFrom.isEmpty())
        return;
    const QString mode = scalar(m_db, QStringLiteral("PRAGMA journal_mode"));
    if (scalar(m_db, QStringLiteral("PRAGMA journal_mode=MEMORY")).compare(QLatin1String("memory"),
                                                                        Qt::CaseInsensitive) != 0 ||
        QFileInfo::exists(m_path + QLatin1String("-wal")) || QFileInfo::exists(m_path + QLatin1String("-journal")))
        fail(err::DiskIo, m_path);
    m_detachedFrom = mode;
}

void ExclusiveFile::restoreJournal()
{
    if (m_detachedFrom.isEmpty() || !m_db)
        return;
    exec(m_db, QStringLiteral("PRAGMA journal_mode=") +
                   (m_detachedFrom.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("WAL")
                        : QStringLiteral("DELETE")),
         m_path);
    m_detachedFrom.clear();
}

void ExclusiveFile::close()
{
    if (!m_db)
        return;
    const int rc = sqlite3_close(m_db);
    m_db = nullptr;
    if (rc != SQLITE_OK)
        failWith(rc, m_path);
    // After detachJournal() the name may hold another file, whose log is not ours to judge.
    if (m_detachedFrom.isEmpty() && QFileInfo(m_path + QLatin1String("-wal")).size() > 0)
        fail(err::DiskIo, m_path);
}

void compactDatabase(const QString& source, const QString& destination)
{
    ExclusiveFile file(source);
    file.compactInto(destination);
    file.close();
}

} // namespace jet
