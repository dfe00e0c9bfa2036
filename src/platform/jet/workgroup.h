// The workgroup file ("Kelodge.mdw"): the users who may open the database, each with the stored form
// of its password (jet/password.h), never the password itself.
#pragma once

#include "jet/database.h"
#include "jet/password.h"

namespace jet {

// Makes a new workgroup file holding one user, its password hashed at `cost` (Minimal only for a
// long random secret, such as the one an installation makes). An existing file gives error 58 and
// is left alone.
void createWorkgroupFile(const QString& path, const Credentials& credentials,
                         HashCost cost = HashCost::Interactive);

// Checks a user and password against the workgroup file, as opening a database under it does:
// 3028 when the file is missing or not a workgroup file, 3029 when the user is unknown or the
// password wrong (the same error for both, so a caller learns nothing about which).
void checkAccount(const QString& workgroupPath, const Credentials& credentials);

} // namespace jet
