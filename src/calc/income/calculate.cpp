#include "calc/income/calculate.h"

#include "calc/income/gathering.h"
#include "calc/income/pagereader.h"
#include "calc/rules/steps.h"

namespace calc {

StepTable calculatorSteps(Calculator calculator)
{
    StepTable steps = ruleSteps(calculator);
    addGatheringSteps(calculator, steps);
    return steps;
}

Result calculate(const jet::Database& db, std::int32_t personNo, Calculator calculator)
{
    return calculate(db, personNo, calculator, calculatorSteps(calculator));
}

Result calculate(const jet::Database& db, std::int32_t personNo, Calculator calculator,
                 const StepTable& steps)
{
    Result result(calculator);
    const std::optional<Person> person = readPerson(db, personNo);
    if (!person)
        return result;
    result.found = true;
    PageReader pages(db, personNo);
    RunState state{calculator, result.sheet, result.fields, result.record, *person, pages};
    runSequence(steps, state);
    result.tablesRead = pages.tablesRead();
    return result;
}

} // namespace calc
