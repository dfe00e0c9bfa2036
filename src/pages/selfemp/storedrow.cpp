/*
 * Works out page boxes again from stored rows and finds which columns no longer match. A row is
 * read into a BoxRow, the caller's rules run on a copy of it, and the boxes they worked out are
 * compared with the stored ones, giving a list of column changes. One path applies that list to a
 * single row at once. The other gathers changes for a whole table without writing, so that the
 * caller can store several tables' changes together in one transaction. Rows are matched by person
 * number and copy throughout.
 */
#include "pages/selfemp/storedrow.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "pages/main/rowcodec.h"
#include "pages/wizard/transfer.h"

#include <algorithm>

namespace pages {

namespace {

// Person first, copy second: the writers below pass the two halves to pageRow in that order.
RowKey keyOf(const jet::Recordset& rs)
{
    return {rs.Field(QStringLiteral("PERSONNO")).toLong(), std::int16_t(rs.Field(QStringLiteral("COPY")).toInteger())};
}

// Whether a box that shows `stored` already holds what the rules gave it.
bool sameFigure(const QString& stored, const QString& worked)
{
    const QString shown = stored.trimmed();
    const std::optional<std::int64_t> storedPounds = wholePounds(shown);
    const std::optional<std::int64_t> workedPounds = wholePounds(worked);
    if (storedPounds && workedPounds)
        return *storedPounds == *workedPounds;
    // A blank box counts as 0, so a worked 0 does not cause a write, while a worked 250 over a
    // blank does.
    if (shown.isEmpty() && workedPounds == 0)
        return true;
    return shown == worked.trimmed();
}

} // namespace

// Ticks and texts go into separate places of the row; definitions that hold no box are skipped.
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

// The rules run on a copy, so the stored figures remain for comparison. Stored 100 against a
// worked 250 gives one change; equal figures give none.
Reworked rework(const jet::Recordset& rs, std::span<const BoxDef> boxes, const RowRules& rules)
{
    const BoxRow stored = storedBoxes(rs, boxes);
    Reworked reworked{.row = stored, .changes = {}};
    rules(reworked.row);
    for (const BoxDef& box : boxes) {
        // Ticks and boxes the rules did not work out are never reported as changes, so typed
        // entries stay as stored.
        if (!box.holdsBox() || box.kind == BoxKind::Tick || !reworked.row.workedOut(box.array(), box.index))
            continue;
        const QString worked = reworked.row.text(box.array(), box.index);
        if (!sameFigure(stored.text(box.array(), box.index), worked))
            reworked.changes.append({box.column.toString(), storedValue(box, {.tick = 0, .text = worked})});
    }
    return reworked;
}

// Gives an empty text both for a blank box and for a column that no box holds.
QString columnText(const BoxRow& row, std::span<const BoxDef> boxes, const QString& column)
{
    for (const BoxDef& box : boxes)
        if (box.holdsBox() && box.column.toString() == column)
            return row.text(box.array(), box.index);
    return {};
}

// False means that nothing was written, either because the row is absent or because its figures
// already agree.
bool reworkStoredRow(const jet::Database& db, const QString& table, const RowKey& key, std::span<const BoxDef> boxes,
                     const RowRules& rules)
{
    jet::Recordset row = wizard::pageRow(db, table, key.first, key.second);
    if (!row.isOpen())
        return false;
    const QList<ColumnChange> changes = rework(row, boxes, rules).changes;
    if (changes.isEmpty()) {
        row.CancelUpdate();
        return false;
    }
    for (const ColumnChange& change : changes)
        row.SetField(change.column, change.value);
    row.Update();
    return true;
}

// No value means no such row; a null column in an existing row still comes back as a Variant.
std::optional<vb::Variant> storedColumn(const jet::Database& db, const QString& table, const QString& column,
                                        const RowKey& key)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from %1 where PERSONNO = ? and COPY = ?").arg(table),
                                         {vb::Variant(key.first), vb::Variant(key.second)});
    if (rs.Eof())
        return std::nullopt;
    return rs.Field(column);
}

// Should two rows share a key, the later one read replaces the earlier.
std::map<RowKey, vb::Variant> columnByRow(const jet::Database& db, const QString& table, const QString& column)
{
    std::map<RowKey, vb::Variant> values;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from %1").arg(table), jet::RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        values[keyOf(rs)] = rs.Field(column);
    return values;
}

// Only collects changes; the table is not written here. A row for which rulesFor gives no rules is
// passed to seen as stored, others as reworked, so seen gets each row once. It may be left empty,
// but rulesFor must be callable.
RowChanges reworkTable(const jet::Database& db, const QString& table,
                                                  std::span<const BoxDef> boxes,
                                                  const std::function<std::optional<RowRules>(const RowKey&)>& rulesFor,
                                                  const std::function<void(const RowKey&, const BoxRow&)>& seen)
{
    RowChanges changed;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from %1").arg(table), jet::RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const RowKey key = keyOf(rs);
        const std::optional<RowRules> rules = rulesFor(key);
        if (!rules) {
            if (seen)
                seen(key, storedBoxes(rs, boxes));
            continue;
        }
        Reworked reworked = rework(rs, boxes, *rules);
        if (seen)
            seen(key, reworked.row);
        if (!reworked.changes.isEmpty())
            changed[key] = std::move(reworked.changes);
    }
    return changed;
}

// True means the transaction was committed, not that each row was found: a row that has gone is
// passed over.
bool storeInOneTransaction(const jet::Database& db, const TableChanges& changes)
{
    // Returns before a transaction is opened when no table has a changed row, which includes an
    // empty map.
    if (std::all_of(changes.begin(), changes.end(), [](const auto& table) { return table.second.empty(); }))
        return false;
    jet::Transaction transaction(db);
    for (const auto& [table, rows] : changes) {
        for (const auto& [key, columns] : rows) {
            jet::Recordset row = wizard::pageRow(db, table, key.first, key.second);
            if (!row.isOpen())
                continue;
            for (const ColumnChange& change : columns)
                row.SetField(change.column, change.value);
            row.Update();
        }
    }
    // Reached only after each row has been updated; an error thrown in the loops skips the commit
    // for all tables.
    transaction.commit();
    return true;
}

} // namespace pages
