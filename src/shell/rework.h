// The one way every writer of a person's rows has the return's worked-out and carried figures
// follow what it wrote. The pages hold the rules (pages/main/rework.h) and install them here when
// they register, so that writers the pages sit above (the return details, Delete Supplement, the
// calculators' save) call them too. Until the pages are installed it does nothing.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace jet {
class Database;
}

namespace kelbase {

// Rows a writer wrote for the person: a table ("_SE1", or "PERSONS" for the person's own row) and
// the copy (none: every copy, or a table kept by person alone).
struct WrittenRows
{
    QString table;
    std::optional<std::int16_t> copy{};
};

using PersonRework =
    std::function<void(const jet::Database& db, std::int32_t person, const QList<WrittenRows>& written)>;

// Installed by the pages' main library; an empty one uninstalls.
void setPersonRework(PersonRework rework);

// Runs the pages' rules for the person over the rows as stored, downstream of `written` (empty:
// every table), and stores the figures that change, inside the caller's transaction. Database
// errors are raised (the caller's transaction is then rolled back); a row whose stored figures the
// rules cannot work is left as stored.
void reworkPerson(const jet::Database& db, std::int32_t person, const QList<WrittenRows>& written = {});

} // namespace kelbase
