/*
 * Builds a new SQLite file from schema text. The text is cut into statements, and each table or
 * index statement that one of the two patterns recognises is rewritten into SQLite's form;
 * anything else passes through unchanged. createDatabaseFile runs the results in one transaction
 * on its own connection and deletes the files again if a step fails. schemaObject uses the same
 * patterns and index naming as schemaSql, so the two must change together.
 */
#include "jet/maker.h"

#include "jet/connection.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace jet {
namespace {

// Takes off one pair of quotes or brackets, so [My Table] gives My Table; a name without a
// matching pair is only trimmed.
QString unquoted(const QString& name)
{
    const QString t = name.trimmed();
    if (t.size() >= 2 &&
        ((t.startsWith(u'"') && t.endsWith(u'"')) || (t.startsWith(u'[') && t.endsWith(u']'))))
        return t.mid(1, t.size() - 2);
    return t;
}

// Splits a column list at the commas outside parentheses.
QStringList topLevelParts(const QString& body)
{
    QStringList parts;
    // Only a comma at depth 0 splits: "A DECIMAL(10,2), B LONG" gives two parts, since the first
    // comma is met at depth 1.
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar ch = body[i];
        if (ch == u'(')
            ++depth;
        else if (ch == u')')
            --depth;
        else if (ch == u',' && depth == 0) {
            parts.append(body.mid(start, i - start));
            start = i + 1;
        }
    }
    parts.append(body.mid(start));
    return parts;
}

// Rewrites one column definition: ACTIVE BOOLEAN NOT NULL becomes BOOLEAN NOT NULL DEFAULT 0 after
// the quoted name. The type is letters only, so a length such as (50) lands in the rest and is
// kept.
QString translateColumn(const QString& definition)
{
    static const QRegularExpression column(
        QStringLiteral("^\\s*(\"[^\"]+\"|\\[[^\\]]+\\]|[A-Za-z0-9_]+)\\s+([A-Za-z]+)(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto m = column.match(definition);
    if (!m.hasMatch())
        return definition;
    const QString name = m.captured(1);
    const QString type = m.captured(2).toUpper();
    static const QStringList constraints = {QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                            QStringLiteral("CONSTRAINT"), QStringLiteral("CHECK"),
                                            QStringLiteral("FOREIGN")};
    // PRIMARY KEY (A, B) also fits the column pattern, as a column PRIMARY of type KEY, and must
    // stay as it is. The captured name still has its quotes, so a column written "PRIMARY" is
    // translated.
    if (constraints.contains(name.toUpper()))
        return definition;
    QString rest = m.captured(3);
    QString out = type;
    if (type == u"COUNTER")
        out = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    else if (type == u"BOOLEAN" && !rest.contains(QLatin1String("DEFAULT"), Qt::CaseInsensitive))
        rest += QStringLiteral(" DEFAULT 0");
    return detail::quoted(unquoted(name)) + QLatin1Char(' ') + out + rest;
}

// CREATE TABLE name (columns) and CREATE [UNIQUE] INDEX name ON table (columns).
const QRegularExpression& tablePattern()
{
    static const QRegularExpression table(
        QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"[^\"]+\"|\\[[^\\]]+\\]|[A-Za-z0-9_]+)\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return table;
}

const QRegularExpression& indexPattern()
{
    static const QRegularExpression index(
        QStringLiteral(
            "^\\s*CREATE\\s+(UNIQUE\\s+)?INDEX\\s+(\"[^\"]+\"|\\[[^\\]]+\\]|[A-Za-z0-9_]+)\\s+ON\\s+"
            "(\"[^\"]+\"|\\[[^\\]]+\\]|[A-Za-z0-9_]+)\\s*(\\(.*\\))\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return index;
}

void removeFiles(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

QStringList schemaStatements(const QString& schema)
{
    QString text;
    for (const QString& line : schema.split(QLatin1Char('\n'))) {
        // Comments go before the split at semicolons, so a semicolon inside a comment ends no
        // statement.
        const qsizetype dash = line.indexOf(QLatin1String("--"));
        text += (dash >= 0 ? line.left(dash) : line) + QLatin1Char('\n');
    }
    QStringList statements;
    for (const QString& s : text.split(QLatin1Char(';')))
        if (!s.trimmed().isEmpty())
            statements.append(s.trimmed());
    return statements;
}

QString schemaSql(const QString& statement)
{
    if (const auto m = tablePattern().match(statement); m.hasMatch()) {
        QStringList columns;
        for (const QString& part : topLevelParts(m.captured(2)))
            columns.append(translateColumn(part.trimmed()));
        return QStringLiteral("CREATE TABLE ") + detail::quoted(unquoted(m.captured(1))) +
               QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (const auto m = indexPattern().match(statement); m.hasMatch()) {
        const QString tableName = unquoted(m.captured(3));
        // The first capture is empty or holds UNIQUE with its trailing space, so it joins directly
        // to INDEX. Index X on table T is stored as T.X, which lets two tables use the same index
        // name.
        return QStringLiteral("CREATE ") + m.captured(1).toUpper() + QStringLiteral("INDEX ") +
               detail::quoted(tableName + QLatin1Char('.') + unquoted(m.captured(2))) +
               QStringLiteral(" ON ") + detail::quoted(tableName) + QLatin1Char(' ') + m.captured(4);
    }
    return statement;
}

SchemaObject schemaObject(const QString& statement)
{
    if (const auto m = tablePattern().match(statement); m.hasMatch())
        return {false, unquoted(m.captured(1))};
    if (const auto m = indexPattern().match(statement); m.hasMatch())
        return {true, unquoted(m.captured(3)) + QLatin1Char('.') + unquoted(m.captured(2))};
    return {};
}

void createDatabaseFile(const QString& path, const QString& schema)
{
    // Must come before the open: SQLite would open an existing file, and the cleanup after a
    // failure would then delete it.
    if (QFileInfo::exists(path))
        vb::raise(vb::err::FileAlreadyExists);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString failure;
    // Does nothing once rc holds an error, a failed open included, so the first failure's code and
    // message are the ones reported.
    const auto run = [&](const QString& sql) {
        if (rc != SQLITE_OK)
            return;
        char* message = nullptr;
        rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK)
            failure = QString::fromUtf8(message ? message : "") + QStringLiteral(" in: ") + sql;
        sqlite3_free(message);
    };
    // SQLite cannot switch to WAL inside a transaction, so this precedes BEGIN.
    run(QStringLiteral("PRAGMA journal_mode=WAL"));
    run(QStringLiteral("BEGIN"));
    for (const QString& statement : schemaStatements(schema))
        run(schemaSql(statement));
    run(QStringLiteral("COMMIT"));
    const int code = rc;
    // After a failed statement COMMIT was skipped, and closing rolls the transaction back. The
    // close also comes before the removal because Windows does not delete a file that is open.
    sqlite3_close(db);
    if (code != SQLITE_OK) {
        removeFiles(path);
        detail::raiseSqlite(code, failure);
    }
}

} // namespace jet
