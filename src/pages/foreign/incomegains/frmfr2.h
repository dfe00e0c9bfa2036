// Foreign page 2: 20 country rows of pensions (1-8), Social Security benefits (9-12) and land and
// property abroad (13-20, one row per foreign property), their totals 6.3 and 6.4, the boxes 6.5 to
// 6.8 and the additional information. One row of _FR2 per person. Reading a relief tick that the
// read changes rewrites that row's amount chargeable, and the totals are then worked once over all
// rows. A property row shows what that property's page 4 carries, whenever page 4 holds figures (a
// return saved before page 4 carried them is read so too). The foreign wizard is on the Wizard
// button.
#pragma once

#include "pages/foreign/rowpage.h"

namespace foreign {

class frmFR2 : public RowPage
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const pages::PageRules Rules;

    explicit frmFR2(QWidget* parent = nullptr);

    bool readWorksOut(const pages::BoxDef& box) const override;

protected:
    bool afterRead() override;
};

} // namespace foreign
