// The data control (dat): a recordset over a database file and a record source (a table name or a
// SQL text with bound values), with its events and its bound controls.
//
// Moves made through the data control (moveFirst, moveNext, findFirst, ...) raise Validate before
// the row changes and Reposition after, as the old control did; moves made on recordset() directly
// raise nothing. Bound controls show the current row's fields; what the user changed in them is
// written to the row before the next move, on updateRecord() and when the form unloads.
//
// A bound grid's new-row line is a row of the data control too: while it is current the bound
// controls show an empty row, and what is typed into them goes into the row the grid adds, with the
// grid's own cells, in one write. Once stored, the new row is the current row. So is what was typed
// into them while the control stood on no row. The form's unloading stores the grid's row being
// typed before the bound controls' changes, however the form closes.
#pragma once

#include "jet/database.h"
#include "jet/recordset.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace forms {

// The Action argument of Validate.
namespace dataaction {
inline constexpr int Cancel = 0;
inline constexpr int MoveFirst = 1;
inline constexpr int MovePrevious = 2;
inline constexpr int MoveNext = 3;
inline constexpr int MoveLast = 4;
inline constexpr int AddNew = 5;
inline constexpr int Update = 6;
inline constexpr int Delete = 7;
inline constexpr int Find = 8;
inline constexpr int Bookmark = 9;
inline constexpr int Close = 10;
inline constexpr int Unload = 11;
} // namespace dataaction

class DataControl : public QWidget
{
    Q_OBJECT

public:
    explicit DataControl(QWidget* parent = nullptr);
    ~DataControl() override;

    // DatabaseName: the database file; opened (shared with every other user of the file in this
    // process) at the next refresh.
    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& path);
    // RecordSource: a table name or a SQL text; `params` are bound to its "?" placeholders.
    QString recordSource() const { return m_recordSource; }
    void setRecordSource(const QString& source, const jet::Params& params = {});

    // Refresh: opens the database if need be and runs the record source again; the first row, if
    // any, becomes current (Reposition runs). Open errors (3024, 3078, ...) are raised.
    void refresh();
    bool isOpen() const { return m_recordset.isOpen(); }

    // The recordset (Recordset). Raises 91 (object not set) before the first refresh.
    jet::Recordset& recordset();
    const jet::Database& database() const { return m_database; }

    // Moves that raise Validate and Reposition. A move that Validate cancels does not happen and
    // returns false. Moving past the last row (or before the first) leaves EOF (BOF) set.
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    bool findFirst(const QString& criteria, const jet::Params& params = {});
    bool setBookmark(const jet::Bookmark& bookmark);

    // Validate(action, save) runs before the current row changes, before an update, delete or
    // close. `save` says whether a bound control was changed; setting it false drops the change,
    // setting action to 0 cancels what was to happen.
    std::function<void(int& action, int& save)> validate;
    // Reposition runs after another row became current.
    std::function<void()> reposition;

    // Raises Validate(action, save) as a data-bound grid does before it writes a row; returns false
    // when the handler cancelled.
    bool raiseValidate(int action, bool changed);
    // Raises Reposition and shows the current row in the bound controls.
    void raiseReposition();

    // DataField binding of a masked box, tick box, label or combo box to a field of the row.
    void bindControl(QWidget* control, const QString& field);
    // UpdateRecord: writes the bound controls' values into the current row now.
    void updateRecord();
    // UpdateControls: shows the current row's values again, dropping what was typed.
    void updateControls();
    // Whether a bound control shows something other than what it was given.
    bool boundChanged() const;

    // The bound grid's side. `post` stores the grid's row being typed (false when it could not be
    // stored); the control calls it before it moves, updates or unloads.
    void setRowPoster(std::function<bool()> post) { m_post = std::move(post); }
    // The grid's new-row line became current: the bound controls' changes go into the row left,
    // and they show an empty row. False (nothing changed) when Validate cancelled.
    bool enterNewRow();
    bool onNewRow() const { return m_newRow; }
    // Whether what the bound controls hold is for a row still to be added: the grid's new-row line
    // is current, or the control stands on no row (an empty list), so that what was typed there
    // goes into the row the grid adds.
    bool forNewRow() const { return m_newRow || (isOpen() && (m_recordset.Eof() || m_recordset.Bof())); }
    // Writes the bound controls' values into the row being added or edited on the recordset.
    void fillBound(jet::Recordset& rs);
    // The grid stored the new row: the recordset stands on it and it is the current row.
    void newRowStored();

signals:
    // After each refresh (the grid reloads its rows).
    void refreshed();
    // After the current row changed through the control.
    void repositioned();

private:
    struct Binding
    {
        QPointer<QWidget> control;
        QString field;
        QString shown;
    };
    bool beforeMove(int action);
    bool leaveRow(int action);
    bool postRow();
    void writeBound();
    void watchForm();

    QString m_databaseName;
    QString m_recordSource;
    jet::Params m_params;
    jet::Database m_database;
    QString m_openedPath;
    jet::Recordset m_recordset;
    QList<Binding> m_bindings;
    bool m_watching = false;
    bool m_newRow = false;
    std::function<bool()> m_post;
};

// The text a bound control shows for a field's value, and the value it gives back.
QString boundText(QWidget* control);
void setBoundText(QWidget* control, const vb::Variant& value);

} // namespace forms
