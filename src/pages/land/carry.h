// What land and property page 2 carries from page 1: 5.14 shown in 5.19 and 5.18 in 5.38, and
// page 2's totals worked out from them. Whatever writes page 1 brings the person's stored page 2
// row up to it by page 2's own rules, so the calculators read a 5.43 that follows what was last
// saved, whether page 2 was opened or not. Only the boxes page 2 works out are written, and only
// where they differ; a person without a page 2 row gets none.
#pragma once

#include <cstdint>

namespace jet {
class Database;
}

namespace land {

// For a database saved by a build whose page 2 took page 1's figures only when opened: every page 2
// row brought up to its page 1 row. Each table is read once; the rows that change are written in
// one transaction, and a database already up to date is not written at all. A failure leaves the
// database as it was and is not reported. True when it wrote.
bool carryStoredRows(const jet::Database& db);

} // namespace land
