// The calculator with lump sums (frmTaxLump): the working sheet that keeps lump sums and chargeable
// event gains apart from other income, with top slicing relief on the gains, on six tabs.
#pragma once

#include "calc/windows/calcwindow.h"

class frmTaxLump : public calcwindows::CalcWindow
{
    Q_OBJECT

public:
    explicit frmTaxLump(QWidget* parent = nullptr);
};

namespace calcwindows {

// Tools > Tax Calculators > Lump Sums: with no person at all the calculator says so and does not
// open; otherwise it opens modal, a new window each time.
void showTaxLump();

} // namespace calcwindows
