/*
 * Builds an installation on disk from a data folder. makeInstallation prepares the folders, copies
 * the shipped files, writes new credentials, has makeDatabase build the database with those same
 * credentials, and writes the settings file last. makeDatabase takes its schema from schemaText
 * and its rows from readRows, then fills the new file in one transaction. Failures travel as
 * exceptions raised through vb::raise or by the jet calls.
 */
#include "install/install.h"

#include "jet/credentials.h"
#include "jet/maker.h"
#include "jet/shippedrows.h"
#include "jet/upgrade.h"
#include "jet/workgroup.h"
#include "profile/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace install {
namespace {

// A folder needs the execute bit for its owner to enter it; the files below do without it.
constexpr QFile::Permissions ownerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions ownerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;

void loadRows(const jet::Database& db, const QList<RowsFile>& files)
{
    for (const RowsFile& file : files)
        jet::addShippedRows(db, file);
}

// Copies the plain files directly inside `from`; subfolders are not entered. A missing or empty
// source folder lists no files, so nothing is copied and no error is raised.
void copyFiles(const QString& from, const QString& to)
{
    const QDir source(from);
    for (const QFileInfo& f : source.entryInfoList(QDir::Files)) {
        const QString target = QDir(to).filePath(f.fileName());
        // QFile::copy refuses to overwrite, so an earlier copy has to go first. The result is
        // ignored because the target is usually absent; if it could not be removed, the copy fails
        // and raises the error.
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
        // The added semicolon ends a file's last statement, so it cannot run into the first one of
        // the next file. The line break does the same for a closing "--" comment.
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
        // The table name is the file name without its last suffix: "A.B.csv" gives "A.B".
        files.append(jet::readShippedRows(f.completeBaseName(), QString::fromUtf8(file.readAll()), f.fileName()));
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
    // This check stands outside the try block: inside it, the handler would delete the very files
    // that were found here.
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
        // Rows and version number are committed together, so the version is not recorded without
        // the rows. On an exception, tx and then db are destroyed before the handler starts
        // removing files.
        jet::Transaction tx(db);
        loadRows(db, rows);
        jet::setSchemaVersion(db, version);
        tx.commit();
    } catch (...) {
        // Some of these may not exist yet, depending on the step that failed; QFile::remove then
        // just returns false.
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
    // mkpath also succeeds for a folder that already exists, so such a folder, home and windir
    // included, is given the owner-only mode as well.
    for (const QString& dir : {home, paths.exe, paths.reports, paths.taxData, paths.rtf, windir}) {
        if (!QDir().mkpath(dir))
            vb::raise(vb::err::PathNotFound);
        if (!QFile::setPermissions(dir, ownerOnlyFolder))
            vb::raise(vb::err::PermissionDenied);
    }
    const QDir data(dataDir);
    copyFiles(data.filePath(QStringLiteral("help")), paths.exe);
    // Help and icons share one folder; for a file name found in both, the icon's file replaces the
    // help file.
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
    // Written only once the database is complete, so a failure before this point adds no paths to
    // the settings file.
    const QString ini = QDir(windir).filePath(QStringLiteral("Kelodge.ini"));
    const std::pair<const char*, QString> keys[] = {
        {"Exe", paths.exe}, {"Reports", paths.reports}, {"TaxData", paths.taxData}, {"RTF", paths.rtf}};
    for (const auto& [key, value] : keys)
        if (!profile::writeString(ini, QStringLiteral("Paths"), QLatin1String(key), value))
            vb::raise(vb::err::PathFileAccessError);
    return paths;
}

} // namespace install
