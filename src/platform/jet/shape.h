// The program's own tables and indexes as a file holds them, against the shape the program's schema
// gives them: what a file that lost a table or an index, or holds a table of another shape, needs
// to be used by this version. The schema is the text of data/schema (built into the program), which
// the upgrade steps bring every earlier file to; later steps change data/schema with them, and the
// check follows.
#pragma once

#include "jet/database.h"

#include <QString>
#include <QStringList>

namespace jet {

// The schema text the program makes and reads: every data/schema/*.sql, in name order.
const QString& programSchema();

// The statements that bring the file's tables and indexes to the schema's shape: a table or index
// the file lacks is made, a column it lacks is added to the table (its rows stay), an index of other
// columns is made again. Tables and columns of the file that the schema does not name are left
// alone. Reads only; an empty list for a file in shape. A table whose column has another type or
// key than the schema gives cannot be brought to shape safely: error 3343, naming the table.
QStringList shapeStatements(const Database& db, const QString& schema);

// Runs them inside the caller's transaction; a statement the file refuses (a unique index over
// rows that repeat) raises 3343 naming the table.
void bringToShape(const Database& db, const QString& schema);

} // namespace jet
