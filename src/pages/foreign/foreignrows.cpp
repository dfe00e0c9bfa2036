/*
 * Ties a cell and a row number to a column name, and does the row sums of the foreign pages on
 * that mapping. chargeable() and totals() work on texts alone; writeChargeable() and writeTotals()
 * feed them from a recordset and store what they return. The totals are built from the stored
 * columns, so a row's writeChargeable, clearRow or emptyRow has to come before writeTotals for the
 * totals to reflect it.
 */
#include "pages/foreign/foreignrows.h"

#include "jet/recordset.h"
#include "pages/main/boxsums.h"
#include "shell/checks.h"
#include "shell/core/checks.h"
#include "vb/variant.h"

#include <algorithm>

namespace foreign {

namespace {

struct CellColumn
{
    const char* prefix;
    const char* suffix;
};

// A tick shares its prefix with the box beside it, and only the suffix after the row number keeps
// them apart: row 3 has AC3 and AC3_RELIEF.
constexpr CellColumn columnParts(Cell cell)
{
    switch (cell) {
    case Cell::Country:
        return {"CO", ""};
    case Cell::Unremittable:
        return {"CO", "_UNREM"};
    case Cell::BeforeTax:
        return {"ABT", ""};
    case Cell::UkTax:
        return {"UKT", ""};
    case Cell::ForeignTax:
        return {"FT", ""};
    case Cell::Chargeable:
        return {"AC", ""};
    case Cell::Relief:
        return {"AC", "_RELIEF"};
    }
    return {"", ""};
}

// What a stored text column holds, as the page shows it.
QString stored(const jet::Recordset& rs, const QString& column)
{
    return kelbase::vNullToText(rs.Field(column));
}

} // namespace

QString columnOf(Cell cell, int row)
{
    const CellColumn parts = columnParts(cell);
    return QLatin1String(parts.prefix) + QString::number(row) + QLatin1String(parts.suffix);
}

QString chargeable(const QString& beforeTax, const QString& foreignTax, bool relief)
{
    // Foreign tax above the income gives a negative amount, which is kept here; totals() decides
    // whether a loss counts.
    const vb::Currency before = kelbase::cTextToMoney(beforeTax);
    if (relief)
        return before.toString();
    return (before - kelbase::cTextToMoney(foreignTax)).toString();
}

Totals totals(const QStringList& ukTax, const QStringList& chargeable, int firstProfitRow)
{
    std::int64_t uk = 0;
    std::int64_t charged = 0;
    for (const QString& text : ukTax)
        uk += pages::poundsOf(text);
    // Each row is rounded before it is added, so two rows of 10.50 give 20, not 21.
    for (qsizetype i = 0; i < chargeable.size(); ++i) {
        const std::int64_t pounds = pages::poundsOf(chargeable[i]);
        // i counts from 0 and firstProfitRow from 1: with 13, the entry at i = 12 is the first
        // whose loss counts as 0, while -200 one row earlier still takes 200 off.
        const bool profitOnly = firstProfitRow > 0 && i + 1 >= firstProfitRow;
        charged += profitOnly ? std::max<std::int64_t>(pounds, 0) : pounds;
    }
    return {.ukTax = pages::resultText(uk), .chargeable = pages::resultText(charged)};
}

void writeChargeable(jet::Recordset& rs, int row)
{
    const bool relief = rs.Field(columnOf(Cell::Relief, row)).toBool();
    rs.SetField(columnOf(Cell::Chargeable, row),
                vb::Variant(chargeable(stored(rs, columnOf(Cell::BeforeTax, row)),
                                       stored(rs, columnOf(Cell::ForeignTax, row)), relief)));
}

void writeTotals(jet::Recordset& rs, int rows, const QString& ukTaxColumn, const QString& chargeableColumn,
                 int firstProfitRow)
{
    QStringList uk;
    QStringList charged;
    // Rows are appended from 1 upwards without gaps, since totals() takes the position in the list
    // for the row number.
    for (int row = 1; row <= rows; ++row) {
        uk.append(stored(rs, columnOf(Cell::UkTax, row)));
        charged.append(stored(rs, columnOf(Cell::Chargeable, row)));
    }
    const Totals sums = totals(uk, charged, firstProfitRow);
    rs.SetField(ukTaxColumn, vb::Variant(sums.ukTax));
    rs.SetField(chargeableColumn, vb::Variant(sums.chargeable));
}

void clearRow(jet::Recordset& rs, int row)
{
    for (Cell cell : Cells) {
        const QString column = columnOf(cell, row);
        if (cell == Cell::Unremittable || cell == Cell::Relief)
            rs.SetField(column, vb::Variant(false));
        else if (cell == Cell::Country)
            rs.SetField(column, vb::Variant(QString()));
        else
            rs.SetField(column, vb::Variant(QStringLiteral("0")));
    }
}

void emptyRow(jet::Recordset& rs, int row)
{
    for (Cell cell : Cells) {
        const QString column = columnOf(cell, row);
        if (cell == Cell::Unremittable || cell == Cell::Relief)
            rs.SetField(column, vb::Variant(false));
        else
            rs.SetField(column, vb::Variant(QString()));
    }
}

} // namespace foreign
