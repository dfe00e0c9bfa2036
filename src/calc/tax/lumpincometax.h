// The income tax ladder of the two sheets with lump sums. The taxable income is taken apart from
// the top: the amounts charged only at the basic rate (24%), the income bearing notional tax at
// the lower rate, the savings, and the non-savings income, in which the ordinary income fills
// band 1 before the lump sums and event gains. All but the basic-rate amounts pay 20%; the
// non-savings income above band 1 a further 4%; everything above band 2 a further 16%; and the
// savings above band 2 the 4% again. On the sheet with lump sums and gains the chargeable gains
// lie on top of all the income and are worked against the two bands here, for the other reliefs
// step to show and add into the capital gains tax.
#pragma once

#include "calc/rules/sequence.h"

namespace calc::tax {

// F22 to F60 with F44A, F46_1 to F46_7, F49A to F49G, F53A to F53C (L22 to L60 without the gains
// boxes) and lEstateIncome. The gains' band 1 share counts below them all the taxable income less
// the reliefs (F26 - F23), savings and income with notional tax included, so savings inside band 1
// leave the gains no room at 20% there.
void CalcLumpIncomeTax(RunState& state);

} // namespace calc::tax
