#include "pages/foreign/property/registration.h"

#include "pages/foreign/property/frmfr4.h"
#include "pages/foreign/property/propertycarry.h"
#include "pages/main/registration.h"
#include "shell/startup.h"

namespace pages {

void registerForeignPropertyPage()
{
    registerPage<foreign::frmFR4>("FR", 4);
    kelbase::setDatabaseOpenedStep(QStringLiteral("foreign property"), [](const jet::Database& db) { foreign::carryStoredPropertyRows(db); });
}

} // namespace pages
