/*
 * Posts five ready-made benefit figures to the run's values and record, one at a time, keeping a
 * running total that GetTaxCode later takes off the allowances.
 */
#include "coder/rules/benefits.h"

#include "calc/rules/arithmetic.h"

namespace coder {

namespace {

constexpr std::string_view BenefitBoxes = "mtxBenefit";
constexpr int TotalBox = 5;

void addBenefitLine(CodeRun& run, std::int32_t& member, std::int32_t line, int box)
{
    member = line;
    run.values.lTotalBenefits = calc::plus(run.values.lTotalBenefits, line);
    run.record.show(BenefitBoxes, box, line);
    run.record.show(BenefitBoxes, TotalBox, run.values.lTotalBenefits);
}

} // namespace

void fillBenefits(CodeRun& run, const BenefitLines& lines)
{
    CodeValues& values = run.values;
    // The helper only ever adds to the total, so without this reset a second fill would count the
    // old lines again. Lines of 3,000 and 1,200 show 3,000, then 4,200, in the total box.
    values.lTotalBenefits = 0;
    run.record.show(BenefitBoxes, TotalBox, 0);
    run.record.repaint();
    addBenefitLine(run, values.lStatePension, lines.statePension, 0);
    run.advance();
    addBenefitLine(run, values.lVehicleBenefits, lines.vehicles, 1);
    run.advance();
    addBenefitLine(run, values.lFuelBenefits, lines.fuel, 2);
    run.advance();
    addBenefitLine(run, values.lOtherBenefits, lines.other, 3);
    run.advance();
    addBenefitLine(run, values.lPriorYear, lines.priorYear, 4);
    run.advance();
    run.advance();
}

} // namespace coder
