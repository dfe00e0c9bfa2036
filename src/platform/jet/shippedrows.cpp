/*
 * Reads rows shipped as CSV text, adds them to their tables, and finds which of them a database no
 * longer holds. readShippedRows turns a file's text into fields through splitCsv; they stay text
 * until addShippedRows converts them for their columns. For a short list of tables,
 * mayHaveLostShippedRows gives a quick answer by counting, and lostShippedRows then compares keys
 * to find the exact rows, which putBackShippedRows adds. Both sides of that comparison go through
 * keyOf, so a stored date or number meets its CSV text in one form. The built-in files are read
 * once and kept for the life of the process.
 */
#include "jet/shippedrows.h"

#include "jet/connection.h"
#include "jet/recordset.h"
#include "vb/dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <utility>
#include <functional>
#include <stdexcept>

namespace jet {
namespace {

// Splits one CSV line: fields separated by commas, a field in double quotes may hold commas and
// doubled quotes. An empty unquoted field is Null; a quoted one is text, possibly empty.
QList<vb::Variant> splitCsv(const QString& line)
{
    QList<vb::Variant> fields;
    QString field;
    bool quoted = false, inQuotes = false;
    // Runs one place past the end, where a comma is supposed, so the last field is closed like the
    // others. The line a,,"" gives the text a, Null and an empty text.
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const QChar ch = i < line.size() ? line[i] : QChar(u',');
        if (inQuotes) {
            // The pair has to be tested before the single quote, or a doubled quote would end the
            // field: "a""b" is read as a"b.
            if (ch == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                inQuotes = false;
            } else {
                // Commas land here too, also the supposed one at the end. A quote left open
                // therefore loses its field, and the row is refused in readShippedRows for having
                // too few.
                field += ch;
            }
        } else if (ch == u'"') {
            inQuotes = quoted = true;
        } else if (ch == u',') {
            fields.append(quoted || !field.isEmpty() ? vb::Variant(field) : vb::Variant(vb::Null));
            field.clear();
            quoted = false;
        } else {
            field += ch;
        }
    }
    return fields;
}

// A text field converted for its column: dates are day/month/year.
vb::Variant typed(const vb::Variant& field, FieldType type)
{
    // Null stays Null for a date column as well; fields for other types are handed on as they are.
    if (field.isNull() || type != FieldType::Date)
        return field;
    if (auto d = vb::parseDate(field.toString()))
        return *d;
    vb::raise(vb::err::TypeMismatch);
}

// The tables whose lost rows are put back, each with the columns that tell its rows apart; none for
// the table of one row, put back only when it is empty.
struct KeyedTable
{
    QString table;
    QStringList key;
};

// The names are compared with case: the table with ShippedRows::table, the key columns with the
// CSV header. A key column the header lacks makes lostShippedRows throw.
const QList<KeyedTable>& keyedTables()
{
    static const QList<KeyedTable> tables = {
        {QStringLiteral("SECTIONS"), {QStringLiteral("FORM"), QStringLiteral("PAGE")}},
        {QStringLiteral("DIARY"), {QStringLiteral("DATE"), QStringLiteral("DESCRIPTION")}},
        {QStringLiteral("COLLATE_ITEMS"), {QStringLiteral("FORM_GROUP"), QStringLiteral("ITEM"), QStringLiteral("DESC")}},
        {QStringLiteral("COMPANY"), {}},
    };
    return tables;
}

// One value of a key as text that compares alike however it was stored: a date by its day, a
// number by its value, a text without the blanks around it.
QString keyText(const vb::Variant& value, FieldType type)
{
    // A mark of its own, so that Null and an empty text do not count as the same key.
    if (value.isNull())
        return QStringLiteral("\x01");
    switch (type) {
    case FieldType::Date:
        return QString::number(value.toDate().serial(), 'g', 17);
    case FieldType::Text:
    case FieldType::Memo:
        return value.toString().trimmed();
    default:
        // Seventeen digits tell any two different doubles apart, while 2 stored whole or as 2.0
        // gives "2" both times.
        return QString::number(value.toDouble(), 'g', 17);
    }
}

// Asks the callback for each part by its place in the key, so stored and shipped rows share one
// way of building it; types must run parallel to key.
QString keyOf(const QStringList& key, const QList<FieldType>& types, const std::function<vb::Variant(int)>& value)
{
    QStringList parts;
    for (int i = 0; i < key.size(); ++i)
        parts.append(keyText(value(i), types[i]));
    // Without a separator the parts "AB", "C" and "A", "BC" would both give "ABC".
    return parts.join(QChar(0x1f));
}

} // namespace

ShippedRows readShippedRows(const QString& table, const QString& text, const QString& file)
{
    ShippedRows rows{table, {}, {}};
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Only a # in the very first place makes a comment. Since the text is cut at line ends
        // first, a quoted field cannot run over two lines.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QList<vb::Variant> fields = splitCsv(line);
        // No columns yet means the header is still to come, so the first line that is not skipped
        // is taken for it.
        if (rows.columns.isEmpty()) {
            for (const vb::Variant& name : fields)
                rows.columns.append(name.toString().trimmed());
            continue;
        }
        // The loops that later index a row by its column rely on this check.
        if (fields.size() != rows.columns.size())
            throw vb::Error(vb::err::TypeMismatch, file + QStringLiteral(": a row with ") +
                                                       QString::number(fields.size()) + QStringLiteral(" fields: ") +
                                                       line);
        rows.rows.append(fields);
    }
    return rows;
}

// Does not look for rows already there, and opens no transaction: an error partway leaves the
// earlier rows for the caller to undo.
void addShippedRows(const Database& db, const ShippedRows& rows)
{
    Recordset rs = db.OpenRecordset(rows.table, RecordsetType::Table);
    for (const auto& row : rows.rows) {
        rs.AddNew();
        for (qsizetype i = 0; i < rows.columns.size(); ++i)
            rs.SetField(rows.columns[i], typed(row[i], rs.fieldType(rows.columns[i])));
        rs.Update();
    }
}

const QList<ShippedRows>& programRows()
{
    static const QList<ShippedRows> rows = [] {
        QList<ShippedRows> all;
        const QDir dir(QStringLiteral(":/rows"));
        for (const QString& name : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                vb::raise(vb::err::FileNotFound);
            // The file name gives the table: SECTIONS.csv holds the rows of SECTIONS.
            all.append(readShippedRows(QFileInfo(name).completeBaseName(), QString::fromUtf8(file.readAll()), name));
        }
        return all;
    }();
    return rows;
}

const QList<ShippedRows>& keyedShippedRows()
{
    static const QList<ShippedRows> rows = [] {
        QList<ShippedRows> keyed;
        for (const KeyedTable& table : keyedTables()) {
            QFile file(QStringLiteral(":/rows/%1.csv").arg(table.table));
            // A table without a file is left out and so never checked, whereas programRows raises
            // an error for a file it cannot open.
            if (file.open(QIODevice::ReadOnly | QIODevice::Text))
                keyed.append(readShippedRows(table.table, QString::fromUtf8(file.readAll()), file.fileName()));
        }
        return keyed;
    }();
    return rows;
}

bool mayHaveLostShippedRows(const Database& db)
{
    // How many rows each of those tables ships, counted once from its file's lines: one row a
    // line, after the header, comments and empty lines left out.
    static const QList<std::pair<QString, qint64>> shipped = [] {
        QList<std::pair<QString, qint64>> counts;
        for (const KeyedTable& table : keyedTables()) {
            QFile file(QStringLiteral(":/rows/%1.csv").arg(table.table));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            qint64 lines = 0;
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.trimmed().isEmpty() && !line.startsWith('#'))
                    ++lines;
            // A header and three rows make four lines, so 3; a file without any lines stays at 0
            // and not -1.
            counts.append({table.table, std::max<qint64>(lines - 1, 0)});
        }
        return counts;
    }();
    for (const auto& [table, rows] : shipped) {
        {
            detail::Statement exists = db.connection()->prepare(
                QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
            exists.bind({vb::Variant(table)});
            if (!exists.step())
                continue;
        }
        detail::Statement count = db.connection()->prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
        // One table that is short is enough, since the caller then has lostShippedRows look at
        // them all.
        if ((count.step() ? count.int64(0) : 0) < rows)
            return true;
    }
    return false;
}

QList<ShippedRows> lostShippedRows(const Database& db, const QList<ShippedRows>& shipped)
{
    QList<ShippedRows> lost;
    for (const KeyedTable& keyed : keyedTables()) {
        const auto file = std::find_if(shipped.begin(), shipped.end(),
                                       [&](const ShippedRows& rows) { return rows.table == keyed.table; });
        if (file == shipped.end() || !db.connection()->table(keyed.table))
            continue;
        Recordset rs = db.OpenRecordset(keyed.table, RecordsetType::Snapshot);
        ShippedRows missing{file->table, file->columns, {}};
        if (keyed.key.isEmpty()) {
            if (rs.Eof())
                missing.rows = file->rows;
        } else {
            // The types are those of the file's own columns, and both sides of the comparison use
            // them.
            QList<FieldType> types;
            QList<qsizetype> shippedColumn;
            for (const QString& column : keyed.key) {
                types.append(rs.fieldType(column));
                shippedColumn.append(file->columns.indexOf(column));
                if (shippedColumn.last() < 0)
                    throw std::logic_error("a shipped rows file without its key column");
            }
            QSet<QString> held;
            for (; !rs.Eof(); rs.MoveNext())
                held.insert(keyOf(keyed.key, types, [&](int i) { return rs.Field(keyed.key[i]); }));
            for (const auto& row : file->rows) {
                const QString key = keyOf(keyed.key, types, [&](int i) {
                    const vb::Variant field = row[shippedColumn[i]];
                    if (field.isNull() || types[i] == FieldType::Date || types[i] == FieldType::Text ||
                        types[i] == FieldType::Memo)
                        return typed(field, types[i]);
                    // Number columns are compared by value, so the CSV text is read as a number
                    // here. Null has already returned above, or it would turn into 0.
                    return vb::Variant(field.toString().toDouble());
                });
                if (!held.contains(key))
                    missing.rows.append(row);
            }
        }
        // Tables that lack nothing are left out, so an empty list means there is nothing to add.
        if (!missing.rows.isEmpty())
            lost.append(missing);
    }
    return lost;
}

// Wants a list worked out just before, in the same transaction: running it twice with one list
// would add the rows twice.
void putBackShippedRows(const Database& db, const QList<ShippedRows>& lost)
{
    for (const ShippedRows& rows : lost)
        addShippedRows(db, rows);
}

} // namespace jet
