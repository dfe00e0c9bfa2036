// Storing a finished calculation: page 7's results, the person's "calculated" mark and the row of
// the calculator's result table, in one transaction. No widget here: the figures come as a sheet.
#pragma once

#include "calc/income/calculate.h"
#include "calc/rules/sheet.h"
#include "jet/database.h"
#include "jet/recordset.h"

#include <QString>
#include <cstdint>

namespace calcwindows {

// Writes, all or nothing: page 7's boxes 18.3 (the total due, whole pounds), 18.6 (the first payment
// on account, pounds and pence) and 18.8 (ticked when that payment is 0 or less) on the person's
// page 7 row when there is one; PERSONS.TAXCALC = 2; and every figure of the sheet into the person's
// row of the result table, adding it when missing. Boxes 18.1, 18.2, 18.4 and 18.5 keep what the
// user typed. Any failure rolls every write back and is raised. `personRow`, when given and on the
// person, is the row the persons window holds: it is read again after the save, so that it stays in
// step with the file. With `read`, the run's inputs: when the return no longer holds what the run
// read (a page saved since, here or by another user), nothing is written and the answer is false;
// the test and the writes are one transaction.
bool SaveCalcs(const jet::Database& db, std::int32_t person, const calc::Sheet& sheet,
               jet::Recordset* personRow = nullptr, const calc::RunInputs* read = nullptr);

} // namespace calcwindows
