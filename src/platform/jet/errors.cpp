/*
 * Turns an engine error number into a vb::Error that carries both the number and a fixed English
 * text. raise() gets its text from errorText(), which looks in the engine's own table first and
 * hands any number not listed there to the vb runtime's table. Neither function keeps state, so
 * they can be called in any order.
 */
#include "jet/errors.h"

namespace jet {

QString errorText(int number)
{
    // The switch is over a plain int, so a constant added to jet::err without a case here still
    // compiles and quietly gets the vb text. Two constants with the same value would not compile.
    switch (number) {
    case err::UpdateWithoutEdit:
        return QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
    case err::NoCurrentRecord:
        return QStringLiteral("No current record.");
    case err::DuplicateKey:
        // Adjacent literals are joined as they stand, so each piece needs its trailing space.
        return QStringLiteral(
            "The changes you requested to the table were not successful because they would "
            "create duplicate values in the index, primary key, or relationship. Change the "
            "data in the field or fields that contain duplicate data, remove the index, or "
            "redefine the index to permit duplicate entries and try again.");
    case err::IndexNotFound:
        return QStringLiteral("Not an index in this table.");
    case err::BadBookmark:
        return QStringLiteral("Not a valid bookmark.");
    case err::FileNotFound:
        return QStringLiteral("Couldn't find file.");
    case err::NoSpace:
        return QStringLiteral("Not enough space on disk.");
    case err::ReadOnly:
        return QStringLiteral("Can't update. Database or object is read-only.");
    case err::WorkgroupMissing:
        return QStringLiteral("Can't start your application. The workgroup information file is missing or "
                              "opened exclusively by another user.");
    case err::BadAccount:
        return QStringLiteral("Not a valid account name or password.");
    case err::UnknownTable:
        return QStringLiteral("The database engine cannot find the input table or query. Make sure it "
                              "exists and that its name is spelled correctly.");
    case err::RecordDeleted:
        return QStringLiteral("Record is deleted.");
    case err::FieldTooSmall:
        return QStringLiteral("The field is too small to accept the amount of data you attempted to add. "
                              "Try inserting or pasting less data.");
    case err::FieldNotUpdatable:
        return QStringLiteral("Field can't be updated.");
    case err::RowChanged:
        return QStringLiteral("The database engine stopped the process because you and another user are "
                              "attempting to change the same data at the same time.");
    case err::NotSupported:
        return QStringLiteral("Operation is not supported for this type of object.");
    case err::Locked:
        return QStringLiteral("Couldn't update; currently locked by another user.");
    case err::ItemNotFound:
        return QStringLiteral("Item not found in this collection.");
    case err::NotADatabase:
        return QStringLiteral("Unrecognized database format.");
    case err::SyntaxError:
        return QStringLiteral("Syntax error in query expression.");
    case err::NullNotAllowed:
        return QStringLiteral("The field can't contain a Null value.");
    case err::DiskIo:
        return QStringLiteral("Disk or network error.");
    // failWith() in maintenance.cpp also ends here for library codes it does not list:
    // SQLITE_CONSTRAINT (19) becomes 3049 with this text.
    case err::Corrupt:
        return QStringLiteral("Can't open database. It may not be a database that your application "
                              "recognizes, or the file may be corrupt.");
    default:
        // The vb:: prefix is essential: a bare errorText would call this function again without
        // end.
        return vb::errorText(number);
    }
}

void raise(int number)
{
    // The unqualified name picks the jet table: raise(3021) throws number 3021 with "No current
    // record."
    throw vb::Error(number, errorText(number));
}

} // namespace jet
