// Self-employment page 3 of one business: the capital allowances and balancing charges (3.58 to
// 3.67), the basis period (3.68, 3.69), the adjustments to the profit of the basis period for a
// business that started before 6 April 1994 (3.70 to 3.74) or later (3.75 to 3.79), the losses
// (3.80 to 3.86) and the taxable profits (3.87 to 3.89).
//
// The profit starts from page 1's 3.13 or, when that is 0, page 2's 3.57, as last saved; the page
// reads them after its own row and works itself out. The Yes and No ticks of "Did your business
// start before 6 April 1994?" keep exactly one ticked once touched; the section that does not
// apply is cleared to "0" and greyed, also when part 2 is shown before either is ticked.
#pragma once

#include "pages/main/pagebase.h"

#include <cstdint>

namespace pages {

class frmSE3 : public PageBase
{
    Q_OBJECT

public:
    explicit frmSE3(QWidget* parent = nullptr);

protected:
    // The later pages of the business follow the row just written (carry.h).
    void rowWritten(const jet::Database& db, std::int32_t person, std::int16_t copy) override;
    bool afterRead() override;
    void rules(BoxRow& row) const override;
    void tickClicked(const BoxDef& box) override;
    void partShown(int part) override;

private:
    void GreySections(std::int16_t yes);
    bool startedBefore1994() const;

    // 3.13 of page 1 and 3.57 of page 2 of the same business, as last read.
    std::int64_t m_page1Profit = 0;
    std::int64_t m_page2Profit = 0;
};

} // namespace pages
