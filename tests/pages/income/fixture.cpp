/*
 * Opens the "TR" form's pages 3 to 7 through the shared page fixture, reading their tables as _TR3
 * to _TR7, and counts beeps by taking the beep handler while a counter lives.
 */
#include "fixture.h"

#include "pages/income/registration.h"

#include "forms/services.h"

namespace incometest {

void IncomeTest::registerPages()
{
    pages::registerIncomePages();
}

std::int32_t IncomeTest::addReturn(int page, const testdb::Values& values)
{
    QList<testpages::Section> sections;
    // With the default page 0 no number matches, and all five rows stay empty.
    for (int p = 3; p <= 7; ++p)
        sections.append({.form = "TR", .page = p, .values = p == page ? values : testdb::Values{}});
    return PageFixture::addReturn(sections);
}

pages::PageBase* IncomeTest::openPage(int page)
{
    return PageFixture::openPage(QStringLiteral("TR"), page);
}

vb::Variant IncomeTest::column(int page, std::int32_t person, const QString& name)
{
    return PageFixture::column(QStringLiteral("_TR%1").arg(page), person, name);
}

BeepCounter::BeepCounter()
{
    forms::setBeepHandler([this] { ++count; });
}

BeepCounter::~BeepCounter()
{
    forms::setBeepHandler({});
}

} // namespace incometest
