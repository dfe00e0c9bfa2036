#include "coder/rules/allowances.h"

#include "calc/rules/arithmetic.h"

namespace coder {

namespace {

constexpr std::int32_t LowerBand = 4100;  // the top of the lower rate band
constexpr std::int32_t BasicBand = 26100;  // and of the basic rate band
constexpr std::int32_t LowerPercent = 20;
constexpr std::int32_t BasicPercent = 23;
constexpr std::int32_t HigherPercent = 40;
constexpr std::int32_t ReliefPercent = 15; // the rate the allowances given as tax are worth

// The rate at which the last pound of the taxable income is taxed, in percent.
std::int32_t highestPercent(std::int32_t taxable)
{
    return taxable > BasicBand ? HigherPercent : taxable > LowerBand ? BasicPercent : LowerPercent;
}

// The allowances given as tax go into the code in full, so that they would relieve tax at the
// highest rate; the restriction takes back what they are worth above the relief rate: T x (m - r) / m.
// Worked on whole percents, so that a half is a true half and goes to the even pound.
std::int32_t restriction(std::int32_t taxAllowances, std::int32_t taxable)
{
    const std::int32_t rate = highestPercent(taxable);
    return calc::quotient(double(std::int64_t(taxAllowances) * (rate - ReliefPercent)), double(rate));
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
    if (v.lTotalTaxAllowances > 0)
        figure = restriction(v.lTotalTaxAllowances, calc::minus(v.lNetIncome, v.lTotalAllowances));
    if (v.lReliefAt15 > 0)
        v.lReliefAt15 = calc::atRate(v.lReliefAt15, ReliefPercent / 100.0);
    v.lRestriction = figure;
    run.record.show("mtxRestriction", 0, figure);
    run.advance();
    return figure;
}

QString GetTaxCode(CodeRun& run)
{
    CodeValues& v = run.values;
    v.lNetAllowances = calc::minus(
        calc::minus(calc::plus(v.lTotalTaxAllowances, v.lTotalAllowances), v.lTotalBenefits), v.lRestriction);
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
