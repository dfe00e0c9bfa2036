// Foreign page 1: foreign savings income, 26 country rows with their amount chargeable, and the
// totals of the UK tax (6.1) and of the chargeable amounts (6.2). One row of _FR1 per person. The
// read shows every box as stored; the foreign wizard is on the Wizard button.
#pragma once

#include "pages/foreign/rowpage.h"

namespace foreign {

class frmFR1 : public RowPage
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const pages::PageRules Rules;

    explicit frmFR1(QWidget* parent = nullptr);
};

} // namespace foreign
