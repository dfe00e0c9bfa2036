#include "pages/foreign/property/propertycarry.h"

#include "jet/recordset.h"
#include "pages/foreign/foreignrows.h"
#include "pages/wizard/transfer.h"
#include "shell/core/checks.h"
#include "vb/text.h"

namespace foreign {

namespace {

QString storedText(const jet::Recordset& rs, const QString& column)
{
    return kelbase::vNullToText(rs.Field(column));
}

// Page 4's boxes from its current row, the worked-out ones worked out again from the typed ones.
Fr4Boxes boxesOf(const jet::Recordset& page)
{
    Fr4Boxes boxes;
    for (int box = Fr4FirstBox; box < Fr4FirstBox + int(boxes.size()); ++box)
        boxes[std::size_t(box - Fr4FirstBox)] = storedText(page, fr4Column(box));
    CalcFr4Totals(boxes);
    return boxes;
}

} // namespace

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
    return boxesOf(page);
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

QList<CellChange> carriedCells(const jet::Recordset& page2, const std::map<int, PropertyFigures>& byCopy)
{
    QList<CellChange> changes;
    // Compared as every reader takes them: " 900" stored and "900" are the same figure.
    const auto change = [&](const QString& column, const QString& value) {
        if (storedText(page2, column) != vb::trim(value))
            changes.append({column, value});
    };
    QStringList ukTax;
    QStringList charged;
    for (int row = 1; row <= Page2Rows; ++row) {
        ukTax.append(storedText(page2, columnOf(Cell::UkTax, row)));
        charged.append(storedText(page2, columnOf(Cell::Chargeable, row)));
    }
    for (const auto& [copy, figures] : byCopy) {
        const std::optional<int> row = propertyRowOf(copy);
        if (!row)
            continue;
        const bool relief = page2.Field(columnOf(Cell::Relief, *row)).toBool();
        const QString rowCharged = chargeable(figures.profit, figures.foreignTax, relief);
        change(columnOf(Cell::BeforeTax, *row), figures.profit);
        change(columnOf(Cell::ForeignTax, *row), figures.foreignTax);
        change(columnOf(Cell::Chargeable, *row), rowCharged);
        charged[*row - 1] = rowCharged;
    }
    const Totals sums = totals(ukTax, charged, FirstPropertyRow);
    change(QStringLiteral("6_3"), sums.ukTax);
    change(QStringLiteral("6_4"), sums.chargeable);
    return changes;
}

namespace {

void setCells(jet::Recordset& page2, const QList<CellChange>& changes)
{
    for (const CellChange& cell : changes)
        page2.SetField(cell.column, vb::Variant(cell.value));
}

} // namespace

void setPropertyRow(jet::Recordset& page2, int copy, const PropertyFigures& figures)
{
    setCells(page2, carriedCells(page2, {{copy, figures}}));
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

bool carryStoredPropertyRows(const jet::Database& db)
{
    try {
        std::map<std::int32_t, std::map<int, PropertyFigures>> carried;
        jet::Recordset page4 = db.OpenRecordset(QStringLiteral("select * from _FR4"), jet::RecordsetType::Snapshot);
        for (; !page4.Eof(); page4.MoveNext()) {
            const int copy = page4.Field(QStringLiteral("COPY")).toInteger();
            if (!propertyRowOf(copy))
                continue;
            const Fr4Boxes boxes = boxesOf(page4);
            if (holdsFigures(boxes))
                carried[page4.Field(QStringLiteral("PERSONNO")).toLong()][copy] = propertyFigures(boxes);
        }
        page4.Close();
        if (carried.empty())
            return false;
        QList<std::int32_t> stale;
        jet::Recordset page2 = db.OpenRecordset(QStringLiteral("select * from _FR2"), jet::RecordsetType::Snapshot);
        for (; !page2.Eof(); page2.MoveNext()) {
            const std::int32_t person = page2.Field(QStringLiteral("PERSONNO")).toLong();
            if (const auto figures = carried.find(person);
                figures != carried.end() && !carriedCells(page2, figures->second).isEmpty())
                stale.append(person);
        }
        page2.Close();
        if (stale.isEmpty())
            return false;
        jet::Transaction transaction(db);
        for (std::int32_t person : stale) {
            // Worked out again from the row as it stands under the write lock.
            jet::Recordset row = wizard::pageRow(db, QStringLiteral("_FR2"), person);
            if (!row.isOpen())
                continue;
            setCells(row, carriedCells(row, carried[person]));
            row.Update();
        }
        transaction.commit();
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

} // namespace foreign
