/*
 * Ties each land page class to form "LP" and its page number.
 */
#include "pages/land/registration.h"

#include "pages/land/pages.h"
#include "pages/main/registration.h"

namespace land {

void registerLandPages()
{
    pages::registerPage<pages::frmLP1>("LP", 1);
    pages::registerPage<pages::frmLP2>("LP", 2);
}

} // namespace land
