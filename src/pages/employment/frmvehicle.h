// The vehicle benefits wizard (frmVehicle): the cars and vans that one employer provides, as WIZ_VEH
// rows of the current person and employment copy, with the details of the row in view under the
// list. Next values them by the year's rules and shows the car, fuel and van benefits; Finish, and a
// move of the copy scroller, write them into boxes 1.16, 1.17 and 1.18 of the copy's employment
// page 1.
#pragma once

#include "pages/employment/rules/vehiclerules.h"
#include "pages/wizard/wizardbase.h"

#include <QList>

namespace forms {
class MaskedEdit;
}

namespace employment {

// A WIZ_VEH row as the rules take it: an empty tick is No, an empty number or amount 0.
vehiclerules::Vehicle vehicleOf(const jet::Recordset& row);
// The vehicles of the person's employment copy.
QList<vehiclerules::Vehicle> copyVehicles(const jet::Database& db, std::int32_t person, std::int16_t copy);

class frmVehicle : public wizard::WizardBase
{
    Q_OBJECT

public:
    explicit frmVehicle(QWidget* parent = nullptr);

    // The totals shown: car, van and fuel benefits.
    const vehiclerules::Benefits& benefits() const { return m_benefits; }

    // Values the copy's saved vehicles and shows the three totals.
    void CalcBenefits();

protected:
    wizard::TransferOutcome transfer(const wizard::TransferProgress& progress) override;
    bool nextOnLastTab() override;
    bool leavingCopy() override;
    void copyShown() override;
    void formLoad() override;
    void amountLeft(forms::MaskedEdit* box) override;

private:
    forms::MaskedEdit* box(const char* name) const;
    void LoadVehicles();
    void showBenefits();
    void numberLeft(int index);

    vehiclerules::Benefits m_benefits;
    forms::MaskedEdit* m_car = nullptr;
    forms::MaskedEdit* m_fuel = nullptr;
    forms::MaskedEdit* m_van = nullptr;
};

// Shows the wizard modal for the current person on giCurrentCopy and returns once it has closed.
void showVehicleWizard();

} // namespace employment
