// The benefits column of the code checker: five lines set against the allowances, and their total.
#pragma once

#include "coder/rules/run.h"

#include <cstdint>

namespace coder {

struct BenefitLines
{
    std::int32_t statePension = 0;
    std::int32_t vehicles = 0;
    std::int32_t fuel = 0;
    std::int32_t other = 0;
    std::int32_t priorYear = 0; // an amount of tax, taken as it stands
};

// Sets the five lines and lTotalBenefits in the column's order, showing each line in mtxBenefit
// with the running total in its last box; the progress bar moves on by 6.
void fillBenefits(CodeRun& run, const BenefitLines& lines);

} // namespace coder
