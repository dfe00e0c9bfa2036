// The foreign pages on the shared page fixture: the foreign pages registered, and a person whose
// return holds the foreign supplement (pages 1 to 3 once, page 4 once per property).
#pragma once

#include "pages/pagefixture.h"

namespace foreigntest {

using testpages::closeQuietly;

// The values of one page row, by page.
struct ForeignRows
{
    testdb::Values page1{};
    testdb::Values page2{};
    testdb::Values page3{};
    QList<testdb::Values> properties{}; // page 4 of each property, copy 1 first
};

class ForeignTest : public testpages::PageFixture
{
protected:
    void registerPages() override;
    void TearDown() override;

    std::int32_t addForeign(const ForeignRows& rows = {});
    pages::PageBase* openForeign(int page, int copy = 1) { return openPage(QStringLiteral("FR"), page, copy); }
    vb::Variant stored(int page, std::int32_t person, const QString& name, int copy = 0)
    {
        return column(QStringLiteral("_FR%1").arg(page), person, name, copy);
    }
    // A control of a row array by name and index ("mtxBefTax(5)"), and the text it shows.
    static QString box(const char* array, int index)
    {
        return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
    }
    QString shown(const char* array, int index) const { return text(box(array, index)); }
    // Types into a row box and leaves it for the country box of the row, which has no check.
    void typeIn(const char* array, int index, const QString& typed)
    {
        typeAndLeave(box(array, index), typed, box("mtxCountry", index));
    }
    // Clicks a tick of a row on the part that shows it.
    void clickTick(const char* array, int index);
    // Clicks the tab of a part in the page's tab bar, as the user does.
    static void clickTab(pages::PageBase* page, int part);
    // The heads over the country rows that stand apart from their boxes on the part shown: each
    // column letter and column head of the part has its middle over the middle half of a box of
    // row `row` (over a tick box), or is named here with where it stands.
    QStringList headsApartFromTheirBoxes(pages::PageBase* page, int row) const;
    // Opens the page and checks its heads part by part (the first row of each part given), in a
    // window of the usual size and maximised in a large one.
    void expectHeadsOverTheirColumns(int page, const QList<int>& firstRows);
    // The left edges, in the page, of the controls named (each with its index), on the part shown
    // by a click on its tab.
    static QList<int> leftsOn(pages::PageBase* page, int part, const QStringList& controls, int index);
    // Every column of the person's row of a page, by name.
    QMap<QString, vb::Variant> wholeRow(int page, std::int32_t person, int copy = 1);
};

} // namespace foreigntest
