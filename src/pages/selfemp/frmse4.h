// Self-employment page 4 of one business: Class 4 National Insurance (3.90 to 3.93), the summary of
// the balance sheet (3.94 to 3.110) and additional information. For a person with one business
// the page works out the Class 4 contributions 3.92 from page 3's taxable profits 3.89 (as last
// saved) and greys the box; with several businesses, or when exception or deferment (3.90) is
// ticked, the user types it. Reading the row and leaving any amount box work the page out.
#pragma once

#include "pages/main/pagebase.h"

#include <cstdint>

namespace pages {

class frmSE4 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmSE4(QWidget* parent = nullptr);

protected:
    bool afterRead() override;
    bool recalculate(const BoxDef& box) override;
    void tickClicked(const BoxDef& box) override;

private:
    void CalcTotals();
    // Whether the page works 3.92 out: one business, not excepted nor deferred.
    static bool class4WorkedOut(const BoxRow& row);

};

} // namespace pages
