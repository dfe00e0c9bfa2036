// Main return page 3: question 10, income from UK savings and investments. Ten rows carry an
// amount after tax, the tax and the amount before tax; leaving one of them keeps the row in step.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmTR3 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmTR3(QWidget* parent = nullptr);

protected:
    bool recalculate(const BoxDef& box) override;
    void rules(BoxRow& row) const override;
    // The interest and dividends wizard.
    void showWizard() override;
};

} // namespace pages
