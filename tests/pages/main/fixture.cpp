#include "fixture.h"

#include "pages/main/registration.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"
#include "shell/sections.h"

#include <QToolButton>

namespace pagestest {


void PagesTest::SetUp()
{
    kelbase::gsTaxDataPath = m_install.paths().taxData;
    kelbase::gsExePath = m_install.paths().exe;
    kelbase::gsReportsPath = m_install.paths().reports;
    kelbase::setTaxDatabase(m_install.db());
    kelbase::giUserLevel = 0;
    kelbase::gbMoveBack = 0;
    kelbase::clearPageForms();
    pages::registerMainPages();
    m_main = std::make_unique<mdiMain>();
    m_main->load();
    m_main->show();
    // The main window reads the user level from the settings; the tests start as experts.
    kelbase::giUserLevel = 0;
}

void PagesTest::TearDown()
{
    closeQuietly(openPage());
    kelbase::CurrentPerson::instance().attach(nullptr);
    m_main->setExitHandler([] { return true; });
    m_main->unload();
    m_main.reset();
    m_persons.Close();
    kelbase::clearPageForms();
    kelbase::closeTaxDatabase();
}

std::int32_t PagesTest::addReturn(const testdb::Values& tr1, const testdb::Values& tr2,
                                  const testdb::Values& tr8, const QString& missing)
{
    const std::int32_t person = testdb::addPerson(db(), QStringLiteral("Ann Smith"));
    const struct
    {
        std::int16_t page;
        std::int16_t order;
        const testdb::Values& values;
    } sections[] = {{1, 0, tr1}, {2, 0, tr2}, {8, 11, tr8}};
    for (const auto& s : sections) {
        db().Execute(QStringLiteral("insert into PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, NAME, STATUS, "
                                    "FORMORDER) values (?, 'TR', ?, 1, ?, 1, ?)"),
                     {vb::Variant(person), vb::Variant(s.page),
                      vb::Variant(QStringLiteral("Tax Return page %1").arg(s.page)), vb::Variant(s.order)});
        const QString table = QStringLiteral("_TR%1").arg(s.page);
        if (table != missing)
            testdb::addPageRow(db(), table, person, 0, s.values);
    }
    return person;
}

void PagesTest::choose(std::int32_t person)
{
    m_persons = db().OpenRecordset(QStringLiteral("select * from PERSONS order by REFNO"));
    m_persons.FindFirst(QStringLiteral("REFNO = ?"), {vb::Variant(person)});
    kelbase::CurrentPerson::instance().attach(&m_persons);
    m_main->SwapLists();
    m_main->RefreshSections();
}

pages::PageBase* PagesTest::openRow(int row)
{
    jet::Recordset* rs = m_main->sectionRecordset();
    rs->MoveFirst();
    rs->Move(row);
    kelbase::gbMoveBack = vb::False;
    m_main->FormEdit();
    testui::settle();
    return openPage();
}

pages::PageBase* PagesTest::openPage() const
{
    return dynamic_cast<pages::PageBase*>(kelbase::openPageForm());
}

vb::Variant PagesTest::column(const QString& table, std::int32_t person, const QString& name)
{
    jet::Recordset rs = db().OpenRecordset(QStringLiteral("select * from %1 where PERSONNO = ?").arg(table),
                                           {vb::Variant(person)});
    return rs.Eof() ? vb::Variant() : rs.Field(name);
}

QWidget* PagesTest::control(const QString& name) const
{
    return testui::child<QWidget>(openPage(), name);
}

QString PagesTest::backTip() const
{
    return m_main->cmdMain[0]->toolTip();
}

QString PagesTest::nextTip() const
{
    return m_main->cmdMain[1]->toolTip();
}

const QString Completed = QStringLiteral(
    "You have now completed the last page of the Tax Return. If you haven't already done so, run the "
    "appropriate Tax Calculator Wizard from the Tools menu. You can then print out and check the all pages.");

void closeQuietly(pages::PageBase* page)
{
    if (!page)
        return;
    kelbase::gbCancelling = vb::True;
    page->unload();
    kelbase::gbCancelling = vb::False;
}

} // namespace pagestest
