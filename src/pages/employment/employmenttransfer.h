// Finish of the employment wizard, and its move to another copy: the person's WIZ_EMPR items of one
// employment copy totalled into that copy's employment pages. For each type of the wizard's three
// groups (EMP1 to EMP3 in COLLATE_ITEMS) the AMOUNT of its items goes into the box its code names:
// 1.32 to 1.35 on page 2 (_EP2), the other boxes on page 1 (_EP1). Box 1.11 takes the TAX_PAID of
// the items of 1.8, 1.9 and 1.10. A box without items keeps what it holds; a total keeps its pence
// and an empty amount counts as 0. Items of every date and every tab count.
#pragma once

#include "jet/database.h"
#include "pages/wizard/transfer.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace employment {

// The page table ("_EP1" or "_EP2") whose box column a type's code names; nothing for a code that
// is none of the boxes the wizard fills (1.16 to 1.18 are the vehicle wizard's).
std::optional<QString> employmentPage(const QString& code);

// The whole transfer of one copy in one transaction: all of it or, on a failure (TransferFailure
// naming "PutTotal" or "PutTax"), none of it. Types with items but no box, and items a copy without
// page rows cannot take, are named as unplaced.
wizard::TransferOutcome transferEmployment(const jet::Database& db, std::int32_t person, std::int16_t copy,
                                           const wizard::TransferProgress& progress = {});

} // namespace employment
