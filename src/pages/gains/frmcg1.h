// Capital gains page 1: chargeable gains and allowable losses of the year (8.1 to 8.9) and the
// record of capital losses (8.10 to 8.17), with additional information. Leaving a typed box works
// out the eight derived boxes (cg1rules.h); leaving 8.10 warns when more losses brought forward are
// used than are held, and leaving 8.14 to 8.16 warns once when this year's losses used exceed the
// losses of the year.
#pragma once

#include "pages/main/pagebase.h"

namespace pages {

class frmCG1 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmCG1(QWidget* parent = nullptr);

protected:
    bool recalculate(const BoxDef& box) override;
    void rules(BoxRow& row) const override;

private:
    void warn(const char* text);
    std::int64_t amount(int boxNumber) const;

    // Set after the warning about this year's losses, so the next departure with the same figures
    // passes; cleared by every recalculation.
    bool m_warned = false;
};

} // namespace pages
