// The rows the program ships in its tables (data/rows): read from their files, added to a new
// database, and put back at open where a file lost them (a repair that could not read them).
#pragma once

#include "jet/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace jet {

// One table's rows as data/rows/<TABLE>.csv gives them (see data/rows/README.md): the column names
// of the header line and, per row, the fields as text; a field left out (nothing between the
// commas, not even quotes) is Null.
struct ShippedRows
{
    QString table;
    QStringList columns;
    QList<QList<vb::Variant>> rows;
};

// The rows of one file's text; `file` names it in the error (13) for a row of another number of
// fields than the header.
ShippedRows readShippedRows(const QString& table, const QString& text, const QString& file);

// Adds the rows to their table, each field converted to its column (dates are day/month/year).
void addShippedRows(const Database& db, const ShippedRows& rows);

// The rows this program ships, built into it: every data/rows/*.csv, in name order.
const QList<ShippedRows>& programRows();

// The shipped rows of the tables whose lost rows are put back (below), read once.
const QList<ShippedRows>& keyedShippedRows();

// What every open asks first, cheaply: whether one of those tables holds fewer rows than the
// program ships (none, for the one settings row). Nobody adds rows to them, so a file holding at
// least as many has lost none.
bool mayHaveLostShippedRows(const Database& db);

// The shipped rows that a file no longer holds, of the tables no user changes row by row: a page of
// the section list, a diary event or a wizard's item type whose key is missing, and the one row of
// the program's settings when that table is empty. Rows the file holds are never compared beyond
// their key, so nothing the user changed is touched; the price index, whose months the user may
// delete, is left as it is. Tables the file does not have are passed over. Reads only.
QList<ShippedRows> lostShippedRows(const Database& db, const QList<ShippedRows>& shipped = keyedShippedRows());

// Adds what lostShippedRows finds, inside the caller's transaction.
void putBackShippedRows(const Database& db, const QList<ShippedRows>& lost);

} // namespace jet
