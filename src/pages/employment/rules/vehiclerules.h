// The car, van and car fuel benefits of an employee's company vehicles (ICTA 1988 s.157,
// ss.168A to 168G, Schedules 6 and 6A), on the values of one vehicle row. Every figure is an amount
// of four decimals: each step is worked in double precision and brought back to four decimals,
// halves to even, so the pence and fractions of pence stay until the figure is shown. The code
// checker brings each step on to the whole pound as well, so its steps compound.
//
// The year's figures (limits, rate, mileage bands, ages, van amounts, fuel scale) come in as a
// table, so that another year's figures run through the same rules.
#pragma once

#include "vb/currency.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace vehiclerules {

// One year's figures. Ages are in whole years at the start of the year (as the vehicle row keeps
// them); the law's tests look at the age at the end of the year, one year more.
struct BenefitYear
{
    vb::Currency priceCap;           // the most a car's price counts for, after the contribution
    vb::Currency contributionCap;    // the most of the capital contribution taken off the price
    double carRate = 0;              // the share of the price charged
    std::int32_t lowMiles = 0;       // business miles from which a first car's charge falls to two thirds
    std::int32_t highMiles = 0;      // from which it falls to a third (a second car's to two thirds)
    std::int32_t oldAge = 0;         // from this age a car's charge falls to two thirds, a van's to oldVan
    std::int32_t classicAge = 0;     // from this age a car is charged on its market value ...
    vb::Currency classicValue;       // ... when that is at least this and above the price
    vb::Currency van;                // a van's charge for the year
    vb::Currency oldVan;             // an old van's
    std::int32_t petrolSmallCc = 0;  // petrol engines up to this size: petrolFuel[0]
    std::int32_t petrolMediumCc = 0; // up to this: petrolFuel[1]; above: petrolFuel[2]
    vb::Currency petrolFuel[3];
    std::int32_t dieselSmallCc = 0; // diesel engines up to this size: dieselFuel[0]; above: [1]
    vb::Currency dieselFuel[2];
    std::int32_t daysInYear = 0;
};

// 1996-97.
inline constexpr BenefitYear Year1996_97 = {
    .priceCap = 80000,
    .contributionCap = 5000,
    .carRate = 0.35,
    .lowMiles = 2500,
    .highMiles = 18000,
    .oldAge = 3,
    .classicAge = 14,
    .classicValue = 15000,
    .van = 500,
    .oldVan = 350,
    .petrolSmallCc = 1400,
    .petrolMediumCc = 2000,
    .petrolFuel = {710, 890, 1320},
    .dieselSmallCc = 2000,
    .dieselFuel = {640, 820},
    .daysInYear = 365,
};

// 1997-98, for the code checker. The vehicle row keeps the ages at the start of 1996-97, a year
// before this year's start: from 2 there a car is 4 years old at the end of 1997-98, and from 13
// it is 15.
inline constexpr BenefitYear Year1997_98 = {
    .priceCap = 80000,
    .contributionCap = 5000,
    .carRate = 0.35,
    .lowMiles = 2500,
    .highMiles = 18000,
    .oldAge = 2,
    .classicAge = 13,
    .classicValue = 15000,
    .van = 500,
    .oldVan = 350,
    .petrolSmallCc = 1400,
    .petrolMediumCc = 2000,
    .petrolFuel = {800, 1010, 1490},
    .dieselSmallCc = 2000,
    .dieselFuel = {740, 940},
    .daysInYear = 365,
};

// How each step's figure is brought back: to four decimals, or to four decimals and then to the
// whole pound, halves to even each time. In whole pounds the price is taken in whole pounds too,
// and a figure or a year's miles beyond the signed 32-bit range raises error 6 (Overflow).
enum class Steps { FourDecimals, WholePounds };

// One vehicle as the vehicle wizard keeps it. An empty tick is No and an empty number or amount 0.
struct Vehicle
{
    QString name; // make and model: a vehicle without one takes no part in the totals
    bool van = false;
    bool second = false;        // a second car provided by the employer
    bool petrol = false;        // petrol provided for private use
    bool diesel = false;        // diesel provided for private use
    std::int32_t engine = 0;    // cc; 0 or less counts as the largest engines
    std::int32_t age = 0;       // years at the start of the year
    // Days available in the year; none when the box was left empty, which counts as the whole year.
    std::optional<std::int32_t> available = 0;
    std::int32_t miles = 0;     // business miles in the year
    vb::Currency value;         // the price (the row's vehicle value)
    vb::Currency contribution;  // the employee's capital contribution
    vb::Currency privateUse;    // payments required for private use of the car
    // A car of the classic age may be charged on its market value instead of its price.
    std::optional<vb::Currency> marketValue;
};

// A car's benefit, in this order: the price (the market value of a classic car whose market value
// is at least classicValue and above its price), less the capital contribution up to its cap, at
// most priceCap; times carRate; for a first car two thirds from lowMiles and a third from highMiles
// annual business miles, for a second car two thirds from highMiles (miles of a car available for
// part of the year are scaled to a year); two thirds from oldAge; times the days available over the
// days of the year when it was available for part of it (0 days gives 0); less the payments for
// private use, never below 0. A van has none.
vb::Currency carBenefit(const Vehicle& vehicle, const BenefitYear& year = Year1996_97,
                        Steps steps = Steps::FourDecimals);

// A van's benefit: van (oldVan from oldAge) for the part of the year it was available. A car has none.
vb::Currency vanBenefit(const Vehicle& vehicle, const BenefitYear& year = Year1996_97,
                        Steps steps = Steps::FourDecimals);

// A car's fuel benefit on the scale (diesel when both are ticked; none without a tick) for the part
// of the year it was available; a van and a car never available have none.
vb::Currency fuelBenefit(const Vehicle& vehicle, const BenefitYear& year = Year1996_97,
                         Steps steps = Steps::FourDecimals);

struct Benefits
{
    vb::Currency car;
    vb::Currency van;
    vb::Currency fuel;
};

// The three totals over an employment's vehicles; those without a name are left out.
Benefits benefits(std::span<const Vehicle> vehicles, const BenefitYear& year = Year1996_97);

} // namespace vehiclerules
