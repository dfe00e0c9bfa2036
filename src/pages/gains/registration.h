// Puts the windows of this library where the program finds them: capital gains pages 1 and 2 for the
// sections of form "CG", the price index viewer as "frmRPI" and the capital gains wizard as
// "frmGains".
#pragma once

namespace gains {

void registerGainsPages();
void registerGainsWindows();

} // namespace gains
