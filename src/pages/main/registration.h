// Registers the page forms of this library (main return pages 1, 2 and 8) with the shell's page
// register, so that FormEdit opens them for FORM "TR" and PAGE 1, 2 and 8.
#pragma once

namespace pages {

void registerMainPages();

} // namespace pages
