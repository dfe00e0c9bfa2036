// What a property's foreign page 4 carries into its row of foreign page 2 (row 12 + copy, copies 1
// to 8): column B takes the profit for the year (6.29, or where it is empty 6.26 less 6.28, not
// below 0) and column D its foreign tax (6.30); column E follows by the row rule and the page's
// totals 6.3 and 6.4 are worked out again. Page 4's save, the foreign wizard's transfer and page 2's
// read (for a return saved before page 4 carried its figures) all go through here, so the three
// agree. A page 4 that holds no figure carries nothing.
#pragma once

#include "pages/foreign/property/fr4rules.h"

#include "jet/database.h"

#include <cstdint>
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

// Sets the property row of `copy` on page 2's row being edited, its column E and the page's
// totals.
void setPropertyRow(jet::Recordset& page2, int copy, const PropertyFigures& figures);

// Page 4's save: the copy's stored page 4 carried into page 2 and stored. False when there was
// nothing to carry or page 2 has no row for the person.
bool carryPropertyRow(const jet::Database& db, std::int32_t person, std::int16_t copy);

} // namespace foreign
