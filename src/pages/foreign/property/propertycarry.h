// What a property's foreign page 4 carries into its row of foreign page 2 (row 12 + copy, copies 1
// to 8): column B takes the profit for the year (6.29, or where it is empty 6.26 less 6.28, not
// below 0) and column D its foreign tax (6.30); column E follows by the row rule and the page's
// totals 6.3 and 6.4 are worked out again. Page 2's rules (frmfr2.cpp, run for every write by
// pages::reworkPerson) and the foreign wizard's transfer take the same figures from here. A page 4
// that holds no figure carries nothing.
#pragma once

#include "pages/foreign/property/fr4rules.h"

#include "jet/database.h"

#include <QList>
#include <cstdint>
#include <map>
#include <optional>

namespace foreign {

// Foreign page 2 holds 20 rows, rows 13 to 20 (FirstPropertyRow on) for property copies 1 to 8.
inline constexpr int Page2Rows = 20;
inline constexpr int PropertyRows = 8;

// The row of page 2 that stands for a property copy; nothing beyond the eighth.
std::optional<int> propertyRowOf(int copy);

struct PropertyFigures
{
    QString profit;     // column B
    QString foreignTax; // column D; an empty 6.30 gives 0
    bool operator==(const PropertyFigures&) const = default;
};

// From page 4's boxes as CalcFr4Totals left them.
PropertyFigures propertyFigures(const Fr4Boxes& worked);

// A column of page 2's row and the text it is to hold.
struct CellChange
{
    QString column;
    QString value;
    bool operator==(const CellChange&) const = default;
};

// What carrying the figures of the copies given into page 2's row (the current row of `page2`,
// read or being edited) changes: each copy's columns B and D, its column E by the row rule, and the
// totals 6.3 and 6.4 over every row. A cell that already holds its figure is left out, so a row
// that is up to date gives nothing.
QList<CellChange> carriedCells(const jet::Recordset& page2, const std::map<int, PropertyFigures>& byCopy);

// Sets the property row of `copy` on page 2's row being edited, its column E and the page's
// totals.
void setPropertyRow(jet::Recordset& page2, int copy, const PropertyFigures& figures);

} // namespace foreign
