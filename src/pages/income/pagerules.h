// Rules that more than one page of the income pages shares: a net/tax/gross triple of amount boxes
// kept in step by iCalcTaxCredit, the date bound "today", and tick boxes that exclude each other in
// pairs.
#pragma once

#include "pages/main/pagebase.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace pages {

// iCalcTaxCredit on mtxAmount(first), (first + 1) and (first + 2) of the page in the mode given;
// its answer is kept in giLastResult.
void calcTriple(const PageBase& page, int first, std::int16_t mode);

// A date bound of a box table that stands for the current day.
inline constexpr char Today[] = "today";
// A bound of a box table as iCheckDate takes it: the current day as "dd mmm yyyy" for Today, any
// other bound as it stands.
QString dateBound(const char* bound);

// Tick boxes chkMain(a) and chkMain(b) of each pair exclude each other: ticking one clears its
// partner; clearing one leaves its partner alone. Setting a tick from code raises its click, so
// the rule holds while the row is read too (the later tick of a pair wins). A busy flag makes the
// click raised by clearing the partner return at once.
class TickPairs
{
public:
    TickPairs(const PageBase& page, std::initializer_list<std::pair<int, int>> pairs);
    TickPairs(const TickPairs&) = delete;
    TickPairs& operator=(const TickPairs&) = delete;

private:
    void clicked(int index);
    int partnerOf(int index) const;

    const PageBase& m_page;
    std::vector<std::pair<int, int>> m_pairs;
    bool m_busy = false;
};

} // namespace pages
