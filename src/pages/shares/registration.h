// Registers the share schemes pages (page 1 once per person, page 2 one copy per share event) with
// the shell's page register, so that FormEdit opens them for FORM "SS" and PAGE 1 and 2, and the
// share options wizard as the window "frmShares" (the Wizards menu and both pages' Wizard).
#pragma once

namespace jet {
class Database;
}
namespace persons {
struct CopyDeletion;
}

namespace pages {

void registerSharesPages();
void registerSharesWindows();

// Before a copy of the share schemes supplement is deleted (the program installs it as a copy
// deletion hook): the page-1 line of the copy's event goes blank when it still holds that event,
// and page 1's totals are worked out again. When the copy is the person's only one, page 1 goes
// with it and nothing is done.
void shareCopyDeletionHook(const jet::Database& db, const persons::CopyDeletion& deletion);

} // namespace pages
