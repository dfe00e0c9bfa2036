/*
 * Turns one vehicle and a year's table into its car, van and fuel charges, with no state kept
 * between calls. Scaled figures go through amount(), and each rounded result feeds the next step,
 * so swapping two steps can move the last digit. carBenefit draws on price() and annualMiles(),
 * and the three charges share forDaysAvailable() for part years. benefits() adds them up in four
 * decimals, since it passes no Steps.
 */
#include "vehiclerules.h"

#include "vb/numeric.h"

#include <cmath>
#include <limits>

namespace vehiclerules {

namespace {

vb::Currency inPounds(vb::Currency v)
{
    return vb::Currency(v.toLong());
}

// Brought back to four decimals (and on to the whole pound), halves to even.
vb::Currency amount(double value, Steps steps)
{
    // Two roundings, not one: in whole pounds 2.50004 becomes 2.5000 and then 2, where a single
    // rounding would give 3.
    const vb::Currency v = vb::Currency::fromDouble(value);
    return steps == Steps::WholePounds ? inPounds(v) : v;
}

vb::Currency twoThirds(vb::Currency v, Steps steps)
{
    return amount((v + v).toDouble() / 3.0, steps);
}

vb::Currency third(vb::Currency v, Steps steps)
{
    return amount(v.toDouble() / 3.0, steps);
}

bool partYear(const Vehicle& vehicle, const BenefitYear& year)
{
    // 0 days is a part year and brings the charge to 0; an empty box, a negative count or a count
    // of daysInYear or more leaves the full charge.
    return vehicle.available && *vehicle.available >= 0 && *vehicle.available < year.daysInYear;
}

vb::Currency forDaysAvailable(vb::Currency v, const Vehicle& vehicle, const BenefitYear& year, Steps steps)
{
    if (!partYear(vehicle, year))
        return v;
    return amount(v.toDouble() * double(*vehicle.available) / double(year.daysInYear), steps);
}

// Business miles of a car available on part of the year, as a year's miles (halves to even).
std::int64_t annualMiles(const Vehicle& vehicle, const BenefitYear& year, Steps steps)
{
    // Stricter than partYear: 0 days must stay out because the miles are divided by the days. With
    // 1500 miles in 146 of 365 days the year's miles are 3750, which passes a lowMiles of 2500.
    if (vehicle.available && *vehicle.available > 0 && *vehicle.available < year.daysInYear) {
        const double miles = double(vehicle.miles) * year.daysInYear / *vehicle.available;
        return steps == Steps::WholePounds ? vb::toLong(miles) : std::int64_t(vb::roundHalfEven(miles));
    }
    return vehicle.miles;
}

vb::Currency price(const Vehicle& vehicle, const BenefitYear& year, Steps steps)
{
    const bool classic = vehicle.age >= year.classicAge && vehicle.marketValue &&
                         *vehicle.marketValue >= year.classicValue && *vehicle.marketValue > vehicle.value;
    vb::Currency p = classic ? *vehicle.marketValue : vehicle.value;
    if (steps == Steps::WholePounds)
        p = inPounds(p);
    // The contribution comes off before the price cap: 90000 less 6000 (counted as 5000) is 85000,
    // then 80000, where capping first would give 75000. A negative contribution is ignored.
    if (vehicle.contribution > vb::Currency())
        p -= vehicle.contribution < year.contributionCap ? vehicle.contribution : year.contributionCap;
    if (steps == Steps::WholePounds)
        p = inPounds(p);
    return p > year.priceCap ? year.priceCap : p;
}

} // namespace

vb::Currency carBenefit(const Vehicle& vehicle, const BenefitYear& year, Steps steps)
{
    if (vehicle.van)
        return {};
    // A first car priced at 16000, aged 3, with 3000 miles in 1996-97: 5600, then 3733.3333, then
    // 2488.8889.
    vb::Currency v = amount(price(vehicle, year, steps).toDouble() * year.carRate, steps);
    const std::int64_t miles = annualMiles(vehicle, year, steps);
    if (!vehicle.second) {
        if (miles >= year.highMiles)
            v = third(v, steps);
        else if (miles >= year.lowMiles)
            v = twoThirds(v, steps);
    } else if (miles >= year.highMiles) {
        v = twoThirds(v, steps);
    }
    if (vehicle.age >= year.oldAge)
        v = twoThirds(v, steps);
    // privateUse comes off after the scaling by days, so it counts in full even for a part year.
    v = forDaysAvailable(v, vehicle, year, steps) - vehicle.privateUse;
    return v < vb::Currency() ? vb::Currency() : v;
}

vb::Currency vanBenefit(const Vehicle& vehicle, const BenefitYear& year, Steps steps)
{
    if (!vehicle.van)
        return {};
    return forDaysAvailable(vehicle.age >= year.oldAge ? year.oldVan : year.van, vehicle, year, steps);
}

vb::Currency fuelBenefit(const Vehicle& vehicle, const BenefitYear& year, Steps steps)
{
    if (vehicle.van)
        return {};
    const std::int32_t engine =
        vehicle.engine < 1 ? std::numeric_limits<std::int32_t>::max() : vehicle.engine;
    vb::Currency f;
    if (vehicle.petrol)
        f = engine <= year.petrolSmallCc    ? year.petrolFuel[0]
            : engine <= year.petrolMediumCc ? year.petrolFuel[1]
                                            : year.petrolFuel[2];
    if (vehicle.diesel)
        f = engine <= year.dieselSmallCc ? year.dieselFuel[0] : year.dieselFuel[1];
    return forDaysAvailable(f, vehicle, year, steps);
}

Benefits benefits(std::span<const Vehicle> vehicles, const BenefitYear& year)
{
    Benefits totals;
    for (const Vehicle& vehicle : vehicles) {
        if (vehicle.name.trimmed().isEmpty())
            continue;
        totals.car += carBenefit(vehicle, year);
        totals.van += vanBenefit(vehicle, year);
        totals.fuel += fuelBenefit(vehicle, year);
    }
    return totals;
}

} // namespace vehiclerules
