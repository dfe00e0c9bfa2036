// The other reliefs of the two sheets with lump sums: on the sheet with lump sums and gains the
// capital gains tax due from the gains lines the income tax step worked, then on both the top
// slicing relief, VCT and EIS subscriptions at 20%, the allowances given as tax at 15%, the
// notional tax and the tax credit relief, taken off the income tax due.
#pragma once

#include "calc/rules/sequence.h"

namespace calc::tax {

// F60B to F69 (L61 to L69). The offshore trusts liability is tax due whatever this year's gains,
// so the capital gains tax due is worked in every case, not below 0.
void CalcLumpOtherReliefs(RunState& state);

} // namespace calc::tax
