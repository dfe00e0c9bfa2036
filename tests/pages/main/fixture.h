// The main return's pages 1, 2 and 8 on the shared page fixture: a person with those pages and
// their rows, made current.
#pragma once

#include "pages/pagefixture.h"

namespace pagestest {

using testpages::closeQuietly;

class PagesTest : public testpages::PageFixture
{
protected:
    void registerPages() override;

    // Adds a person whose return has main return pages 1, 2 and 8, with a row in each page table
    // holding the values given (a table left out gets an empty row, one named with `missing` none).
    std::int32_t addReturn(const testdb::Values& tr1 = {}, const testdb::Values& tr2 = {},
                           const testdb::Values& tr8 = {}, const QString& missing = QString());

    // Opens the section at this row of the list (0 page 1, 1 page 2, 2 page 8), as a double-click.
    pages::PageBase* openRow(int row);
    pages::PageBase* openPage() const { return openedPage(); }
};

// Page 8's closing message.
extern const QString Completed;

} // namespace pagestest
