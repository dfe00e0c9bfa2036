/*
 * Assembles the six-tab sheet for lump sums and gains from shared panes and two of its own, hands
 * them to CalcWindow, which runs the calculation, and then lowers the payment pane.
 */
#include "calc/windows/frmtaxboth.h"

#include "calc/windows/gainspanes.h"
#include "forms/twips.h"

#include <array>

namespace {

std::span<const calcwindows::Pane> bothPanes()
{
    using namespace calcwindows;
    // On this sheet mskTax(9) is already the final figure of the gains tax pane, so
    // otherPaymentPane(false) puts the recoverable tax in mskCalc(16) instead.
    static const std::array<Pane, 6> panes = {incomePane(true),   allowancesPane(false),   bothIncomeTaxPane(),
                                              bothGainsTaxPane(), otherPaymentPane(false), otherAccountPane()};
    return panes;
}

// "Tax Payment" stands a little lower on this sheet than on the others.
constexpr int PaymentPane = 4;
constexpr int PaymentPaneTop = 480;

} // namespace

frmTaxBoth::frmTaxBoth(QWidget* parent)
    : calcwindows::CalcWindow(calc::Calculator::Both, "frmTaxBoth",
                              QStringLiteral("Tax Calculator (with Lump Sums/Gains)"), calcwindows::gainsSheetTabs(),
                              bothPanes(), parent)
{
    // The base constructor fills picCalc, so the pane can be moved only here in the body.
    QFrame* payment = picCalc[PaymentPane];
    payment->move(payment->x(), forms::toPixels(PaymentPaneTop));
}

namespace calcwindows {

void showTaxBoth()
{
    if (!havePerson())
        return;
    frmTaxBoth window;
    window.showModal();
}

} // namespace calcwindows
