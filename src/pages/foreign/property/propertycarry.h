// What a property's foreign page 4 carries into its row of foreign page 2 (row 12 + copy, copies 1
// to 8): column B takes the profit for the year (6.29, or where it is empty 6.26 less 6.28, not
// below 0) and column D its foreign tax (6.30); column E follows by the row rule and the page's
// totals 6.3 and 6.4 are worked out again. Page 4's save, the foreign wizard's transfer and page 2's
// read (for a return saved before page 4 carried its figures) all go through here, so the three
// agree; so does the program's start, which brings such a return's stored rows up to date. A page 4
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

// The copy's page 4 as stored, its worked-out boxes worked out again from the typed ones; nothing
// when the copy has no row.
std::optional<Fr4Boxes> storedPage4(const jet::Database& db, std::int32_t person, std::int16_t copy);

// The figures page 4 of the copy carries, from its stored row; nothing when the copy has no row, it
// holds no figure, or page 2 has no row for the copy.
std::optional<PropertyFigures> carriedFigures(const jet::Database& db, std::int32_t person, std::int16_t copy);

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

// Page 4's save: the copy's stored page 4 carried into page 2 and stored. False when there was
// nothing to carry or page 2 has no row for the person.
bool carryPropertyRow(const jet::Database& db, std::int32_t person, std::int16_t copy);

// For a database saved by a build whose page 4 carried nothing: every person's page 2 property
// rows brought to what the person's page 4 copies carry, where a page 4 holds figures and page 2's
// row differs. Each table is read once; the rows that change are written in one transaction, and
// a database already up to date is not written at all. A failure (a lock, a full disk) leaves the
// database as it was and is not reported: page 2's read works the rows out again. Persons without
// a page 2 row get none. True when it wrote.
bool carryStoredPropertyRows(const jet::Database& db);

} // namespace foreign
