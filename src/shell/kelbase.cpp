/*
 * Keeps the one shared tax database handle and shows messages from the shared message variables.
 */
#include "shell/kelbase.h"

#include "forms/msgbox.h"
#include "jet/database.h"

namespace kelbase {

namespace {
jet::Database& taxDatabase()
{
    static jet::Database db;
    return db;
}
} // namespace

// A closed database is reported as nullptr, so test the result wherever it may be closed.
jet::Database* gdbTax() { return taxDatabase().isOpen() ? &taxDatabase() : nullptr; }

void setTaxDatabase(const jet::Database& db) { taxDatabase() = db; }

void closeTaxDatabase() { taxDatabase().Close(); }

std::int16_t ShowMessage()
{
    giMsgAnswer = std::int16_t(forms::msgBox(gsMsgText, giMsgStyle, gsMsgTitle));
    return giMsgAnswer;
}

} // namespace kelbase
