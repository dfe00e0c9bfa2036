// Registers land and property pages 1 and 2 (FORM "LP", PAGE 1 and 2) with the shell's page register.
#pragma once

namespace land {

void registerLandPages();

} // namespace land
