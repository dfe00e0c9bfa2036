/*
 * Turns a worked-out foreign page 4 into the cell changes its row on page 2 needs. propertyFigures
 * takes the profit and tax from the boxes, and carriedCells compares them, and what follows from
 * them, with the stored row without writing. setPropertyRow applies that list for one copy.
 */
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

} // namespace

std::optional<int> propertyRowOf(int copy)
{
    // Copy 1 gives row 13 and copy 8 row 20; copy 0 or 9 gives no row.
    if (copy < 1 || copy > PropertyRows)
        return std::nullopt;
    return FirstPropertyRow - 1 + copy;
}

PropertyFigures propertyFigures(const Fr4Boxes& worked)
{
    const QString tax = worked[std::size_t(30 - Fr4FirstBox)].trimmed();
    return {.profit = profitForTheYear(worked), .foreignTax = tax.isEmpty() ? QStringLiteral("0") : tax};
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
    // All 20 rows are read before the copies are applied, because the totals also cover rows that
    // no copy touches.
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
        // The new figure replaces the stored one in the list, so the totals count it although
        // page2 is still unchanged. Rows count from 1 and the list from 0: copy 3, row 15, is
        // charged[14].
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

} // namespace foreign
