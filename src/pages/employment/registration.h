// Registers the employment pages (pages 1 and 2, one copy per employment) with the shell's page
// register, so that FormEdit opens them for FORM "EP" and PAGE 1 and 2.
#pragma once

namespace pages {

void registerEmploymentPages();

} // namespace pages
