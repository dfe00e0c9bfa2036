// Main return page 7: questions 17 to 21 (tax refunded, the taxpayer's own tax calculation with the
// payments on account, a repayment claim with the account or nominee to receive it, wrong details
// on the front of the form, other personal details). Boxes 19.1 and 19.2 exclude each other. The
// page has no wizard: Wizard points the user to the tax calculators, and at the beginner level so
// does a press on the unticked question 18.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmTR7 : public PageBase
{
    Q_OBJECT

public:
    explicit frmTR7(QWidget* parent = nullptr);

    void Wizard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace pages
