// The database engine's run-time errors: numbers and texts as the old engine gave them.
#pragma once

#include "vb/error.h"

namespace jet {

namespace err {
inline constexpr int UpdateWithoutEdit = 3020; // Update or CancelUpdate without AddNew or Edit
inline constexpr int NoCurrentRecord = 3021;   // no current record
inline constexpr int DuplicateKey = 3022;      // a unique index would hold a value twice
inline constexpr int IndexNotFound = 3015;     // no index of that name on the table
inline constexpr int FileNotFound = 3024;      // the database file is missing
inline constexpr int NoSpace = 3026;           // the disk is full
inline constexpr int ReadOnly = 3027;          // the recordset or database cannot be updated
inline constexpr int WorkgroupMissing = 3028;  // the workgroup file is missing or unreadable
inline constexpr int BadAccount = 3029;        // not a valid account name or password
inline constexpr int UnknownTable = 3078;      // no such table or query
inline constexpr int RecordDeleted = 3167;     // the current row was deleted
inline constexpr int FieldTooSmall = 3163;     // text longer than its column
inline constexpr int FieldNotUpdatable = 3164; // a counter or a computed column
inline constexpr int BadBookmark = 3159;       // not a valid bookmark
inline constexpr int RowChanged = 3197;        // the row was changed by another user since it was read
inline constexpr int NotSupported = 3251;      // the operation does not apply to this recordset
inline constexpr int Locked = 3260;            // the row or file is locked by another user
inline constexpr int ItemNotFound = 3265;      // unknown field or index name
inline constexpr int NotADatabase = 3343;      // the file is not a database, or is damaged
inline constexpr int SyntaxError = 3075;       // the SQL text or criterion is not valid
inline constexpr int NullNotAllowed = 3314;    // a column that must hold a value was left empty
inline constexpr int DiskIo = 3043;            // disk or network error
inline constexpr int Corrupt = 3049;           // the file is damaged (Keldbfix repairs it)
} // namespace err

// The engine's text for one of the numbers above; vb::errorText for any other number.
QString errorText(int number);

// Raises one of the engine's errors as vb::Error with its text.
[[noreturn]] void raise(int number);

} // namespace jet
