/*
 * Keeps user names and password hashes in a small SQLite database. Each function opens its own
 * connection through File, which closes it on scope exit, and binds the user name as a parameter.
 * Creation stores one row; checking reads that row and passes its hash to checkPassword. Names
 * differing only in ASCII letter case are the same user, because the column is NOCASE.
 */
#include "jet/workgroup.h"

#include "jet/password.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace jet {
namespace {

// A small RAII holder for the workgroup file's own connection.
struct File
{
    sqlite3* db = nullptr;
    // SQLite can hand back a connection even when opening failed, so it is closed either way;
    // closing null does nothing.
    ~File() { sqlite3_close(db); }
    bool run(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

} // namespace

void createWorkgroupFile(const QString& path, const Credentials& credentials, HashCost cost)
{
    if (QFileInfo::exists(path))
        vb::raise(vb::err::FileAlreadyExists);
    const QString hash = hashPassword(credentials.password, cost);
    bool ok = false;
    {
        // This block closes the connection before the failure path removes the file. The statement
        // must be finalized first, since sqlite3_close refuses a connection that still has one.
        File f;
        ok = sqlite3_open_v2(path.toUtf8().constData(), &f.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr) == SQLITE_OK &&
             f.run("CREATE TABLE USERS (NAME TEXT PRIMARY KEY COLLATE NOCASE, HASH TEXT NOT NULL)");
        sqlite3_stmt* st = nullptr;
        if (ok && sqlite3_prepare_v2(f.db, "INSERT INTO USERS (NAME, HASH) VALUES (?, ?)", -1, &st,
                                     nullptr) == SQLITE_OK) {
            const QByteArray user = credentials.user.toUtf8();
            const QByteArray h = hash.toUtf8();
            sqlite3_bind_text(st, 1, user.constData(), int(user.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, h.constData(), int(h.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(st) == SQLITE_DONE;
        } else {
            ok = false;
        }
        sqlite3_finalize(st);
    }
    if (!ok) {
        // A half-made file left here would make the next attempt fail with FileAlreadyExists.
        QFile::remove(path);
        vb::raise(vb::err::PathFileAccessError);
    }
}

void checkAccount(const QString& workgroupPath, const Credentials& credentials)
{
    if (!QFileInfo(workgroupPath).isFile())
        raise(err::WorkgroupMissing);
    File f;
    QString stored;
    bool known = false;
    {
        sqlite3_stmt* st = nullptr;
        // SQLite reads the file lazily, so one that is no database, or has no USERS table, can
        // open and then fail at the prepare.
        if (sqlite3_open_v2(workgroupPath.toUtf8().constData(), &f.db, SQLITE_OPEN_READONLY, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v2(f.db, "SELECT HASH FROM USERS WHERE NAME = ?", -1, &st, nullptr) !=
                SQLITE_OK) {
            sqlite3_finalize(st);
            raise(err::WorkgroupMissing);
        }
        const QByteArray user = credentials.user.toUtf8();
        sqlite3_bind_text(st, 1, user.constData(), int(user.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            known = true;
            // The column's text belongs to the statement, so it is copied before the finalize.
            stored = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            raise(err::WorkgroupMissing);
    }
    if (!known || !checkPassword(credentials.password, stored))
        raise(err::BadAccount);
}

} // namespace jet
