#include "coder/rules/vehicles.h"

#include "calc/rules/arithmetic.h"

#include <algorithm>
#include <limits>

namespace coder {

namespace {

// The age at the start of 1996-97 from which a vehicle is 4 years old at the end of 1997-98.
constexpr std::int32_t OldAtTheStart = 2;
constexpr std::int32_t DaysInYear = 365;
constexpr std::int32_t ReducedMiles = 2500;
constexpr std::int32_t HighMiles = 18000;

// To four decimals, then to the whole pound, halves to even each time.
std::int32_t throughFourDecimals(double value)
{
    return calc::whole(vb::Currency::fromDouble(value));
}

bool isOld(const Vehicle& vehicle)
{
    return vehicle.age && *vehicle.age >= OldAtTheStart;
}

bool partOfYear(const Vehicle& vehicle)
{
    return vehicle.available && *vehicle.available >= 0 && *vehicle.available < DaysInYear;
}

std::int32_t forPartOfYear(std::int32_t figure, const Vehicle& vehicle)
{
    if (!partOfYear(vehicle))
        return figure;
    return throughFourDecimals(double(figure) * double(*vehicle.available) / double(DaysInYear));
}

// The business miles as they would have been over the whole year.
std::int32_t yearMiles(const Vehicle& vehicle)
{
    if (vehicle.available && *vehicle.available > 0 && *vehicle.available < DaysInYear)
        return calc::quotient(double(vehicle.miles) * DaysInYear, double(*vehicle.available));
    return vehicle.miles;
}

std::int32_t twoThirds(std::int32_t figure)
{
    return throughFourDecimals(double(figure) * 2.0 / 3.0);
}

std::int32_t carBenefit(const Vehicle& vehicle)
{
    // The capital contribution comes off the price before the price is capped.
    std::int32_t figure = calc::whole(vehicle.value);
    if (vehicle.contribution > vb::Currency(ContributionLimit))
        figure = calc::minus(figure, ContributionLimit);
    else if (vehicle.contribution > vb::Currency(0))
        figure = calc::minusAmount(figure, vehicle.contribution);
    figure = std::min(figure, CarPriceLimit);
    figure = throughFourDecimals(double(std::max(figure, 0)) * 0.35);
    const std::int32_t miles = yearMiles(vehicle);
    if (miles >= HighMiles)
        figure = vehicle.second ? twoThirds(figure) : throughFourDecimals(double(figure) / 3.0);
    else if (miles >= ReducedMiles && !vehicle.second)
        figure = twoThirds(figure);
    if (isOld(vehicle))
        figure = twoThirds(figure);
    return forPartOfYear(figure, vehicle);
}

std::int32_t vanBenefit(const Vehicle& vehicle)
{
    return forPartOfYear(isOld(vehicle) ? 350 : 500, vehicle);
}

// An engine size of 0 or less, or one beyond the 16-bit range, counts as above 2,000 cc.
std::int32_t engineSize(const Vehicle& vehicle)
{
    const std::int32_t size = vehicle.engine.value_or(0);
    if (size <= 0 || size > std::numeric_limits<std::int16_t>::max())
        return 2001;
    return size;
}

std::int32_t fuelScale(const Vehicle& vehicle)
{
    const std::int32_t engine = engineSize(vehicle);
    if (vehicle.diesel)
        return engine <= 2000 ? 740 : 940;
    if (vehicle.petrol)
        return engine <= 1400 ? 800 : engine <= 2000 ? 1010 : 1490;
    return 0;
}

} // namespace

std::int32_t vehicleBenefit(const Vehicle& vehicle)
{
    return vehicle.van ? vanBenefit(vehicle) : carBenefit(vehicle);
}

std::int32_t fuelBenefit(const Vehicle& vehicle)
{
    if (vehicle.van)
        return 0;
    const std::int32_t scale = fuelScale(vehicle);
    if (vehicle.available && *vehicle.available > 0 && *vehicle.available < DaysInYear)
        return calc::quotient(double(scale) * double(*vehicle.available), double(DaysInYear));
    return scale;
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
