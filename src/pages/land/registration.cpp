#include "pages/land/registration.h"

#include "pages/land/carry.h"
#include "pages/land/pages.h"
#include "pages/main/registration.h"
#include "shell/startup.h"

namespace land {

void registerLandPages()
{
    pages::registerPage<pages::frmLP1>("LP", 1);
    pages::registerPage<pages::frmLP2>("LP", 2);
    kelbase::setDatabaseOpenedStep(QStringLiteral("land"), [](const jet::Database& db) { carryStoredRows(db); });
}

} // namespace land
