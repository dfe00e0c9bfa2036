// Registers the employment pages (pages 1 and 2, one copy per employment) with the shell's page
// register, so that FormEdit opens them for FORM "EP" and PAGE 1 and 2; and installs the employment
// wizard as the main window's "frmEmployment" (the Wizards menu and the pages' Wizard) and the
// vehicle benefits wizard as "frmVehicle" (the Wizards menu and the employment wizard's Vehicle).
#pragma once

namespace pages {

void registerEmploymentPages();

} // namespace pages

namespace employment {

void registerEmploymentWindows();

} // namespace employment
