// The tax account of the four sheets: the income tax due with the basic rate (24%) recoverable on
// covenants, the Class 4 contributions and earlier years' tax in this year's code, less the tax paid
// at source and this year's tax in a later code, giving the total due for the year (the capital
// gains tax in it on the gains sheets). Page 7's boxes that the payments step needs are read here too.
#pragma once

#include "calc/rules/sequence.h"

namespace calc::tax {

void CalcTaxAccount(RunState& state);

} // namespace calc::tax
