// Self-employment page 2 of one business with an annual turnover of £15,000 or more: the VAT basis
// (3.14, 3.15, of which exactly one stays ticked once touched), the turnover and the sixteen expense
// categories, each a total beside the disallowable part included in it, and the tax adjustments to
// the net profit. Leaving any amount box works out the six derived boxes (businessrules.h); leaving
// the turnover below £15,000 first warns that the business belongs on page 1. The page works its
// boxes out again after its wizard.
#pragma once

#include "pages/main/pagebase.h"

#include <cstdint>

namespace pages {

class frmSE2 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmSE2(QWidget* parent = nullptr);

    void Wizard() override;

protected:
    bool recalculate(const BoxDef& box) override;
};

} // namespace pages
