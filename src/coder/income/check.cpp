/*
 * Runs the code checker's steps in table order over one CodeRun, through which earlier steps pass
 * their values to later ones, and returns those values with the record of the run.
 */
#include "coder/income/check.h"

#include "calc/income/pagereader.h"
#include "calc/rules/sequence.h"
#include "coder/income/gathering.h"
#include "coder/rules/allowances.h"

namespace coder {

namespace {

constexpr CodeStep Steps[] = {
    {"GetCodeIncome", GetCodeIncome},
    {"GetCodeDeductions", GetCodeDeductions},
    {"GetBenefits", GetBenefits},
    {"CalcNetIncome", CalcNetIncome},
    {"CalcCodeAllowances", CodeAllowances},
    {"CalcRestriction", [](CodeRun& run) { CalcRestriction(run); }},
    {"GetTaxCode", [](CodeRun& run) { GetTaxCode(run); }},
};

} // namespace

std::span<const CodeStep> codeSteps()
{
    return Steps;
}

CheckResult estimate(const jet::Database& db, std::int32_t personNo, const kelbase::TaxYear& year,
                     const vehiclerules::BenefitYear& vehicleYear, const kelbase::TaxYear& returnYear)
{
    CheckResult result;
    const std::optional<calc::Person> person = calc::readPerson(db, personNo);
    if (!person)
        return result;
    result.found = true;
    result.values.dtCodeYearStart = kelbase::yearEnd(year).addDays(1);
    calc::PageReader pages(db, personNo, columnsRead());
    CodeRun run{result.values, pages, result.record, *person, 0, year, vehicleYear, returnYear};
    for (const CodeStep& step : codeSteps()) {
        result.record.stepStarted(step.name);
        try {
            step.run(run);
        } catch (const calc::StepError&) {
            // A StepError already names its routine, as those of the vehicle figures do, so it
            // passes unchanged instead of being wrapped again under the outer step's name.
            throw;
        } catch (const vb::Error& error) {
            throw calc::StepError(step.name, error);
        }
    }
    // Taken after the last step, so that the list covers the reading of all of them.
    result.tablesRead = pages.tablesRead();
    return result;
}

} // namespace coder
