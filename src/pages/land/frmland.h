// The land and property wizard (frmLand): the current person's let properties on two tabs, furnished
// holiday lettings (group "LP1") and other property income ("LP2"), each property with its dated
// income and expense items; the listing of the person's items; and Finish, which sums the items into
// land and property pages 1 and 2 (landtransfer.h). Deleting a property, once the user agrees,
// deletes its items with it.
#pragma once

#include "pages/wizard/wizardbase.h"

namespace land {

class frmLand : public wizard::WizardBase
{
    Q_OBJECT

public:
    explicit frmLand(QWidget* parent = nullptr);

protected:
    wizard::TransferOutcome transfer(const wizard::TransferProgress& progress) override;

private:
    // The property in view of the tab and its items go, in one transaction, after the user agreed.
    void deleteProperty(int tab);
};

// Shows the wizard modal for the current person; returns when it has closed.
void showLandWizard();

// Installs it as the main window's "frmLand" (the Wizards menu and both pages' Wizard).
void registerLandWindows();

} // namespace land
