/*
 * Shows the main window at a fixed size before a test and resets the shell's global state after
 * it. In between, addShares stores the sections, sets the share count and makes the person
 * current, in that order, so pages open on finished data.
 */
#include "fixture.h"

#include "pages/shares/registration.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

namespace sharestest {

void SharesTest::registerPages()
{
    pages::registerSharesPages();
}

void SharesTest::SetUp()
{
    PageFixture::SetUp();
    m_main->showNormal();
    m_main->resize(1100, 800);
}

void SharesTest::TearDown()
{
    // The handler may hold references to locals of a test body that has already ended.
    menucommands::setWindow(QStringLiteral("frmShares"), {});
    kelbase::giUserLevel = 0;
    kelbase::gbMoveBack = vb::False;
    testpages::PageFixture::TearDown();
}

std::int32_t SharesTest::addShares(const testdb::Values& page1, int copy, const testdb::Values& page2)
{
    QList<testpages::Section> sections{{.form = "SS", .page = 1, .values = page1}};
    // Copies run from 1 to 3, so a `copy` outside that range drops `page2` silently.
    for (int c = 1; c <= 3; ++c)
        sections.append({.form = "SS", .page = 2, .copy = c, .values = c == copy ? page2 : testdb::Values{}});
    const std::int32_t person = addReturn(sections);
    db().Execute(QStringLiteral("update PERSONS set SHARES = 3 where REFNO = ?"), {vb::Variant(person)});
    choose(person);
    return person;
}

} // namespace sharestest
