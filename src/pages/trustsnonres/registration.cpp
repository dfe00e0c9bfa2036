/*
 * Ties each window class to the form code and page number it is registered under.
 */
#include "pages/trustsnonres/registration.h"

#include "pages/main/registration.h"
#include "pages/trustsnonres/pages.h"

namespace pages {

void registerTrustsNonResPages()
{
    registerPage<frmTS1>("TS", 1);
    registerPage<frmTS2>("TS", 2);
    registerPage<frmNR1>("NR", 1);
    registerPage<frmNR2>("NR", 2);
}

} // namespace pages
