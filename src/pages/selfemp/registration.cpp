#include "pages/selfemp/registration.h"

#include "pages/main/registration.h"
#include "pages/selfemp/frmse1.h"
#include "pages/selfemp/frmse2.h"

namespace pages {

void registerSelfEmpPages()
{
    registerPage<frmSE1>("SE", 1);
    registerPage<frmSE2>("SE", 2);
}

} // namespace pages
