// GetLumpSums of the two sheets with lump sums: the income taxed in an order of its own, gathered
// from the pages into hidden boxes for the income tax step — the event gains at the basic rate
// (27), income bearing non-repayable lower rate tax (29), savings at 20% (32), all of these
// together (35) and the lump sums and gains without notional tax (40) — with 12.12 added to 46_1
// and the foreign policy gains kept for the top slicing.
#pragma once

#include "calc/income/gather.h"

namespace calc::income {

// The page reads of the step, for the column contract.
void addLumpSumColumns(std::vector<ColumnRead>& contract);

void GetLumpSums(RunState& state);

} // namespace calc::income
