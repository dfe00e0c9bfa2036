/*
 * Assembles the six-tab sheet with capital gains, using the variants of the shared panes that have
 * savings income and no event gains, and opens it modal.
 */
#include "calc/windows/frmtaxgain.h"

#include "calc/windows/gainspanes.h"

#include <array>

namespace {

std::span<const calcwindows::Pane> gainsPanes()
{
    using namespace calcwindows;
    // Static, because the returned span only points at this array. The order must match the
    // captions in gainsSheetTabs().
    static const std::array<Pane, 6> panes = {incomePane(false),   allowancesPane(true),   gainsIncomeTaxPane(),
                                              gainsGainsTaxPane(), otherPaymentPane(true), otherAccountPane()};
    return panes;
}

} // namespace

frmTaxGain::frmTaxGain(QWidget* parent)
    : calcwindows::CalcWindow(calc::Calculator::Gains, "frmTaxGain", QStringLiteral("Tax Calculator (with Gains)"),
                              calcwindows::gainsSheetTabs(), gainsPanes(), parent)
{
}

namespace calcwindows {

void showTaxGain()
{
    if (!havePerson())
        return;
    frmTaxGain window;
    window.showModal();
}

} // namespace calcwindows
