/*
 * Sets up the six-tab lump sum sheet from the panes of lumpPanes(), lowers its payment pane and
 * opens the window modal when there is a person.
 */
#include "calc/windows/frmtaxlump.h"

#include "calc/windows/frmtaxcalc.h"
#include "calc/windows/lumplayout.h"
#include "forms/twips.h"

frmTaxLump::frmTaxLump(QWidget* parent)
    : calcwindows::CalcWindow(calc::Calculator::Lump, "frmTaxLump", QStringLiteral("Tax Calculator (with Lump Sums)"),
                              {QStringLiteral("Income, deductions"), QStringLiteral("Allowances, reliefs"),
                               QStringLiteral("Income Tax"), QStringLiteral("Other Reliefs"),
                               QStringLiteral("Tax Payment"), QStringLiteral("Tax Account")},
                              calcwindows::lumpPanes(), parent)
{
    // The "Tax Payment" pane stands a little lower than the others.
    QFrame* payment = picCalc[4];
    // Only the top changes; 480 twips is a third of an inch (1440 to the inch).
    payment->move(payment->x(), forms::toPixels(480));
}

namespace calcwindows {

void showTaxLump()
{
    if (!havePerson())
        return;
    // The window lives on the stack, so it and its panes are destroyed when this function returns.
    frmTaxLump window;
    window.showModal();
}

} // namespace calcwindows
