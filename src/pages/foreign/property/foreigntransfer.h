// The foreign wizard's transfers into the foreign pages, as plain functions over the database and
// the person; the wizard runs each through its transfer runner in one transaction, so a failure
// leaves every page as it was.
//  - SaveToForms (Finish): the savings items of class "6_1" into rows 1 to 26 of foreign page 1, the
//    pensions "6_3A" into rows 1 to 8 and the Social Security benefits "6_3B" into rows 9 to 12 of
//    page 2 (the rest of each range cleared), the property copy shown (PutPropertyPage), and then
//    the totals 6.1 to 6.4 worked out from the rows by the pages' own totals rule.
//  - PutPropertyPage (Finish, and the copy the scroller leaves): the address and the sums of the
//    copy's income and expense items into its page 4, page 4's worked-out boxes by its own rules,
//    and the copy's property row of page 2 (row 12 + copy, copies 1 to 8) as page 4's own save
//    carries it (propertycarry.h), with page 2's totals.
// An item belongs to a class when its code begins with the class code, compared character by
// character.
#pragma once

#include "pages/foreign/foreignrows.h"
#include "pages/foreign/property/propertycarry.h"
#include "pages/wizard/transfer.h"

#include <QString>
#include <array>
#include <cstdint>

namespace persons {
struct CopyDeletion;
}

namespace foreign {

// The six address lines of a property, AD1 to AD6.
using PropertyAddress = std::array<QString, 6>;

// The eight steps of SaveToForms, as the progress bar counts them.
inline constexpr int SaveSteps = 8;

wizard::TransferOutcome SaveToForms(const jet::Database& db, std::int32_t person, std::int16_t copy,
                                    const PropertyAddress& address, const wizard::TransferProgress& progress);

wizard::TransferOutcome PutPropertyPage(const jet::Database& db, std::int32_t person, std::int16_t copy,
                                        const PropertyAddress& address);

// Deleting property copy k of n: page 2's property rows of the later copies move up a row, the
// row freed at the end is cleared and 6.3 and 6.4 are worked out again. Runs inside the deletion's
// transaction; other supplements are left alone.
void movePropertyRowsUp(const jet::Database& db, const persons::CopyDeletion& deletion);

} // namespace foreign
