// A page's stored row under the page's own rules, without a window (what pages::reworkPerson runs
// over every row it works out). The conversions between columns and boxes are those of the page's
// read and write, so a stored row ends as the page itself would save it.
#pragma once

#include "pages/main/boxrow.h"
#include "vb/variant.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace pages {

// A page row's key: the person and the copy (0 for a table kept by person alone).
using RowKey = std::pair<std::int32_t, std::int16_t>;
using RowRules = std::function<void(BoxRow&)>;

// A column of a row and the value it is to store.
struct ColumnChange
{
    QString column;
    vb::Variant value;
};

// The boxes of the current row of rs as the page shows them (boxes: the page's box table).
BoxRow storedBoxes(const jet::Recordset& rs, std::span<const BoxDef> boxes);

// The current row of rs with the rules run over it, and the columns of the boxes they work out to
// another figure than the row stores. A stored figure written otherwise ("7,800" for " 7800") is
// the same figure, and an empty box that works out to 0 stays empty, as a page's own write leaves
// it; a box the rules do not work out (a typed one) is never among the changes.
struct Reworked
{
    BoxRow row;
    QList<ColumnChange> changes;
};
Reworked rework(const jet::Recordset& rs, std::span<const BoxDef> boxes, const RowRules& rules);

// The text of the box of a column in a row of those boxes ("" when there is none).
QString columnText(const BoxRow& row, std::span<const BoxDef> boxes, const QString& column);

// One column of the row of the person and copy; nothing when there is no such row.
std::optional<vb::Variant> storedColumn(const jet::Database& db, const QString& table, const QString& column,
                                        const RowKey& key);
} // namespace pages
