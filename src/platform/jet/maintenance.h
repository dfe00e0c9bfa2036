// Upkeep of a database file as a whole: compaction, the integrity check and the recovery of a damaged
// file. These stand in for the engine's CompactDatabase and RepairDatabase; the repair utility uses
// them, the program itself never does.
#pragma once

#include <QString>
#include <QList>
#include <QStringList>

struct sqlite3;

namespace jet {

// What a recovery could read out of one table of which some part could not be read.
struct DamagedTable
{
    QString name;
    qint64 kept = 0;  // rows copied
    qint64 held = -1; // rows the table held, as an index of it that could still be read counts them; -1
                      // when none could
};

// What a recovery could read out of a damaged file.
struct RecoveryReport
{
    int tables = 0;        // tables written to the fresh file
    qint64 rows = 0;       // rows copied into them
    int damagedTables = 0; // tables of which some part could not be read
    QList<DamagedTable> damaged;
};

// A database file opened by this process alone, as the engine opens a file to compact or repair it.
// The constructor takes an exclusive lock on the file at once, so a file that any other connection
// has open (Kelodge, in this process or another) is refused with error 3045, and nobody can open it
// while this object lives. A missing file raises 3024, a file that is no database (an empty file
// among them) 3343.
class ExclusiveFile
{
public:
    explicit ExclusiveFile(const QString& path);
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    const QString& path() const { return m_path; }

    // Whether the file has a table of that name (in any letter case). A schema that cannot be read
    // raises 3049.
    bool hasTable(const QString& name);

    // Writes a compacted copy of the file to `destination`, which must not exist or must be an
    // empty file (3204 otherwise). The copy has a rollback journal: the program's own open turns
    // the write-ahead log on again, so the copy is not reopened for it.
    void compactInto(const QString& destination);

    // The engine's integrity check: the problems it finds, or an empty list for a sound file.
    // A check that cannot even run is itself reported as a problem. Check::Pages reads every page
    // but leaves out whether each index matches its table, which the full check also compares: for
    // a file just written from rows, whose indexes were made from those rows.
    enum class Check { Full, Pages };
    QStringList integrityProblems(Check depth = Check::Full);

    // Adds, in one transaction, each row (numbers, in the order of `columns`) whose
    // first `keyColumns` values no row of the table holds; returns how many were added. For the rows
    // a program ships with the file, put back into a copy that lost them.
    qint64 addMissingRows(const QString& table, const QStringList& columns, int keyColumns,
                          const QList<QList<double>>& rows);

    // Copies the schema and every row that can still be read into `destination` (missing or an
    // empty file), leaving out only what the damage made unreadable. Raises when nothing can be
    // recovered (the schema itself is unreadable) or the destination cannot be written.
    RecoveryReport recoverInto(const QString& destination);

    // Makes the file whole by itself while keeping the lock, before another file takes its name: a
    // write-ahead log is checkpointed into it and removed, and the connection goes on without any
    // journal file, so that closing it later touches no file by name. Raises (the file unchanged
    // and still locked) when the log cannot be emptied. restoreJournal() undoes it when the other
    // file did not take the name after all. Once detached, a second call does nothing.
    void detachJournal();
    void restoreJournal();

    // Releases the file: a write-ahead log is checkpointed into it and removed. Raises when that
    // fails, since the file alone would then not hold all of its data.
    void close();

private:
    QString m_path;
    sqlite3* m_db = nullptr;
    QString m_detachedFrom; // the journal mode before detachJournal(), empty before it
};

// The engine's CompactDatabase(source, destination): a compacted copy of `source`, which no one may
// have open, under the new name `destination`.
void compactDatabase(const QString& source, const QString& destination);

} // namespace jet
