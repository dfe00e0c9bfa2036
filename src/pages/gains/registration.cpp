#include "pages/gains/registration.h"

#include "pages/gains/frmrpi.h"
#include "shell/menucommands.h"

namespace gains {

void registerGainsWindows()
{
    menucommands::setWindow(QStringLiteral("frmRPI"), showPriceIndex);
}

} // namespace gains
