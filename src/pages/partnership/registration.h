// Registers the partnership pages with the shell's page register: the short pages ("PS" 1 and 2)
// and the full pages ("PF" 1 to 4), one copy of each per partnership.
#pragma once

namespace pages {

void registerPartnershipPages();

} // namespace pages
