// The work behind Keldbfix's two buttons: compacting a database file and repairing it, each done
// on a copy beside the file that then takes the file's place.
//
// Every working file lives in the chosen file's own folder under a name of its own, so a file of
// any name (even "new.mdb") is safe and the final move never crosses file systems. The original is
// kept under a unique backup name until its replacement is in place, and the replacement is one
// atomic rename, so at every moment the chosen name holds either the original or the finished copy.
// A file that another process has open is refused (error 3045) and left alone; once taken, the file
// stays locked against every other program until the finished copy stands in its place.
#pragma once

#include <QString>
#include <functional>

namespace repair {

// The steps that change files, in order.
enum class Step {
    Copy,    // the compacted or recovered copy is written beside the file
    Backup,  // the original gets its backup name
    Replace, // the copy takes the chosen name
};

// Called before each step (tests make a step fail by throwing from it).
using StepHook = std::function<void(Step)>;

// Compacts `path` in place and drops the backup once the compacted copy is in place. Returns the
// text for the status box. Raises vb::Error (engine or file error) with the original untouched: a
// damaged file, and one whose copy would be damaged, with 3049 "The database is damaged: use
// Repair."; a folder that cannot be written names the folder.
QString compactFile(const QString& path, const StepHook& hook = {});

// Checks `path`; a damaged file is replaced by a fresh one holding every row that could be read,
// and the damaged original stays beside it under its backup name, since it may hold more than
// could be read. Returns the text for the status box: for a damaged file its first line says the
// repair is complete and the lines after it what was kept and lost of each table that lost rows,
// and where the backup is. Raises as compactFile.
QString repairFile(const QString& path, const StepHook& hook = {});

} // namespace repair
