/*
 * Ties the employment pages and wizards to the names and numbers by which the rest of the program
 * opens them.
 */
#include "pages/employment/registration.h"

#include "pages/employment/frmemployment.h"
#include "pages/employment/frmep1.h"
#include "pages/employment/frmep2.h"
#include "pages/employment/frmvehicle.h"
#include "pages/main/registration.h"
#include "shell/menucommands.h"

namespace pages {

void registerEmploymentPages()
{
    registerPage<frmEP1>("EP", 1);
    registerPage<frmEP2>("EP", 2);
}

} // namespace pages

namespace employment {

void registerEmploymentWindows()
{
    // The name must equal wizardWindow in the definitions of both pages.
    menucommands::setWindow(QStringLiteral("frmEmployment"), showEmploymentWizard);
    menucommands::setWindow(QStringLiteral("frmVehicle"), showVehicleWizard);
}

} // namespace employment
