// The self-employment pages on the shared page fixture: the pages registered, and a person with two
// businesses (every page of copies 1 and 2, SE_NUM 2), made current.
#pragma once

#include "pages/pagefixture.h"

#include <map>

namespace selfemptest {

using testpages::closeQuietly;

// A column value as text.
inline vb::Variant t(const char* text)
{
    return vb::Variant(QString::fromLatin1(text));
}

class SelfEmpTest : public testpages::PageFixture
{
protected:
    void registerPages() override;
    void TearDown() override;

    // Adds a person with `businesses` businesses; the pages of copy `copy` hold the values given by
    // page number.
    std::int32_t addBusinesses(const std::map<int, testdb::Values>& pages = {}, int copy = 1, int businesses = 2);
    pages::PageBase* openBusiness(int page, int copy = 1) { return openPage(QStringLiteral("SE"), page, copy); }
    vb::Variant stored(int page, std::int32_t person, const char* name, int copy = 1)
    {
        return column(QStringLiteral("_SE%1").arg(page), person, QString::fromLatin1(name), copy);
    }
    // Types into mtxAmount(index) of the open page and leaves it for mtxAmount(next).
    void typeAmount(int index, const QString& typed, int next);
    QString amount(int index) const { return text(QStringLiteral("mtxAmount(%1)").arg(index)); }
    bool enabled(const QString& name) const { return control(name)->isEnabled(); }
};

} // namespace selfemptest
