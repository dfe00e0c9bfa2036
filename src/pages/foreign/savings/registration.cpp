/*
 * Ties form "FR", page 1 to the class frmFR1 through the shared registerPage template.
 */
#include "pages/foreign/savings/registration.h"

#include "pages/foreign/savings/frmfr1.h"
#include "pages/main/registration.h"

namespace pages {

void registerForeignSavingsPage()
{
    registerPage<foreign::frmFR1>("FR", 1);
}

} // namespace pages
