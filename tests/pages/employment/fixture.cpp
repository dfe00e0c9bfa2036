/*
 * Lists the page rows of a two-employment return for the shared fixture to add, and after each
 * test resets program-wide state that would otherwise carry over into the next.
 */
#include "fixture.h"

#include "pages/employment/registration.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

namespace employmenttest {

void EmploymentTest::registerPages()
{
    pages::registerEmploymentPages();
}

void EmploymentTest::TearDown()
{
    menucommands::setWindow(QStringLiteral("frmEmployment"), {});
    kelbase::giUserLevel = 0;
    kelbase::gbMoveBack = vb::False;
    testpages::PageFixture::TearDown();
}

std::int32_t EmploymentTest::addEmployments(int copy, const testdb::Values& page1, const testdb::Values& page2)
{
    QList<testpages::Section> sections;
    // With copy 2, both pages of copy 1 get empty values; a copy other than 1 or 2 matches neither
    // pass, so page1 and page2 would be dropped silently.
    for (int c = 1; c <= 2; ++c) {
        sections.append({.form = "EP", .page = 1, .copy = c, .values = c == copy ? page1 : testdb::Values{}});
        sections.append({.form = "EP", .page = 2, .copy = c, .values = c == copy ? page2 : testdb::Values{}});
    }
    return addReturn(sections);
}

} // namespace employmenttest
