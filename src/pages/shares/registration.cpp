#include "pages/shares/registration.h"

#include "pages/main/registration.h"
#include "pages/shares/schemepages.h"

namespace pages {

void registerSharesPages()
{
    registerPage<frmSS1>("SS", 1);
    registerPage<frmSS2>("SS", 2);
}

} // namespace pages
