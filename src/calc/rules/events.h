// Chargeable event gains on the two sheets with lump sums: the yearly slices of the gains that the
// interest wizard's items record (iGetEvents) and the top slicing relief worked from them.
#pragma once

#include "calc/rules/pagerows.h"
#include "calc/rules/sequence.h"
#include "shell/core/taxyear.h"
#include "vb/currency.h"

#include <cstdint>
#include <functional>
#include <span>

namespace calc {

// The interest wizard's item codes that are chargeable event gains.
inline constexpr std::string_view EventItems[] = {"12_5", "12_8", "6_8"};

// What iGetEvents finds: the total of the slices, each rounded to whole pounds by itself; the
// number of items; the years of the last item (at least 1); the total of the gains.
struct EventSlices
{
    vb::Currency slices;
    std::int16_t count = 0;
    std::int16_t lastYears = 0;
    vb::Currency amounts;
};

// Over the person's WIZ_INTR rows (ITEM, NET, YEARS), in the order read: the gain items only. An
// item's slice is NET / YEARS to four decimals, then to whole pounds, halves to even each time. A
// gain of fewer than one complete year (0 or fewer years, or none given) is a slice of its own, as
// over one year, and so gets no relief.
EventSlices eventSlices(std::span<const PageRow> items);

// iGetEvents of the run's sheet: reads the items afresh, sets iEventCount and iEventYears (and, on
// the sheet with lump sums and gains, cEventAmounts) and gives what it found.
EventSlices iGetEvents(RunState& state);

// The annual equivalents of the chargeable event gains of the page boxes (`gains`): the slices of
// the items, and, as one year's slice of its own, the part of the gains that no item covers (in
// whole pounds), since a gain whose years are unknown is relieved as over one year.
vb::Currency annualEquivalents(std::int32_t gains, const EventSlices& found);

// The chargeable event gains in the income (boxes 12.5, 12.8 and 6.8 as gathered) and their annual
// equivalents.
struct EventIncome
{
    std::int32_t gains = 0;
    vb::Currency annualEquivalents;
};

// The gains of the run's fields with their annual equivalents; reads the items through iGetEvents.
EventIncome eventIncome(RunState& state);

// What the top slicing relief is worked from.
struct TopSlicingInput
{
    std::int32_t income = 0; // F50 / L50, the income measured against band 2
    std::int32_t lumpSums = 0;
    std::int32_t premiums = 0;
    std::int32_t policyGains = 0;
    std::int32_t policyGainsNT = 0;
    std::int32_t foreignPolicyGains = 0;
};

// The higher rate's addition to the basic rate (16% in 1996-97) on the gains above the basic rate
// band (25,500), less the same on the annual equivalents times the years (one item covering all the
// gains: its years; otherwise the gains over their annual equivalents), in Currency, rounded to
// whole pounds; 0 when the income without the gains fills the basic rate band, and then the events
// are not read.
std::int32_t topSlicingRelief(const TopSlicingInput& input, const std::function<EventSlices()>& events,
                              const kelbase::TaxYear& year);

// CalcTopSlicing of the run's sheet (Both or Lump), for the other reliefs step.
std::int32_t CalcTopSlicing(RunState& state);

} // namespace calc
