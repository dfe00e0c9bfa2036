// The allowances step of the four calculators: the allowances given as income deductions
// (personal, age-related, blind person's, transitional, blind person's surplus) with the income
// less deductions and the age taper, and the allowances and reliefs given as tax (married
// couple's, its surplus, additional personal, widow's bereavement, interest on loans,
// maintenance).
//
// Beside it, the allowance rules that the code checker shares, each on a year's figures.
#pragma once

#include "calc/rules/sequence.h"
#include "shell/core/taxyear.h"
#include "vb/currency.h"

#include <cstdint>
#include <optional>

namespace calc {

void CalcAllowances(RunState& state);

// Page 6's ticks that move the married couple's allowance between husband and wife.
struct MarriedTicks
{
    bool husbandGivesHalf = false; // 16.8
    bool husbandGivesAll = false;  // 16.10
    bool wifeTakesHalf = false;    // 16.13
    bool wifeTakesAll = false;     // 16.15
};

// The married couple's allowance a husband keeps of his full allowance (the basic allowance with
// its age addition), or a wife takes of the basic allowance, by page 6's ticks.
std::int32_t marriedShare(const kelbase::TaxYear& year, bool female, const MarriedTicks& ticks, std::int32_t full);

// The additional personal allowance of a claim: the share given (at most 100%); with a share of 0
// or less, the part of the year's days the child lived with the claimant (no days: all of it); with
// no share, all of it.
std::int32_t additionalPersonalShare(const kelbase::TaxYear& year, std::optional<std::int32_t> percent,
                                     std::optional<std::int32_t> daysWithYou,
                                     std::optional<std::int32_t> daysWithOther);

// Whether a husband's death on that date gives the widow's bereavement allowance: a death in the
// year or in the year before it.
bool widowedFor(const kelbase::TaxYear& year, const vb::Date& death);

// One kind of maintenance paid, in whole pounds, relieved up to the year's limit.
std::int32_t relievedMaintenance(const kelbase::TaxYear& year, vb::Currency paid);

} // namespace calc
