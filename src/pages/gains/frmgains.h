// The capital gains wizard (frmGains): the current person's disposals of chargeable assets as
// WIZ_GAIN rows, listed by description in the grid dbgAssets with the amounts of the row in view in
// the boxes below it. A row's worked-out figures (gain before indexation, allowance, reliefs as cut,
// net gain; assetgain.h) follow its inputs: every store of a row works them out of what is stored,
// a date changed in the grid or an amount box left works the row in view out again, and Next works
// out every row of the person before it totals their gains and losses. Next then offers Finish,
// which writes the assets into capital gains pages 1 and 2 (assettransfer.h) and closes. Cancel closes at once: the rows are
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
    // Every store of a row works its figures out of its inputs as they are being stored.
    bool fillKeys(jet::Recordset& rs, int tab) override;
    void amountLeft(forms::MaskedEdit* box) override;

private:
    void addTotals();
    void wireAmounts();
    bool onRow();
    void CommitAssetRow();
    void CalcIndexation();
    void TotalAssetGains();
    void workOutRows();
    AssetAmounts amounts() const;
    void showFigures(const AssetGain& gain);
    // The Reliefs box as the row in view stands: greyed while it has no gain before indexation.
    void showReliefsBox();
    void cmdPrint();

    jet::Recordset m_rsRPI;
    forms::MaskedEdit* m_totals[2] = {nullptr, nullptr};
    bool m_committing = false;
};

// Shows the wizard modal for the current person and returns when it has closed.
void showGainsWizard();

} // namespace gains
