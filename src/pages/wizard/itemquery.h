// The query behind a wizard's item grid: the item table, the member's fixed filter (the person and
// its other keys), the clauses of the selection bar, and " order by DATE". Every value is bound; the
// text holds only the program's own table and column names.
#pragma once

#include "jet/database.h"
#include "vb/date.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace wizard {

// The option list of the selection bar.
namespace selection {
inline constexpr std::int16_t Date = 1;
inline constexpr std::int16_t Type = 2;
inline constexpr std::int16_t Both = 3;
inline constexpr std::int16_t All = 4;
} // namespace selection

// A piece of SQL text with the values for its "?" placeholders.
struct SqlPart
{
    QString text;
    jet::Params params;
};

// What the selection bar holds: the option, the type list's code and the two date boxes (nothing
// for a box without a valid date).
struct SelectionState
{
    std::int16_t selection = selection::All;
    QString typeCode;
    std::optional<vb::Date> from;
    std::optional<vb::Date> to;
};

// "select * from <table>" + fixed + the selection's clauses + " order by <order>". `fixed` starts
// with " where ". Type adds the trimmed type code, Date the dates it has, Both the type then the
// dates, All (and any other value) nothing.
SqlPart itemQuery(const QString& table, const SqlPart& fixed, const SelectionState& state,
                  const QString& order = QStringLiteral("DATE"));

// A date box's text as a date: nothing for an empty box, the mask's prompt characters or a text
// that is not a date.
std::optional<vb::Date> boxDate(const QString& text);

} // namespace wizard
