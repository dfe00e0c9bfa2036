#include "fixture.h"

#include "pages/income/registration.h"
#include "pages/main/boxcontrols.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "shell/pageregistry.h"
#include "shell/sections.h"

#include "forms/services.h"

namespace incometest {

namespace {

QString tableOf(int page)
{
    return QStringLiteral("_TR%1").arg(page);
}

} // namespace

void IncomeTest::SetUp()
{
    kelbase::gsTaxDataPath = m_install.paths().taxData;
    kelbase::gsExePath = m_install.paths().exe;
    kelbase::gsReportsPath = m_install.paths().reports;
    kelbase::setTaxDatabase(m_install.db());
    kelbase::gbMoveBack = 0;
    kelbase::clearPageForms();
    pages::registerIncomePages();
    m_main = std::make_unique<mdiMain>();
    m_main->load();
    m_main->show();
    // The main window took the user level of the settings file; the tests start as experts.
    kelbase::giUserLevel = 0;
}

void IncomeTest::TearDown()
{
    closeQuietly(openedPage());
    kelbase::CurrentPerson::instance().attach(nullptr);
    m_main->setExitHandler([] { return true; });
    m_main->unload();
    m_main.reset();
    m_persons.Close();
    kelbase::clearPageForms();
    kelbase::closeTaxDatabase();
}

std::int32_t IncomeTest::addReturn(int page, const testdb::Values& values)
{
    const std::int32_t person = testdb::addPerson(db(), QStringLiteral("Ann Smith"));
    for (std::int16_t p = 3; p <= 7; ++p) {
        db().Execute(
            QStringLiteral("insert into PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, NAME, STATUS, "
                           "FORMORDER) values (?, 'TR', ?, 1, ?, 1, 11)"),
            {vb::Variant(person), vb::Variant(p), vb::Variant(QStringLiteral("Tax Return page %1").arg(p))});
        testdb::addPageRow(db(), tableOf(p), person, 0, p == page ? values : testdb::Values{});
    }
    m_persons = db().OpenRecordset(QStringLiteral("select * from PERSONS order by REFNO"));
    m_persons.FindFirst(QStringLiteral("REFNO = ?"), {vb::Variant(person)});
    kelbase::CurrentPerson::instance().attach(&m_persons);
    m_main->SwapLists();
    m_main->RefreshSections();
    return person;
}

pages::PageBase* IncomeTest::openPage(int page)
{
    jet::Recordset* rs = m_main->sectionRecordset();
    rs->MoveFirst();
    rs->Move(page - 3);
    kelbase::gbMoveBack = vb::False;
    m_main->FormEdit();
    testui::settle();
    return openedPage();
}

pages::PageBase* IncomeTest::openedPage() const
{
    return dynamic_cast<pages::PageBase*>(kelbase::openPageForm());
}

vb::Variant IncomeTest::column(int page, std::int32_t person, const QString& name)
{
    jet::Recordset rs = db().OpenRecordset(
        QStringLiteral("select * from %1 where PERSONNO = ?").arg(tableOf(page)), {vb::Variant(person)});
    return rs.Eof() ? vb::Variant() : rs.Field(name);
}

QWidget* IncomeTest::control(const QString& name) const
{
    return testui::child<QWidget>(openedPage(), name);
}

QString IncomeTest::text(const QString& name) const
{
    return pages::textOf(control(name));
}

int IncomeTest::tick(const QString& name) const
{
    return pages::tickOf(control(name));
}

void IncomeTest::typeAndLeave(const QString& box, const QString& typed, const QString& next)
{
    QWidget* widget = control(box);
    // The part that holds the box is in view, as it is when the user types into it.
    for (int part = 1; part <= openedPage()->partCount(); ++part) {
        if (openedPage()
                ->findChild<QWidget*>(pages::controlName(pages::ctl::fraMain, part - 1))
                ->isAncestorOf(widget)) {
            openedPage()->selectPart(part);
            break;
        }
    }
    testui::typeInto(widget, typed);
    testui::focus(control(next));
}

void IncomeTest::saveByNext()
{
    testui::MessageScript messages;
    messages.expect(QStringLiteral("Save Section"), QStringLiteral("Is this section complete ?"),
                    forms::answer::Yes);
    pages::PageBase* page = openedPage();
    page->selectPart(page->partCount());
    page->Move_Next();
    EXPECT_EQ(messages.pending(), 0);
}

void closeQuietly(pages::PageBase* page)
{
    if (!page)
        return;
    kelbase::gbCancelling = vb::True;
    page->unload();
    kelbase::gbCancelling = vb::False;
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
