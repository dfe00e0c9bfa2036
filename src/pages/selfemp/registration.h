// Registers the self-employment pages 1 to 4 (one set per business) with the shell's page register, so
// that FormEdit opens them for FORM "SE".
#pragma once

namespace pages {

void registerSelfEmpPages();

} // namespace pages
