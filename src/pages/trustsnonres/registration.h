// Registers the trusts pages (FORM "TS", PAGE 1 and 2) and the non-residence pages (FORM "NR",
// PAGE 1 and 2) with the shell's page register.
#pragma once

namespace pages {

void registerTrustsNonResPages();

} // namespace pages
