// Main return page 6: question 16, the allowances claimed beyond the personal allowance. Boxes
// 16.8 and 16.10, and 16.13 and 16.15, are pairs of which only one may be ticked; the dates have
// bounds of their own; the days of 16.22 and 16.23 together beyond a year give a beep.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmTR6 : public PageBase
{
    Q_OBJECT

public:
    explicit frmTR6(QWidget* parent = nullptr);

protected:
    bool checkNumberFurther(const BoxDef& box) override;
    QString numberText(const BoxDef& box, const vb::Variant& column) const override;
};

} // namespace pages
