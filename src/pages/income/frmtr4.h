// Main return page 4: question 11 (UK pensions, retirement annuities and Social Security
// benefits), question 12 (maintenance, life policy gains, deficiency relief, refunds of voluntary
// contributions) and question 13 (other income and losses). Four groups of three amount boxes keep
// their third box equal to the sum (for 12.1 to 12.3 the difference) of the other two.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmTR4 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmTR4(QWidget* parent = nullptr);

protected:
    bool recalculate(const BoxDef& box) override;
    // The interest and dividends wizard.
    void showWizard() override;
};

} // namespace pages
