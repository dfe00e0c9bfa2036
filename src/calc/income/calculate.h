// The headless calculation: page rows in, figures out, with no window in sight. The calculator
// windows run exactly this and then replay its record.
#pragma once

#include "calc/income/pagereader.h"
#include "calc/rules/record.h"
#include "calc/rules/sequence.h"
#include "calc/rules/sheet.h"
#include "jet/database.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace calc {

// What a window shows when the person has no PERSONS row, titled "Tax Calculator".
inline const QString PersonNotFound = QStringLiteral("Person record,not found.");

// What a run read of the return: the person's details and the page rows (none before a run).
struct RunInputs
{
    Person person;
    std::shared_ptr<const PageReader> pages;
};

// Whether the return still holds what the run read: the person's PERSONS row and every page row
// the run read, column by column. True for inputs of no run.
bool stillAsRead(const jet::Database& db, const RunInputs& read);

struct Result
{
    explicit Result(Calculator calculator) : sheet(calculator) {}

    // False when the person has no PERSONS row: then no step ran and the sheet is all 0.
    bool found = false;
    Sheet sheet;
    WorkingFields fields;
    RunRecord record;
    // The coding-out tick box as the run left it.
    CodingChoice coding;
    // The page tables the run read, each once.
    std::vector<std::string> tablesRead;
    // What the run read, to tell later whether the figures still follow the return (stillAsRead).
    RunInputs read;
};

// The gathering and rule steps of a calculator.
StepTable calculatorSteps(Calculator calculator);

// Finds the person's PERSONS row, starts from a zeroed sheet and zeroed working fields, and runs
// the calculator's sequence over the person's page rows. Nothing is written. A failure inside a
// step stops the run at once and comes out as a StepError naming the step; no result is handed
// back then.
Result calculate(const jet::Database& db, std::int32_t personNo, Calculator calculator);
// The same with the steps given, and the coding-out tick box as the window holds it from its last
// run (a window just opened has it offered and clear), on the figures of the year given.
Result calculate(const jet::Database& db, std::int32_t personNo, Calculator calculator,
                 const StepTable& steps, CodingChoice coding = {},
                 const kelbase::TaxYear& year = kelbase::Year1996_97);

} // namespace calc
