// Foreign page 4, one copy per property abroad: its address, income 6.11, expenses 6.12 to 6.17 and
// their total, the net profit, adjustments and deductions, the adjusted profit or loss, the loss
// brought forward, the profit for the year and the foreign tax. One row of _FR4 per copy; the first
// address line names the copy's section; its save carries the property's figures to foreign page 2;
// the foreign wizard is on the Wizard button.
#pragma once

#include "pages/main/pagebase.h"

namespace foreign {

class frmFR4 : public pages::PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const pages::PageRules Rules;

    explicit frmFR4(QWidget* parent = nullptr);

    // CalcTotals: the worked-out boxes from the typed ones.
    void CalcTotals();
};

} // namespace foreign
