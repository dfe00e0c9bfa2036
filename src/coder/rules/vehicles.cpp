#include "coder/rules/vehicles.h"

#include "calc/rules/arithmetic.h"
#include "pages/employment/rules/vehiclerules.h"

namespace coder {

namespace {

using vehiclerules::BenefitYear;
using vehiclerules::Steps;

// The row as the vehicle rules take it: a missing number of days is the whole year, a missing age
// no age step; a car without a market value is valued at its price.
vehiclerules::Vehicle asRow(const Vehicle& vehicle, const BenefitYear& year)
{
    vehiclerules::Vehicle row;
    row.van = vehicle.van;
    row.second = vehicle.second;
    row.petrol = vehicle.petrol;
    row.diesel = vehicle.diesel;
    row.engine = vehicle.engine.value_or(0);
    row.age = vehicle.age.value_or(0);
    row.available = vehicle.available.value_or(year.daysInYear);
    row.miles = vehicle.miles;
    row.value = vehicle.value;
    row.contribution = vehicle.contribution;
    return row;
}

} // namespace

std::int32_t vehicleBenefit(const Vehicle& vehicle, const BenefitYear& year)
{
    const vehiclerules::Vehicle row = asRow(vehicle, year);
    const vb::Currency benefit = vehicle.van ? vehiclerules::vanBenefit(row, year, Steps::WholePounds)
                                             : vehiclerules::carBenefit(row, year, Steps::WholePounds);
    return calc::whole(benefit);
}

std::int32_t fuelBenefit(const Vehicle& vehicle, const BenefitYear& year)
{
    vehiclerules::Vehicle row = asRow(vehicle, year);
    // The fuel scale of a car with no days available is the whole year's.
    if (row.available == 0)
        row.available = year.daysInYear;
    return calc::whole(vehiclerules::fuelBenefit(row, year, Steps::WholePounds));
}

std::int32_t vehicleBenefits(std::span<const Vehicle> vehicles, const BenefitYear& year)
{
    std::int32_t total = 0;
    for (const Vehicle& vehicle : vehicles)
        total = calc::plus(total, vehicleBenefit(vehicle, year));
    return total;
}

std::int32_t fuelBenefits(std::span<const Vehicle> vehicles, const BenefitYear& year)
{
    std::int32_t total = 0;
    for (const Vehicle& vehicle : vehicles)
        total = calc::plus(total, fuelBenefit(vehicle, year));
    return total;
}

} // namespace coder
