// The standard calculator (frmTaxCalc): the working sheet on five tabs, and the registration of
// the calculator windows with the Tools menu and the form register.
#pragma once

#include "calc/windows/calcwindow.h"

class frmTaxCalc : public calcwindows::CalcWindow
{
    Q_OBJECT

public:
    explicit frmTaxCalc(QWidget* parent = nullptr);
};

namespace calcwindows {

// Tools > Tax Calculators > Standard: with no person at all the calculator says so and does not
// open; otherwise it opens modal, a new window each time.
void showTaxCalc();

// The standard calculator loaded hidden for the form register (it carries every calculator's help
// context), made when first asked for; nullptr once it has been closed.
forms::Form* hiddenStandardCalculator();

// Installs the calculators as the windows of their Tools menu items, and the loader of the hidden
// standard calculator.
void registerCalculatorWindows();

} // namespace calcwindows
