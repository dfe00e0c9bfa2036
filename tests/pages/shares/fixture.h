// The share schemes pages on the shared page fixture: pages 1 and 2 registered, and a person with
// page 1 and three share events (page 2 copies 1 to 3), made current.
#pragma once

#include "pages/pagefixture.h"

namespace sharestest {

using testpages::closeQuietly;

class SharesTest : public testpages::PageFixture
{
protected:
    void registerPages() override;
    void SetUp() override;
    void TearDown() override;

    // Adds a person with page 1 holding `page1` and three copies of page 2, copy `copy` holding
    // `page2`; the person's count of share events is 3.
    std::int32_t addShares(const testdb::Values& page1 = {}, int copy = 1, const testdb::Values& page2 = {});
    pages::PageBase* openShares(int page, int copy = 1) { return openPage(QStringLiteral("SS"), page, copy); }
    vb::Variant stored(int page, std::int32_t person, const char* name, int copy = 1)
    {
        return column(QStringLiteral("_SS%1").arg(page), person, QString::fromLatin1(name), page == 2 ? copy : 0);
    }
};

// A value of a page row from a text.
inline vb::Variant sv(const char* text)
{
    return vb::Variant(QString::fromUtf8(text));
}

} // namespace sharestest
