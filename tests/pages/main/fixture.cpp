#include "fixture.h"

#include "pages/main/registration.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"
#include "shell/sections.h"

#include <QToolButton>

namespace pagestest {

namespace {

// Until the page tables' box columns are in the schema, the fixture adds them.
void addBoxColumns(const jet::Database& db)
{
    static const char* const columns[][2] = {
        {"_TR1", "OFF_USE TEXT(15)"},
        {"_TR1", "TAX_REF TEXT(15)"},
        {"_TR1", "EMP_REF TEXT(15)"},
        {"_TR1", "ISS_DATE TEXT(10)"},
        {"_TR1", "ISS_BY TEXT(40)"},
        {"_TR1", "ISS_AD1 TEXT(40)"},
        {"_TR1", "ISS_AD2 TEXT(40)"},
        {"_TR1", "ISS_AD3 TEXT(40)"},
        {"_TR1", "ISS_AD4 TEXT(40)"},
        {"_TR1", "ISS_AD5 TEXT(10)"},
        {"_TR1", "TELEPHONE TEXT(20)"},
        {"_TR1", "NAME TEXT(30)"},
        {"_TR1", "AD1 TEXT(40)"},
        {"_TR1", "AD2 TEXT(40)"},
        {"_TR1", "AD3 TEXT(40)"},
        {"_TR1", "AD4 TEXT(40)"},
        {"_TR1", "AD5 TEXT(10)"},
        {"_TR1", "PERS_REP TEXT(40)"},
        {"_TR1", "REP_REF TEXT(15)"},
        {"_TR2", "Q1 BOOLEAN"},
        {"_TR2", "EMPLOY_FORM BOOLEAN"},
        {"_TR2", "Q2 BOOLEAN"},
        {"_TR2", "SHARE_FORM BOOLEAN"},
        {"_TR2", "Q3 BOOLEAN"},
        {"_TR2", "SELF_FORM BOOLEAN"},
        {"_TR2", "Q4 BOOLEAN"},
        {"_TR2", "PART_FORM BOOLEAN"},
        {"_TR2", "Q5 BOOLEAN"},
        {"_TR2", "LAND_FORM BOOLEAN"},
        {"_TR2", "Q6_A BOOLEAN"},
        {"_TR2", "Q6_B BOOLEAN"},
        {"_TR2", "FOREIGN_FORM BOOLEAN"},
        {"_TR2", "Q7 BOOLEAN"},
        {"_TR2", "TRUSTS_FORM BOOLEAN"},
        {"_TR2", "Q8_A BOOLEAN"},
        {"_TR2", "Q8_B BOOLEAN"},
        {"_TR2", "Q8_C BOOLEAN"},
        {"_TR2", "CAPITAL_FORM BOOLEAN"},
        {"_TR2", "Q9 BOOLEAN"},
        {"_TR2", "NONRES_FORM BOOLEAN"},
        {"_TR2", "FILLED_PAGES BOOLEAN"},
        {"_TR8", "\"22_1\" BOOLEAN"},
        {"_TR8", "\"22_2\" BOOLEAN"},
        {"_TR8", "\"22_3\" BOOLEAN"},
        {"_TR8", "\"22_4\" BOOLEAN"},
        {"_TR8", "\"22_5\" BOOLEAN"},
        {"_TR8", "ADDITIONAL_INF LONGTEXT"},
        {"_TR8", "\"2TO8\" BOOLEAN"},
        {"_TR8", "EMPLOY_FORM BOOLEAN"},
        {"_TR8", "SHARE_FORM BOOLEAN"},
        {"_TR8", "SELF_FORM BOOLEAN"},
        {"_TR8", "PART_FORM BOOLEAN"},
        {"_TR8", "LAND_FORM BOOLEAN"},
        {"_TR8", "FOREIGN_FORM BOOLEAN"},
        {"_TR8", "TRUSTS_FORM BOOLEAN"},
        {"_TR8", "CAPITAL_FORM BOOLEAN"},
        {"_TR8", "NONRES_FORM BOOLEAN"},
        {"_TR8", "\"23_2\" TEXT(60)"},
    };
    for (const auto& c : columns) {
        const QString table = QString::fromLatin1(c[0]);
        const QString def = QString::fromLatin1(c[1]);
        QString name = def.section(QLatin1Char(' '), 0, 0);
        name.remove(QLatin1Char('"'));
        if (db.OpenRecordset(table).FieldNames().contains(name, Qt::CaseInsensitive))
            continue;
        QString type = def.section(QLatin1Char(' '), 1);
        type.replace(QStringLiteral("BOOLEAN"), QStringLiteral("BOOLEAN DEFAULT 0"));
        db.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN \"%2\" %3").arg(table, name, type));
    }
}

} // namespace

void PagesTest::SetUp()
{
    kelbase::gsTaxDataPath = m_install.paths().taxData;
    kelbase::gsExePath = m_install.paths().exe;
    kelbase::gsReportsPath = m_install.paths().reports;
    addBoxColumns(m_install.db());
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
