// The calculator with capital gains (frmTaxGain): the working sheet on six tabs, the gains stacked on
// top of the income on "Income Tax" and taxed on "Gains Tax".
#pragma once

#include "calc/windows/calcwindow.h"

class frmTaxGain : public calcwindows::CalcWindow
{
    Q_OBJECT

public:
    explicit frmTaxGain(QWidget* parent = nullptr);
};

namespace calcwindows {

// Tools > Tax Calculators > Gains: with no person at all the calculator says so and does not open;
// otherwise it opens modal, a new window each time.
void showTaxGain();

} // namespace calcwindows
