// The state that every window and routine of Kelodge shares: the open tax database, the folders of
// the installation, the tax year, the shared SQL buffer, the message-box variables, the busy count
// and the flags that pass between windows. Everything starts as zero, empty text or no object.
#pragma once

#include "vb/date.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace jet {
class Database;
}

namespace kelbase {

// The tax database, opened once by Sub Main for the whole run and closed only by ExitProgram;
// nullptr while it is not open.
jet::Database* gdbTax();
// Sub Main's open of the database (tests hand over one of their own); the handle shares the
// connection of `db`.
void setTaxDatabase(const jet::Database& db);
// Closes gdbTax (ExitProgram).
void closeTaxDatabase();

// Start and end of the tax year: 6 April 1996 and 5 April 1997.
inline vb::Date gdtYearStart;
inline vb::Date gdtYearEnd;

// Folders of the installation, from [Paths] of Kelodge.ini. Each gains a trailing "/" the first
// time sAddPath builds a path from it.
inline QString gsExePath;
inline QString gsReportsPath;
inline QString gsTaxDataPath;
inline QString gsRTFPath;

// [Config] PlaySounds read as a number: True when not 0. Nothing plays a sound.
inline std::int16_t gbPlaySounds = 0;
// [Config] UserLevel: 0 expert, 1 beginner.
inline std::int16_t giUserLevel = 0;

// Shared buffer for SQL texts, search criteria and report selection formulas.
inline QString gsSQL;

// The shared message-box variables: buttons plus icon, title, prompt and the last answer.
inline std::int16_t giMsgStyle = 0;
inline QString gsMsgTitle;
inline QString gsMsgText;
inline std::int16_t giMsgAnswer = 0;

// The answer the error reporter gave the calling routine's error trap.
inline std::int16_t giErrAnswer = 0;
// Nesting count of busy steps (ShowStatus, ClearStatus, ResetBusy).
inline std::int16_t giBusyCount = 0;
// The last record-action result (-6 done, -4 failed) or net/tax/gross result, kept by the callers.
inline std::int16_t giLastResult = 0;
// Page forms open (the form register counts them).
inline std::int16_t giPageFormCount = 0;
// Copy number of the current section row, or of the copy a wizard's scroll bar chose.
inline std::int16_t giCurrentCopy = 0;
// Mode of the return details dialog: 0 create a new return, True amend the current person's.
inline std::int16_t giCreateMode = 0;
// True once the return details dialog has written a person's return.
inline std::int16_t gbReturnCreated = 0;
// True while the active page form is being unloaded without saving.
inline std::int16_t gbCancelling = 0;
// Direction of the last section move: True after a backward move.
inline std::int16_t gbMoveBack = 0;
// Topic 0 to 12 of the beginner's guide.
inline std::int16_t giGuideTopic = 0;

// Shows gsMsgText with the buttons and icon giMsgStyle and the title gsMsgTitle, and keeps the
// answer in giMsgAnswer. Every message of the shared routines goes this way.
std::int16_t ShowMessage();

} // namespace kelbase
