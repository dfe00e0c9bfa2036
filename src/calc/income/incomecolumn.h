// The income column of the standard and gains sheets: GetIncome.
#pragma once

#include "calc/income/members.h"

namespace calc::income {

// The line blocks of the income column, in the order they run.
const gather::Column& incomeColumn();

// GetIncome of the standard and gains sheets.
void GetIncome(RunState& state);

} // namespace calc::income
