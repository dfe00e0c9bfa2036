#include "calc/income/calculate.h"

#include "calc/income/gathering.h"
#include "calc/income/pagereader.h"
#include "calc/rules/steps.h"
#include "calc/tax/taxsteps.h"

namespace calc {

StepTable calculatorSteps(Calculator calculator)
{
    StepTable steps = ruleSteps(calculator);
    addGatheringSteps(calculator, steps);
    tax::addTaxSteps(calculator, steps);
    return steps;
}

Result calculate(const jet::Database& db, std::int32_t personNo, Calculator calculator)
{
    return calculate(db, personNo, calculator, calculatorSteps(calculator));
}

Result calculate(const jet::Database& db, std::int32_t personNo, Calculator calculator,
                 const StepTable& steps, CodingChoice coding)
{
    Result result(calculator);
    result.coding = coding;
    const std::optional<Person> person = readPerson(db, personNo);
    if (!person)
        return result;
    result.found = true;
    PageReader pages(db, personNo);
    RunState state{calculator, result.sheet, result.fields, result.record, *person, pages, &result.coding};
    runSequence(steps, state);
    result.tablesRead = pages.tablesRead();
    return result;
}

} // namespace calc
