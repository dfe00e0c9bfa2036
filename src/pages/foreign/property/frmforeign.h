// The foreign wizard: the current person's foreign savings, pension and Social Security items on
// the first tab, and on the second the income and expense items of one foreign property at a time
// (chosen with the copy scroller over PROPERTIES) under the property's address from its page 4.
// Finish transfers the items into foreign pages 1, 2 and 4; leaving a property with the scroller
// writes that property's page 4 at once.
#pragma once

#include "pages/foreign/property/foreigntransfer.h"
#include "pages/wizard/wizardbase.h"

#include <array>

namespace forms {
class Label;
class MaskedEdit;
} // namespace forms

namespace foreign {

class frmForeign : public wizard::WizardBase
{
    Q_OBJECT

public:
    explicit frmForeign(QWidget* parent = nullptr);

    // GetProperty: the address of the copy shown, from its page 4 row (empty boxes without one).
    void GetProperty();
    // The address boxes as they stand.
    PropertyAddress address() const;
    forms::MaskedEdit* addressBox(int line) const { return m_address[std::size_t(line)]; }

protected:
    wizard::TransferOutcome transfer(const wizard::TransferProgress& progress) override;
    void tabEntered(int tab) override;
    bool leavingCopy() override;
    void copyShown() override;

private:
    void buildPropertyPanel();

    std::array<forms::MaskedEdit*, 6> m_address{};
    QWidget* m_addressPanel = nullptr;
    forms::Label* m_noProperty = nullptr;
};

// Shows the foreign wizard modal on the current person.
void showForeignWizard();
// Installs the foreign wizard under "frmForeign" for the pages' Wizard buttons and the Wizards menu.
void registerForeignWizard();

} // namespace foreign
