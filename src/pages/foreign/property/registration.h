// Registers foreign page 4 (one copy per property abroad) with the shell's page register, so that
// FormEdit opens it for FORM "FR" and PAGE 4; and, as the step run when the program opens the tax
// database, the carry of every person's page 4 into page 2 rows that an earlier build left stale.
#pragma once

namespace pages {

void registerForeignPropertyPage();

} // namespace pages
