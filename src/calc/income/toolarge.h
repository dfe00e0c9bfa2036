// A figure of a run that leaves the whole-number range: the run time's error 6, told to the user as
// what became too large ("The total of employment income is too large to calculate.") rather than as
// a run-time error to retry, since the same return gives the same figures again.
#pragma once

#include "vb/error.h"

#include <QString>
#include <string_view>

namespace calc {

// Error 6 carrying the sentence that names the figure (or a stored value that no run can work with).
class TooLarge : public vb::Error
{
public:
    explicit TooLarge(const QString& message);
};

// The sentence for a gathered figure by its member name ("lEmployment", "employment head"); empty
// for a name it does not know.
QString tooLargeText(std::string_view figure);

// What a window shows for an error that stopped a run in `step`: for error 6 the sentence naming the
// figure when the error carries one, else one naming what the step works out; empty for any other
// error, which is reported as a run-time error.
QString tooLargeMessage(const vb::Error& error, std::string_view step);

} // namespace calc
