/*
 * Turns calls on a database handle into work on its shared connection: opening recordsets, running
 * statements and scoping transactions. A source text is first classed as a bare table name or as
 * SQL, which decides between a recordset over the table and one over a query. Execute opens a
 * transaction of its own only when the connection has none, and Transaction keeps the level it was
 * given so that it ends that same level.
 */
#include "jet/database.h"

#include "jet/connection.h"
#include "jet/recordset.h"
#include "jet/recordset_impl.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <optional>

namespace jet {
namespace {

// A bare table name: letters, digits and underscores, or any name in brackets or double quotes.
bool isTableName(const QString& source)
{
    // A quoted name needs at least one character inside and no closing mark before the last.
    // "[T1], [T2]" starts and ends with brackets but has a "]" inside, so it is taken as SQL.
    const QStringView t = QStringView(source).trimmed();
    if (t.size() >= 3 && ((t.front() == u'[' && t.back() == u']') || (t.front() == u'"' && t.back() == u'"')))
        return !t.mid(1, t.size() - 2).contains(t.back());
    if (t.isEmpty())
        return false;
    // One space or punctuation mark makes the text SQL. 10_4 passes without quotes, while a name
    // with a letter outside ASCII passes only in brackets or double quotes.
    for (QChar ch : t)
        if (!(ch == u'_' || (ch.unicode() < 128 && ch.isLetterOrNumber())))
            return false;
    return true;
}

QString stripQuotes(const QString& name)
{
    const QString t = name.trimmed();
    if (t.size() >= 2 &&
        ((t.startsWith(u'[') && t.endsWith(u']')) || (t.startsWith(u'"') && t.endsWith(u'"'))))
        return t.mid(1, t.size() - 2);
    return t;
}

// The statement's leading keyword.
QStringView firstWord(const QString& sql)
{
    // The result is a view into the caller's string, which must outlive it. It is empty when the
    // text starts with something other than a letter, such as a comment.
    qsizetype from = 0;
    while (from < sql.size() && sql[from].isSpace())
        ++from;
    qsizetype to = from;
    while (to < sql.size() && sql[to].isLetter())
        ++to;
    return QStringView(sql).mid(from, to - from);
}

// Guards each use of a handle that was never opened or has been closed, before the connection is
// dereferenced.
std::shared_ptr<detail::Connection> require(const std::shared_ptr<detail::Connection>& c)
{
    if (!c)
        vb::raise(vb::err::ObjectVariableNotSet);
    return c;
}

} // namespace

// The defaults kept by setWorkgroup live beside the registry.
namespace detail {
void defaultAccount(QString* workgroup, Credentials* credentials);
}

Database::Database() = default;
Database::~Database() = default;
Database::Database(const Database&) = default;
Database& Database::operator=(const Database&) = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::Database(std::shared_ptr<detail::Connection> connection) : m_connection(std::move(connection)) {}

Database Database::open(const QString& path)
{
    QString workgroup;
    Credentials credentials;
    detail::defaultAccount(&workgroup, &credentials);
    return open(path, workgroup, credentials);
}

Database Database::open(const QString& path, const QString& workgroupPath, const Credentials& credentials)
{
    return Database(detail::Connection::open(path, workgroupPath, credentials));
}

bool Database::isOpen() const
{
    return m_connection != nullptr;
}

QString Database::Name() const
{
    return m_connection ? m_connection->path() : QString();
}

Recordset Database::OpenRecordset(const QString& source) const
{
    return OpenRecordset(source, isTableName(source) ? RecordsetType::Table : RecordsetType::Dynaset);
}

Recordset Database::OpenRecordset(const QString& source, RecordsetType type) const
{
    auto c = require(m_connection);
    if (type == RecordsetType::Snapshot) {
        // A table name becomes a SELECT using the name as stored, quoted, so [10_4] is valid in
        // the SQL; an unknown table raises its error here, before any query is built.
        const QString sql = isTableName(source)
                                ? QStringLiteral("SELECT * FROM ") + detail::quoted(c->requireTable(stripQuotes(source))->name)
                                : source;
        return Recordset(detail::RecordsetImpl::forQuery(c, sql, {}, true));
    }
    if (isTableName(source)) {
        auto table = c->requireTable(stripQuotes(source));
        return Recordset(detail::RecordsetImpl::forTable(c, table, type));
    }
    // Only SQL text reaches this point, and a table-type recordset cannot be opened over it.
    if (type == RecordsetType::Table)
        raise(err::UnknownTable);
    return Recordset(detail::RecordsetImpl::forQuery(c, source, {}));
}

Recordset Database::OpenRecordset(const QString& sql, const Params& params) const
{
    auto c = require(m_connection);
    // Goes through the typed overload to get a dynaset; the overload without a type would open a
    // table-type recordset.
    if (isTableName(sql) && params.isEmpty())
        return OpenRecordset(sql, RecordsetType::Dynaset);
    return Recordset(detail::RecordsetImpl::forQuery(c, sql, params));
}

int Database::Execute(const QString& sql, const Params& params) const
{
    auto c = require(m_connection);
    const QStringView verb = firstWord(sql);
    QString text = sql;
    // "delete * from T" becomes "DELETE FROM T". The pattern is anchored at the start, so a star
    // in a WHERE clause stays as written. The verb still views the untouched sql, not the edited
    // text.
    if (verb.compare(u"delete", Qt::CaseInsensitive) == 0 && sql.contains(u'*')) {
        static const QRegularExpression oldDelete(QStringLiteral("^\\s*delete\\s+\\*\\s+from\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
        text.replace(oldDelete, QStringLiteral("DELETE FROM"));
    }
    // One statement is atomic by itself: inside an open transaction it needs no savepoint of its own.
    std::optional<Transaction> tx;
    if (c->depth() == 0)
        tx.emplace(*this);
    int changed = 0;
    {
        // The inner scope resets the statement and clears its bindings before the commit below. If
        // binding or stepping raises, a transaction begun here is rolled back by its destructor.
        detail::Statement s = c->prepare(text);
        s.bind(params);
        while (s.step()) {
        }
        // Read at once, since a later statement that changes rows on this connection would
        // overwrite the count.
        changed = sqlite3_changes(c->handle());
    }
    if (tx)
        tx->commit();
    // Cached table descriptions and query shapes may no longer match the file after these verbs.
    if (verb.compare(u"alter", Qt::CaseInsensitive) == 0 || verb.compare(u"create", Qt::CaseInsensitive) == 0 ||
        verb.compare(u"drop", Qt::CaseInsensitive) == 0)
        c->forgetSchema();
    return changed;
}

void Database::Close()
{
    m_connection.reset();
}

Transaction::Transaction(const Database& db) : Transaction(db.connection()) {}

Transaction::Transaction(std::shared_ptr<detail::Connection> connection) : m_connection(require(connection))
{
    // If this raises, the object was never constructed and its destructor does not run, so no
    // level is rolled back that was not opened.
    m_level = m_connection->begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_connection->rollback(m_level);
}

void Transaction::commit()
{
    if (m_done)
        vb::raise(vb::err::InvalidProcedureCall);
    // Marked done only once the connection has committed: when the commit raises, the destructor
    // still rolls the level back.
    m_connection->commit(m_level);
    m_done = true;
}

void Transaction::rollback()
{
    // A second rollback, or one after a commit, does nothing, whereas a commit after either raises
    // an error.
    if (m_done)
        return;
    m_connection->rollback(m_level);
    m_done = true;
}

} // namespace jet
