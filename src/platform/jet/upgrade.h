// The version of the program's own tables that a database file holds, and the steps that bring a
// file made by an earlier version up to the tables this version reads and writes.
//
// The file records its version in its header (the engine's user version). A file that records none
// (0) holds the tables as first shipped. Each step brings the file from the version before it to
// its own; it looks at what is there, so a file that already had a step's change before versions
// were recorded passes the step unchanged. Every change to data/schema, and to the rows the program
// ships in data/rows, comes with a step here.
#pragma once

#include "jet/database.h"

#include <functional>

namespace jet {

struct UpgradeStep
{
    int version; // the version the file holds once the step has run
    const char* what;
    std::function<void(const Database&)> apply;
};

// The steps, in order; the last one's version is the one this program makes and reads.
const QList<UpgradeStep>& upgradeSteps();

// Step 3 works every saved return's worked-out and carried figures out again from its stored rows.
// The rules are the pages', above this layer: the pages install the work when they register
// (pages/main/rework.h). Without it installed the step does nothing.
void setReturnsRework(std::function<void(const Database&)> rework);
int currentSchemaVersion();

// The version the open file records (0 for none).
int schemaVersion(const Database& db);
// Records the version in the file (inside any open transaction of the caller).
void setSchemaVersion(const Database& db, int version);

// Brings the file up to the last of the steps, all of them in one transaction: a failure, a full
// disk or a kill on the way leaves the file as it was, and the next open tries again. A file that is
// already up to date is not written. A file of a newer version than the steps know is refused with
// error 3343 and a text that says so, nothing changed. Returns the version the file held before.
// Whatever version the file records, once the steps above it have run its tables and indexes are
// brought to the program's schema (jet/shape.h), in the same transaction: a file that lost a table,
// an index or a column gets it back, one whose table cannot be brought to shape is refused
// unchanged (3343, naming the table). The shipped rows it lost are put back (jet/shippedrows.h).
int upgradeDatabase(const Database& db);
int upgradeDatabase(const Database& db, const QList<UpgradeStep>& steps);
int upgradeDatabase(const Database& db, const QList<UpgradeStep>& steps, const QString& schema);

} // namespace jet
