/*
 * Checks the taxable benefit of cars and vans and the separate benefit for their fuel, both in
 * whole pounds. Small builders make a Vehicle with just the boxes a case needs, and the wrappers
 * take and return it by value so that they can be nested inside one table row. Each row is then
 * put through both vehicleBenefit and fuelBenefit, so a case about one also pins the other. A last
 * test adds up a mixed list of vehicles.
 */
#include "coder/rules/vehicles.h"

#include <gtest/gtest.h>

#include <ostream>

using coder::Vehicle;

namespace {

// A first car for the whole year unless the case says otherwise.
Vehicle codeCar(std::int32_t value, std::int32_t miles, std::optional<std::int32_t> age,
                std::optional<std::int32_t> days = 365)
{
    Vehicle car;
    car.value = value;
    car.miles = miles;
    car.age = age;
    car.available = days;
    return car;
}

Vehicle withContribution(Vehicle car, std::int32_t contribution)
{
    car.contribution = contribution;
    return car;
}

Vehicle asSecond(Vehicle car)
{
    car.second = true;
    return car;
}

// Days and age are optional because a van with neither entered has a case of its own: it counts as
// available for the whole year and as not old, giving the full 500.
Vehicle codeVan(std::optional<std::int32_t> days, std::optional<std::int32_t> age)
{
    Vehicle van;
    van.van = true;
    van.available = days;
    van.age = age;
    van.petrol = true; // a van never has a fuel benefit
    return van;
}

// Leaves the value unset, so the car benefit of these cases is 0 and only the fuel figure varies.
Vehicle fuelled(std::optional<std::int32_t> engine, bool petrol, bool diesel, std::optional<std::int32_t> days = 365)
{
    Vehicle car;
    car.engine = engine;
    car.petrol = petrol;
    car.diesel = diesel;
    car.available = days;
    return car;
}

struct VehicleCase
{
    const char* name;
    Vehicle vehicle;
    std::int32_t benefit;
    std::int32_t fuel;
};

// GoogleTest finds this overload by the namespace of its argument, so it must stay beside
// VehicleCase. Without it a failing case would be printed as raw bytes and not by its name.
void PrintTo(const VehicleCase& vehicleCase, std::ostream* out)
{
    *out << vehicleCase.name;
}

const VehicleCase VehicleCases[] = {
    {"under 2,500 miles: 20000 x 35% = 7000", codeCar(20000, 2499, 1), 7000, 0},
    {"2,500 miles: 7000 x 2/3 = 4666.67", codeCar(20000, 2500, 1), 4667, 0},
    {"17,999 miles: a third off", codeCar(20000, 17999, 1), 4667, 0},
    {"18,000 miles: 7000 / 3 = 2333.33", codeCar(20000, 18000, 1), 2333, 0},
    {"1000 miles in 146 days is 2500 a year: 4667 x 146/365 = 1866.8", codeCar(20000, 1000, 1, 146), 1867, 0},
    {"999 miles in 146 days is 2497.5 -> 2498 a year: 7000 x 0.4", codeCar(20000, 999, 1, 146), 2800, 0},
    {"age 1 at the start is 3 at the end: no age step", codeCar(20000, 0, 1), 7000, 0},
    {"age 2 at the start is 4 at the end: 4667 x 2/3 = 3111.33", codeCar(20000, 10000, 2), 3111, 0},
    {"old enough for the classic test: valued as any car", codeCar(20000, 10000, 13), 3111, 0},
    {"second car takes the contribution and the age step: 17000 x 35% = 5950 x 2/3",
     asSecond(withContribution(codeCar(20000, 17999, 6), 3000)), 3967, 0},
    {"second car at 18,000 miles: 5950 x 2/3 = 3967, x 2/3 = 2644.67",
     asSecond(withContribution(codeCar(20000, 18000, 6), 3000)), 2645, 0},
    {"contribution below 5,000: 16000 x 35%", withContribution(codeCar(20000, 0, 0), 4000), 5600, 0},
    {"contribution at 5,000: 15000 x 35%", withContribution(codeCar(20000, 0, 0), 5000), 5250, 0},
    {"contribution above 5,000 takes 5,000", withContribution(codeCar(20000, 0, 0), 6000), 5250, 0},
    {"contribution above the value: never below 0", withContribution(codeCar(3000, 5000, 0), 4000), 0, 0},
    // The contribution comes off the list price first, and the 80,000 cap applies to what is left.
    {"100000 less the 5000 contribution is 95000, capped at 80000: x 35% = 28000",
     withContribution(codeCar(100000, 0, 0), 5000), 28000, 0},
    {"85000 less the 5000 contribution is 80000: x 35% = 28000", withContribution(codeCar(85000, 0, 0), 5000),
     28000, 0},
    {"82000 less a 4000 contribution is 78000, under the cap: x 35% = 27300",
     withContribution(codeCar(82000, 0, 0), 4000), 27300, 0},
    {"35% with a half: 4210.5 to the even pound", codeCar(12030, 0, 0), 4210, 0},
    {"35% with a half: 4203.5 to the even pound", codeCar(12010, 0, 0), 4204, 0},
    {"a car available 0 days", codeCar(20000, 0, 0, 0), 0, 0},
    {"a car with nothing entered", Vehicle{}, 0, 0},
    {"van for the whole year", codeVan(365, 1), 500, 0},
    {"old van: 350", codeVan(365, 2), 350, 0},
    {"van for 146 days: 500 x 0.4", codeVan(146, 0), 200, 0},
    {"old van for 99 days: 350 x 99/365 = 94.93", codeVan(99, 5), 95, 0},
    {"van without days or age: the whole year", codeVan(std::nullopt, std::nullopt), 500, 0},
    {"petrol up to 1,400 cc", fuelled(1400, true, false), 0, 800},
    {"petrol 1,401 cc", fuelled(1401, true, false), 0, 1010},
    {"petrol 2,000 cc", fuelled(2000, true, false), 0, 1010},
    {"petrol 2,001 cc", fuelled(2001, true, false), 0, 1490},
    {"diesel 2,000 cc", fuelled(2000, false, true), 0, 740},
    {"diesel 2,001 cc", fuelled(2001, false, true), 0, 940},
    {"petrol with an engine of 0 counts above 2,000", fuelled(0, true, false), 0, 1490},
    {"petrol with no engine entered counts above 2,000", fuelled(std::nullopt, true, false), 0, 1490},
    {"diesel beyond the 16-bit range counts above 2,000", fuelled(40000, false, true), 0, 940},
    {"both ticks: diesel replaces petrol", fuelled(1600, true, true), 0, 740},
    {"neither tick", fuelled(1600, false, false), 0, 0},
    {"petrol 1,400 cc for 146 days: 800 x 0.4", fuelled(1400, true, false, 146), 0, 320},
    {"fuel for a car of 0 days stays whole", fuelled(1400, true, false, 0), 0, 800},
};

class CodeVehicles : public ::testing::TestWithParam<VehicleCase>
{
};

} // namespace

TEST_P(CodeVehicles, GivesTheCarVanAndFuelBenefitsOf1997To98)
{
    EXPECT_EQ(coder::vehicleBenefit(GetParam().vehicle), GetParam().benefit);
    // Checked for car and van rows too: codeCar sets no fuel tick and a van has no fuel benefit
    // despite its petrol tick, so both expect 0.
    EXPECT_EQ(coder::fuelBenefit(GetParam().vehicle), GetParam().fuel);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodeVehicles, ::testing::ValuesIn(VehicleCases));

TEST(CodeVehicleTotals, AddEveryVehicle)
{
    // The three differ in what they add: the first car only to the vehicle total, the van 500
    // there and nothing for fuel although its petrol tick is set, the last only 800 of fuel
    // because it has no value.
    const Vehicle vehicles[] = {codeCar(20000, 2500, 1), codeVan(365, 1), fuelled(1400, true, false)};
    EXPECT_EQ(coder::vehicleBenefits(vehicles), 4667 + 500 + 0);
    EXPECT_EQ(coder::fuelBenefits(vehicles), 800);
    // An empty list is a valid input and totals 0.
    EXPECT_EQ(coder::vehicleBenefits({}), 0);
}
