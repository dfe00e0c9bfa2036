/*
 * Ties each page class to the form code and page number under which the shell opens it.
 */
#include "pages/foreign/incomegains/registration.h"

#include "pages/foreign/incomegains/frmfr2.h"
#include "pages/foreign/incomegains/frmfr3.h"
#include "pages/main/registration.h"

namespace pages {

void registerForeignIncomeGainsPages()
{
    registerPage<foreign::frmFR2>("FR", 2);
    registerPage<foreign::frmFR3>("FR", 3);
}

} // namespace pages
