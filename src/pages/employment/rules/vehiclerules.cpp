#include "vehiclerules.h"

#include <cmath>
#include <limits>

namespace vehiclerules {

namespace {

// Brought back to four decimals, halves to even.
vb::Currency amount(double value)
{
    return vb::Currency::fromDouble(value);
}

vb::Currency twoThirds(vb::Currency v)
{
    return amount((v + v).toDouble() / 3.0);
}

vb::Currency third(vb::Currency v)
{
    return amount(v.toDouble() / 3.0);
}

bool partYear(const Vehicle& vehicle, const BenefitYear& year)
{
    return vehicle.available && *vehicle.available >= 0 && *vehicle.available < year.daysInYear;
}

vb::Currency forDaysAvailable(vb::Currency v, const Vehicle& vehicle, const BenefitYear& year)
{
    if (!partYear(vehicle, year))
        return v;
    return amount(v.toDouble() * double(*vehicle.available) / double(year.daysInYear));
}

// Business miles of a car available on part of the year, as a year's miles (halves to even).
std::int64_t annualMiles(const Vehicle& vehicle, const BenefitYear& year)
{
    if (vehicle.available && *vehicle.available > 0 && *vehicle.available < year.daysInYear)
        return std::llrint(double(vehicle.miles) * year.daysInYear / *vehicle.available);
    return vehicle.miles;
}

vb::Currency price(const Vehicle& vehicle, const BenefitYear& year)
{
    const bool classic = vehicle.age >= year.classicAge && vehicle.marketValue &&
                         *vehicle.marketValue >= year.classicValue && *vehicle.marketValue > vehicle.value;
    vb::Currency p = classic ? *vehicle.marketValue : vehicle.value;
    if (vehicle.contribution > vb::Currency())
        p -= vehicle.contribution < year.contributionCap ? vehicle.contribution : year.contributionCap;
    return p > year.priceCap ? year.priceCap : p;
}

} // namespace

vb::Currency carBenefit(const Vehicle& vehicle, const BenefitYear& year)
{
    if (vehicle.van)
        return {};
    vb::Currency v = amount(price(vehicle, year).toDouble() * year.carRate);
    const std::int64_t miles = annualMiles(vehicle, year);
    if (!vehicle.second) {
        if (miles >= year.highMiles)
            v = third(v);
        else if (miles >= year.lowMiles)
            v = twoThirds(v);
    } else if (miles >= year.highMiles) {
        v = twoThirds(v);
    }
    if (vehicle.age >= year.oldAge)
        v = twoThirds(v);
    v = forDaysAvailable(v, vehicle, year) - vehicle.privateUse;
    return v < vb::Currency() ? vb::Currency() : v;
}

vb::Currency vanBenefit(const Vehicle& vehicle, const BenefitYear& year)
{
    if (!vehicle.van)
        return {};
    return forDaysAvailable(vehicle.age >= year.oldAge ? year.oldVan : year.van, vehicle, year);
}

vb::Currency fuelBenefit(const Vehicle& vehicle, const BenefitYear& year)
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
    return forDaysAvailable(f, vehicle, year);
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
