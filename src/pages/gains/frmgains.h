// The capital gains wizard (frmGains): the current person's disposals of chargeable assets as
// WIZ_GAIN rows, listed by description in the grid dbgAssets with the amounts of the row in view in
// the boxes below it. Leaving the grid stores its row and works out the row's indexation allowance
// and net gain (assetgain.h); leaving an amount box works the gain out again. Next stores the row
// and totals the person's gains and losses, then offers Finish, which writes the assets into
// capital gains pages 1 and 2 (assettransfer.h) and closes. Cancel closes at once: the rows are
// stored as the user leaves them, and only the transfer is skipped.
#pragma once

#include "jet/recordset.h"
#include "pages/gains/assetgain.h"
#include "pages/wizard/wizardbase.h"

namespace forms {
class MaskedEdit;
}

namespace gains {

class frmGains : public wizard::WizardBase
{
    Q_OBJECT

public:
    explicit frmGains(QWidget* parent = nullptr);

    // Index: the allowance and gain of the row in view.
    void cmdCalc_Click();

protected:
    void formLoad() override;
    void formUnload(bool& cancel) override;
    bool nextOnLastTab() override;
    wizard::TransferOutcome transfer(const wizard::TransferProgress& progress) override;

private:
    void addTotals();
    void wireAmounts();
    bool onRow();
    void CommitAssetRow();
    void CalcIndexation();
    void CalcAssetGain();
    void TotalAssetGains();
    AssetAmounts amounts() const;
    void showFigures(const AssetGain& gain);
    void cmdPrint();

    jet::Recordset m_rsRPI;
    forms::MaskedEdit* m_totals[2] = {nullptr, nullptr};
    bool m_committing = false;
};

// Shows the wizard modal for the current person and returns when it has closed.
void showGainsWizard();

} // namespace gains
