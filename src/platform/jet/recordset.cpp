/*
 * Implements a cursor over rows: a list of row keys, a current position in it, and a buffer for
 * the row being added or edited. Apart from isOpen and Close, the public calls reach the shared
 * RecordsetImpl through live(), which also settles a pending first row, or through liveAsIs() when
 * they choose the row themselves. The keys may not be loaded yet, so code that works with pos
 * calls ensureKeys() first. A write goes through AddNew or Edit, then SetField, then Update or
 * CancelUpdate.
 */
#include "jet/recordset.h"

#include "jet/recordset_impl.h"

#include <QSet>
#include <sqlite3.h>

#include <algorithm>

namespace jet {

using detail::RecordsetImpl;

// These are defined here because destroying the unique_ptr needs the complete RecordsetImpl, which
// recordset_impl.h provides.
Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : m_impl(std::move(impl)) {}

namespace {
// The open recordset, its first row found if that is still to be done.
RecordsetImpl& live(const std::unique_ptr<RecordsetImpl>& impl)
{
    if (!impl)
        vb::raise(vb::err::ObjectVariableNotSet);
    // The first row is looked up only when a call needs it, so a recordset that goes straight to
    // Seek or SetIndex skips that work.
    if (impl->firstPending)
        impl->resolveFirst();
    return *impl;
}

// The open recordset as it stands, for the calls that choose the current row themselves.
RecordsetImpl& liveAsIs(const std::unique_ptr<RecordsetImpl>& impl)
{
    if (!impl)
        vb::raise(vb::err::ObjectVariableNotSet);
    return *impl;
}
} // namespace

bool Recordset::isOpen() const
{
    return m_impl != nullptr;
}
RecordsetType Recordset::Type() const
{
    return live(m_impl).type;
}
bool Recordset::Updatable() const
{
    return live(m_impl).table != nullptr;
}

vb::Variant Recordset::Field(const QString& name) const
{
    RecordsetImpl& r = live(m_impl);
    const int i = r.field(name);
    // While adding, all fields come from the buffer. While editing, only the fields already set
    // do; the others still show the stored row.
    if (r.mode == EditMode::Add || (r.mode == EditMode::Edit && r.dirty.at(i)))
        return r.buffer.at(i);
    if (r.mode == EditMode::None)
        r.requireCurrent();
    return r.value(i);
}

void Recordset::SetField(const QString& name, const vb::Variant& value)
{
    RecordsetImpl& r = live(m_impl);
    const int i = r.field(name);
    if (r.mode == EditMode::None)
        raise(err::UpdateWithoutEdit);
    // A negative table column marks a field that no column of the table backs. Counter values are
    // refused too, since AddNew reserves them.
    if (r.tableColumns.at(i) < 0 || r.columns.at(i).type == FieldType::Counter)
        raise(err::FieldNotUpdatable);
    // The field is marked only after the value is stored, so if the conversion raises, an
    // untouched field still reads from the row.
    detail::setStorage(r.buffer[i], value, r.columns.at(i));
    r.dirty[i] = true;
}

QStringList Recordset::FieldNames() const
{
    return live(m_impl).names;
}

FieldType Recordset::fieldType(const QString& name) const
{
    const RecordsetImpl& r = live(m_impl);
    return r.columns[r.field(name)].type;
}

void Recordset::SetIndex(const QString& name)
{
    RecordsetImpl& r = liveAsIs(m_impl);
    if (r.type != RecordsetType::Table)
        raise(err::NotSupported);
    const detail::IndexInfo* index = r.table->index(name);
    if (!index)
        raise(err::IndexNotFound);
    r.index = index;
    // The key query is built once per index and kept with the index, so choosing the same index
    // again reuses it.
    if (index->keysSql.isEmpty())
        index->keysSql = QStringLiteral("SELECT rowid FROM ") + detail::quoted(r.table->name) +
                         detail::orderBy(*r.table, index, false);
    // Changing the order also changes the current row: the recordset goes to the first row of the
    // new order.
    r.keysSql = index->keysSql;
    r.firstRow();
}

QString Recordset::Index() const
{
    const RecordsetImpl& r = live(m_impl);
    return r.index ? r.index->name : QString();
}

namespace detail {
namespace {

// Seek's comparisons; those from "<=" on search backwards.
const QStringList& seekOps()
{
    // The order matters: a comparison's place in this list is its op number, which decides the
    // search direction and goes into the cache key of seekSql.
    static const QStringList ops = {QStringLiteral("="), QStringLiteral(">="), QStringLiteral(">"),
                                    QStringLiteral("<="), QStringLiteral("<")};
    return ops;
}

// Finds or builds the statement for one comparison and number of values. Fewer values than the
// index has columns compare only its leading columns. The statement sorts in index order, reversed
// for "<=" and "<", and takes one row, so the row nearest to the values wins.
CachedStatement& seekSql(const TableInfo& table, const IndexInfo& index, int op, int values)
{
    // Keeps the pairs apart while there are fewer than 64 values: "<=" with two values gives 3 *
    // 64 + 2 = 194.
    const int key = op * 64 + values;
    auto found = index.seekSql.find(key);
    if (found != index.seekSql.end())
        return *found;
    QStringList lhs, rhs;
    for (int i = 0; i < values; ++i) {
        lhs.append(quoted(index.columns[i]));
        rhs.append(QStringLiteral("?"));
    }
    // Two or more values use SQLite's row comparison, (A, B) >= (?, ?), which compares B only when
    // A is equal. A single value goes without parentheses.
    const auto tuple = [](const QStringList& parts) {
        return parts.size() == 1 ? parts[0] : QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    };
    QList<int> all;
    for (int i = 0; i < table.columns.size(); ++i)
        all.append(i);
    // The row's id and its columns, so that the row found is read by the same statement.
    const QString sql = QStringLiteral("SELECT rowid, ") + columnList(table, all) + QStringLiteral(" FROM ") +
                        quoted(table.name) + QStringLiteral(" WHERE ") + tuple(lhs) + QLatin1Char(' ') + seekOps()[op] +
                        QLatin1Char(' ') + tuple(rhs) + orderBy(table, &index, op >= 3) +
                        QStringLiteral(" LIMIT 1");
    return *index.seekSql.insert(key, CachedStatement{sql, nullptr});
}

// Gives -1 for an unknown comparison, which Seek turns into an error.
int seekOp(const QString& comparison)
{
    return int(seekOps().indexOf(comparison.trimmed()));
}

} // namespace
} // namespace detail

void Recordset::Seek(const QString& comparison, const Params& values)
{
    RecordsetImpl& r = liveAsIs(m_impl);
    if (r.type != RecordsetType::Table || !r.index)
        raise(err::NotSupported);
    const int op = detail::seekOp(comparison);
    if (op < 0 || values.isEmpty() || values.size() > r.index->columns.size())
        vb::raise(vb::err::InvalidProcedureCall);
    Params keys;
    keys.reserve(values.size());
    // Each value is converted for the index column in the same place, so the values must follow
    // the order of the index's columns.
    for (qsizetype i = 0; i < values.size(); ++i)
        keys.append(detail::toStorage(values[i], r.table->columns[r.table->columnIndex(r.index->columns[i])]));
    // The seek decides the current row, so a first row still pending must not be looked up
    // afterwards and replace it.
    r.firstPending = false;
    detail::Statement s =
        r.connection->prepare(detail::seekSql(*r.table, *r.index, op, int(values.size())));
    s.bind(keys);
    r.noMatch = !s.step();
    // A miss leaves no current row: the recordset stands at the end and a pending edit is dropped.
    // The position is one past the last key, or -1 while the keys are not loaded.
    if (r.noMatch) {
        r.mode = EditMode::None;
        r.at = RecordsetImpl::At::Eof;
        r.deleted = r.removed = false;
        r.pos = r.keysLoaded ? int(r.keys.size()) : -1;
        return;
    }
    // Column 0 of the seek statement is the row's id and the fields start at column 1. Marking the
    // row as fetched spares a second read.
    r.setCurrent(s.int64(0));
    r.readRow(s, 1);
    r.fetched = true;
}

bool Recordset::NoMatch() const
{
    return live(m_impl).noMatch;
}

void Recordset::MoveFirst()
{
    RecordsetImpl& r = live(m_impl);
    if (r.count() == 0)
        raise(err::NoCurrentRecord);
    r.moveTo(0);
}

void Recordset::MoveLast()
{
    RecordsetImpl& r = live(m_impl);
    if (r.count() == 0)
        raise(err::NoCurrentRecord);
    r.moveTo(r.count() - 1);
}

void Recordset::MoveNext()
{
    RecordsetImpl& r = live(m_impl);
    if (Eof())
        raise(err::NoCurrentRecord);
    r.ensureKeys();
    // After Delete the key is gone from the list, so pos already names the next row: with keys 10,
    // 20, 30 and 20 deleted at position 1, position 1 now holds 30.
    r.moveTo(r.removed ? r.pos : r.pos + 1);
}

void Recordset::MovePrevious()
{
    RecordsetImpl& r = live(m_impl);
    if (Bof())
        raise(err::NoCurrentRecord);
    r.ensureKeys();
    // Needs no case for a deleted row, since the keys before it have not shifted.
    r.moveTo(r.pos - 1);
}

void Recordset::Move(int rows)
{
    RecordsetImpl& r = live(m_impl);
    if (r.at != RecordsetImpl::At::Row)
        raise(err::NoCurrentRecord);
    r.ensureKeys();
    // Moving by zero goes to the same row again, which a deleted row cannot offer, hence the
    // check.
    if (rows == 0) {
        r.requireCurrent();
        r.moveTo(r.pos);
        return;
    }
    // A forward move from a deleted row counts from the row before it: at position 1 after a
    // delete, Move(1) starts from 0 and lands on 1, the row that followed. The clamp lets a long
    // move stop just before the first row or just after the last.
    const int from = r.removed && rows > 0 ? r.pos - 1 : r.pos;
    r.moveTo(std::clamp(from + rows, -1, r.count()));
}

bool Recordset::Eof() const
{
    RecordsetImpl& r = live(m_impl);
    // An empty recordset is at both ends at once, whichever end it was left at; Bof mirrors this.
    return r.at == RecordsetImpl::At::Eof || (r.at == RecordsetImpl::At::Bof && r.count() == 0);
}

bool Recordset::Bof() const
{
    RecordsetImpl& r = live(m_impl);
    return r.at == RecordsetImpl::At::Bof || (r.at == RecordsetImpl::At::Eof && r.count() == 0);
}

int Recordset::RecordCount() const
{
    return live(m_impl).count();
}

int Recordset::AbsolutePosition() const
{
    RecordsetImpl& r = live(m_impl);
    if (!r.hasCurrent())
        return -1;
    r.ensureKeys();
    return r.pos;
}

void Recordset::SetAbsolutePosition(int position)
{
    RecordsetImpl& r = live(m_impl);
    // Positions count from 0, so an empty recordset refuses every one.
    if (position < 0 || position >= r.count())
        vb::raise(vb::err::InvalidProcedureCall);
    r.moveTo(position);
}

QList<QList<vb::Variant>> Recordset::GetRows(int rows)
{
    RecordsetImpl& r = live(m_impl);
    if (rows < 0)
        vb::raise(vb::err::InvalidProcedureCall);
    r.ensureKeys();
    if (r.at == RecordsetImpl::At::Eof)
        return {};
    // A current row that was deleted is no longer in the keys: its place holds the row after it.
    const int first = r.at == RecordsetImpl::At::Bof ? 0 : r.pos;
    // The sum is made in qsizetype so that a very large row count cannot overflow an int. With 5
    // keys, position 3 and 10 rows asked for, end is 5 and two rows are read.
    const int end = int(std::min<qsizetype>(r.keys.size(), qsizetype(first) + rows));
    QList<QList<vb::Variant>> result;
    // Reached when zero rows are asked for or when the deleted current row was the last one.
    if (end <= first) {
        r.moveTo(first);
        return result;
    }
    result.reserve(end - first);
    // Without a table the rows are already held in memory, and the keys pick them from there.
    if (!r.table) {
        for (int i = first; i < end; ++i)
            result.append(r.copied.at(r.keys.at(i)));
        r.moveTo(end);
        return result;
    }
    // The rows' ids go in as one bound list.
    const QString& one = r.rowSql; // "SELECT <fields> FROM <table> WHERE <rowid> = ?"
    // Cuts the field list and table out of the one-row query: 7 is the length of "SELECT ", and
    // the last WHERE is the row id condition that the list of ids replaces.
    const qsizetype where = one.lastIndexOf(QStringLiteral(" WHERE "));
    const QString t = quoted(r.table->name);
    const QString sql = QStringLiteral("SELECT ") + t + QStringLiteral(".rowid, ") + one.mid(7, where - 7) +
                        QStringLiteral(" WHERE ") + t +
                        QStringLiteral(".rowid IN (SELECT value FROM json_each(?))");
    // The IN query promises no order, so the rows are gathered by id first and then handed out in
    // key order.
    QHash<qint64, QList<vb::Variant>> read;
    read.reserve(end - first);
    {
        detail::Statement s = r.connection->prepare(sql);
        s.bind({detail::idList(r.keys.constBegin() + first, r.keys.constBegin() + end)});
        while (s.step()) {
            QList<vb::Variant> values;
            values.reserve(r.columns.size());
            for (int i = 0; i < r.columns.size(); ++i)
                values.append(s.value(i + 1, r.columnType(i)));
            read.insert(s.int64(0), std::move(values));
        }
    }
    for (int i = first; i < end; ++i) {
        // A key without a row means the row was deleted after the keys were loaded. The result
        // ends before it and the recordset stands on it, so the caller gets fewer rows than asked
        // for.
        auto found = read.find(r.keys.at(i));
        if (found == read.end()) {
            r.moveTo(i);
            return result;
        }
        result.append(std::move(*found));
    }
    // Leaves the position after the last row returned, so the next call carries on from there.
    r.moveTo(end);
    return result;
}

namespace {

enum class Direction { First, Next, Last, Previous };

// Gets the ids of all matching rows, then walks the keys in the recordset's own order from a start
// that depends on the direction, stopping at the first key among them.
void find(RecordsetImpl& r, Direction direction, const QString& criteria, const Params& params)
{
    const QList<qint64> found = r.matching(criteria, params);
    const QSet<qint64> match(found.begin(), found.end());
    r.ensureKeys();
    const int n = int(r.keys.size());
    int start = 0;
    int step = 1;
    switch (direction) {
    case Direction::First:
        break;
    case Direction::Last:
        start = n - 1;
        step = -1;
        break;
    case Direction::Next:
        // The current row itself is not tested again. After a delete, pos already holds the
        // following row, so the search starts there.
        start = r.at == RecordsetImpl::At::Bof ? 0 : (r.removed ? r.pos : r.pos + 1);
        break;
    case Direction::Previous:
        start = r.at == RecordsetImpl::At::Eof ? n - 1 : r.pos - 1;
        step = -1;
        break;
    }
    for (int i = start; i >= 0 && i < n; i += step)
        if (match.contains(r.keys[i])) {
            r.noMatch = false;
            r.moveTo(i);
            return;
        }
    // Unlike a failed Seek, a failed find leaves the current row where it was.
    r.noMatch = true;
}

} // namespace

void Recordset::FindFirst(const QString& c, const Params& p)
{
    find(live(m_impl), Direction::First, c, p);
}
void Recordset::FindNext(const QString& c, const Params& p)
{
    find(live(m_impl), Direction::Next, c, p);
}
void Recordset::FindLast(const QString& c, const Params& p)
{
    find(live(m_impl), Direction::Last, c, p);
}
void Recordset::FindPrevious(const QString& c, const Params& p)
{
    find(live(m_impl), Direction::Previous, c, p);
}

void Recordset::AddNew()
{
    RecordsetImpl& r = live(m_impl);
    r.requireUpdatable();
    // Editing stays off until the buffer is complete, so if reserving the counter raises, no
    // half-made new row is left pending.
    r.mode = EditMode::None;
    r.buffer.clear();
    r.dirty.clear();
    r.newKey = 0;
    if (r.table->counter >= 0)
        r.reserveCounter();
    for (int i = 0; i < r.columns.size(); ++i) {
        r.dirty.append(false);
        // The first test is needed because both numbers are negative when the field has no table
        // column and the table has no counter; they would otherwise count as equal. The reserved
        // number can be read before Update.
        if (r.tableColumns.at(i) >= 0 && r.tableColumns.at(i) == r.table->counter)
            r.buffer.append(std::int32_t(r.newKey));
        else if (r.columns.at(i).type == FieldType::Boolean)
            r.buffer.append(false);
        else
            r.buffer.append(vb::Null);
    }
    r.mode = EditMode::Add;
}

void Recordset::Edit()
{
    RecordsetImpl& r = live(m_impl);
    r.requireUpdatable();
    r.requireCurrent();
    // The fields not set read the row's values.
    r.buffer.resize(r.columns.size());
    // Resizing keeps marks from an earlier edit, so they are cleared. Old buffer values may stay,
    // as Field reads the buffer only for marked fields.
    r.dirty.resize(r.columns.size());
    std::fill(r.dirty.begin(), r.dirty.end(), false);
    r.mode = EditMode::Edit;
}

void Recordset::Update(UpdateMode mode)
{
    RecordsetImpl& r = live(m_impl);
    if (r.mode == EditMode::None)
        raise(err::UpdateWithoutEdit);
    if (r.mode == EditMode::Add) {
        const qint64 rowid = r.writeAdd();
        r.lastModified = Bookmark{rowid, true};
        // The new row goes at the end of the loaded keys, whatever the sort order. It is not made
        // current here; LastModified leads to it.
        if (r.keysLoaded)
            r.keys.append(rowid);
    } else {
        r.writeEdit(mode);
        r.lastModified = Bookmark{r.key, true};
        // Makes the next read fetch the row again, so that it shows what was written.
        r.fetched = false;
    }
    // Comes last, so a write that raises does not reach it.
    r.mode = EditMode::None;
}

void Recordset::CancelUpdate()
{
    RecordsetImpl& r = live(m_impl);
    if (r.mode == EditMode::None)
        raise(err::UpdateWithoutEdit);
    r.mode = EditMode::None;
}

void Recordset::Delete()
{
    RecordsetImpl& r = live(m_impl);
    r.requireUpdatable();
    r.requireCurrent();
    r.mode = EditMode::None;
    {
        // One statement, atomic by itself.
        detail::Statement s = r.connection->prepare(r.table->deleteSql);
        s.bindAt(1, detail::rowIdValue(r.key));
        s.step();
        // No row changed means it was already gone; the error comes before the key list is
        // touched.
        if (sqlite3_changes(r.connection->handle()) == 0)
            raise(err::RecordDeleted);
    }
    r.ensureKeys();
    if (r.pos >= 0)
        r.keys.removeAt(r.pos);
    // removed tells the moves that pos now names the following row, while deleted says that the
    // current row has no data. Counting it as fetched avoids reading a row that no longer exists.
    r.removed = r.deleted = true;
    r.fetched = true;
    r.row.clear();
    r.hasCells = false;
}

EditMode Recordset::editMode() const
{
    return live(m_impl).mode;
}

bool Recordset::Stored() const
{
    RecordsetImpl& r = live(m_impl);
    if (!r.table || r.at != RecordsetImpl::At::Row || (r.fetched && r.deleted))
        return false;
    // Asks the database afresh instead of relying on the row already read, so a deletion made
    // elsewhere is noticed.
    detail::Statement s = r.connection->prepare(r.rowSql);
    s.bindAt(1, detail::rowIdValue(r.key));
    return s.step();
}

Bookmark Recordset::GetBookmark() const
{
    RecordsetImpl& r = live(m_impl);
    r.requireCurrent();
    return Bookmark{r.key, true};
}

void Recordset::SetBookmark(const Bookmark& bookmark)
{
    RecordsetImpl& r = live(m_impl);
    if (!bookmark.valid)
        raise(err::BadBookmark);
    // The bookmark holds the row's key, not its position. The row is fetched at once so that a
    // deleted one raises here and not at a later read.
    r.setCurrent(bookmark.key);
    r.ensureFetched();
    if (r.deleted)
        raise(err::RecordDeleted);
}

Bookmark Recordset::LastModified() const
{
    return live(m_impl).lastModified;
}

void Recordset::Requery()
{
    RecordsetImpl& r = live(m_impl);
    r.mode = EditMode::None;
    // Drops the old key list, so rows added or deleted since it was loaded are taken into account.
    // A pending edit is given up as well.
    r.keysLoaded = false;
    if (r.type == RecordsetType::Table) {
        r.firstRow();
    } else {
        r.at = RecordsetImpl::At::Bof;
        r.loadKeys();
        r.moveTo(0);
    }
}

void Recordset::Close()
{
    // From here on isOpen gives false and the calls that need an open recordset raise
    // ObjectVariableNotSet; closing twice does nothing more.
    m_impl.reset();
}

} // namespace jet
