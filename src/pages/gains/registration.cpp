/*
 * Ties each page class to a section and page number, and each window name to the function that
 * shows it; pages and windows are registered by separate calls.
 */
#include "pages/gains/registration.h"

#include "pages/gains/frmcg1.h"
#include "pages/gains/frmcg2.h"
#include "pages/gains/frmgains.h"
#include "pages/gains/frmrpi.h"
#include "pages/main/registration.h"
#include "shell/menucommands.h"

namespace gains {

void registerGainsPages()
{
    pages::registerPage<pages::frmCG1>("CG", 1);
    pages::registerPage<pages::frmCG2>("CG", 2);
}

void registerGainsWindows()
{
    menucommands::setWindow(QStringLiteral("frmRPI"), showPriceIndex);
    menucommands::setWindow(QStringLiteral("frmGains"), showGainsWizard);
}

} // namespace gains
