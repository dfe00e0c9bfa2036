/*
 * Maps each member number to its name and to its box on the four working sheets, through parallel
 * tables in which position is the only key. The gathering columns take their names from
 * memberNames and their boxes from memberBoxes, so one set of column tables can serve several
 * sheets. Adding or moving a member means changing the enum and all five tables together.
 */
#include "calc/income/members.h"

#include <array>

namespace calc::income {

namespace {

using Names = std::array<std::string_view, MemberCount>;

// The income heads come first, then the order of Member. The array's size rejects a name too many,
// but one too few compiles and leaves an empty name at the end.
constexpr Names MemberNames = {
    "lEmployment",        "lShareSchemes",     "lSelfEmployment",   "lPartnerships",     "lLandProperty",
    "lForeignIncome",     "lTrusts",           "lUKSavings",        "lUKPensions",       "lMaintenance",
    "lOtherIncome",       "lTotalIncome",      "lClass4NIC",        "lTaxEmployment",    "lTaxSelfEmployment",
    "lTaxPartnerships",   "lTaxLandProperty",  "lTaxForeign",       "lTaxTrusts",        "lTaxUKSavings",
    "lTaxUKPensions",     "lTaxOtherIncome",   "lPartnershipTaxNIC", "lPersonalPension", "lVocationalTraining",
    "lQualifyingInterest", "lMaintenancePaid", "lCovenants",        "lLosses",           "lDeathBenefits",
    "lTotalDeductions",   "lPensionRelief",    "lVocationalRelief", "lTotalReliefs",     "lSavingsPartnership",
    "lSavingsUK",         "lSavingsForeign",   "lSavingsTrusts",    "lTotalSavings",     "lNotionalPartnership",
    "lNotionalScrip",     "lNotionalTrusts",   "lTotalNotional",
};

// Box numbers do not follow positions, nor always agree between sheets: Class4NIC, at index 12, is
// W49 here and G66 on the gains sheet.
constexpr Names StandardBoxes = {
    "W1",    "W2",    "W3",    "W4",    "W5",    "W6",    "W7",    "W8",    "W9",    "W10",   "W11",
    "W12",   "W49",   "W53_1", "W53_2", "W53_3", "W53_4", "W53_5", "W53_6", "W53_7", "W53_8", "W53_9",
    "W64A",  "W13",   "W14",   "W15",   "W16",   "W17",   "W18",   "W19",   "W20",   "W23_1", "W23_2",
    "W23_3", "W28_1", "W28_2", "W28_3", "W28_4", "W28_5", "W44_1", "W44_2", "W44_3", "W44_4",
};

constexpr Names GainsBoxes = {
    "G1",    "G2",    "G3",    "G4",    "G5",    "G6",    "G7",    "G8",    "G9",    "G10",   "G11",
    "G12",   "G66",   "G70_1", "G70_2", "G70_3", "G70_4", "G70_5", "G70_6", "G70_7", "G70_8", "G70_9",
    "G82A",  "G13",   "G14",   "G15",   "G16",   "G17",   "G18",   "G19",   "G20",   "G23_1", "G23_2",
    "G23_3", "G31_1", "G31_2", "G31_3", "G31_4", "G31_5", "G61_1", "G61_2", "G61_3", "G61_4",
};

// The lump-sum sheets share the deductions and reliefs columns; their income is gathered apart.
constexpr Names BothBoxes = {
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F23_1", "F23_2", "F23_3",
    "", "", "", "", "", "", "", "", "",
};

// The blanks hold places: PersonalPension has index 23, so exactly 23 empty names must come before
// L13.
constexpr Names LumpBoxes = {
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "", "L13", "L14", "L15", "L16", "L17", "L18", "L19", "L20", "L23_1", "L23_2", "L23_3",
    "", "", "", "", "", "", "", "", "",
};

} // namespace

std::span<const std::string_view> memberNames()
{
    return MemberNames;
}

gather::MemberBoxes memberBoxes(Calculator calculator)
{
    // In the order of calc::Calculators.
    static constexpr std::array<const Names*, 4> Sheets = {&StandardBoxes, &GainsBoxes, &BothBoxes, &LumpBoxes};
    // The calculator's value is used directly as the index, so a new calculator needs its table at
    // the matching place.
    return *Sheets[std::size_t(calculator)];
}

} // namespace calc::income
