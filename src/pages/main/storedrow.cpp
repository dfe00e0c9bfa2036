/*
 * Works out which columns of a stored row differ from what its rules give, and returns the
 * differences without writing them. The current record is read into a BoxRow, the rules run over a
 * copy of it, and the boxes they worked out are compared with the stored text; what differs
 * becomes a column change for the caller to store. Single columns of other rows are found by key
 * through the table's index.
 */
#include "pages/main/storedrow.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "pages/main/boxsums.h"
#include "pages/main/rowcodec.h"

#include <algorithm>

namespace pages {

namespace {

const QString Copy = QStringLiteral("COPY");

// Whether the rows of the recordset's table are kept by person and copy, not by person alone.
bool perCopy(const jet::Recordset& rs)
{
    return rs.FieldNames().contains(Copy, Qt::CaseInsensitive);
}

// The row of the key made current; a closed recordset when there is none.
jet::Recordset rowOf(const jet::Database& db, const QString& table, const RowKey& key)
{
    jet::Recordset rs = db.OpenRecordset(table, jet::RecordsetType::Table);
    if (perCopy(rs)) {
        // The index is chosen before Seek, which searches by it, and the values go in its order:
        // person, then copy. On a table kept by person alone key.second is ignored.
        rs.SetIndex(Copy);
        rs.Seek(QStringLiteral("="), {vb::Variant(key.first), vb::Variant(key.second)});
    } else {
        rs.SetIndex(QStringLiteral("PERSONNO"));
        rs.Seek(QStringLiteral("="), {vb::Variant(key.first)});
    }
    if (rs.NoMatch())
        rs.Close();
    return rs;
}

// Whether a box that shows `stored` already holds what the rules gave it.
bool sameFigure(const QString& stored, const QString& worked)
{
    const QString shown = stored.trimmed();
    const std::optional<std::int64_t> storedPounds = wholePounds(shown);
    const std::optional<std::int64_t> workedPounds = wholePounds(worked);
    // Figures are compared as numbers where both can be read, so 1,250 equals 1250. An empty box
    // equals a worked-out 0 but not a 5; anything else is compared as trimmed text.
    if (storedPounds && workedPounds)
        return *storedPounds == *workedPounds;
    if (shown.isEmpty() && workedPounds == 0)
        return true;
    return shown == worked.trimmed();
}

} // namespace

BoxRow storedBoxes(const jet::Recordset& rs, std::span<const BoxDef> boxes)
{
    BoxRow row;
    for (const BoxDef& box : boxes) {
        if (!box.holdsBox())
            continue;
        const BoxValue shown = shownValue(box, rs.Field(box.column.toString()));
        if (box.kind == BoxKind::Tick)
            row.setTick(box.index, shown.tick, box.array());
        else
            row.putText(box.array(), box.index, shown.text);
    }
    return row;
}

Reworked rework(const jet::Recordset& rs, std::span<const BoxDef> boxes, const RowRules& rules)
{
    const BoxRow stored = storedBoxes(rs, boxes);
    Reworked reworked{.row = stored, .changes = {}};
    // The rules change this copy only; `stored` keeps the figures from before, which the loop
    // below compares against. A rule that throws leaves the table untouched, as nothing is written
    // here.
    rules(reworked.row);
    for (const BoxDef& box : boxes) {
        if (!box.holdsBox() || box.kind == BoxKind::Tick || !reworked.row.workedOut(box.array(), box.index))
            continue;
        const QString worked = reworked.row.text(box.array(), box.index);
        if (!sameFigure(stored.text(box.array(), box.index), worked))
            reworked.changes.append({box.column.toString(), storedValue(box, {.tick = 0, .text = worked})});
    }
    return reworked;
}

QString columnText(const BoxRow& row, std::span<const BoxDef> boxes, const QString& column)
{
    // Column names are matched with regard to case here, unlike the test for COPY in perCopy.
    for (const BoxDef& box : boxes)
        if (box.holdsBox() && box.column.toString() == column)
            return row.text(box.array(), box.index);
    return {};
}

std::optional<vb::Variant> storedColumn(const jet::Database& db, const QString& table, const QString& column,
                                        const RowKey& key)
{
    const jet::Recordset rs = rowOf(db, table, key);
    // A missing row gives nothing, which callers can tell from a Null column in a row that exists.
    if (!rs.isOpen())
        return std::nullopt;
    return rs.Field(column);
}

} // namespace pages
