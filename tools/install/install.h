// Making a Kelodge installation: the database and its workgroup file from data/schema and data/rows,
// the folders with the shipped files, the credentials file and the settings file.
#pragma once

#include "jet/database.h"
#include "jet/shippedrows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace install {

// The folders of an installation, as its Kelodge.ini names them under [Paths].
struct Paths
{
    QString exe;
    QString reports;
    QString taxData;
    QString rtf;
};

// The schema text: every data/schema/*.sql file, in name order.
QString schemaText(const QString& dataDir);

// One table's rows from data/rows/<TABLE>.csv (jet/shippedrows.h).
using RowsFile = jet::ShippedRows;
QList<RowsFile> readRows(const QString& dataDir);

// Makes "Kelodge.mdb" and "Kelodge.mdw" in taxDataDir from the data folder, the workgroup file
// holding the given user (a random secret such as newCredentials makes, hashed at the least cost).
// Existing files give error 58; on a failure neither file is left behind.
// The file records the version of the program's tables that it holds (jet/upgrade.h).
void makeDatabase(const QString& dataDir, const QString& taxDataDir, const jet::Credentials& credentials);
// The same from another schema text, recording `version`: a file as an earlier version made it.
void makeDatabase(const QString& dataDir, const QString& taxDataDir, const jet::Credentials& credentials,
                  const QString& schema, int version);

// Makes a whole installation under home (Exe/, Reports/, TaxData/, RTF/): the files of data/help
// and data/icons into Exe, data/reports into Reports, data/rtf into RTF, a new credentials file
// with a random password and the database into TaxData, and Kelodge.ini with [Paths] in windir.
// Returns the folders.
Paths makeInstallation(const QString& dataDir, const QString& home, const QString& windir);

} // namespace install
