/*
 * Registers the four self-employment page forms under the group "SE", each with its page number
 * from 1 to 4.
 */
#include "pages/selfemp/registration.h"

#include "pages/main/registration.h"
#include "pages/selfemp/frmse1.h"
#include "pages/selfemp/frmse2.h"
#include "pages/selfemp/frmse3.h"
#include "pages/selfemp/frmse4.h"

namespace pages {

void registerSelfEmpPages()
{
    registerPage<frmSE1>("SE", 1);
    registerPage<frmSE2>("SE", 2);
    registerPage<frmSE3>("SE", 3);
    registerPage<frmSE4>("SE", 4);
}

} // namespace pages
