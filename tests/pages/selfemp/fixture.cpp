/*
 * Puts a person with the four self-employment pages of each business into the test database, makes
 * that person current, types amounts for the tests, and puts the shell's globals back after each
 * one.
 */
#include "fixture.h"

#include "pages/selfemp/registration.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

namespace selfemptest {

void SelfEmpTest::registerPages()
{
    pages::registerSelfEmpPages();
}

void SelfEmpTest::TearDown()
{
    menucommands::setWindow(QStringLiteral("frmSelfEmp"), {});
    // These globals outlive a test, so a level or flag left set would change how the next test's
    // pages open.
    kelbase::giUserLevel = 0;
    kelbase::gbMoveBack = vb::False;
    testpages::PageFixture::TearDown();
}

std::int32_t SelfEmpTest::addBusinesses(const std::map<int, testdb::Values>& pages, int copy, int businesses)
{
    QList<testpages::Section> sections;
    for (int c = 1; c <= businesses; ++c)
        for (int page = 1; page <= 4; ++page) {
            const auto values = pages.find(page);
            sections.append({.form = "SE", .page = page, .copy = c,
                             .values = c == copy && values != pages.end() ? values->second : testdb::Values{}});
        }
    const std::int32_t person = addReturn(sections);
    // The count is stored before choose, so the person becomes current with SE_NUM already right.
    db().Execute(QStringLiteral("update PERSONS set SE_NUM = ? where REFNO = ?"),
                 {vb::Variant(std::int32_t(businesses)), vb::Variant(person)});
    choose(person);
    return person;
}

void SelfEmpTest::typeAmount(int index, const QString& typed, int next)
{
    typeAndLeave(QStringLiteral("mtxAmount(%1)").arg(index), typed, QStringLiteral("mtxAmount(%1)").arg(next));
}

} // namespace selfemptest
