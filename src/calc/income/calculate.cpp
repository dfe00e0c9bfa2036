/*
 * Runs a calculator for one person: it assembles the step table, reads the person, runs the steps
 * over the page rows and returns the figures together with what was read. stillAsRead later
 * compares those inputs with the database.
 */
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
                 const StepTable& steps, CodingChoice coding, const kelbase::TaxYear& year)
{
    Result result(calculator);
    result.coding = coding;
    const std::optional<Person> person = readPerson(db, personNo);
    if (!person)
        return result;
    result.found = true;
    result.read.person = *person;
    auto pages = std::make_shared<PageReader>(db, personNo);
    // The state refers into `result`, which must therefore stay in place until the sequence has
    // run.
    RunState state{calculator, result.sheet, result.fields, result.record, *person, *pages, &result.coding, year};
    runSequence(steps, state);
    // The table names are taken after the run, when the reading is done, and before `pages` is
    // moved from.
    result.tablesRead = pages->tablesRead();
    result.read.pages = std::move(pages);
    return result;
}

bool stillAsRead(const jet::Database& db, const RunInputs& read)
{
    if (!read.pages)
        return true;
    const std::optional<Person> now = readPerson(db, read.person.refNo);
    if (!now)
        return false;
    const Person& then = read.person;
    // Other details of the person may change without making the figures out of date.
    if (now->dob != then.dob || now->wifeDob != then.wifeDob || now->female != then.female ||
        now->married != then.married)
        return false;
    return read.pages->stillAsRead();
}

} // namespace calc
