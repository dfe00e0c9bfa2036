// The code checker's reads of the 1996-97 return: the income heads as tables on the calculators'
// gathering engine, the page-5 deductions, and the column contract of everything they read.
#pragma once

#include "calc/income/columns.h"
#include "coder/income/run.h"

#include <span>

namespace coder {

// The eleven income heads from every copy of the repeating pages, into lTotalIncome; the progress
// bar moves on by 9.
void GetCodeIncome(CodeRun& run);

// lTotalDeductions from page 5, and lIncomeAfterDeductions from it and lTotalIncome; the progress
// bar moves on by 3.
void GetCodeDeductions(CodeRun& run);

// Every page column the checker reads, each table and column once.
std::span<const calc::ColumnRead> columnsRead();

} // namespace coder
