// The interest calculator (frmCalcInt): works out the gross amount, the tax and the net amount of
// one interest or dividend payment from the gross or the net amount, at the return's year's rate of
// tax at source (20% of the gross, 25% of the net, in 1996-97). It takes the figures in and gives
// them back on Finish; the caller writes them.
#pragma once

#include "shell/amountentry.h"
#include "shell/core/taxyear.h"
#include "vb/currency.h"

#include <QDialog>
#include <array>

namespace forms {
class MaskedEdit;
class OptionList;
class PictureButton;
} // namespace forms

namespace income {

struct InterestFigures
{
    vb::Currency gross;
    vb::Currency tax;
    vb::Currency net;
    bool operator==(const InterestFigures&) const = default;
};

struct CalcIntRequest
{
    InterestFigures figures{};
    // Opened from the wizard: Finish is offered. Without a row to write, Finish does nothing.
    bool fromWizard = false;
    bool hasRow = false;
};

struct CalcIntResult
{
    bool finished = false; // Finish was used; Close gives false
    InterestFigures figures;
};

// "Net from Gross" (1) and "Gross from Net" (2): the tax is the gross at the rate of tax at source
// or the net at that rate on the net (0.2 and 0.25), rounded to four decimals (halves to even);
// nothing is rounded to pence.
InterestFigures calculateInterest(const InterestFigures& figures, int mode,
                                  const kelbase::TaxYear& year = kelbase::ReturnYear);

class frmCalcInt : public QDialog
{
    Q_OBJECT

public:
    explicit frmCalcInt(const CalcIntRequest& request, QWidget* parent = nullptr);

    // Shows the window modal and gives what it ended with.
    CalcIntResult run();

    InterestFigures figures() const { return m_figures; }
    void Calculate();
    void cmdSave_Click();
    void optType_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showFigures();
    // The gross box takes input under "Net from Gross", the net box under "Gross from Net".
    void takeInputFor(int mode);
    void boxLeft(int index);
    // The figure of a box the amount check let stand, worked out into the others.
    void takeFigure(int index);

    CalcIntRequest m_request;
    InterestFigures m_figures;
    std::array<forms::MaskedEdit*, 3> m_boxes{};
    forms::OptionList* m_mode = nullptr;
    forms::PictureButton* m_save = nullptr;
    bool m_finished = false;
    kelbase::AmountEntry m_amounts;
};

} // namespace income
