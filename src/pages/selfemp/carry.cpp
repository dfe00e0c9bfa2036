/*
 * Wraps the single table and copy just written as the list pages::reworkPerson takes.
 */
#include "pages/selfemp/carry.h"

#include "pages/main/rework.h"

namespace selfemp {

void carryFrom(const jet::Database& db, const QString& table, std::int32_t person, std::int16_t copy)
{
    pages::reworkPerson(db, person, {{table, copy}});
}

} // namespace selfemp
