// The income pages on the shared page fixture: main return pages 3 to 7 registered, and a person
// with those five sections and a row in each page table, made current.
#pragma once

#include "pages/pagefixture.h"

namespace incometest {

using testpages::closeQuietly;

class IncomeTest : public testpages::PageFixture
{
protected:
    void registerPages() override;

    // Adds a person with pages 3 to 7, the row of `page` holding `values` (the other rows empty),
    // makes the person current and returns the number.
    std::int32_t addReturn(int page = 0, const testdb::Values& values = {});
    // Opens main return page 3 to 7 of the current person, as a double-click on its section.
    pages::PageBase* openPage(int page);

    // A column of the person's row of a page table.
    vb::Variant column(int page, std::int32_t person, const QString& name);
};

// Counts beeps while it lives.
class BeepCounter
{
public:
    BeepCounter();
    ~BeepCounter();
    int count = 0;
};

} // namespace incometest
