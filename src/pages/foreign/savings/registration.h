// Registers foreign page 1 (savings income) with the shell's page register, so that FormEdit opens
// it for FORM "FR" and PAGE 1.
#pragma once

namespace pages {

void registerForeignSavingsPage();

} // namespace pages
