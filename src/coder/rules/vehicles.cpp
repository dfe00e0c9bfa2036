#include "coder/rules/vehicles.h"

#include "calc/rules/arithmetic.h"
#include "pages/employment/rules/vehiclerules.h"

namespace coder {

namespace {

using vehiclerules::Steps;
using vehiclerules::Year1997_98;

// The row as the vehicle rules take it: a missing number of days is the whole year, a missing age
// no age step; a car without a market value is valued at its price.
vehiclerules::Vehicle asRow(const Vehicle& vehicle)
{
    vehiclerules::Vehicle row;
    row.van = vehicle.van;
    row.second = vehicle.second;
    row.petrol = vehicle.petrol;
    row.diesel = vehicle.diesel;
    row.engine = vehicle.engine.value_or(0);
    row.age = vehicle.age.value_or(0);
    row.available = vehicle.available.value_or(Year1997_98.daysInYear);
    row.miles = vehicle.miles;
    row.value = vehicle.value;
    row.contribution = vehicle.contribution;
    return row;
}

} // namespace

std::int32_t vehicleBenefit(const Vehicle& vehicle)
{
    const vehiclerules::Vehicle row = asRow(vehicle);
    const vb::Currency benefit = vehicle.van ? vehiclerules::vanBenefit(row, Year1997_98, Steps::WholePounds)
                                             : vehiclerules::carBenefit(row, Year1997_98, Steps::WholePounds);
    return calc::whole(benefit);
}

std::int32_t fuelBenefit(const Vehicle& vehicle)
{
    vehiclerules::Vehicle row = asRow(vehicle);
    // The fuel scale of a car with no days available is the whole year's.
    if (row.available == 0)
        row.available = Year1997_98.daysInYear;
    return calc::whole(vehiclerules::fuelBenefit(row, Year1997_98, Steps::WholePounds));
}

std::int32_t vehicleBenefits(std::span<const Vehicle> vehicles)
{
    std::int32_t total = 0;
    for (const Vehicle& vehicle : vehicles)
        total = calc::plus(total, vehicleBenefit(vehicle));
    return total;
}

std::int32_t fuelBenefits(std::span<const Vehicle> vehicles)
{
    std::int32_t total = 0;
    for (const Vehicle& vehicle : vehicles)
        total = calc::plus(total, fuelBenefit(vehicle));
    return total;
}

} // namespace coder
