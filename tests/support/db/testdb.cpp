/*
 * Builds throwaway installations for tests and puts rows into their databases. The first
 * TempInstallation in a process triggers the making of one template installation; it and each
 * later one copy the template's folders into their own temporary directory. The constructor then
 * points KELODGE_WINDIR and the jet workgroup at that copy, and the destructor puts the variable
 * back and clears the workgroup. Both settings belong to the whole process, so two installations
 * must not overlap. The free functions write and count rows through a database handed to them,
 * normally the one db() opens.
 */
#include "db/testdb.h"

#include "jet/credentials.h"
#include "jet/password.h"
#include "jet/upgrade.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

namespace testdb {
namespace {

QString dataDir()
{
    return QStringLiteral(KELODGE_SOURCE_DIR "/data");
}

// With KELODGE_TEST_FIRST_SCHEMA set, the installation's database is one of the tables as first
// shipped, brought up to date as the program brings it up when it opens it.
void makeUpgradedDatabase(const QString& taxData)
{
    // Read before the rebuild and used for it, so the new database opens with the same credentials
    // that credentials() later reads from this folder.
    const jet::Credentials credentials = jet::installationCredentials(taxData);
    const QString mdb = QDir(taxData).filePath(QStringLiteral("Kelodge.mdb"));
    // The -wal and -shm files go with the database: SQLite could otherwise apply a leftover log to
    // the new file of the same name.
    for (const QString& f : {mdb, mdb + QStringLiteral("-wal"), mdb + QStringLiteral("-shm"),
                             QDir(taxData).filePath(QStringLiteral("Kelodge.mdw"))})
        QFile::remove(f);
    install::makeDatabase(firstDataDir(), taxData, credentials, firstSchemaText(), 0);
    jet::Database db = jet::Database::open(mdb, QDir(taxData).filePath(QStringLiteral("Kelodge.mdw")), credentials);
    jet::upgradeDatabase(db);
}

// One installation per test process is made from the data folder; each fixture copies its
// TaxData files, which keeps the slow password hashing to once a process.
const QTemporaryDir& templateInstallation()
{
    static QTemporaryDir dir;
    // A static initialiser runs once; if it throws, the next call tries again. It fills dir, so
    // dir has to be declared first.
    static const bool made = [] {
        // Has to come before makeInstallation, or the template's passwords would be hashed at full
        // cost.
        jet::useMinimalHashCostForTests();
        const install::Paths paths = install::makeInstallation(
            dataDir(), dir.filePath(QStringLiteral("home")), dir.filePath(QStringLiteral("windir")));
        if (qEnvironmentVariableIsSet("KELODGE_TEST_FIRST_SCHEMA"))
            makeUpgradedDatabase(paths.taxData);
        return true;
    }();
    (void)made;
    return dir;
}

// Copies the files directly in the folder and leaves subfolders out. QFile::copy doesn't
// overwrite, so the target is expected to be new.
void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files))
        QFile::copy(f.absoluteFilePath(), QDir(to).filePath(f.fileName()));
}

} // namespace

QString firstSchemaText()
{
    QFile file(QStringLiteral(KELODGE_SOURCE_DIR "/tests/support/db/firstschema.sql"));
    // Any failure to open is raised as FileNotFound, whatever its cause.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        vb::raise(vb::err::FileNotFound);
    return QString::fromUtf8(file.readAll());
}

QString firstDataDir()
{
    return QStringLiteral(KELODGE_SOURCE_DIR "/tests/support/db/first");
}

TempInstallation::TempInstallation()
{
    const QTemporaryDir& t = templateInstallation();
    const QString from = t.filePath(QStringLiteral("home"));
    for (const char* sub : {"Exe", "Reports", "TaxData", "RTF"})
        copyFolder(QDir(from).filePath(QLatin1String(sub)), QDir(home()).filePath(QLatin1String(sub)));
    QFile::setPermissions(QDir(home()).filePath(QStringLiteral("TaxData/")) + jet::credentialsFileName(),
                          QFile::ReadOwner | QFile::WriteOwner);
    // Filled before setWorkgroup below, since workgroupPath() and credentials() both work from
    // m_paths.taxData.
    m_paths = {QDir(home()).filePath(QStringLiteral("Exe")), QDir(home()).filePath(QStringLiteral("Reports")),
               QDir(home()).filePath(QStringLiteral("TaxData")),
               QDir(home()).filePath(QStringLiteral("RTF"))};
    QDir().mkpath(windir());
    QFile ini(QDir(windir()).filePath(QStringLiteral("Kelodge.ini")));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Text))
        ini.write((QStringLiteral("[Paths]\nExe=") + m_paths.exe + QStringLiteral("\nReports=") +
                   m_paths.reports + QStringLiteral("\nTaxData=") + m_paths.taxData +
                   QStringLiteral("\nRTF=") + m_paths.rtf + QLatin1Char('\n'))
                      .toUtf8());
    // Kept apart from the old value because qgetenv gives an empty result both for an unset
    // variable and for an empty one.
    m_hadWindir = qEnvironmentVariableIsSet("KELODGE_WINDIR");
    m_oldWindir = qgetenv("KELODGE_WINDIR");
    qputenv("KELODGE_WINDIR", windir().toUtf8());
    jet::setWorkgroup(workgroupPath(), credentials());
}

TempInstallation::~TempInstallation()
{
    // Closed here, while the temporary directory holding the database file still exists.
    m_db.Close();
    if (m_hadWindir)
        qputenv("KELODGE_WINDIR", m_oldWindir);
    else
        qunsetenv("KELODGE_WINDIR");
    jet::setWorkgroup(QString(), jet::Credentials{});
}

QString TempInstallation::home() const
{
    return m_dir.filePath(QStringLiteral("home"));
}
QString TempInstallation::windir() const
{
    return m_dir.filePath(QStringLiteral("windir"));
}
QString TempInstallation::databasePath() const
{
    return QDir(m_paths.taxData).filePath(QStringLiteral("Kelodge.mdb"));
}
QString TempInstallation::workgroupPath() const
{
    return QDir(m_paths.taxData).filePath(QStringLiteral("Kelodge.mdw"));
}
jet::Credentials TempInstallation::credentials() const
{
    return jet::installationCredentials(m_paths.taxData);
}

// Opens the database on first use and then hands out the same connection. The reference is to a
// member, so it must not outlive the installation.
const jet::Database& TempInstallation::db()
{
    if (!m_db.isOpen())
        m_db = jet::Database::open(databasePath(), workgroupPath(), credentials());
    return m_db;
}

namespace {

void setAll(jet::Recordset& rs, const Values& values)
{
    for (const auto& [name, value] : values)
        rs.SetField(name, value);
}

} // namespace

std::int32_t addPerson(const jet::Database& db, const QString& name, const Values& values)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("PERSONS"), jet::RecordsetType::Table);
    rs.AddNew();
    // Taken while the new record is still being edited: the number is there from AddNew on, before
    // Update stores the row.
    const std::int32_t refno = rs.Field(QStringLiteral("REFNO")).toLong();
    rs.SetField(QStringLiteral("NAME"), name);
    rs.SetField(QStringLiteral("STATUS"), std::int16_t(1));
    rs.SetField(QStringLiteral("FORM"), std::int16_t(1));
    // Comes after the defaults, so a caller can replace NAME, STATUS or FORM through values.
    setAll(rs, values);
    rs.Update();
    return refno;
}

void addPageRow(const jet::Database& db, const QString& table, std::int32_t person, int copy,
                const Values& values)
{
    jet::Recordset rs = db.OpenRecordset(table, jet::RecordsetType::Table);
    rs.AddNew();
    rs.SetField(QStringLiteral("PERSONNO"), person);
    // A copy of 0 leaves COPY untouched, which suits page tables that have no such column.
    if (copy > 0)
        rs.SetField(QStringLiteral("COPY"), std::int16_t(copy));
    setAll(rs, values);
    rs.Update();
}

// The condition goes into the SQL as written, with its values bound from params: table _TR1 and
// where "PERSONNO = ?" give SELECT count(*) AS N FROM "_TR1" WHERE PERSONNO = ?. A count returns
// one row even when nothing matches, so N can be read without a check.
int countRows(const jet::Database& db, const QString& table, const QString& where, const jet::Params& params)
{
    QString sql = QStringLiteral("SELECT count(*) AS N FROM \"") + table + QLatin1Char('"');
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    jet::Recordset rs = db.OpenRecordset(sql, params);
    return rs.Field(QStringLiteral("N")).toLong();
}

// Adds only the section entry; the page's own row comes from addPageRow. Unlike there, COPY is
// stored even when it is 0. Form TR and page 2 give the name "TR page 2".
void addSection(const jet::Database& db, std::int32_t person, const QString& form, int page, int copy,
                int status, int formOrder)
{
    db.Execute(QStringLiteral("insert into PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, NAME, STATUS, "
                              "FORMORDER, DESCRIPTION) values (?, ?, ?, ?, ?, ?, ?, ' ')"),
               {vb::Variant(person), vb::Variant(form), vb::Variant(std::int16_t(page)),
                vb::Variant(std::int16_t(copy)), vb::Variant(QStringLiteral("%1 page %2").arg(form).arg(page)),
                vb::Variant(std::int16_t(status)), vb::Variant(std::int16_t(formOrder))});
}

} // namespace testdb
