// Puts the windows of this library where the menus find them: the price index viewer as "frmRPI".
#pragma once

namespace gains {

void registerGainsWindows();

} // namespace gains
