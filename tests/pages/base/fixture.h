// The test pages on the shared page fixture, with their tables made in the fixture's database.
#pragma once

#include "pages/pagefixture.h"
#include "testpages.h"

namespace basetest {

using testpages::closeQuietly;

class BaseTest : public testpages::PageFixture
{
protected:
    void SetUp() override
    {
        testpages::PageFixture::SetUp();
        makeTables(db());
        frmBaseTest::reactionRuns = 0;
        frmBaseTest::readingReactionRuns = 0;
        frmBaseTest::guardedReactionRuns = 0;
        frmBaseOne::boundToOther = false;
    }
    void registerPages() override { registerTestPages(); }

    // A person with both test pages of copy 1, the first page's row holding `values`, and the
    // partner row of _ZZ9 holding P1 unless `partner` is false.
    std::int32_t addTestReturn(const testdb::Values& values = {}, bool partner = true)
    {
        const std::int32_t person =
            addReturn({{.form = "SE", .page = 1, .values = values, .table = "_ZZ1"},
                       {.form = "SE", .page = 2, .table = "_ZZ2"}});
        if (partner)
            testdb::addPageRow(db(), QStringLiteral("_ZZ9"), person, 1,
                               {{QStringLiteral("P1"), vb::Variant(QStringLiteral("1,250"))}});
        return person;
    }
    pages::PageBase* openTestPage() { return openPage(QStringLiteral("SE"), 1); }
    vb::Variant stored(std::int32_t person, const char* name)
    {
        return column(QStringLiteral("_ZZ1"), person, QString::fromLatin1(name), 1);
    }
};

} // namespace basetest
