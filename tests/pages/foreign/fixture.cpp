#include "fixture.h"

#include "jet/database.h"
#include "pages/foreign/incomegains/registration.h"
#include "pages/foreign/property/registration.h"
#include "pages/foreign/savings/registration.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

#include <QTabBar>
#include <QTest>

namespace foreigntest {

void ForeignTest::registerPages()
{
    pages::registerForeignSavingsPage();
    pages::registerForeignIncomeGainsPages();
    pages::registerForeignPropertyPage();
}

void ForeignTest::TearDown()
{
    menucommands::setWindow(QStringLiteral("frmForeign"), {});
    kelbase::giUserLevel = 0;
    kelbase::gbMoveBack = vb::False;
    testpages::PageFixture::TearDown();
}

std::int32_t ForeignTest::addForeign(const ForeignRows& rows)
{
    QList<testpages::Section> sections{
        {.form = "FR", .page = 1, .values = rows.page1},
        {.form = "FR", .page = 2, .values = rows.page2},
        {.form = "FR", .page = 3, .values = rows.page3},
    };
    for (int copy = 1; copy <= rows.properties.size(); ++copy)
        sections.append({.form = "FR", .page = 4, .copy = copy, .values = rows.properties[copy - 1]});
    return addReturn(sections);
}

void ForeignTest::clickTick(const char* array, int index)
{
    QWidget* tick = control(box(array, index));
    showPartOf(tick);
    testui::click(tick);
    testui::settle();
}

void ForeignTest::clickTab(pages::PageBase* page, int part)
{
    auto* bar = page->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->height(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(part - 1).center());
    testui::settle();
}

QMap<QString, vb::Variant> ForeignTest::wholeRow(int page, std::int32_t person, int copy)
{
    jet::Recordset rs = db().OpenRecordset(QStringLiteral("select * from _FR%1 where PERSONNO = ? and COPY = ?").arg(page),
                                           {vb::Variant(person), vb::Variant(copy)});
    QMap<QString, vb::Variant> row;
    if (rs.Eof())
        return row;
    for (const QString& name : rs.FieldNames())
        row.insert(name, rs.Field(name));
    return row;
}

} // namespace foreigntest
