// The partnership pages on the shared page fixture: every partnership page registered, and a person
// with two short and two full partnerships (every page of each copy), made current.
#pragma once

#include "pages/pagefixture.h"

#include <map>
#include <utility>
#include <vector>

namespace partnershiptest {

using testpages::closeQuietly;

// The values of a page row by form and page: {{"PS", 1}, {{"4_7", ...}}}.
using Rows = std::map<std::pair<QString, int>, testdb::Values>;

// A box typed into and left for the next.
struct Step
{
    const char* box;
    const char* typed;
    const char* next;
};

class PartnershipTest : public testpages::PageFixture
{
protected:
    void registerPages() override;
    void TearDown() override;

    // Adds a person with two short and two full partnerships; the pages of copy `copy` hold `rows`.
    // A page named in `missing` has no row in its table for that copy.
    std::int32_t addPartnerships(int copy = 1, const Rows& rows = {},
                                 const QList<std::pair<QString, int>>& missing = {});
    pages::PageBase* open(const char* form, int page, int copy = 1)
    {
        return openPage(QString::fromLatin1(form), page, copy);
    }
    vb::Variant stored(const char* form, int page, std::int32_t person, const char* name, int copy = 1)
    {
        return column(QStringLiteral("_%1%2").arg(QString::fromLatin1(form)).arg(page), person,
                      QString::fromLatin1(name), copy);
    }
    // Types into a box, leaves it for the next, and says Yes when a negative amount is questioned.
    void enter(const char* box, const char* typed, const char* next);
    void enterAll(const std::vector<Step>& steps)
    {
        for (const Step& step : steps)
            enter(step.box, step.typed, step.next);
    }
};

} // namespace partnershiptest
