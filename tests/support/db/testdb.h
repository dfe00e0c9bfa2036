// Test fixtures over the database: a temporary installation with a fresh database in one call, and
// builders that add a person or a page row in one call.
#pragma once

#include "install/install.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "errorof.h"

#include <QTemporaryDir>
#include <functional>
#include <utility>

namespace testdb {

// The program's tables as first shipped (firstschema.sql), a schema text for install::makeDatabase.
QString firstSchemaText();
// A data folder whose rows/ are the rows a database held before the shipped rows had upgrade steps
// (the rows as the first such step found them), for install::makeDatabase with firstSchemaText().
QString firstDataDir();

// A whole installation in a temporary folder (Exe/, Reports/, TaxData/ with a fresh Kelodge.mdb,
// RTF/, and a settings folder with Kelodge.ini), removed with the object. While it lives,
// KELODGE_WINDIR names its settings folder and jet::setWorkgroup its workgroup file and user, so
// code that starts as the program does finds it.
class TempInstallation
{
public:
    TempInstallation();
    ~TempInstallation();
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    const install::Paths& paths() const { return m_paths; }
    QString home() const;
    QString windir() const;
    QString databasePath() const;  // TaxData/Kelodge.mdb
    QString workgroupPath() const; // TaxData/Kelodge.mdw
    jet::Credentials credentials() const;
    // The database, opened on first use under the installation's user.
    const jet::Database& db();

private:
    QTemporaryDir m_dir;
    install::Paths m_paths;
    QByteArray m_oldWindir;
    bool m_hadWindir = false;
    jet::Database m_db;
};

using Values = QList<std::pair<QString, vb::Variant>>;

// Adds a PERSONS row with the name and values given (STATUS 1 and FORM 1 unless given) and returns
// its REFNO.
std::int32_t addPerson(const jet::Database& db, const QString& name = QStringLiteral("Test Person"),
                       const Values& values = {});

// Adds a row to a page table ("_TR3") for the person, with COPY when copy > 0, and the values given.
void addPageRow(const jet::Database& db, const QString& table, std::int32_t person, int copy = 0,
                const Values& values = {});

// The number of rows of a table that meet an optional condition with bound values.
int countRows(const jet::Database& db, const QString& table, const QString& where = QString(),
              const jet::Params& params = {});

using testsupport::errorOf;

// Adds a PERSONS_SECTIONS row of the person as the return creator writes it: FORM, PAGE, COPY,
// NAME "<form> page <page>", the STATUS and FORMORDER given, DESCRIPTION a blank.
void addSection(const jet::Database& db, std::int32_t person, const QString& form, int page, int copy = 1,
                int status = 1, int formOrder = 0);

} // namespace testdb
