// Registers the self-employment pages (one set per business) with the shell's page register, so
// that FormEdit opens them for FORM "SE".
#pragma once

namespace pages {

void registerSelfEmpPages();

} // namespace pages
