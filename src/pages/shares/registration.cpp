/*
 * Connects the share schemes pages, the wizard window and the copy deletion hook to the shell,
 * each under the key by which the shell looks it up.
 */
#include "pages/shares/registration.h"

#include "pages/main/registration.h"
#include "pages/shares/frmshares.h"
#include "pages/shares/schemepages.h"
#include "pages/shares/shareevents.h"
#include "persons/returns.h"
#include "shell/menucommands.h"

namespace pages {

void registerSharesPages()
{
    registerPage<frmSS1>("SS", 1);
    registerPage<frmSS2>("SS", 2);
}

void registerSharesWindows()
{
    menucommands::setWindow(QStringLiteral("frmShares"), frmShares::showWizard);
}

void shareCopyDeletionHook(const jet::Database& db, const persons::CopyDeletion& deletion)
{
    // With one copy left or none, page 1 is not touched.
    if (deletion.form != QLatin1String("SS") || deletion.copies <= 1)
        return;
    shares::blankLineOfDeletedCopy(db, deletion.personNo, deletion.copy);
}

} // namespace pages
