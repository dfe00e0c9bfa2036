// The land and property wizard's transfer into the two pages: the sums of the person's WIZ_LP items
// of each of the sixteen box codes, over all properties and both tabs, written into their boxes of
// "_LP1" (5_1 to 5_7) and "_LP2" (5_20 to 5_22, 5_24 to 5_29), each rounded to the whole pound with
// a half going to the even pound. The pages' rules (landrules.h) then work out the rest of both
// rows, page 2 after it has copied page 1's 5.14 and 5.18, when the wizard's Finish reworks the
// return (pages/main/rework.h). A page without the person's row is left alone and named in the
// outcome. Raises TransferFailure on a failure; the caller's transaction undoes what was written.
#pragma once

#include "pages/wizard/transfer.h"

#include <cstdint>

namespace land {

// The item codes of each page, in the order their sums are written.
inline constexpr const char* Page1Codes[] = {"5_1", "5_2", "5_3", "5_4", "5_5", "5_6", "5_7"};
inline constexpr const char* Page2Codes[] = {"5_20", "5_21", "5_22", "5_24", "5_25",
                                             "5_26", "5_27", "5_28", "5_29"};

// A sum of money to the whole pound, a half to the even pound (10.50 gives 10, 11.50 gives 12).
std::int64_t wholePounds(vb::Currency amount);

wizard::TransferOutcome transferLand(const jet::Database& db, std::int32_t person,
                                     const wizard::TransferProgress& progress);

} // namespace land
