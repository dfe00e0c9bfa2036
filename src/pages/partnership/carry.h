// The figures a partnership's pages carry: short page 2 shows page 1's 4.19 as its 4.68, full page 3
// works its totals out from page 1's 4.19 and page 2's 4.39, 4.47 and 4.51. Whatever writes page 1
// or full page 2 brings the carrying page's stored row of the same partnership up to it by that
// page's own rules, so the calculators read totals that follow what was last saved, whether the
// carrying page was opened or not. Only the boxes the page works out are written, and only where
// they differ; a partnership without the carrying page's row gets none.
#pragma once

#include <QString>
#include <cstdint>

namespace jet {
class Database;
}

namespace partnership {

// For a database saved by a build whose carrying pages took their figures only when opened: every
// partnership's short page 2 and full page 3 rows brought up to what pages 1 and 2 carry. Each
// table is read once; the rows that change are written in one transaction, and a database already
// up to date is not written at all. A failure leaves the database as it was and is not reported.
// True when it wrote.
bool carryStoredRows(const jet::Database& db);

} // namespace partnership
