// A tax year whose every figure differs from 1996-97's and 1997-98's, for the tests that run the
// calculators and the code checker on another year's table and find each figure following it.
#pragma once

#include "pages/employment/rules/vehiclerules.h"
#include "shell/core/taxyear.h"

namespace taxcase {

// 2000-01 with figures of its own: ages are taken on 5 April 2001.
inline constexpr kelbase::TaxYear OtherYear = {
    .firstYear = 2000,
    .personalAllowance = 4000,
    .ageAddition65 = 1000,
    .ageAddition75 = 1200,
    .marriedAllowance = 2000,
    .marriedAddition65 = 1100,
    .marriedAddition75 = 1300,
    .blindAllowance = 1500,
    .additionalPersonalAllowance = 2100,
    .widowsBereavementAllowance = 2200,
    .incomeLimit = 16000,
    .maintenanceLimit = 1900,
    .lowerBand = 4000,
    .basicBand = 28000,
    .lowerPercent = 10,
    .basicPercent = 25,
    .higherPercent = 50,
    .reliefPercent = 12,
    .sourcePercent = 25,
    .subscriptionPercent = 30,
    .subscriptionLimit = 50000,
    .annualExemptAmount = 7000,
    .class4Percent = 7,
    .class4Lower = 7000,
    .class4Upper = 25000,
};

// The car and fuel figures of that year: 50% of the price, other fuel scales.
inline constexpr vehiclerules::BenefitYear OtherVehicleYear = [] {
    vehiclerules::BenefitYear year = vehiclerules::Year1997_98;
    year.carRate = 0.5;
    year.petrolFuel[0] = 900;
    year.petrolFuel[1] = 1100;
    year.petrolFuel[2] = 1600;
    year.dieselFuel[0] = 800;
    year.dieselFuel[1] = 1000;
    return year;
}();

} // namespace taxcase
