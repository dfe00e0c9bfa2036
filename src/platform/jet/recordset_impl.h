// Inside the database layer: the state of one recordset.
//
// An updatable recordset (a table, or a dynaset over one table) holds the ordered row ids of its
// rows (its keyset) and reads a row's values from the table when the row becomes current; those are
// "the values read" that Update checks against. A dynaset over a join or an aggregate holds a copy
// of its rows and cannot be changed.
#pragma once

#include "jet/connection.h"

#include <QVarLengthArray>

namespace jet::detail {

// The SQL texts the recordsets build their statements of.
vb::Variant rowIdValue(qint64 key);
// The columns' quoted names, separated by commas.
QString columnList(const TableInfo& t, const QList<int>& columns);
// " ORDER BY" the index's columns (none: the row id alone), then the row id.
QString orderBy(const TableInfo& t, const IndexInfo* index, bool descending);
// Row ids as one bound value, a JSON array for json_each().
vb::Variant idList(QList<qint64>::const_iterator from, QList<qint64>::const_iterator to);

struct RecordsetImpl
{
    // A page's read or write opens and closes a recordset each time: the memory of a few closed
    // ones is kept (per thread) for the next, which then starts without an allocation.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size) noexcept;

    static std::unique_ptr<RecordsetImpl>
    forTable(std::shared_ptr<Connection> c, std::shared_ptr<const TableInfo> table, RecordsetType type);
    // A dynaset, or with `snapshot` a read-only copy of the query's rows.
    static std::unique_ptr<RecordsetImpl> forQuery(std::shared_ptr<Connection> c, const QString& sql,
                                                   const Params& params, bool snapshot = false);

    enum class At { Bof, Row, Eof };

    std::shared_ptr<Connection> connection;
    RecordsetType type = RecordsetType::Dynaset;
    std::shared_ptr<const TableInfo> table; // the table rows come from; null for a copied result
    QString keysSql;                        // the row ids in order
    QString rowSql;                         // one row's fields by row id
    Params params;

    // Fields: names, and each field's column in the table (-1 for a computed one).
    QStringList names;
    QList<int> tableColumns;
    QList<Column> columns;       // the type of each field
    bool fieldsAreTable = false; // the fields are the table's columns, in order
    bool filtered = false;       // the rows may be fewer than the table's (a dynaset with a WHERE)

    const IndexInfo* index = nullptr;

    // Keyset and position.
    QList<qint64> keys;
    bool keysLoaded = false;
    QList<QList<vb::Variant>> copied; // the rows of a copied result (keys are their positions)
    At at = At::Bof;
    qint64 key = 0;         // the current row's id
    int pos = -1;           // its place in keys, when loaded
    bool deleted = false;   // the current row was deleted (or vanished): it has no values
    bool removed = false;   // ... and is no longer in keys (pos is where it stood)
    // The values read: as the file holds them (cells, for a row of the table) and converted, each
    // on first use (Empty until then; a copied row is converted from the start).
    StoredRow cells;
    bool hasCells = false;
    QVarLengthArray<vb::Variant, 48> decoded; // by cells, each converted on first use
    QList<vb::Variant> row;                   // a copied row
    bool fetched = false; // row (and deleted) hold the current row's values
    ChangeMark readMark;    // the file's changes as the values were read

    // Editing.
    EditMode mode = EditMode::None;
    QVarLengthArray<vb::Variant, 48> buffer; // the values set (an edit: only those marked dirty)
    QVarLengthArray<bool, 48> dirty;
    qint64 newKey = 0; // the counter given at AddNew, 0 without one

    bool firstPending = false; // the first row is to be made current when next needed
    bool noMatch = false;
    Bookmark lastModified;

    int field(const QString& name) const; // 3265 when unknown
    void loadKeys();
    void ensureKeys();
    int count();
    void moveTo(int position);
    void setCurrent(qint64 rowKey);
    void fetch();
    void readRow(const Statement& s, int first); // row from the statement's columns from `first` on
    const Column* columnType(int i) const { return tableColumns.at(i) >= 0 ? &columns.at(i) : nullptr; }
    vb::Variant value(int i); // of the current row, read
    void ensureFetched(); // reads the current row's values on first use
    bool hasCurrent();
    void requireCurrent();
    void requireUpdatable() const;
    QList<qint64> matching(const QString& criteria, const Params& params);
    void reserveCounter();
    void writeEdit(UpdateMode mode);
    qint64 writeAdd();
    void firstRow(); // the first row is current (found when next needed)
    void resolveFirst();
};

} // namespace jet::detail
