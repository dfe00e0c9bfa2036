// Registers the page forms of this library (main return pages 3 to 7) with the shell's page
// register, so that FormEdit opens them for FORM "TR" and PAGE 3 to 7.
#pragma once

namespace pages {

void registerIncomePages();

} // namespace pages
