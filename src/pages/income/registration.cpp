/*
 * Binds each income form to its page number and hands over the interest wizard's step for earlier
 * rows.
 */
#include "pages/income/registration.h"

#include "pages/income/frmtr3.h"
#include "pages/income/frmtr4.h"
#include "pages/income/frmtr5.h"
#include "pages/income/frmtr6.h"
#include "pages/income/frmtr7.h"
#include "pages/income/interesttransfer.h"
#include "pages/main/registration.h"
#include "pages/main/rework.h"

namespace pages {

void registerIncomePages()
{
    registerPage<frmTR3>("TR", 3);
    registerPage<frmTR4>("TR", 4);
    registerPage<frmTR5>("TR", 5);
    registerPage<frmTR6>("TR", 6);
    registerPage<frmTR7>("TR", 7);
    // Passed as a function, not called: it needs a database, which its caller supplies.
    addEarlierRowsWork(income::completeEarlierItems);
}

} // namespace pages
