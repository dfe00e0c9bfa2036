// One run of the code checker over the person's return: the working values it fills, where it
// reads the person's page rows, and the record of its progress. The steps only read.
#pragma once

#include "calc/rules/pagerows.h"
#include "calc/rules/record.h"
#include "coder/rules/values.h"
#include "pages/employment/rules/vehiclerules.h"
#include "shell/core/taxyear.h"

namespace coder {

// The progress bar's maximum: a whole run advances it this many times.
inline constexpr int ProgressSteps = 22;

struct CodeRun
{
    CodeValues& values;
    calc::PageSource& pages;
    calc::RunRecord& record;
    const calc::Person& person;
    int progress = 0;
    // The figures of the year of the code that every step reads.
    const kelbase::TaxYear& year = kelbase::Year1997_98;
    const vehiclerules::BenefitYear& vehicleYear = vehiclerules::Year1997_98;
    // The return's year, whose payments were made net of its basic rate.
    const kelbase::TaxYear& returnYear = kelbase::Year1996_97;

    // Moves the progress bar on by one and lets the window repaint.
    void advance()
    {
        record.advance(++progress);
        record.repaint();
    }
};

} // namespace coder
