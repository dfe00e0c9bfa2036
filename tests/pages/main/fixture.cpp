/*
 * Builds the test data and opens the sections for the tests of the main return. A test first calls
 * addReturn for a person, makes that person current, then calls openRow, which drives the main
 * window's own section list.
 */
#include "fixture.h"

#include "pages/main/registration.h"
#include "shell/kelbase.h"

namespace pagestest {

void PagesTest::registerPages()
{
    pages::registerMainPages();
}

std::int32_t PagesTest::addReturn(const testdb::Values& tr1, const testdb::Values& tr2, const testdb::Values& tr8,
                                  const QString& missing)
{
    const struct
    {
        int page;
        const testdb::Values& values;
    } pages[] = {{1, tr1}, {2, tr2}, {8, tr8}};
    QList<testpages::Section> sections;
    // With missing as "_TR8", page 8 keeps its section but gets no row; an empty name matches no
    // table, so all three get one.
    for (const auto& p : pages)
        sections.append({.form = "TR",
                         .page = p.page,
                         .values = p.values,
                         .withRow = QStringLiteral("_TR%1").arg(p.page) != missing});
    return PageFixture::addReturn(sections);
}

pages::PageBase* PagesTest::openRow(int row)
{
    jet::Recordset* rs = m_main->sectionRecordset();
    rs->MoveFirst();
    rs->Move(row);
    kelbase::gbMoveBack = vb::False;
    m_main->FormEdit();
    testui::settle();
    return openedPage();
}

const QString Completed = QStringLiteral(
    "You have now completed the last page of the Tax Return. If you haven't already done so, run the "
    "appropriate Tax Calculator Wizard from the Tools menu. You can then print out and check the all pages.");

} // namespace pagestest
