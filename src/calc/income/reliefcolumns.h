// The deductions, reliefs at source, savings taxed at 20% and notional tax columns.
#pragma once

#include "calc/income/members.h"

namespace calc::income {

const gather::Column& deductionsColumn();
const gather::Column& reliefsColumn();
const gather::Column& savingsColumn();
const gather::Column& notionalColumn();

// The deductions and the reliefs serve all four sheets; the savings and notional tax columns the
// standard and gains sheets.
void GetDeductions(RunState& state);
void GetReliefs(RunState& state);
void GetSavings(RunState& state);
void GetNotionalTax(RunState& state);

} // namespace calc::income
