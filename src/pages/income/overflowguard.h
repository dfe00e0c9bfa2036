// The pages' working-out after an amount box was left, kept inside the whole-number range: a sum or
// a tax that would leave it (the run time's error 6) refuses the value just typed as the amount check
// refuses one that is too long, rather than ending the program.
#pragma once

#include "pages/main/pagebase.h"

#include <functional>

namespace pages {

// Runs `work` (the page's recalculation after `box` passed its check). On an overflow: every amount
// box of the page shows again what it showed before, "Data entered too long." is shown (title "Check
// Currency", as the amount check shows it), the focus goes back to the box and false is returned.
// The typed text stays in the box so that nothing typed is lost. Other errors pass through.
bool refuseOverflow(const PageBase& page, const BoxDef& box, const std::function<void()>& work);

} // namespace pages
