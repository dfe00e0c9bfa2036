// Small database files for the repair tests, made and read with the library directly so that the
// checks do not go through the code under test.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace repairtest {

struct CloseDb
{
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

inline Db open(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return Db(db);
}

inline void exec(const QString& path, const QString& sql)
{
    Db db = open(path);
    char* error = nullptr;
    const int rc = sqlite3_exec(db.get(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
}

// Every row a query gives, its values joined by "|".
inline QStringList rows(const QString& path, const QString& sql)
{
    Db db = open(path);
    sqlite3_stmt* stmt = nullptr;
    QStringList out;
    if (sqlite3_prepare_v2(db.get(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db.get()))};
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        out << values.join(QLatin1Char('|'));
    }
    if (rc != SQLITE_DONE)
        out << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_finalize(stmt);
    return out;
}

inline QString value(const QString& path, const QString& sql)
{
    const QStringList all = rows(path, sql);
    return all.isEmpty() ? QString() : all.first();
}

inline QString integrity(const QString& path)
{
    return rows(path, QStringLiteral("PRAGMA integrity_check")).join(QLatin1Char('\n'));
}

// A database like the program's: a counter table with an index, a page table with a number-like
// column name, a view, a schema version, and `people` rows of which every `keepEvery`-th is kept.
inline void makeDatabase(const QString& path, int people = 2000, int keepEvery = 1, bool wal = true)
{
    exec(path, QStringLiteral(
                   "PRAGMA journal_mode=%1; PRAGMA user_version=7;"
                   "CREATE TABLE PERSONS (REFNO INTEGER PRIMARY KEY AUTOINCREMENT, NAME TEXT NOT NULL,"
                   "  AMOUNT REAL);"
                   "CREATE INDEX PERSONS_NAME ON PERSONS (NAME);"
                   "CREATE TABLE \"_TR3\" (PERSONNO INTEGER, \"10_4\" REAL, NOTE TEXT);"
                   "CREATE VIEW RICH AS SELECT NAME FROM PERSONS WHERE AMOUNT > 1000;"
                   "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %2)"
                   "  INSERT INTO PERSONS (NAME, AMOUNT) SELECT printf('Person %05d %s', x,"
                   "  substr('abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ', 1 + x % 20, 30)),"
                   "  x * 1.25 FROM n;"
                   "INSERT INTO \"_TR3\" SELECT REFNO, AMOUNT / 2, 'note' FROM PERSONS WHERE REFNO <= 50;"
                   "DELETE FROM PERSONS WHERE REFNO % %3 <> 0;")
                   .arg(wal ? QStringLiteral("WAL") : QStringLiteral("DELETE"))
                   .arg(people)
                   .arg(keepEvery));
}

inline QStringList persons(const QString& path)
{
    return rows(path, QStringLiteral("SELECT REFNO, NAME, AMOUNT FROM PERSONS ORDER BY REFNO"));
}

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Overwrites the `nth` table leaf page of the file (counted from the middle of the file onwards)
// with garbage, as a disk fault would. Returns the page number, or 0 when there is none.
inline int damageLeafPage(const QString& path, int pageSize = 4096)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return 0;
    const qint64 pages = file.size() / pageSize;
    for (qint64 page = pages / 2; page < pages; ++page) {
        file.seek(page * pageSize);
        if (file.read(1) == QByteArray(1, '\x0d')) {
            file.seek(page * pageSize);
            file.write(QByteArray(pageSize, '\x5a'));
            return int(page + 1);
        }
    }
    return 0;
}

// Changes the letters of one stored name in place in a PERSONS table page, leaving the page readable
// but its index no longer matching it, as stray bytes written into a row would. Returns whether the
// name was found.
inline bool scribbleOverName(const QString& path, const QByteArray& name, int pageSize = 4096)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    for (qsizetype at = bytes.indexOf(name); at >= 0; at = bytes.indexOf(name, at + 1)) {
        const qsizetype page = at / pageSize * pageSize;
        if (bytes.at(page == 0 ? 100 : page) != '\x0d') // a table leaf, not the index's page
            continue;
        QByteArray scribbled = name;
        scribbled[1] = 'x';
        file.seek(at);
        file.write(scribbled);
        return true;
    }
    return false;
}

// Another process that holds a database file open until it is dropped.
class Holder
{
public:
    explicit Holder(const QString& path)
    {
        m_process.start(QStringLiteral(KEL_REPAIR_HOLDER), {path});
        m_ready = m_process.waitForReadyRead(10000) && m_process.readLine().trimmed() == "ready";
    }
    ~Holder()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

} // namespace repairtest
