// Puts the windows of this library where the program finds them: capital gains pages 1 and 2 for the
// sections of form "CG", and the price index viewer as "frmRPI".
#pragma once

namespace gains {

void registerGainsPages();
void registerGainsWindows();

} // namespace gains
