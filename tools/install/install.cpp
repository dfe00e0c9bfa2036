#include "install/install.h"

#include "jet/credentials.h"
#include "jet/maker.h"
#include "jet/recordset.h"
#include "jet/upgrade.h"
#include "jet/workgroup.h"
#include "profile/profile.h"
#include "vb/dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace install {
namespace {

constexpr QFile::Permissions ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

// Splits one CSV line: fields separated by commas, a field in double quotes may hold commas and
// doubled quotes. An empty unquoted field is Null; a quoted one is text, possibly empty.
QList<vb::Variant> splitCsv(const QString& line)
{
    QList<vb::Variant> fields;
    QString field;
    bool quoted = false, inQuotes = false;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const QChar ch = i < line.size() ? line[i] : QChar(u',');
        if (inQuotes) {
            if (ch == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                inQuotes = false;
            } else {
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
vb::Variant typed(const vb::Variant& field, jet::FieldType type)
{
    if (field.isNull() || type != jet::FieldType::Date)
        return field;
    if (auto d = vb::parseDate(field.toString()))
        return *d;
    vb::raise(vb::err::TypeMismatch);
}

void loadRows(const jet::Database& db, const QList<RowsFile>& files)
{
    for (const RowsFile& file : files) {
        jet::Recordset rs = db.OpenRecordset(file.table, jet::RecordsetType::Table);
        for (const auto& row : file.rows) {
            rs.AddNew();
            for (qsizetype i = 0; i < file.columns.size(); ++i)
                rs.SetField(file.columns[i], typed(row[i], rs.fieldType(file.columns[i])));
            rs.Update();
        }
    }
}

void copyFiles(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QFileInfo& f : source.entryInfoList(QDir::Files)) {
        const QString target = QDir(to).filePath(f.fileName());
        QFile::remove(target);
        if (!QFile::copy(f.absoluteFilePath(), target))
            vb::raise(vb::err::PathFileAccessError);
    }
}

} // namespace

QString schemaText(const QString& dataDir)
{
    QString text;
    const QDir dir(QDir(dataDir).filePath(QStringLiteral("schema")));
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(f.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            vb::raise(vb::err::PathFileAccessError);
        text += QString::fromUtf8(file.readAll()) + QStringLiteral(";\n");
    }
    return text;
}

QList<RowsFile> readRows(const QString& dataDir)
{
    QList<RowsFile> files;
    const QDir dir(QDir(dataDir).filePath(QStringLiteral("rows")));
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
        QFile file(f.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            vb::raise(vb::err::PathFileAccessError);
        RowsFile rows{f.completeBaseName(), {}, {}};
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().isEmpty() || line.startsWith(u'#'))
                continue;
            const QList<vb::Variant> fields = splitCsv(line);
            if (rows.columns.isEmpty()) {
                for (const vb::Variant& name : fields)
                    rows.columns.append(name.toString().trimmed());
                continue;
            }
            if (fields.size() != rows.columns.size())
                throw vb::Error(vb::err::TypeMismatch, f.fileName() + QStringLiteral(": a row with ") +
                                                           QString::number(fields.size()) +
                                                           QStringLiteral(" fields: ") + line);
            rows.rows.append(fields);
        }
        files.append(rows);
    }
    return files;
}

void makeDatabase(const QString& dataDir, const QString& taxDataDir, const jet::Credentials& credentials)
{
    makeDatabase(dataDir, taxDataDir, credentials, schemaText(dataDir), jet::currentSchemaVersion());
}

void makeDatabase(const QString& dataDir, const QString& taxDataDir, const jet::Credentials& credentials,
                  const QString& schema, int version)
{
    const QString mdb = QDir(taxDataDir).filePath(QStringLiteral("Kelodge.mdb"));
    const QString mdw = QDir(taxDataDir).filePath(QStringLiteral("Kelodge.mdw"));
    if (QFileInfo::exists(mdb) || QFileInfo::exists(mdw))
        vb::raise(vb::err::FileAlreadyExists);
    try {
        const QList<RowsFile> rows = readRows(dataDir);
        // The installation's password is a random secret of 24 bytes: the least hashing cost keeps
        // it out of reach while opening the database at start-up stays quick.
        jet::createWorkgroupFile(mdw, credentials, jet::HashCost::Minimal);
        jet::createDatabaseFile(mdb, schema);
        // The returns are for their owner's eyes only; the engine gives its -wal and -shm files
        // the database file's mode.
        for (const QString& f : {mdb, mdw})
            if (!QFile::setPermissions(f, ownerOnlyFile))
                vb::raise(vb::err::PermissionDenied);
        jet::Database db = jet::Database::open(mdb, mdw, credentials);
        jet::Transaction tx(db);
        loadRows(db, rows);
        jet::setSchemaVersion(db, version);
        tx.commit();
    } catch (...) {
        for (const QString& f : {mdb, mdb + QStringLiteral("-wal"), mdb + QStringLiteral("-shm"), mdw})
            QFile::remove(f);
        throw;
    }
}

Paths makeInstallation(const QString& dataDir, const QString& home, const QString& windir)
{
    const QDir root(home);
    const Paths paths{root.filePath(QStringLiteral("Exe")), root.filePath(QStringLiteral("Reports")),
                      root.filePath(QStringLiteral("TaxData")), root.filePath(QStringLiteral("RTF"))};
    for (const QString& dir : {home, paths.exe, paths.reports, paths.taxData, paths.rtf, windir}) {
        if (!QDir().mkpath(dir))
            vb::raise(vb::err::PathNotFound);
        if (!QFile::setPermissions(dir, ownerOnlyFolder))
            vb::raise(vb::err::PermissionDenied);
    }
    const QDir data(dataDir);
    copyFiles(data.filePath(QStringLiteral("help")), paths.exe);
    copyFiles(data.filePath(QStringLiteral("icons")), paths.exe);
    copyFiles(data.filePath(QStringLiteral("reports")), paths.reports);
    copyFiles(data.filePath(QStringLiteral("rtf")), paths.rtf);
    const jet::Credentials credentials = jet::newCredentials();
    jet::writeCredentialsFile(paths.taxData, credentials);
    try {
        makeDatabase(dataDir, paths.taxData, credentials);
    } catch (...) {
        QFile::remove(QDir(paths.taxData).filePath(jet::credentialsFileName()));
        throw;
    }
    const QString ini = QDir(windir).filePath(QStringLiteral("Kelodge.ini"));
    const std::pair<const char*, QString> keys[] = {
        {"Exe", paths.exe}, {"Reports", paths.reports}, {"TaxData", paths.taxData}, {"RTF", paths.rtf}};
    for (const auto& [key, value] : keys)
        if (!profile::writeString(ini, QStringLiteral("Paths"), QLatin1String(key), value))
            vb::raise(vb::err::PathFileAccessError);
    return paths;
}

} // namespace install
