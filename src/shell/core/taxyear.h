// The figures of a tax year that the pages, the calculators and the code checker share: its dates,
// the allowances, the age allowances' income limit, maintenance relief's limit, the income tax bands
// and rates, the reliefs given at a rate, the tax deducted from interest at source, the capital
// gains annual exempt amount, Class 4 National Insurance, the turnover from which a business gives
// full accounts, and the limits of coding out and of payments on account. A rule takes the year's
// table, so that the same rule serves the return's year
// (1996-97) and the year of the estimated code (1997-98). Every other figure of a year is worked
// out from these (the age limits, the grossing-up factors, the bands' rate additions).
#pragma once

#include "vb/date.h"

#include <cstdint>
#include <optional>

namespace kelbase {

struct TaxYear
{
    std::int32_t firstYear = 0; // the year runs from 6 April of this year to 5 April of the next

    std::int32_t personalAllowance = 0;
    std::int32_t ageAddition65 = 0; // the personal allowance's addition from 65
    std::int32_t ageAddition75 = 0; // and from 75
    std::int32_t marriedAllowance = 0;
    std::int32_t marriedAddition65 = 0; // the married couple's allowance's addition from 65
    std::int32_t marriedAddition75 = 0; // and from 75
    std::int32_t blindAllowance = 0;
    std::int32_t additionalPersonalAllowance = 0;
    std::int32_t widowsBereavementAllowance = 0;
    std::int32_t incomeLimit = 0;      // the income above which the age additions are tapered
    std::int32_t maintenanceLimit = 0; // the most of each kind of maintenance relieved

    std::int32_t lowerBand = 0;     // the top of the lower rate band ...
    std::int32_t basicBand = 0;     // ... and of the basic rate band
    std::int32_t lowerPercent = 0;  // the rates of income tax, in whole percents
    std::int32_t basicPercent = 0;
    std::int32_t higherPercent = 0;
    std::int32_t reliefPercent = 0; // the rate at which the allowances given as tax relieve tax
    std::int32_t sourcePercent = 0; // tax deducted from interest at source and the dividends' tax
                                    // credit, in whole percents of the gross amount

    std::int32_t subscriptionPercent = 0; // relief on Venture Capital Trust and Enterprise Investment
    std::int32_t subscriptionLimit = 0;   // Scheme subscriptions, each on at most this much

    std::int32_t annualExemptAmount = 0; // capital gains

    std::int32_t class4Percent = 0; // Class 4 National Insurance: this percentage ...
    std::int32_t class4Lower = 0;   // ... of the profits above the lower limit ...
    std::int32_t class4Upper = 0;   // ... up to the upper limit

    std::int32_t fullAccountsTurnover = 0; // a business with this turnover or more gives full accounts

    std::int32_t codingOutLimit = 0;   // a tax owed below this may be collected through the next code
    std::int32_t paymentsThreshold = 0; // no payments on account below this net payable
};

inline constexpr TaxYear Year1996_97 = {
    .firstYear = 1996,
    .personalAllowance = 3765,
    .ageAddition65 = 1145,
    .ageAddition75 = 1325,
    .marriedAllowance = 1790,
    .marriedAddition65 = 1325,
    .marriedAddition75 = 1365,
    .blindAllowance = 1250,
    .additionalPersonalAllowance = 1790,
    .widowsBereavementAllowance = 1790,
    .incomeLimit = 15200,
    .maintenanceLimit = 1790,
    .lowerBand = 3900,
    .basicBand = 25500,
    .lowerPercent = 20,
    .basicPercent = 24,
    .higherPercent = 40,
    .reliefPercent = 15,
    .sourcePercent = 20,
    .subscriptionPercent = 20,
    .subscriptionLimit = 100000,
    .annualExemptAmount = 6300,
    .class4Percent = 6,
    .class4Lower = 6860,
    .class4Upper = 23660,
    .fullAccountsTurnover = 15000,
    .codingOutLimit = 1000,
    .paymentsThreshold = 500,
};

inline constexpr TaxYear Year1997_98 = {
    .firstYear = 1997,
    .personalAllowance = 4045,
    .ageAddition65 = 1175,
    .ageAddition75 = 1355,
    .marriedAllowance = 1830,
    .marriedAddition65 = 1355,
    .marriedAddition75 = 1395,
    .blindAllowance = 1280,
    .additionalPersonalAllowance = 1830,
    .widowsBereavementAllowance = 1830,
    .incomeLimit = 15600,
    .maintenanceLimit = 1830,
    .lowerBand = 4100,
    .basicBand = 26100,
    .lowerPercent = 20,
    .basicPercent = 23,
    .higherPercent = 40,
    .reliefPercent = 15,
    .sourcePercent = 20,
    .subscriptionPercent = 20,
    .subscriptionLimit = 100000,
    .annualExemptAmount = 6500,
    .class4Percent = 6,
    .class4Lower = 7010,
    .class4Upper = 24180,
    .fullAccountsTurnover = 15000,
    .codingOutLimit = 1000,
    .paymentsThreshold = 500,
};

// The year of the return the program prepares: the rules and checks that are given no other year
// work in it.
inline constexpr const TaxYear& ReturnYear = Year1996_97;

// A rate of the table as a fraction (24 gives 0.24, the same number as the literal).
constexpr double rateOf(std::int32_t percent)
{
    return double(percent) / 100.0;
}

// The tax at source as a fraction of the amount after tax (20% of the gross is 25% of the net).
constexpr double sourceRateOnNet(const TaxYear& year)
{
    return double(year.sourcePercent) / double(100 - year.sourcePercent);
}

// The first and last days of the year.
inline vb::Date yearStart(const TaxYear& year)
{
    return vb::Date::fromYmd(year.firstYear, 4, 6);
}
inline vb::Date yearEnd(const TaxYear& year)
{
    return vb::Date::fromYmd(year.firstYear + 1, 4, 5);
}

// The last date of birth of someone who is `age` on the last day of the year.
inline vb::Date lastBirthDateForAge(const TaxYear& year, int age)
{
    return vb::Date::fromYmd(year.firstYear + 1 - age, 4, 5);
}

// Whether someone born on that date is at least `age` on the last day of the year; no date: no.
inline bool agedAtYearEnd(const TaxYear& year, const std::optional<vb::Date>& born, int age)
{
    return born && born->dayNumber() <= lastBirthDateForAge(year, age).dayNumber();
}

// The age additions by an age band: 0 under 65, else the addition from 65 or from 75.
enum class AgeBand { Under65, From65, From75 };

inline AgeBand ageBandAtYearEnd(const TaxYear& year, const std::optional<vb::Date>& born)
{
    return agedAtYearEnd(year, born, 75) ? AgeBand::From75
                                         : agedAtYearEnd(year, born, 65) ? AgeBand::From65 : AgeBand::Under65;
}
constexpr std::int32_t ageAddition(const TaxYear& year, AgeBand band)
{
    return band == AgeBand::From75 ? year.ageAddition75 : band == AgeBand::From65 ? year.ageAddition65 : 0;
}
constexpr std::int32_t marriedAddition(const TaxYear& year, AgeBand band)
{
    return band == AgeBand::From75 ? year.marriedAddition75 : band == AgeBand::From65 ? year.marriedAddition65 : 0;
}

} // namespace kelbase
