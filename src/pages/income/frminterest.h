// The interest and dividends wizard (frmInterest): the current person's interest payments,
// dividends and life-policy gains as WIZ_INTR rows on two tabs, the interest calculator for the
// row in view, the listing, and Finish, which sums the items into pages 3 and 4 of the return and
// foreign page 2. An interest or dividend item keeps page 3's rule as it is typed (its gross is its
// net and tax), so that the sums Finish writes are a page 3 its own save leaves as they are.
#pragma once

#include "pages/wizard/wizardbase.h"
#include "vb/currency.h"

#include <array>
#include <optional>

namespace forms {
class PictureButton;
}

namespace income {

struct InterestFigures;

class frmInterest : public wizard::WizardBase
{
    Q_OBJECT

public:
    explicit frmInterest(QWidget* parent = nullptr);

    // Calc: stores the row being typed, opens the interest calculator on the row in view and
    // writes the figures it hands back into that row.
    void cmdCalc_Click();

protected:
    wizard::SqlPart fixedFilter() const override;
    wizard::TransferOutcome transfer(const wizard::TransferProgress& progress) override;

private:
    void writeFigures(const InterestFigures& figures);
    bool keepItemAddingUp(int column);

    // The cell of the row being typed that was last worked out, the figure it was given and the
    // row's gross, tax and net then; and the one to be worked out once the cell being left has taken
    // its text.
    struct Worked
    {
        int row = -1;
        int column = -1;
        vb::Currency figure;
        std::array<std::optional<vb::Currency>, 3> figures{};
    };
    Worked m_worked;
    Worked m_pending;
};

// Shows the wizard modal for the current person and returns when it has closed (pages 3 and 4's
// Wizard, and the Wizards menu after it has unloaded an open page).
void showInterestWizard();

// The interest calculator on its own (the Tools menu): zero figures, no Finish.
void showInterestCalculator();

// Installs both as the main window's "frmInterest" (Wizards menu) and "frmCalcInt" (Tools menu).
void registerInterestWindows();

} // namespace income
