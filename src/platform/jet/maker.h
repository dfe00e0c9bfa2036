// Making a new database file from schema text: what the database maker and tests use. Nothing in
// the program itself creates or alters a table.
#pragma once

#include <QString>

namespace jet {

// Creates the file and runs the schema's CREATE TABLE and CREATE INDEX statements in one
// transaction, translating the type names of data/schema/README.md (COUNTER becomes an
// AUTOINCREMENT key, BOOLEAN gets the default False, index names are made per table). The file
// gets the WAL journal. An existing file gives error 58; on any failure no file is left behind.
void createDatabaseFile(const QString& path, const QString& schema);

// The statements of a schema text: "--" comments removed, split at the semicolons.
QStringList schemaStatements(const QString& schema);

// One schema statement as the file runs it (the translation createDatabaseFile makes).
QString schemaSql(const QString& statement);

// The table or index a schema statement makes, by the name the file stores it under (an index as
// "TABLE.NAME"); an empty name for a statement of neither kind.
struct SchemaObject
{
    bool isIndex = false;
    QString name;
};
SchemaObject schemaObject(const QString& statement);

} // namespace jet
