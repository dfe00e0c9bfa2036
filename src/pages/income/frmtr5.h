// Main return page 5: question 14 (relief for pension contributions) and question 15 (other
// reliefs). Boxes 14.5, 14.10 and 14.15, the relief claimed, are worked out by the page from the
// boxes before them and cannot be typed into.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmTR5 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmTR5(QWidget* parent = nullptr);

protected:
    bool recalculate(const BoxDef& box) override;
};

} // namespace pages
