// The headless run of the code checker: page rows in, working values out, with no window in sight.
// The checker's window runs exactly this and then shows the values.
#pragma once

#include "calc/rules/record.h"
#include "coder/rules/run.h"
#include "jet/database.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace coder {

struct CodeStep
{
    std::string_view name;
    void (*run)(CodeRun& run);
};

// The checker's steps in the order they run.
std::span<const CodeStep> codeSteps();

struct CheckResult
{
    // False when the person has no PERSONS row: then no step ran.
    bool found = false;
    CodeValues values;
    calc::RunRecord record;
    // The page tables the run read, each once.
    std::vector<std::string> tablesRead;
};

// Finds the person's PERSONS row and runs the steps over fresh working values, on the figures of
// the year of the code (1997-98) and of the return (1996-97) unless others are given. Nothing is written. A failure inside a
// step (an overflow, a database error) stops the run at once and comes out as a calc::StepError
// naming the step.
CheckResult estimate(const jet::Database& db, std::int32_t personNo,
                     const kelbase::TaxYear& year = kelbase::Year1997_98,
                     const vehiclerules::BenefitYear& vehicleYear = vehiclerules::Year1997_98,
                     const kelbase::TaxYear& returnYear = kelbase::Year1996_97);

} // namespace coder
