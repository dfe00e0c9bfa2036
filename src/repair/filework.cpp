#include "repair/filework.h"

#include "jet/errors.h"
#include "jet/maintenance.h"
#include "jet/shippedrows.h"
#include "jet/tablenames.h"
#include "vb/dates.h"
#include "vb/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace repair {
namespace {

// The run time's error for a failed file operation.
int fileError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return vb::err::PermissionDenied;
    case ENOSPC:
        return vb::err::DiskFull;
    case ENOENT:
        return vb::err::FileNotFound;
    default:
        return vb::err::PathFileAccessError;
    }
}

[[noreturn]] void fileFailed(int error)
{
    vb::raise(fileError(error));
}

// A file that could not be made in the chosen file's folder: the folder is named, since it is the
// folder, not the file, that refuses.
[[noreturn]] void folderFailed(int error, const QString& file)
{
    const int number = fileError(error);
    throw vb::Error(number, vb::errorText(number) + QStringLiteral(": Keldbfix cannot write in the folder ") +
                                QDir::toNativeSeparators(QFileInfo(file).absolutePath()) +
                                QStringLiteral(", where it keeps its copy and the backup of the file."));
}

void removeWithCompanions(const QString& path)
{
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

const QLatin1String workingSuffix(".new-");

// The file's permissions for its owner, group and others, without the bits that say what the
// running user may do: setting those would set the owner's.
QFile::Permissions storedPermissions(const QString& path)
{
    return QFileInfo(path).permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// The permissions a working file for `target` is made with: the target's, so that the copy needs
// no change once it is written (a change then would cost the flush before the swap a commit of the
// file system's journal of its own), and always readable and writable by its owner, who writes it.
QFile::Permissions workingPermissions(const QString& target)
{
    return storedPermissions(target) | QFile::ReadOwner | QFile::WriteOwner;
}

// A working file beside `target`, under a name no other file has; removed again unless kept. It
// is locked (flock, which the engine's own locks do not touch) for as long as it is in use, so a
// working file that no running process holds is known to be left over from one that was killed.
class WorkingFile
{
public:
    explicit WorkingFile(const QString& target) : m_reserve(target + workingSuffix + QStringLiteral("XXXXXX"))
    {
        m_reserve.setAutoRemove(false);
        if (!m_reserve.open())
            folderFailed(errno, target);
        m_path = m_reserve.fileName();
        if (::flock(m_reserve.handle(), LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            m_reserve.close();
            QFile::remove(m_path);
            fileFailed(error);
        }
        m_reserve.setPermissions(workingPermissions(target));
    }
    ~WorkingFile()
    {
        if (!m_kept)
            removeWithCompanions(m_path);
    }
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    const QString& path() const { return m_path; }
    void keep() { m_kept = true; }

private:
    QTemporaryFile m_reserve; // holds the lock until the work is over
    QString m_path;
    bool m_kept = false;
};

// Whether no process holds the working file's lock; a file that cannot be opened counts as held.
bool nobodyHolds(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Removes the working files a killed run left beside `target`: those of ours (the target's name,
// the working suffix and six letters or digits, with the engine's companions) that no running
// process holds. Every other file stays.
void removeLeftoverWork(const QString& target)
{
    const QFileInfo info(target);
    static const QRegularExpression tail(QStringLiteral("^[A-Za-z0-9]{6}(-wal|-shm|-journal)?$"));
    const QString prefix = info.fileName() + workingSuffix;
    const QDir folder = info.dir();
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        const auto match = tail.match(QStringView(name).mid(prefix.size()));
        if (!match.hasMatch() || !match.captured(1).isEmpty())
            continue;
        const QString path = folder.filePath(name);
        if (nobodyHolds(path))
            removeWithCompanions(path);
    }
    // Companions whose working file went already.
    for (const QString& name : folder.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        const auto match = tail.match(QStringView(name).mid(prefix.size()));
        if (match.hasMatch() && !match.captured(1).isEmpty() &&
            !QFileInfo::exists(folder.filePath(name.chopped(match.captured(1).size()))))
            QFile::remove(folder.filePath(name));
    }
}

QString randomTag()
{
    static const QLatin1String letters("abcdefghijklmnopqrstuvwxyz0123456789");
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += letters[QRandomGenerator::global()->bounded(int(letters.size()))];
    return tag;
}

// Gives the original a second, unique name beside it: a hard link where the file system has them,
// else a full copy. The chosen name itself is not touched.
QString keepBackup(const QString& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString backup = path + QStringLiteral(".backup-") + randomTag();
        if (QFileInfo::exists(backup))
            continue;
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) == 0)
            return backup;
        if (errno == EEXIST)
            continue;
        const int linkError = errno;
        if (QFile::copy(path, backup))
            return backup;
        if (!QFileInfo::exists(backup))
            folderFailed(linkError, path);
    }
    fileFailed(EEXIST);
}

// Waits until the file (or folder) has reached the disk: the engine does not do that for a copy it
// writes, and the copy must not stand in for the original before it is really there.
void syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fileFailed(errno);
    const int rc = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (rc != 0 && error != EINVAL) // a folder that cannot be synced is no reason to stop
        fileFailed(error);
}

// Moves the finished copy onto the chosen name in one step, with the original's permissions.
void replace(const QString& copy, const QString& path)
{
    const QFile::Permissions original = storedPermissions(path);
    if (storedPermissions(copy) != original)
        QFile::setPermissions(copy, original);
    syncToDisk(copy);
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0)
        fileFailed(errno);
    syncToDisk(QFileInfo(path).absolutePath());
}

// The real file behind the chosen name, so that a link is followed rather than replaced.
QString realFile(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

void run(const StepHook& hook, Step step)
{
    if (hook)
        hook(step);
}

// Backs the original up and puts `copy` in its place, all the while holding the original's exclusive
// lock, so that no other program can open the original between its last read and its replacement;
// the lock goes only once the copy stands under the chosen name. Returns the backup's name. On
// failure the original stays where it was, as it was, and the backup goes again.
QString swapIn(jet::ExclusiveFile& file, WorkingFile& copy, const QString& path, const StepHook& hook)
{
    file.detachJournal();
    QString backup;
    try {
        run(hook, Step::Backup);
        backup = keepBackup(path);
        run(hook, Step::Replace);
        replace(copy.path(), path);
    } catch (...) {
        if (!backup.isEmpty())
            QFile::remove(backup);
        file.restoreJournal();
        throw;
    }
    copy.keep();
    file.close();
    return backup;
}

[[noreturn]] void damaged()
{
    throw vb::Error(jet::err::Corrupt, QStringLiteral("The database is damaged: use Repair."));
}

// What Repair says of a damaged file it could not repair; the file itself is only ever read before
// its repaired copy is written whole, so it is as it was.
[[noreturn]] void beyondRepair()
{
    throw vb::Error(jet::err::Corrupt, QStringLiteral("The database is damaged beyond repair. It was left as it was."));
}

// Runs `work`, saying what `unreadable` says when the engine finds the file damaged.
template <typename Work>
auto tellingDamage(Work work, void (*unreadable)())
{
    try {
        return work();
    } catch (const vb::Error& e) {
        if (e.number() != jet::err::Corrupt)
            throw;
        unreadable();
        throw;
    }
}

// Only a database of the program's own is worked on: one without its PERSONS table (an empty file
// among them) is refused as it is. A file whose list of tables cannot be read is damaged, which
// `unreadable` says for the work asked.
void checkProgramFile(jet::ExclusiveFile& file, void (*unreadable)())
{
    if (!tellingDamage([&] { return file.hasTable(QStringLiteral("PERSONS")); }, unreadable))
        jet::raise(jet::err::NotADatabase);
}

// A compacted copy of a damaged file could carry the damage on as sound-looking rows, so a file that
// fails the check is not compacted, and a copy that fails it does not take the file's place.
void requireSound(jet::ExclusiveFile& file, jet::ExclusiveFile::Check depth = jet::ExclusiveFile::Check::Full)
{
    if (!file.integrityProblems(depth).isEmpty())
        damaged();
}

void requireSoundCopy(const QString& copy)
{
    jet::ExclusiveFile written(copy);
    requireSound(written, jet::ExclusiveFile::Check::Pages);
    written.close();
}

QString recordsText(qint64 records)
{
    return records == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(records);
}

// A table as the user knows it, at the start of a line.
QString tableLine(const QString& table)
{
    QString words = jet::tableInWords(table);
    if (!words.isEmpty())
        words[0] = words[0].toUpper();
    return words;
}

// The months of the price index the program ships that a damaged index lost go back into the
// copy as shipped. An open of the file cannot tell a lost month from one the user deleted in the
// price index viewer; the repair knows which tables lost rows. Gives how many went back.
qint64 putBackPriceIndex(const QString& copy, const jet::RecoveryReport& report)
{
    const QString table = QStringLiteral("RPI");
    if (std::none_of(report.damaged.begin(), report.damaged.end(), [&](const jet::DamagedTable& damaged) {
            return damaged.name.compare(table, Qt::CaseInsensitive) == 0;
        }))
        return 0;
    QList<QList<double>> months;
    for (const jet::ShippedRows& rows : jet::programRows()) {
        if (rows.table != table)
            continue;
        const qsizetype date = rows.columns.indexOf(QStringLiteral("DATE"));
        const qsizetype index = rows.columns.indexOf(QStringLiteral("RPI"));
        for (const auto& row : rows.rows)
            if (const auto month = vb::parseDate(row[date].toString()))
                months.append({month->serial(), row[index].toString().toDouble()});
    }
    jet::ExclusiveFile written(copy);
    const qint64 added = written.addMissingRows(table, {QStringLiteral("DATE"), QStringLiteral("RPI")}, 1, months);
    written.close();
    return added;
}

// What a repair kept and lost, by what each table that lost records holds, and where the damaged
// original is.
QString repairReport(const jet::RecoveryReport& report, const QString& backup, qint64 monthsPutBack)
{
    QStringList lines{QStringLiteral("Repair complete.")};
    qint64 keptElsewhere = report.rows;
    for (const jet::DamagedTable& table : report.damaged) {
        keptElsewhere -= table.kept;
        if (table.held >= table.kept)
            lines.append(QStringLiteral("%1: %2 of %3 kept, %4 could not be recovered.")
                             .arg(tableLine(table.name), QString::number(table.kept), recordsText(table.held),
                                  QString::number(table.held - table.kept)));
        else
            lines.append(QStringLiteral("%1: %2 kept; some could not be recovered, how many is not known.")
                             .arg(tableLine(table.name), recordsText(table.kept)));
    }
    if (monthsPutBack > 0)
        lines.append(QStringLiteral("The price index months that could not be recovered were put back as the "
                                    "program ships them (%1).")
                         .arg(monthsPutBack == 1 ? QStringLiteral("1 month") : QStringLiteral("%1 months").arg(monthsPutBack)));
    if (report.damaged.isEmpty())
        lines.append(QStringLiteral("Nothing was lost: every record was read and kept (%1).")
                         .arg(recordsText(report.rows)));
    else if (report.tables > int(report.damaged.size()))
        lines.append(QStringLiteral("Everything else was read whole: %1 kept.").arg(recordsText(keptElsewhere)));
    lines.append(QStringLiteral("The damaged file is kept beside the repaired one as %1.")
                     .arg(QDir::toNativeSeparators(backup)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString compactFile(const QString& chosen, const StepHook& hook)
{
    const QString path = realFile(chosen);
    jet::ExclusiveFile file(path);
    checkProgramFile(file, damaged);
    requireSound(file);
    removeLeftoverWork(path);
    WorkingFile copy(path);
    run(hook, Step::Copy);
    // The file is made whole by itself before the copy rather than after it: the copy makes the
    // engine forget the schema it read, which detaching afterwards would read again for nothing.
    file.detachJournal();
    try {
        file.compactInto(copy.path());
        requireSoundCopy(copy.path());
    } catch (...) {
        file.restoreJournal();
        throw;
    }
    QFile::remove(swapIn(file, copy, path, hook));
    return QStringLiteral("Compaction complete.");
}

QString repairFile(const QString& chosen, const StepHook& hook)
{
    const QString path = realFile(chosen);
    jet::ExclusiveFile file(path);
    checkProgramFile(file, beyondRepair);
    removeLeftoverWork(path);
    if (file.integrityProblems().isEmpty()) {
        file.close();
        return QStringLiteral("Repair complete. No damage was found.");
    }
    WorkingFile copy(path);
    run(hook, Step::Copy);
    const jet::RecoveryReport report =
        tellingDamage([&] { return file.recoverInto(copy.path()); }, beyondRepair);
    const qint64 monthsPutBack = putBackPriceIndex(copy.path(), report);
    const QString backup = swapIn(file, copy, path, hook);
    return repairReport(report, backup, monthsPutBack);
}

} // namespace repair
