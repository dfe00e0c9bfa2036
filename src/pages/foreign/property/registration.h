// Registers foreign page 4 (one copy per property abroad) with the shell's page register, so that
// FormEdit opens it for FORM "FR" and PAGE 4.
#pragma once

namespace pages {

void registerForeignPropertyPage();

} // namespace pages
