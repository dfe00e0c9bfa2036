// The car, van and car fuel benefits of the code checker: the vehicle wizard's rules on the figures
// of 1997-98, on the values of one vehicle row. A figure is worked in whole pounds and rounded after
// every step, so the steps compound; sums are signed 32-bit and raise error 6 (Overflow) outside
// that range.
#pragma once

#include "pages/employment/rules/vehiclerules.h"
#include "vb/currency.h"

#include <cstdint>
#include <optional>
#include <span>

namespace coder {

// One vehicle as the vehicle wizard keeps it. Missing amounts and miles count as 0; a missing
// number of days is the whole year and a missing age no age step.
struct Vehicle
{
    bool van = false;
    bool second = false;
    bool petrol = false;
    bool diesel = false;
    vb::Currency value;        // the price when new
    vb::Currency contribution; // the employee's capital contribution
    std::int32_t miles = 0;    // business miles in the year
    std::optional<std::int32_t> engine;    // cubic centimetres
    std::optional<std::int32_t> age;       // years at the start of 1996-97
    std::optional<std::int32_t> available; // days in the year
};

// A car's benefit: 35% of the price (less the contribution up to 5,000, then at most 80,000), a third
// off from 2,500 business miles and two thirds from 18,000 (a second car: a third off from 18,000
// only), a third more off for a car 4 or more years old at the end of 1997-98, and the part of the
// year it was available. A van: 500, or 350 when as old, for the part of the year. Never below 0.
std::int32_t vehicleBenefit(const Vehicle& vehicle, const vehiclerules::BenefitYear& year = vehiclerules::Year1997_98);

// A car's fuel benefit on the 1997-98 scale for the part of the year it was available (no days
// available counts as the whole year); a van has none.
std::int32_t fuelBenefit(const Vehicle& vehicle, const vehiclerules::BenefitYear& year = vehiclerules::Year1997_98);

std::int32_t vehicleBenefits(std::span<const Vehicle> vehicles,
                             const vehiclerules::BenefitYear& year = vehiclerules::Year1997_98);
std::int32_t fuelBenefits(std::span<const Vehicle> vehicles,
                          const vehiclerules::BenefitYear& year = vehiclerules::Year1997_98);

} // namespace coder
