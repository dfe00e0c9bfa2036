// Registers foreign pages 2 (pensions, benefits and property abroad) and 3 (tax credit relief) with
// the shell's page register, so that FormEdit opens them for FORM "FR" and PAGE 2 and 3.
#pragma once

namespace pages {

void registerForeignIncomeGainsPages();

} // namespace pages
