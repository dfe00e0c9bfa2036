// The widget-free half of the shared checks: the small rules and converters of the 1996-97 return
// that the pages, the calculators and the code checker all use. Nothing here shows a window; the
// one routine with an error trap reports through the reporter the shell installs.
#pragma once

#include "shell/core/taxyear.h"
#include "vb/currency.h"
#include "vb/date.h"
#include "vb/trap.h"
#include "vb/variant.h"

#include <QString>
#include <cstdint>

namespace kelbase {

// "" for Null, else the value's text trimmed.
QString vNullToText(const vb::Variant& value);

// The one reader of a stored amount (a page column, a wizard item, a typed box): blanks at either
// end, thousands separators, a leading sign, pence, a negative amount in brackets ("(200)"). A value
// stored as a number is itself. Empty, Null, blanks, a text that is not a number and a number
// beyond the range of Currency all count as 0. Never raises an error.
vb::Currency cNullToMoney(const vb::Variant& value);
// True for a number beyond the range of Currency ("1e20"), which cNullToMoney counts as 0 although
// a page shows it as the number it is: the calculators tell it as too large instead.
bool isMoneyBeyondRange(const vb::Variant& value);

// On a tie each gives b.
std::int32_t lMax(std::int32_t a, std::int32_t b);
std::int32_t lMin(std::int32_t a, std::int32_t b);
vb::Currency cMax(vb::Currency a, vb::Currency b);

// Completed years from the earlier date to the later one.
std::int32_t vGetAge(const vb::Date& earlier, const vb::Date& later);

// The income limit of the year's age-related allowances by age band and marriage: the start of
// the taper raised by twice the age additions due (for 1996-97 from 15200 to 20580). A spouse's date
// of birth of zero turns married off, also in the caller's variable. The married couple's addition
// counts only for married True (-1) with female 0. Traps its errors ("Kelodge:lGetIncLimit") and
// reports them through coreErrorReporter().
std::int32_t lGetIncLimit(std::int16_t& married, std::int16_t female, const vb::Date& birth,
                          const vb::Date& spouseBirth, const TaxYear& year = Year1996_97);

// The reporter that the error traps of these helpers ask. None until the shell installs its error
// reporter; a trap without one gives up on its routine (Abort).
void setCoreErrorReporter(vb::Trap::Handler handler);
const vb::Trap::Handler& coreErrorReporter();

} // namespace kelbase
