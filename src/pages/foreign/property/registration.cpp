/*
 * Ties form "FR", page 4 to the class frmFR4 through the shared registerPage template.
 */
#include "pages/foreign/property/registration.h"

#include "pages/foreign/property/frmfr4.h"
#include "pages/main/registration.h"

namespace pages {

void registerForeignPropertyPage()
{
    registerPage<foreign::frmFR4>("FR", 4);
}

} // namespace pages
