// The figures a business's pages carry from one to the next (page 3's profit from page 1's 3.13 or
// page 2's 3.57, page 4's Class 4 contributions from page 3's 3.89) are the pages' rules, run for
// the person by pages::reworkPerson (pages/main/rework.h).
#pragma once

#include <QString>
#include <cstdint>

namespace jet {
class Database;
}

namespace selfemp {

// After a write of `table` for the person and copy: the pages that carry from it worked out again
// and stored, in the caller's transaction (pages::reworkPerson). Errors are raised.
void carryFrom(const jet::Database& db, const QString& table, std::int32_t person, std::int16_t copy);

} // namespace selfemp
