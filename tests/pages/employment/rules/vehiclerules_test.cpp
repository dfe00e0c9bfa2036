// The 1996-97 car, van and fuel benefit rules, each figure worked by hand beside its case.
#include "pages/employment/rules/vehiclerules.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using vehiclerules::Vehicle;

// Expected figures are given as text, so that four decimals such as 18666.6667 are compared
// exactly and not through a floating-point number. The text must be a valid number, since the
// parsed result is used without a check.
vb::Currency money(const char* text)
{
    return *vb::Currency::parse(QString::fromLatin1(text));
}

// The reference car: list price 90,000, capital contribution 6,000, 1,000 business miles, the
// whole year, two years old at the start of the year, a first car.
Vehicle referenceCar()
{
    // A fresh car is built on each call, so a case can change its own without touching another's.
    // Fields not set here keep their defaults, which make it a first car and no van.
    Vehicle car;
    car.name = QStringLiteral("Saloon");
    car.value = 90000;
    // More than the 5,000 that is allowed, so each case that keeps this figure also tests that
    // limit.
    car.contribution = 6000;
    car.miles = 1000;
    car.available = 365;
    // Age is counted at the start of the tax year, while the reductions look at its end. An age of
    // 3 therefore already means four years old.
    car.age = 2;
    return car;
}

struct CarCase
{
    const char* name;
    Vehicle vehicle;
    const char* benefit;
};

// Takes the vehicle by value and returns the changed copy, which lets a case in the table state
// only how it differs from the reference car.
Vehicle with(Vehicle v, const std::function<void(Vehicle&)>& change)
{
    change(v);
    return v;
}

// Googletest finds this function through the type's namespace, so it must stay beside CarCase.
// With it a failing case is printed by its name and not as raw bytes.
void PrintTo(const CarCase& c, std::ostream* out)
{
    *out << c.name;
}

class CarBenefit : public ::testing::TestWithParam<CarCase>
{
};

TEST_P(CarBenefit, IsWorkedStepByStep)
{
    EXPECT_EQ(vehiclerules::carBenefit(GetParam().vehicle), money(GetParam().benefit)) << GetParam().name;
    // A car must give no van benefit. The van in the table is left out of this check, since it is
    // available all year and has such a benefit.
    if (!GetParam().vehicle.van) {
        EXPECT_EQ(vehiclerules::vanBenefit(GetParam().vehicle), vb::Currency());
    }
}

// 90,000 - 5,000 = 85,000, capped at 80,000; x 0.35 = 28,000.
const CarCase CarCases[] = {
    {"reference car", referenceCar(), "28000"},
    {"2,499 miles: no reduction", with(referenceCar(), [](Vehicle& v) { v.miles = 2499; }), "28000"},
    {"2,500 miles: 28,000 x 2/3", with(referenceCar(), [](Vehicle& v) { v.miles = 2500; }), "18666.6667"},
    {"17,999 miles: 28,000 x 2/3", with(referenceCar(), [](Vehicle& v) { v.miles = 17999; }), "18666.6667"},
    {"18,000 miles: 28,000 / 3", with(referenceCar(), [](Vehicle& v) { v.miles = 18000; }), "9333.3333"},
    {"age 3 (four at the end of the year): 28,000 x 2/3", with(referenceCar(), [](Vehicle& v) { v.age = 3; }),
     "18666.6667"},
    {"2,500 miles and age 3: 28,000 x 2/3 x 2/3 = 18,666.6667 x 2/3",
     with(referenceCar(),
          [](Vehicle& v) {
              // Each step is rounded to four decimals before the next: 18,666.6667 x 2/3 gives
              // 12,444.4445, whereas 28,000 x 4/9 in one go would give 12,444.4444. Joining the
              // two steps would therefore change the result.
              v.miles = 2500;
              v.age = 3;
          }),
     "12444.4445"},
    // A second car: 30,000 - 2,000 = 28,000; x 0.35 = 9,800.
    {"second car, 10,000 miles",
     with(referenceCar(),
          [](Vehicle& v) {
              // 10,000 miles would bring a first car down to two thirds, but for a second car the
              // figure is not reduced. The contribution of 2,000 is under the limit and is taken
              // off in full.
              v.second = true;
              v.value = 30000;
              v.contribution = 2000;
              v.miles = 10000;
          }),
     "9800"},
    {"second car, 18,000 miles: 9,800 x 2/3",
     with(referenceCar(),
          [](Vehicle& v) {
              // From 18,000 miles a second car is charged two thirds, where a first car would be
              // charged one third.
              v.second = true;
              v.value = 30000;
              v.contribution = 2000;
              v.miles = 18000;
          }),
     "6533.3333"},
    {"second car, age 3: 9,800 x 2/3",
     with(referenceCar(),
          [](Vehicle& v) {
              // The mileage alone gives a second car nothing at 10,000, so the whole reduction
              // here comes from age.
              v.second = true;
              v.value = 30000;
              v.contribution = 2000;
              v.miles = 10000;
              v.age = 3;
          }),
     "6533.3333"},
    // Classic cars: 15 years or more at the end of the year, market value of 15,000 or more above the price.
    {"classic: market value 20,000 over a price of 8,000: 20,000 x 0.35 = 7,000, x 2/3 for age",
     with(referenceCar(),
          [](Vehicle& v) {
              // The market value is only 12,000 more than the price, so it is the value itself
              // that has to reach 15,000, and it must also be above the price. An age of 14 at the
              // start makes 15 at the end, which is old enough for the classic rule and for the
              // age reduction as well.
              v.age = 14;
              v.value = 8000;
              v.contribution = 0;
              v.marketValue = 20000;
          }),
     "4666.6667"},
    {"classic: market value exactly 15,000 over the price: 5,250 x 2/3",
     with(referenceCar(),
          [](Vehicle& v) {
              // The lower edge: a market value of exactly 15,000 counts, and 15,000 x 0.35 =
              // 5,250.
              v.age = 14;
              v.value = 8000;
              v.contribution = 0;
              v.marketValue = 15000;
          }),
     "3500"},
    {"not classic: market value 15,000 below a price of 16,000: 5,600 x 2/3",
     with(referenceCar(),
          [](Vehicle& v) {
              // Here the market value reaches 15,000 but lies below the price, so the price is
              // used: 16,000 x 0.35 = 5,600.
              v.age = 14;
              v.value = 16000;
              v.contribution = 0;
              v.marketValue = 15000;
          }),
     "3733.3333"},
    {"not classic at age 13: the price 8,000 x 0.35 = 2,800, x 2/3",
     with(referenceCar(),
          [](Vehicle& v) {
              // One year too young: 14 at the end of the year. The market value of 20,000 would
              // qualify but is ignored.
              v.age = 13;
              v.value = 8000;
              v.contribution = 0;
              v.marketValue = 20000;
          }),
     "1866.6667"},
    // 80,000 - 5,000 = 75,000 x 0.35 = 26,250.
    {"80,000 car with 6,000 contribution", with(referenceCar(), [](Vehicle& v) { v.value = 80000; }),
     "26250"},
    {"the same over 183 days: 1,000 miles are 1,995 a year; 26,250 x 183 / 365",
     with(referenceCar(),
          [](Vehicle& v) {
              // Miles are scaled to a full year before they are compared with the limits: 1,000 x
              // 365 / 183 is about 1,995, still under 2,500, so only the days reduce the benefit.
              v.value = 80000;
              v.available = 183;
          }),
     "13160.9589"},
    {"1,300 miles over 183 days are 2,593 a year: 26,250 x 2/3 = 17,500 x 183 / 365",
     with(referenceCar(),
          [](Vehicle& v) {
              // The 1,300 miles driven are below 2,500, but as a yearly rate they are above it.
              // Comparing the miles as driven would miss the reduction and give 13,160.9589.
              v.value = 80000;
              v.available = 183;
              v.miles = 1300;
          }),
     "8773.9726"},
    {"0 days available", with(referenceCar(), [](Vehicle& v) { v.available = 0; }), "0"},
    {"payments for private use 1,000: 28,000 - 1,000",
     with(referenceCar(), [](Vehicle& v) { v.privateUse = 1000; }), "27000"},
    {"payments for private use above the benefit",
     with(referenceCar(), [](Vehicle& v) { v.privateUse = 30000; }), "0"},
    {"1,000 car, age 3: 350 x 2/3 keeps four decimals",
     with(referenceCar(),
          [](Vehicle& v) {
              // The contribution is set to 0 because the reference car's 6,000 would exceed this
              // price.
              v.value = 1000;
              v.contribution = 0;
              v.age = 3;
          }),
     "233.3333"},
    {"an untouched row is a first car: 10,000 miles, 28,000 x 2/3",
     with(referenceCar(), [](Vehicle& v) { v.miles = 10000; }), "18666.6667"},
    {"a van has no car benefit", with(referenceCar(), [](Vehicle& v) { v.van = true; }), "0"},
};

// Makes one test of each row, so that a wrong figure fails on its own and the other rows still
// run.
INSTANTIATE_TEST_SUITE_P(Year1996_97, CarBenefit, ::testing::ValuesIn(CarCases));

// One row of the fuel scale: what is ticked, the engine size in cc, the days, and the yearly
// charge expected after any reduction for days.
struct FuelCase
{
    const char* name;
    bool petrol;
    bool diesel;
    std::int32_t engine;
    std::int32_t available;
    bool van;
    const char* benefit;
};

TEST(FuelBenefit, FollowsTheScale)
{
    // Rows sit on both sides of each step, and the upper limit belongs to the lower band: petrol
    // changes after 1,400 and after 2,000 cc, diesel after 2,000 cc only. A size of 0 falls in the
    // top band. With both fuels ticked at 1,800 cc the result is the diesel 640 and not the petrol
    // 890.
    const FuelCase cases[] = {
        {"petrol 1400 cc", true, false, 1400, 365, false, "710"},
        {"petrol 1401 cc", true, false, 1401, 365, false, "890"},
        {"petrol 2000 cc", true, false, 2000, 365, false, "890"},
        {"petrol 2001 cc", true, false, 2001, 365, false, "1320"},
        {"petrol 0 cc counts as the largest", true, false, 0, 365, false, "1320"},
        {"diesel 2000 cc", false, true, 2000, 365, false, "640"},
        {"diesel 2001 cc", false, true, 2001, 365, false, "820"},
        {"diesel 0 cc", false, true, 0, 365, false, "820"},
        {"both ticks: the diesel figure", true, true, 1800, 365, false, "640"},
        {"no tick", false, false, 1800, 365, false, "0"},
        {"a van with petrol ticked", true, false, 1800, 365, true, "0"},
        {"0 days available", true, false, 1800, 0, false, "0"},
        {"183 days: 890 x 183 / 365", true, false, 1800, 183, false, "446.2192"},
    };
    for (const FuelCase& c : cases) {
        // Starts again from the reference car in each pass. Its price and mileage are left alone,
        // as the fuel charge does not depend on them here.
        Vehicle v = referenceCar();
        v.petrol = c.petrol;
        v.diesel = c.diesel;
        v.engine = c.engine;
        v.available = c.available;
        v.van = c.van;
        EXPECT_EQ(vehiclerules::fuelBenefit(v), money(c.benefit)) << c.name;
    }
}

TEST(VanBenefit, IsTheYearsAmountForTheDaysAvailable)
{
    // Age works as it does for cars: 3 at the start of the year is four at its end and lowers the
    // amount from 500 to 350. The days are applied after that.
    const struct
    {
        std::int32_t available;
        std::int32_t age;
        const char* benefit;
    } cases[] = {
        {365, 2, "500"},      {365, 3, "350"}, {200, 2, "273.9726"}, // 500 x 200 / 365
        {200, 3, "191.7808"},                                        // 350 x 200 / 365
        {0, 2, "0"},          {0, 3, "0"},
    };
    for (const auto& c : cases) {
        Vehicle v;
        v.name = QStringLiteral("Van");
        v.van = true;
        v.available = c.available;
        v.age = c.age;
        // A price is given to show that it plays no part in a van's benefit, and that the car rule
        // below still returns nothing for it.
        v.value = 20000;
        v.privateUse = 1000; // reduces no van benefit
        EXPECT_EQ(vehiclerules::vanBenefit(v), money(c.benefit)) << c.available << " days, age " << c.age;
        EXPECT_EQ(vehiclerules::carBenefit(v), vb::Currency());
    }
}

TEST(Benefits, AddUpTheNamedVehicles)
{
    // No age is set, and the total below counts on the full 500 for such a van.
    Vehicle van;
    van.name = QStringLiteral("Transit");
    van.van = true;
    van.available = 365;
    Vehicle car = referenceCar();
    car.petrol = true;
    car.engine = 1800;
    Vehicle unnamed = referenceCar();
    // A name of blanks counts as no name, and the whole row is left out. Were it counted, the car
    // total would be 56,000 and not 28,000.
    unnamed.name = QStringLiteral("  ");
    // The same van is listed twice on purpose: rows are added up without looking for duplicates,
    // so the vans come to 500 + 500 = 1,000.
    const Vehicle vehicles[] = {van, car, unnamed, van};
    const vehiclerules::Benefits totals = vehiclerules::benefits(vehicles);
    EXPECT_EQ(totals.car, vb::Currency(28000));
    EXPECT_EQ(totals.van, vb::Currency(1000));
    EXPECT_EQ(totals.fuel, vb::Currency(890));
    // An empty list gives zero totals.
    EXPECT_EQ(vehiclerules::benefits({}).car, vb::Currency());
}

// Another year's figures run through the same rules.
TEST(Benefits, TakeTheYearsFiguresFromTheTable)
{
    // Works on a copy, so the table that the other tests use by default is not changed.
    vehiclerules::BenefitYear year = vehiclerules::Year1996_97;
    // Index 1 is the middle petrol band, which holds the 1,800 cc car below; it would be 890 in
    // the unchanged table.
    year.petrolFuel[1] = 1010;
    year.van = 500;
    // Raising the limit to 4 means a car aged 3 no longer counts as old, so its benefit is the
    // full 28,000 and not 18,666.6667.
    year.oldAge = 4;
    Vehicle car = referenceCar();
    car.petrol = true;
    car.engine = 1800;
    car.age = 3;
    EXPECT_EQ(vehiclerules::fuelBenefit(car, year), vb::Currency(1010));
    EXPECT_EQ(vehiclerules::carBenefit(car, year), vb::Currency(28000));
}

} // namespace
