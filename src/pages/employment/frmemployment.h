// The employment wizard (frmEmployment): the payments, benefits and expenses of one employment of
// the current person as WIZ_EMPR rows on three tabs (groups EMP1 to EMP3), one copy at a time. Finish
// and a move of the copy scroller total the items of the copy into its employment pages 1 and 2;
// the Vehicle button opens the vehicle benefits wizard on the same copy.
#pragma once

#include "pages/wizard/wizardbase.h"

namespace employment {

class frmEmployment : public wizard::WizardBase
{
    Q_OBJECT

public:
    explicit frmEmployment(QWidget* parent = nullptr);

    // Vehicle: stores the row being typed and shows the vehicle benefits wizard modal on the copy
    // in view; this window keeps its copy whatever copy that window ends on.
    void cmdVehicle_Click();

protected:
    wizard::SqlPart fixedFilter() const override;
    bool fillKeys(jet::Recordset& rs, int tab) override;
    wizard::TransferOutcome transfer(const wizard::TransferProgress& progress) override;
    bool leavingCopy() override;
};

// Shows the wizard modal for the current person on giCurrentCopy and returns once it has closed.
void showEmploymentWizard();

} // namespace employment
