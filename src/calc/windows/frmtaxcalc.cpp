/*
 * Opens the five-tab standard calculator in two ways: modal on the stack for the user, or loaded
 * unseen on the heap for the form register. The unseen one is tracked by a single shared QPointer,
 * and opening the modal one first unloads and deletes it. Registration hands over functions and
 * creates no window itself.
 */
#include "calc/windows/frmtaxcalc.h"

#include "calc/windows/frmtaxboth.h"
#include "calc/windows/frmtaxgain.h"
#include "calc/windows/frmtaxlump.h"

#include "shell/busy.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

#include <QCoreApplication>
#include <QPointer>

frmTaxCalc::frmTaxCalc(QWidget* parent)
    : calcwindows::CalcWindow(calc::Calculator::Standard, "frmTaxCalc", QStringLiteral("Tax Calculator"),
                              {QStringLiteral("Income/Deductions"), QStringLiteral("Allowances/Reliefs"),
                               QStringLiteral("Tax Calculation"), QStringLiteral("Tax Payment"),
                               QStringLiteral("Tax Account")},
                              calcwindows::standardPanes(), parent)
{
}

namespace calcwindows {

namespace {

// The QPointer turns null by itself when the window is destroyed, but it does not own the window.
QPointer<frmTaxCalc>& hidden()
{
    static QPointer<frmTaxCalc> window;
    return window;
}

} // namespace

forms::Form* hiddenStandardCalculator()
{
    QPointer<frmTaxCalc>& window = hidden();
    if (!window || !window->isLoaded()) {
        // An unloaded window is replaced, not loaded again. On the first call the pointer is null
        // and the delete does nothing.
        delete window.data();
        window = new frmTaxCalc;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The window has no parent to delete it, so it is queued for deletion as the application
        // quits.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window.data(),
                         &QObject::deleteLater);
        window->load();
    }
    return window.data();
}

void showTaxCalc()
{
    if (!havePerson())
        return;
    // A standard calculator loaded hidden for another one's help gives way to the one opened now.
    if (QPointer<frmTaxCalc>& loaded = hidden()) {
        loaded->unload();
        // The pointer is read again after unload(): had that destroyed the window, this would
        // delete null.
        delete loaded.data();
    }
    frmTaxCalc window;
    window.showModal();
}

void registerCalculatorWindows()
{
    menucommands::setWindow(QStringLiteral("frmTaxCalc"), showTaxCalc);
    menucommands::setWindow(QStringLiteral("frmTaxGain"), showTaxGain);
    menucommands::setWindow(QStringLiteral("frmTaxBoth"), showTaxBoth);
    menucommands::setWindow(QStringLiteral("frmTaxLump"), showTaxLump);
    kelbase::setStandardCalculatorLoader(hiddenStandardCalculator);
}

} // namespace calcwindows
