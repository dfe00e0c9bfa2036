/*
 * Shared steps for the income pages: the tax credit sum over three neighbouring boxes, the wording
 * of date bounds, and paired ticks that run from the click events of their boxes.
 */
#include "pages/income/pagerules.h"

#include "pages/main/boxcontrols.h"

#include "shell/checks.h"
#include "shell/kelbase.h"
#include "vb/dates.h"

#include <cstring>

namespace pages {

void calcTriple(const PageBase& page, int first, std::int16_t mode)
{
    QWidget* a = page.control(ctl::mtxAmount, first);
    QWidget* b = page.control(ctl::mtxAmount, first + 1);
    QWidget* c = page.control(ctl::mtxAmount, first + 2);
    if (!a || !b || !c)
        return;
    CheckedBox net(a);
    CheckedBox tax(b);
    CheckedBox gross(c);
    kelbase::giLastResult = kelbase::iCalcTaxCredit(net, tax, gross, mode);
}

QString dateBound(const char* bound)
{
    // Compares the characters, not the pointers, so a bound spelled "today" anywhere counts as the
    // current day.
    if (std::strcmp(bound, Today) == 0)
        return vb::formatDate(vb::Date::today(), QStringLiteral("dd mmm yyyy"));
    return text(bound);
}

TickPairs::TickPairs(const PageBase& page, std::initializer_list<std::pair<int, int>> pairs)
    : m_page(page), m_pairs(pairs)
{
    for (const auto& [a, b] : m_pairs) {
        for (int index : {a, b}) {
            // The handler keeps a pointer to this object, so the object has to stay in place while
            // its ticks can still be clicked.
            if (QWidget* tick = m_page.control(ctl::chkMain, index))
                eventsOf(tick).onClick = [this, index] { clicked(index); };
        }
    }
}

int TickPairs::partnerOf(int index) const
{
    for (const auto& [a, b] : m_pairs) {
        if (index == a)
            return b;
        if (index == b)
            return a;
    }
    return -1;
}

void TickPairs::clicked(int index)
{
    // With a pair {3, 4}, ticking 4 clears 3; the click that raises for 3 ends here.
    if (m_busy)
        return;
    m_busy = true;
    QWidget* tick = m_page.control(ctl::chkMain, index);
    QWidget* partner = m_page.control(ctl::chkMain, partnerOf(index));
    if (tick && partner && tickOf(tick) == 1)
        setTickOf(partner, 0);
    m_busy = false;
}

} // namespace pages
