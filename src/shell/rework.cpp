/*
 * Holds one replaceable function that reworkPerson passes its arguments to; while none is set, the
 * call returns without doing anything.
 */
#include "shell/rework.h"

#include <utility>

namespace kelbase {

namespace {

PersonRework& installed()
{
    static PersonRework rework;
    return rework;
}

} // namespace

void setPersonRework(PersonRework rework)
{
    installed() = std::move(rework);
}

void reworkPerson(const jet::Database& db, std::int32_t person, const QList<WrittenRows>& written)
{
    if (const PersonRework& rework = installed())
        rework(db, person, written);
}

} // namespace kelbase
