// Registers the share schemes pages (page 1 once per person, page 2 one copy per share event) with
// the shell's page register, so that FormEdit opens them for FORM "SS" and PAGE 1 and 2.
#pragma once

namespace pages {

void registerSharesPages();

} // namespace pages
