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

RowKey keyOf(const jet::Recordset& rs, bool byCopy)
{
    return {rs.Field(QStringLiteral("PERSONNO")).toLong(),
            byCopy ? std::int16_t(rs.Field(Copy).toInteger()) : std::int16_t(0)};
}

// The row of the key made current; a closed recordset when there is none.
jet::Recordset rowOf(const jet::Database& db, const QString& table, const RowKey& key)
{
    jet::Recordset rs = db.OpenRecordset(table, jet::RecordsetType::Table);
    if (perCopy(rs)) {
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

// That row ready for editing.
jet::Recordset editableRow(const jet::Database& db, const QString& table, const RowKey& key)
{
    jet::Recordset rs = rowOf(db, table, key);
    if (rs.isOpen())
        rs.Edit();
    return rs;
}

// Whether a box that shows `stored` already holds what the rules gave it.
bool sameFigure(const QString& stored, const QString& worked)
{
    const QString shown = stored.trimmed();
    const std::optional<std::int64_t> storedPounds = wholePounds(shown);
    const std::optional<std::int64_t> workedPounds = wholePounds(worked);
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
    for (const BoxDef& box : boxes)
        if (box.holdsBox() && box.column.toString() == column)
            return row.text(box.array(), box.index);
    return {};
}

bool reworkStoredRow(const jet::Database& db, const QString& table, const RowKey& key, std::span<const BoxDef> boxes,
                     const RowRules& rules)
{
    jet::Recordset row = editableRow(db, table, key);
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

std::optional<vb::Variant> storedColumn(const jet::Database& db, const QString& table, const QString& column,
                                        const RowKey& key)
{
    const jet::Recordset rs = rowOf(db, table, key);
    if (!rs.isOpen())
        return std::nullopt;
    return rs.Field(column);
}

std::map<RowKey, vb::Variant> columnByRow(const jet::Database& db, const QString& table, const QString& column)
{
    std::map<RowKey, vb::Variant> values;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from %1").arg(table), jet::RecordsetType::Snapshot);
    const bool byCopy = perCopy(rs);
    for (; !rs.Eof(); rs.MoveNext())
        values[keyOf(rs, byCopy)] = rs.Field(column);
    return values;
}

RowChanges reworkTable(const jet::Database& db, const QString& table, std::span<const BoxDef> boxes,
                       const std::function<std::optional<RowRules>(const RowKey&)>& rulesFor,
                       const std::function<void(const RowKey&, const BoxRow&)>& seen)
{
    RowChanges changed;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from %1").arg(table), jet::RecordsetType::Snapshot);
    const bool byCopy = perCopy(rs);
    for (; !rs.Eof(); rs.MoveNext()) {
        const RowKey key = keyOf(rs, byCopy);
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

bool storeInOneTransaction(const jet::Database& db, const TableChanges& changes)
{
    if (std::all_of(changes.begin(), changes.end(), [](const auto& table) { return table.second.empty(); }))
        return false;
    jet::Transaction transaction(db);
    for (const auto& [table, rows] : changes) {
        for (const auto& [key, columns] : rows) {
            jet::Recordset row = editableRow(db, table, key);
            if (!row.isOpen())
                continue;
            for (const ColumnChange& change : columns)
                row.SetField(change.column, change.value);
            row.Update();
        }
    }
    transaction.commit();
    return true;
}

} // namespace pages
