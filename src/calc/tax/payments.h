// The payments on account of the four sheets: the tax owed or overpaid for the year with earlier
// years' items and the payments already made, the offer to collect a small tax owed through the
// next code, the net payable on account and the two payments.
#pragma once

#include "calc/rules/sequence.h"

namespace calc::tax {

// The whole step as a run makes it. The tick box is offered only for a tax owed above 0 and below
// the year's coding-out limit (1 to 999 in 1996-97); no payments on account are due below the
// year's threshold of the net payable. When the tick box is withdrawn its tick is cleared. A tick
// that stays offered is kept, and then the tax owed just worked out is coded out, so the tick, the
// amount coded out and the payments agree.
void CalcPayments(RunState& state);

// What the tick box's click does: the amount coded out is the tax owed of the last run when
// ticked, else 0, and the net payable and the payments are worked again; the tax owed and
// overpaid and the offer stay as the last run left them. A tick on a box not offered is refused
// (the box is greyed then) and counts as clear.
void chkCode_Click(Calculator calculator, Sheet& sheet, WorkingFields& fields, RunRecord& record,
                   CodingChoice& coding, bool ticked, const kelbase::TaxYear& year = kelbase::ReturnYear);

} // namespace calc::tax
