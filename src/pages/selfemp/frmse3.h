// Self-employment page 3 of one business: the capital allowances and balancing charges (3.58 to
// 3.67), the basis period (3.68, 3.69), the adjustments to the profit of the basis period for a
// business that started before 6 April 1994 (3.70 to 3.74) or later (3.75 to 3.79), the losses
// (3.80 to 3.86) and the taxable profits (3.87 to 3.89).
//
// The profit starts from page 1's 3.13 or, when that is 0, page 2's 3.57, as last saved; the page
// reads them after its own row and works itself out. The Yes and No ticks of "Did your business
// start before 6 April 1994?" keep exactly one ticked once touched; the section that does not
// apply is cleared to "0" and greyed, also when part 2 is shown before either is ticked. A click that
// would clear figures the user typed there (3.71 and 3.72, or 3.78 and 3.79) asks first, and No puts
// the ticks back. Reading the row or reaching part 2 greys the section but keeps any figure it
// holds: such figures take no part in the arithmetic and are stored as they stand.
#pragma once

#include "pages/main/pagebase.h"

#include <cstdint>

namespace pages {

class frmSE3 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmSE3(QWidget* parent = nullptr);

protected:
    bool afterRead() override;
    void tickClicked(const BoxDef& box) override;
    void partShown(int part) override;

private:
    // keepFigures: the typed boxes of the section that does not apply keep a figure they hold.
    void GreySections(std::int16_t yes, bool keepFigures = false);
    bool startedBefore1994() const;
    // The typed boxes of the section that the answer `yes` clears which hold a figure; when there are
    // any, the user is asked whether to clear them. False when the user answered No.
    bool clearingAgreed(bool yes) const;
    void restoreTicks();
    void rememberTicks();

    // The Yes and No ticks as the page last settled them, and whether the page is putting them back.
    int m_shownYes = 0;
    int m_shownNo = 0;
    bool m_restoring = false;
};

} // namespace pages
