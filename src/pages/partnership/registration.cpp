/*
 * Ties each partnership page class to its form code and page number; page 1's descriptions use the
 * same codes.
 */
#include "pages/partnership/registration.h"

#include "pages/main/registration.h"
#include "pages/partnership/pages.h"

namespace pages {

void registerPartnershipPages()
{
    registerPage<frmPS1>("PS", 1);
    registerPage<frmPS2>("PS", 2);
    registerPage<frmPF1>("PF", 1);
    registerPage<frmPF2>("PF", 2);
    registerPage<frmPF3>("PF", 3);
    registerPage<frmPF4>("PF", 4);
}

} // namespace pages
