// Self-employment page 1 of one business: the business's details (3.1 to 3.5), the ticks and dates
// of 3.6 to 3.10 with additional information, and the £15,000 turnover tick with the short account
// for a smaller business (3.11 to 3.13). One row of _SE1 per copy; the business's name names the
// copy's four sections once the row is written.
//
// Ticking the £15,000 box puts "0" into 3.11 to 3.13 and greys 3.11 and 3.12 (Check_Gray), also
// when the row is read and when the beginner's guide answers for the tick; where 3.11 or 3.12 holds
// a figure the user (or the guide's) tick asks first, and No takes the tick off again; a beginner's press on
// the tick opens the guide at its topic first. Leaving 3.11 at £15,000 or more warns that the
// business belongs on page 2.
#pragma once

#include "pages/main/pagebase.h"

#include <cstdint>

namespace pages {

class frmSE1 : public PageBase
{
    Q_OBJECT

public:
    // The page's rules over its rows (rework.h).
    static const PageRules Rules;

    explicit frmSE1(QWidget* parent = nullptr);

    // Greys the short account for a ticked £15,000 box (value 1), or opens it again.
    void Check_Gray(std::int16_t value);

protected:
    bool recalculate(const BoxDef& box) override;
    void tickClicked(const BoxDef& box) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // While the tick is taken off again after a No: its click changes nothing.
    bool m_restoring = false;
};

} // namespace pages
