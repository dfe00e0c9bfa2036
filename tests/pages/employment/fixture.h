// The employment pages on the shared page fixture: pages 1 and 2 registered, and a person with two
// employments (both pages of copies 1 and 2), made current.
#pragma once

#include "pages/pagefixture.h"

namespace employmenttest {

using testpages::closeQuietly;

class EmploymentTest : public testpages::PageFixture
{
protected:
    void registerPages() override;
    void TearDown() override;

    // Adds a person with two employments; page 1 of `copy` holds `page1`, page 2 of it `page2`.
    std::int32_t addEmployments(int copy = 1, const testdb::Values& page1 = {}, const testdb::Values& page2 = {});
    pages::PageBase* openEmployment(int page, int copy = 1) { return openPage(QStringLiteral("EP"), page, copy); }
    vb::Variant stored(int page, std::int32_t person, const char* name, int copy = 1)
    {
        return column(QStringLiteral("_EP%1").arg(page), person, QString::fromLatin1(name), copy);
    }
};

} // namespace employmenttest
