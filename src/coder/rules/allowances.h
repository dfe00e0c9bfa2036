// The allowances of the year of the code (1997-98) that the estimated code carries, the restriction
// of those given as tax at the relief rate, and the code itself, on values and on the run's year.
// Ages are taken on the last day of the year (5 April 1998), for the person and the spouse alike.
#pragma once

#include "coder/rules/run.h"
#include "vb/currency.h"
#include "vb/date.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace coder {

// The boxes of pages 5 and 6 and non-residence page 1 that the allowances read, as stored.
struct AllowanceBoxes
{
    bool nonResident = false; // 9.2
    bool claimsAllowances = false; // 9.7: a non-resident entitled to the allowances claims them
    bool page6 = false;       // the person has a page 6 row
    std::optional<vb::Date> blindRegistered; // 16.1
    QString blindRegister;                   // 16.2
    vb::Currency transitional;               // 16.4
    bool husbandGivesHalf = false;           // 16.8
    bool husbandGivesAll = false;            // 16.10
    bool wifeTakesHalf = false;              // 16.13
    bool wifeTakesAll = false;               // 16.15
    QString child;                           // 16.16
    std::optional<std::int32_t> sharePercent; // 16.21
    std::optional<std::int32_t> daysWithYou;  // 16.22
    std::optional<std::int32_t> daysWithOther; // 16.23
    std::optional<vb::Date> husbandDied;     // 16.24
    vb::Currency blindSurplus;               // 16.27
    vb::Currency marriedSurplus;             // 16.28
    vb::Currency loanInterest;               // 15.2
    vb::Currency maintenanceNew;             // 15.4
    vb::Currency maintenanceOld;             // 15.5
};

// The age on the last day of the year (5 April 1998); 0 without a date of birth.
std::int32_t codeAge(const kelbase::TaxYear& year, const std::optional<vb::Date>& born);

// Both allowance columns and their totals, with lReliefAt15 set to the total given as tax; each
// line recorded in mskAllow and mskAllTax and the progress bar moved on by 2. Needs lNetIncome.
void CalcCodeAllowances(CodeRun& run, const AllowanceBoxes& boxes);

// The allowance restriction figure, which keeps the allowances given as tax worth 15% at the
// person's highest rate, recorded in mtxRestriction; lReliefAt15 turned into the value of those
// allowances at 15%. The bar moves on by 1. Returns the figure.
std::int32_t CalcRestriction(CodeRun& run);

// lNetAllowances (both allowance columns less the benefits and the restriction) and the code: the
// net allowances with the last digit dropped, "K" and the digits
// for a number of 0 or less, else a letter by marriage and age. Recorded in mtxNetAllowance and
// txtCode; the bar moves on by 1.
QString GetTaxCode(CodeRun& run);

} // namespace coder
