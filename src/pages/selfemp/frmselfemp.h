// The self-employment wizard (frmSelfEmp): one business's dated income and expense items as WIZ_SEMP
// rows on an Income and an Expenses tab, their totals for the dates shown (income, allowable
// expenses, profit) with the tick "Annual turnover is £15,000 or more", and Finish, which transfers
// the business's items into its page 1 or page 2 (selfemptransfer.h). Next steps Income, Expenses,
// totals; Finish shows only after the totals, and any move in the grid needs Next again.
#pragma once

#include "pages/wizard/wizardbase.h"

namespace forms {
class CheckBox;
class MaskedEdit;
} // namespace forms

namespace selfemp {

class frmSelfEmp : public wizard::WizardBase
{
    Q_OBJECT

public:
    explicit frmSelfEmp(QWidget* parent = nullptr);

    // The totals of the dates shown and the turnover tick; Finish takes the place of Next.
    void ShowTotals();

    forms::MaskedEdit* mtxTotal(int index) const { return m_totals[std::size_t(index)]; }
    forms::CheckBox* chkTurnover() const { return m_turnover; }

protected:
    wizard::SqlPart fixedFilter() const override;
    wizard::TransferOutcome transfer(const wizard::TransferProgress& progress) override;
    bool nextOnLastTab() override;
    void rowDeleted(int tab) override;
    void formActivate() override;
    void copyShown() override;

private:
    QWidget* buildTotals();
    vb::Currency sumShown(const QString& condition, jet::Params values, bool allowableOnly = false) const;
    void showTotalsRead();

    std::array<forms::MaskedEdit*, 3> m_totals{};
    forms::CheckBox* m_turnover = nullptr;
};

// Shows the wizard modal for the current person and the copy giCurrentCopy, and returns when it has
// closed (the self-employment pages' Wizard, and the Wizards menu).
void showSelfEmpWizard();

// Installs it as the main window's "frmSelfEmp".
void registerSelfEmpWizard();

} // namespace selfemp
