#include "pages/employment/registration.h"

#include "pages/employment/frmep1.h"
#include "pages/employment/frmep2.h"
#include "pages/main/registration.h"

namespace pages {

void registerEmploymentPages()
{
    registerPage<frmEP1>("EP", 1);
    registerPage<frmEP2>("EP", 2);
}

} // namespace pages
