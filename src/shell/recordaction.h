// Adding, editing, updating and deleting rows, with the database engine's lock conflicts settled
// in dialogue with the user, so callers see only done or failed.
#pragma once

#include <cstdint>

namespace jet {
class Recordset;
}

namespace kelbase {

// Record action codes.
namespace rec {
inline constexpr std::int16_t AddNew = -1;
inline constexpr std::int16_t Edit = -2;
inline constexpr std::int16_t Update = -3;
inline constexpr std::int16_t Delete = -7;
// Results.
inline constexpr std::int16_t Done = -6;
inline constexpr std::int16_t Failed = -4;
} // namespace rec

// Performs the action on the recordset (another code does nothing and counts as done). Title
// "Record Locking Control". A row changed by another user since it was read (3197) asks "Record Has
// Been Updated. Overwrite ?": Yes writes this user's row over it, No fails. A row locked by another
// user (3260) shows "Record Locked By Another User." with Retry and Cancel. Any other error shows
// "Unexpected Error: ", its number and text, and fails. After an update the row just written is
// current. Never raises an error; callers keep the result in giLastResult.
std::int16_t vRecordAction(jet::Recordset& rs, std::int16_t action);

} // namespace kelbase
