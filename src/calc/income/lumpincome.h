// The income column of the sheets with lump sums and gains (F.., TAXBOTH) and with lump sums
// (L.., TAXLUMP): GetIncome of those two calculators. The same engine and members as the standard
// income column, with tables of its own where the sheets differ: line 10 takes the chargeable event
// gains beside maintenance, the full partnership pages' Class 4 share is kept apart for the tax
// account, and the values the top slicing and the tax on event gains need are kept as working
// fields.
#pragma once

#include "calc/income/members.h"

namespace calc::income::lump {

// The members of the other sheets keep their numbers; these follow them.
enum Extra : int {
    NonRepayableBasic = MemberCount,
    // Working fields: kept for the later steps of the run, stored nowhere.
    DeficiencyRelief,
    AVCRefunds,
    PolicyGains,
    PolicyGainsNT,
    LumpSums,
    Premiums,
    PartnershipNotionalTax,
    PFClass4Share,
    LumpMemberCount
};

// The line blocks of the column, in the order they run.
const gather::Column& incomeColumn();

// The sheet box of each member on the calculator (Both or Lump); a working field has none.
gather::MemberBoxes memberBoxes(Calculator calculator);

// GetIncome of the sheets with lump sums.
void GetIncome(RunState& state);

} // namespace calc::income::lump
