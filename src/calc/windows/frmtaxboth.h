// The calculator with lump sums and capital gains (frmTaxBoth): the working sheet on six tabs, the
// chargeable event gains charged apart on "Income Tax", the gains tax and the top slicing relief on
// "Gains Tax".
#pragma once

#include "calc/windows/calcwindow.h"

class frmTaxBoth : public calcwindows::CalcWindow
{
    Q_OBJECT

public:
    explicit frmTaxBoth(QWidget* parent = nullptr);
};

namespace calcwindows {

// Tools > Tax Calculators > Both Gains and Lump Sums: as the calculator with gains.
void showTaxBoth();

} // namespace calcwindows
