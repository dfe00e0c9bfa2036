/*
 * Works out two columns of allowances from the person, the year's figures and the stored boxes:
 * one set against income, the other given as tax. The first column comes first because its age
 * taper can leave a remainder, unborne, which then cuts the married addition in the second.
 * Results gather in run.values and are shown in the run's record. CalcRestriction and GetTaxCode
 * read both totals, so CalcCodeAllowances must run before them, and after lNetIncome is set.
 */
#include "coder/rules/allowances.h"

#include "calc/rules/allowances.h"
#include "calc/rules/arithmetic.h"
#include "shell/core/checks.h"

#include <algorithm>
#include <cmath>

namespace coder {

namespace {

constexpr std::string_view AllowBoxes = "mskAllow";
constexpr std::string_view TaxBoxes = "mskAllTax";

// Each bound belongs to the upper band: 64 is Under65, 65 and 74 are From65, 75 is From75. An
// unknown age arrives as 0 and so falls in Under65.
kelbase::AgeBand ageBand(std::int32_t age)
{
    return age >= 75 ? kelbase::AgeBand::From75 : age >= 65 ? kelbase::AgeBand::From65 : kelbase::AgeBand::Under65;
}

void showLine(CodeRun& run, std::string_view boxes, int index, std::int32_t value)
{
    run.record.show(boxes, index, value);
}

// Stage 2: the age addition after the income limit; what it could not bear is handed back.
std::int32_t taperedAddition(const kelbase::TaxYear& year, std::int32_t addition, std::int32_t& unborne,
                             std::int32_t netIncome)
{
    unborne = 0;
    if (netIncome <= year.incomeLimit)
        return addition;
    // Half the excess is taken off. At 3,000 over the limit the reduction is 1,500, so an addition
    // of 1,000 falls to 0 and unborne is 500; at 1,000 over, 500 of the addition is left and
    // unborne is 0.
    const std::int32_t reduction = calc::quotient(double(calc::minus(netIncome, year.incomeLimit)), 2.0);
    const std::int32_t left = std::max(calc::minus(addition, reduction), 0);
    unborne = calc::minus(reduction, calc::minus(addition, left));
    return left;
}

calc::MarriedTicks marriedTicks(const AllowanceBoxes& boxes)
{
    // Designated initialisers have to keep the declaration order of calc::MarriedTicks, or this
    // does not compile.
    return {.husbandGivesHalf = boxes.husbandGivesHalf,
            .husbandGivesAll = boxes.husbandGivesAll,
            .wifeTakesHalf = boxes.wifeTakesHalf,
            .wifeTakesAll = boxes.wifeTakesAll};
}

std::int32_t additionalPersonal(const kelbase::TaxYear& year, const AllowanceBoxes& boxes)
{
    if (boxes.child.trimmed().isEmpty())
        return 0;
    return calc::additionalPersonalShare(year, boxes.sharePercent, boxes.daysWithYou, boxes.daysWithOther);
}

} // namespace

std::int32_t codeAge(const kelbase::TaxYear& year, const std::optional<vb::Date>& born)
{
    // The floor turns a negative age into 0, the same as a missing birth date, so both land in the
    // lowest band.
    return born ? std::max(kelbase::vGetAge(*born, kelbase::yearEnd(year)), 0) : 0;
}

void CalcCodeAllowances(CodeRun& run, const AllowanceBoxes& boxes)
{
    CodeValues& v = run.values;
    const calc::Person& person = run.person;
    const kelbase::TaxYear& year = run.year;
    // A non-resident has the personal allowances only when entitled to them and claiming them; the
    // reliefs of page 5 stand whatever the residence.
    const bool entitled = !boxes.nonResident || boxes.claimsAllowances;
    v.lTotalAllowances = 0;
    showLine(run, AllowBoxes, 5, 0);
    v.lPersonalAllowance = v.lAgeAllowance = v.lBlindAllowance = v.lTransitionalAllowance = v.lBlindSurplus = 0;
    std::int32_t unborne = 0;
    if (entitled) {
        v.lPersonalAllowance = year.personalAllowance;
        v.lAgeAllowance =
            taperedAddition(year, kelbase::ageAddition(year, ageBand(codeAge(year, person.dob))), unborne, v.lNetIncome);
        v.lBlindAllowance = boxes.page6 && (boxes.blindRegistered || !boxes.blindRegister.trimmed().isEmpty()) ? year.blindAllowance : 0;
        v.lTransitionalAllowance = calc::whole(boxes.transitional);
        v.lBlindSurplus = calc::whole(boxes.blindSurplus);
    }
    for (std::int32_t line : {v.lPersonalAllowance, v.lAgeAllowance, v.lBlindAllowance, v.lTransitionalAllowance, v.lBlindSurplus})
        v.lTotalAllowances = calc::plus(v.lTotalAllowances, line);
    // The list order is the box order: the five lines fill boxes 0 to 4 and the total lands in box
    // 5.
    int index = 0;
    for (std::int32_t line : {v.lPersonalAllowance, v.lAgeAllowance, v.lBlindAllowance, v.lTransitionalAllowance, v.lBlindSurplus, v.lTotalAllowances})
        showLine(run, AllowBoxes, index++, line);
    run.advance();

    v.lTotalTaxAllowances = 0;
    showLine(run, TaxBoxes, 6, 0);
    v.lMarriedAllowance = v.lMarriedSurplus = v.lAddPersonalAllowance = v.lWidowsBereavement = 0;
    if (entitled && person.married) {
        // The elder of the two gives the age addition; the taper takes what the person's own
        // addition could not bear, never below the basic allowance. Page 6 only moves the
        // allowance between husband and wife: without its row nothing is moved.
        const kelbase::AgeBand elder =
            ageBand(std::max(codeAge(year, person.dob), codeAge(year, person.wifeDob)));
        const std::int32_t addition = kelbase::marriedAddition(year, elder);
        // With an addition of 1,200 and 500 unborne, 700 goes on top of the basic allowance; with
        // 1,500 unborne the inner floor leaves the basic allowance untouched.
        const std::int32_t full = calc::plus(year.marriedAllowance, std::max(calc::minus(addition, unborne), 0));
        v.lMarriedAllowance = calc::marriedShare(year, person.female, marriedTicks(boxes), full);
        if (boxes.page6)
            v.lMarriedSurplus = calc::whole(boxes.marriedSurplus);
    } else if (entitled && boxes.page6 && boxes.husbandDied && calc::widowedFor(year, *boxes.husbandDied)) {
        v.lWidowsBereavement = year.widowsBereavementAllowance;
    }
    // Tested apart from the branches above, so this line can stand beside either the married or
    // the bereavement allowance.
    if (entitled && boxes.page6)
        v.lAddPersonalAllowance = additionalPersonal(year, boxes);
    v.lLoanInterest = calc::whole(boxes.loanInterest);
    v.lMaintenance = calc::plus(calc::relievedMaintenance(year, boxes.maintenanceNew),
                                 calc::relievedMaintenance(year, boxes.maintenanceOld));
    index = 0;
    for (std::int32_t line : {v.lMarriedAllowance, v.lMarriedSurplus, v.lAddPersonalAllowance, v.lWidowsBereavement, v.lLoanInterest, v.lMaintenance}) {
        v.lTotalTaxAllowances = calc::plus(v.lTotalTaxAllowances, line);
        showLine(run, TaxBoxes, index++, line);
    }
    showLine(run, TaxBoxes, 6, v.lTotalTaxAllowances);
    run.advance();
    // Holds the full total only for now: CalcRestriction replaces it in place with its value at
    // the relief rate, so calling that twice without this reset would apply the rate twice.
    v.lReliefAt15 = v.lTotalTaxAllowances;
}

} // namespace coder
