// A recordset as the old engine gave one: table-type (a whole table, in the order of a named index,
// with Seek) or dynaset (the rows of a SQL text). Fields are read and written by name as vb::Variant.
#pragma once

#include "jet/database.h"

#include <QStringList>
#include <memory>

namespace jet {

namespace detail {
struct RecordsetImpl;
}

// dbEditNone, dbEditInProgress, dbEditAdd.
enum class EditMode { None = 0, Edit = 1, Add = 2 };

// The kinds of column the schema declares (see data/schema/README.md).
enum class FieldType { Boolean, Integer, Long, Counter, Currency, Single, Double, Date, Text, Memo };

// Update(dbUpdateRegular) checks the row against the values read; Force writes it regardless (the
// answer Yes to "Overwrite ?").
enum class UpdateMode { Regular, Force };

// A row's bookmark: valid while the row exists, comparable, usable on the recordset that gave it.
struct Bookmark
{
    qint64 key = 0;
    bool valid = false;
    bool operator==(const Bookmark&) const = default;
};

class Recordset
{
public:
    Recordset(); // closed
    ~Recordset();
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;

    bool isOpen() const;
    RecordsetType Type() const;
    // Whether AddNew, Edit and Delete are allowed (a dynaset over one table; not one over a join or
    // an aggregate, which gives 3027 on a change).
    bool Updatable() const;

    // rs!NAME: the value of the current row (or of the row being added or edited). Names are matched
    // without regard to case. An unknown name gives 3265; no current row gives 3021.
    vb::Variant Field(const QString& name) const;
    // rs!NAME = value, only between AddNew or Edit and Update (else 3020). The value is converted to
    // the column's type (error 13 when it cannot be; 3163 for a text longer than its column).
    void SetField(const QString& name, const vb::Variant& value);
    QStringList FieldNames() const;
    FieldType fieldType(const QString& name) const;

    // Table-type only (3251 on a dynaset). SetIndex orders the rows by the table's index of that
    // name (3265 when the table has none). Seek("=", {person, copy}) makes the first row whose index
    // key equals the values current; ">=" and ">" the first row at or after them, "<=" and "<" the
    // last row at or before them. Fewer values than index columns compare the leading columns.
    // No such row: NoMatch() is true and there is no current row.
    void SetIndex(const QString& name);
    QString Index() const;
    void Seek(const QString& comparison, const Params& keys);
    // True after a Seek or Find that found nothing.
    bool NoMatch() const;

    // MoveFirst/MoveLast on an empty recordset and MoveNext at EOF or MovePrevious at BOF give 3021.
    // Move(n) moves n rows from the current one (negative backwards), stopping at BOF or EOF.
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);
    bool Eof() const; // EOF: after the last row (also true when the recordset is empty)
    bool Bof() const; // BOF: before the first row (also true when the recordset is empty)
    int RecordCount() const;
    // 0-based position of the current row, -1 when there is none.
    int AbsolutePosition() const;
    void SetAbsolutePosition(int position);
    // The values of up to `rows` rows from the current one on, each in the order of FieldNames(),
    // read in one statement; the row after the last one read becomes current (EOF after the last
    // row). It stops early at a row that is no longer in the file, which is then current. At EOF it
    // gives no rows; at BOF it starts with the first. A negative count raises error 5.
    QList<QList<vb::Variant>> GetRows(int rows);

    // FindFirst/Next/Last/Previous on a criterion (an SQL condition on the recordset's table, with
    // "?" placeholders for the values): the first (next, last, previous) row that meets it becomes
    // current. When none does, NoMatch() is true and the current row stays where it was.
    void FindFirst(const QString& criteria, const Params& params = {});
    void FindNext(const QString& criteria, const Params& params = {});
    void FindLast(const QString& criteria, const Params& params = {});
    void FindPrevious(const QString& criteria, const Params& params = {});

    // AddNew: a new row buffer with every column Null, Yes/No columns False and the counter already
    // given (readable before Update). The current row is unchanged until Update; after Update the new
    // row is the last one and LastModified() points at it.
    void AddNew();
    // Edit: the current row's values go into the edit buffer. A row's values are read from the file
    // when they are first used after the row became current (a field read, or Edit); those are the
    // values that Update checks against.
    void Edit();
    // Update: writes the buffer in one transaction. An edited row that another user changed or
    // deleted since it was read gives 3197 (3167 when deleted) and the edit stays pending, so the
    // caller may CancelUpdate or Update(Force). A lock held by another process gives 3260 after
    // the lock timeout, the edit still pending. Duplicate keys give 3022.
    void Update(UpdateMode mode = UpdateMode::Regular);
    void CancelUpdate();
    // Delete: removes the current row; there is no current row until the next move.
    void Delete();
    EditMode editMode() const;
    // Whether the current row (the one being edited included) is still in the file: another
    // connection may have deleted it since it was read. Reads the file; false without a current row
    // of a table.
    bool Stored() const;

    Bookmark GetBookmark() const;               // of the current row (3021 without one)
    void SetBookmark(const Bookmark& bookmark); // makes that row current (3167 when it is gone)
    Bookmark LastModified() const;              // the row last added or updated through this recordset

    // Requery: runs the query again (or rereads the table) and makes the first row current.
    void Requery();
    void Close();

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<detail::RecordsetImpl> impl);
    std::unique_ptr<detail::RecordsetImpl> m_impl;
};

} // namespace jet
