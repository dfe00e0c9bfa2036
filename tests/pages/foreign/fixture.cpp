/*
 * Lays down a person with a foreign return, opens its pages through the shared page fixture and
 * works them by mouse. The rows of a ForeignRows go into the database first; a test then opens a
 * page, clicks tabs and ticks, and reads the boxes or the stored row back. The layout helpers turn
 * positions into page coordinates and compare them only horizontally, on the part shown at that
 * moment, so the tab has to be clicked before its boxes are measured.
 */
#include "fixture.h"

#include "jet/database.h"
#include "pages/foreign/incomegains/registration.h"
#include "pages/foreign/property/registration.h"
#include "pages/foreign/savings/registration.h"
#include "shell/kelbase.h"
#include "shell/menucommands.h"

#include <QLabel>
#include <algorithm>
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
    // The window handler and the two kelbase values outlive a test. A handler may hold references
    // to a test's locals, as the one in the page 1 wizard test does, so it is replaced before a
    // later test could call it.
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
    // Copies count from 1 and the list from 0: two properties give copy 1 from entry 0 and copy 2
    // from entry 1. An empty list adds no page 4 section, while pages 1 to 3 get one even without
    // values.
    for (int copy = 1; copy <= rows.properties.size(); ++copy)
        sections.append({.form = "FR", .page = 4, .copy = copy, .values = rows.properties[copy - 1]});
    return addReturn(sections);
}

void ForeignTest::clickTick(const char* array, int index)
{
    QWidget* tick = control(box(array, index));
    // The tick can lie on a part that is not shown, where the mouse could not reach it.
    showPartOf(tick);
    testui::click(tick);
    testui::settle();
}

void ForeignTest::clickTab(pages::PageBase* page, int part)
{
    auto* bar = page->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->height(), 0);
    // Parts count from 1, tabs from 0.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(part - 1).center());
    testui::settle();
}

QStringList ForeignTest::headsApartFromTheirBoxes(pages::PageBase* page, int row) const
{
    // Each box's left and right on the page: the middle half of a text or amount box, a tick box whole.
    QList<std::pair<int, int>> spans;
    for (const char* array : {"mtxCountry", "chkCountry", "mtxBefTax", "mtxUKTax", "mtxFortax", "mtxAmtCharg", "chkAmtCharg"}) {
        const QWidget* cell = control(box(array, row));
        if (cell->isVisibleTo(page)) {
            const int left = cell->mapTo(page, QPoint(0, 0)).x();
            // A text box 80 wide at 100 gives the span 120 to 160; a tick box 16 wide at 200 gives
            // 200 to 216.
            const int quarter = QLatin1String(array).startsWith(QLatin1String("chk")) ? 0 : cell->width() / 4;
            spans.append({left + quarter, left + cell->width() - quarter});
        }
    }
    // With a box missing, the heads over it would be named as misplaced, so the row itself is
    // reported instead.
    if (spans.size() != 7)
        return {QStringLiteral("row %1 not shown").arg(row)};
    const QStringList heads = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                               QStringLiteral("E"), QStringLiteral("Country"), QStringLiteral("Amount before tax"),
                               QStringLiteral("UK tax"), QStringLiteral("Foreign tax"), QStringLiteral("Amount chargeable"),
                               QStringLiteral("tick box if income is unremittable"),
                               QStringLiteral("tick box to claim tax credit relief")};
    QStringList apart;
    int found = 0;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        const QString shown = label->text().simplified();
        if (!label->isVisibleTo(page) || !heads.contains(shown))
            continue;
        ++found;
        const int middle = label->mapTo(page, QPoint(label->width() / 2, 0)).x();
        const bool over = std::any_of(spans.begin(), spans.end(),
                                      [middle](const auto& span) { return middle >= span.first && middle <= span.second; });
        if (!over)
            apart.append(QStringLiteral("%1 at %2").arg(shown).arg(middle));
    }
    // Without this count a page showing no heads at all would return an empty list, which callers
    // take as success.
    if (found < 10)
        apart.append(QStringLiteral("only %1 heads shown").arg(found));
    return apart;
}

void ForeignTest::expectHeadsOverTheirColumns(int number, const QList<int>& firstRows)
{
    m_main->showNormal();
    m_main->resize(1024, 768);
    addForeign();
    pages::PageBase* page = openForeign(number);
    ASSERT_NE(page, nullptr);
    for (const bool maximised : {false, true}) {
        if (maximised) {
            m_main->resize(1600, 1000);
            page->parentWidget()->showMaximized();
        }
        testui::settle();
        for (int part = 1; part <= firstRows.size(); ++part) {
            clickTab(page, part);
            EXPECT_EQ(headsApartFromTheirBoxes(page, firstRows[part - 1]), QStringList())
                << "part " << part << (maximised ? " maximised" : "");
        }
    }
    closeQuietly(page);
}

QList<int> ForeignTest::leftsOn(pages::PageBase* page, int part, const QStringList& controls, int index)
{
    clickTab(page, part);
    testui::settle();
    QList<int> lefts;
    for (const QString& name : controls) {
        const auto* control = testui::child<QWidget>(page, QStringLiteral("%1(%2)").arg(name).arg(index));
        // The -1 keeps the list as long as the names, so that two lists still compare column by
        // column.
        lefts.append(control ? control->mapTo(page, QPoint(0, 0)).x() : -1);
    }
    return lefts;
}

QMap<QString, vb::Variant> ForeignTest::wholeRow(int page, std::int32_t person, int copy)
{
    jet::Recordset rs = db().OpenRecordset(QStringLiteral("select * from _FR%1 where PERSONNO = ? and COPY = ?").arg(page),
                                           {vb::Variant(person), vb::Variant(copy)});
    QMap<QString, vb::Variant> row;
    // No such row gives an empty map, and the fields are read only when there is a row.
    if (rs.Eof())
        return row;
    for (const QString& name : rs.FieldNames())
        row.insert(name, rs.Field(name));
    return row;
}

} // namespace foreigntest
