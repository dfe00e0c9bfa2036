/*
 * Registers three TR pages; any rules they carry enter the registry in this order.
 */
#include "pages/main/registration.h"

#include "pages/main/frmtr1.h"
#include "pages/main/frmtr2.h"
#include "pages/main/frmtr8.h"

namespace pages {

void registerMainPages()
{
    registerPage<frmTR1>("TR", 1);
    registerPage<frmTR2>("TR", 2);
    registerPage<frmTR8>("TR", 8);
}

} // namespace pages
