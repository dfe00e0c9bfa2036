// The figures a business's pages carry from one to the next: page 3 works its profit out from page
// 1's 3.13 or page 2's 3.57, page 4 its Class 4 contributions from page 3's 3.89. Whatever writes
// one of those rows (the page's own save, the self-employment wizard's transfer) brings the later
// pages' stored rows of the same business up to it by the pages' own rules, page 3 and then page 4,
// so the calculators and the code checker read a profit that follows what was last saved, whether
// the later pages were opened or not. Only the boxes a page works out are written, and only where
// they differ; a business without the later page's row gets none.
#pragma once

#include <QString>
#include <cstdint>

namespace jet {
class Database;
}

namespace selfemp {

// After a write of `table` ("_SE1", "_SE2" or "_SE3"; any other carries nothing) for the person
// and copy: the pages that carry from it worked out again and stored, in the caller's transaction
// (pages::reworkPerson). Errors are raised.
void carryFrom(const jet::Database& db, const QString& table, std::int32_t person, std::int16_t copy);

// For a database saved by a build whose pages 3 and 4 took their carried figures only when they
// were opened: every business's page 3 and page 4 rows brought up to what pages 1 to 3 carry.
// Each table is read once; the rows that change are written in one transaction, and a database
// already up to date is not written at all. A failure leaves the database as it was and is not
// reported (the pages work their rows out again when opened). True when it wrote.
bool carryStoredRows(const jet::Database& db);

} // namespace selfemp
