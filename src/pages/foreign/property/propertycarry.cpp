#include "pages/foreign/property/propertycarry.h"

#include "pages/foreign/foreignrows.h"
#include "pages/wizard/transfer.h"
#include "shell/core/checks.h"

namespace foreign {

std::optional<int> propertyRowOf(int copy)
{
    if (copy < 1 || copy > PropertyRows)
        return std::nullopt;
    return FirstPropertyRow - 1 + copy;
}

PropertyFigures propertyFigures(const Fr4Boxes& worked)
{
    const QString tax = worked[std::size_t(30 - Fr4FirstBox)].trimmed();
    return {.profit = profitForTheYear(worked), .foreignTax = tax.isEmpty() ? QStringLiteral("0") : tax};
}

std::optional<Fr4Boxes> storedPage4(const jet::Database& db, std::int32_t person, std::int16_t copy)
{
    jet::Recordset page = db.OpenRecordset(QStringLiteral("select * from _FR4 where PERSONNO = ? and COPY = ?"),
                                           {vb::Variant(person), vb::Variant(copy)});
    if (page.Eof())
        return std::nullopt;
    Fr4Boxes boxes;
    for (int box = Fr4FirstBox; box < Fr4FirstBox + int(boxes.size()); ++box)
        boxes[std::size_t(box - Fr4FirstBox)] = kelbase::vNullToText(page.Field(fr4Column(box)));
    CalcFr4Totals(boxes);
    return boxes;
}

std::optional<PropertyFigures> carriedFigures(const jet::Database& db, std::int32_t person, std::int16_t copy)
{
    if (!propertyRowOf(copy))
        return std::nullopt;
    const std::optional<Fr4Boxes> page4 = storedPage4(db, person, copy);
    if (!page4 || !holdsFigures(*page4))
        return std::nullopt;
    return propertyFigures(*page4);
}

void setPropertyRow(jet::Recordset& page2, int copy, const PropertyFigures& figures)
{
    const std::optional<int> row = propertyRowOf(copy);
    if (!row)
        return;
    page2.SetField(columnOf(Cell::BeforeTax, *row), vb::Variant(figures.profit));
    page2.SetField(columnOf(Cell::ForeignTax, *row), vb::Variant(figures.foreignTax));
    writeChargeable(page2, *row);
    writeTotals(page2, Page2Rows, QStringLiteral("6_3"), QStringLiteral("6_4"), FirstPropertyRow);
}

bool carryPropertyRow(const jet::Database& db, std::int32_t person, std::int16_t copy)
{
    const std::optional<PropertyFigures> figures = carriedFigures(db, person, copy);
    if (!figures)
        return false;
    jet::Recordset page = wizard::pageRow(db, QStringLiteral("_FR2"), person);
    if (!page.isOpen())
        return false;
    setPropertyRow(page, copy, *figures);
    page.Update();
    return true;
}

} // namespace foreign
