// The code checker's reads of the 1996-97 return: the income heads as tables on the calculators'
// gathering engine, the page-5 deductions, and the column contract of everything they read.
#pragma once

#include "calc/income/columns.h"
#include "coder/rules/run.h"

#include <span>

namespace coder {

// The eleven income heads from every copy of the repeating pages, into lTotalIncome; the progress
// bar moves on by 9.
void GetCodeIncome(CodeRun& run);

// lTotalDeductions from page 5, and lIncomeAfterDeductions from it and lTotalIncome; the progress
// bar moves on by 3.
void GetCodeDeductions(CodeRun& run);

// The benefits column: state pension, car and van benefits, car fuel, the other employment
// benefits of every copy and the prior-year element, and lTotalBenefits; the bar moves on by 6. A
// failure of the vehicle or fuel figures names CalcVehicleBenefits or lCallFuelBenefits.
void GetBenefits(CodeRun& run);

// lNetIncome from the income and deductions.
void CalcNetIncome(CodeRun& run);

// The allowances of 1997-98 from non-residence page 1, page 6 and page 5.
void CodeAllowances(CodeRun& run);

// Every page column the checker reads, each table and column once.
std::span<const calc::ColumnRead> columnsRead();

} // namespace coder
