// Where an installation keeps its workgroup user name and password: an owner-only file in the
// TaxData folder, written with a random password when the installation is made. The shell and the
// report engine both take the pair from here; nothing logs or shows it.
#pragma once

#include "jet/database.h"

namespace jet {

// The file's name in the TaxData folder.
QString credentialsFileName(); // "Kelodge.key"

// A new user name and a random password for a new installation.
Credentials newCredentials();

// Writes the file, readable and writable by its owner only. An existing file gives error 58.
void writeCredentialsFile(const QString& taxDataPath, const Credentials& credentials);

// The installation's pair, read from the file in the TaxData folder; a missing or unreadable file
// gives error 53 (and the program cannot open the database).
Credentials installationCredentials(const QString& taxDataPath);

} // namespace jet
