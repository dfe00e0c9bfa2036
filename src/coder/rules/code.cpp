#include "coder/rules/allowances.h"

#include "calc/rules/arithmetic.h"

#include <algorithm>

namespace coder {

namespace {

constexpr std::int32_t LowerBand = 4100;
constexpr std::int32_t BasicBand = 22000;
constexpr double BasicRate = 0.23;
constexpr double HigherRate = 0.4;
constexpr double TaxAllowanceRate = 0.15;

// Below the first limit no restriction; up to the second the first point; above it the points
// are blended by how much of the allowances' tax value the basic and higher bands cover.
struct RestrictionRow
{
    std::int32_t noRestriction;
    std::int32_t flat;
    std::int32_t first;
    std::int32_t second;
    std::int32_t third;
};

constexpr RestrictionRow Under65 = {5000, 7665, 447, 670, 1118};
constexpr RestrictionRow From65 = {7200, 8810, 778, 1160, 1118};
constexpr RestrictionRow From75 = {7450, 8990, 788, 1183, 1183};

const RestrictionRow* restrictionRow(std::int32_t age)
{
    if (age >= 1 && age <= 64)
        return &Under65;
    if (age >= 65 && age <= 74)
        return &From65;
    if (age >= 75 && age <= 999)
        return &From75;
    return nullptr;
}

std::int32_t blended(std::int32_t bandTax, std::int32_t relief, std::int32_t upper, std::int32_t lower)
{
    float share = relief > 0 ? float(bandTax) / float(relief) : 0.0f;
    share = std::min(share, 1.0f);
    const std::int32_t part = calc::whole(double(share) * upper);
    return calc::whole(double(part) + (1.0 - double(share)) * lower);
}

std::int32_t restriction(std::int32_t netIncome, std::int32_t relief, std::int32_t income, const RestrictionRow* row)
{
    const std::int32_t rest = std::max(calc::minus(netIncome, LowerBand), 0);
    const std::int32_t basic = std::min(rest, BasicBand);
    const std::int32_t higher = calc::minus(rest, basic);
    const std::int32_t basicTax = calc::atRate(basic, BasicRate);
    const std::int32_t higherTax = calc::atRate(higher, HigherRate);
    if (!row)
        return 0;
    if (income <= row->noRestriction)
        return 0;
    if (income <= row->flat)
        return row->first;
    std::int32_t figure = 0;
    if (basicTax > 0)
        figure = blended(basicTax, relief, row->second, row->first);
    if (higherTax > 0)
        figure = blended(higherTax, relief, row->third, row->second);
    return figure;
}

// The net allowances with the last digit dropped, towards minus infinity.
std::int32_t codeNumber(std::int32_t netAllowances)
{
    std::int32_t number = netAllowances / 10;
    if (netAllowances % 10 < 0)
        --number;
    return number;
}

} // namespace

std::int32_t CalcRestriction(CodeRun& run)
{
    CodeValues& v = run.values;
    std::int32_t figure = 0;
    if (v.lReliefAt15 > 0) {
        v.lReliefAt15 = calc::atRate(v.lReliefAt15, TaxAllowanceRate);
        figure = restriction(v.lNetIncome, v.lReliefAt15, v.lIncomeAfterDeductions,
                             restrictionRow(codeAge(run.person.dob)));
    }
    v.lRestriction = figure;
    run.record.show("mtxRestriction", 0, figure);
    run.advance();
    return figure;
}

QString GetTaxCode(CodeRun& run)
{
    CodeValues& v = run.values;
    v.lNetAllowances = calc::minus(
        calc::minus(calc::plus(v.lTotalTaxAllowances, v.lTotalAllowances), v.lTotalBenefits), v.lReliefAt15);
    run.record.show("mtxNetAllowance", 0, v.lNetAllowances);
    const std::int32_t number = codeNumber(v.lNetAllowances);
    if (number <= 0) {
        v.sTaxCode = QStringLiteral("K") + QString::number(-std::int64_t(number));
    } else {
        const std::int32_t age = codeAge(run.person.dob);
        const bool from65to74 = age >= 65 && age <= 74;
        const QChar letter = run.person.married ? (from65to74 ? u'V' : u'H') : (from65to74 ? u'P' : u'L');
        v.sTaxCode = QString::number(number) + letter;
    }
    run.advance();
    return v.sTaxCode;
}

} // namespace coder
