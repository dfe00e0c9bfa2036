#include "coder/rules/allowances.h"

#include "calc/rules/arithmetic.h"

namespace coder {

namespace {

// The rate at which the last pound of the taxable income is taxed, in percent.
std::int32_t highestPercent(const kelbase::TaxYear& year, std::int32_t taxable)
{
    return taxable > year.basicBand ? year.higherPercent : taxable > year.lowerBand ? year.basicPercent : year.lowerPercent;
}

// The allowances given as tax go into the code in full, so that they would relieve tax at the
// highest rate; the restriction takes back what they are worth above the relief rate: T x (m - r) / m.
// Worked on whole percents, so that a half is a true half and goes to the even pound.
std::int32_t restriction(const kelbase::TaxYear& year, std::int32_t taxAllowances, std::int32_t taxable)
{
    const std::int32_t rate = highestPercent(year, taxable);
    return calc::quotient(double(std::int64_t(taxAllowances) * (rate - year.reliefPercent)), double(rate));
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
        figure = restriction(run.year, v.lTotalTaxAllowances, calc::minus(v.lNetIncome, v.lTotalAllowances));
    if (v.lReliefAt15 > 0)
        v.lReliefAt15 = calc::atRate(v.lReliefAt15, kelbase::rateOf(run.year.reliefPercent));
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
        const std::int32_t age = codeAge(run.year, run.person.dob);
        const bool from65to74 = age >= 65 && age <= 74;
        const QChar letter = run.person.married ? (from65to74 ? u'V' : u'H') : (from65to74 ? u'P' : u'L');
        v.sTaxCode = QString::number(number) + letter;
    }
    run.advance();
    return v.sTaxCode;
}

} // namespace coder
