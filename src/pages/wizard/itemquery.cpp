/*
 * Builds the item grid's query by appending to the fixed filter. Each clause adds its "?" and its
 * value in the same step, so the values stay in placeholder order behind the fixed ones.
 */
#include "pages/wizard/itemquery.h"

#include "vb/dates.h"
#include "vb/text.h"

namespace wizard {

namespace {

void addDates(SqlPart& query, const SelectionState& state)
{
    // Each end is optional and inclusive; with only `to` set, the rows run up to and including
    // that day.
    if (state.from) {
        query.text += QStringLiteral(" and DATE >= ?");
        query.params.append(vb::Variant(*state.from));
    }
    if (state.to) {
        query.text += QStringLiteral(" and DATE <= ?");
        query.params.append(vb::Variant(*state.to));
    }
}

void addType(SqlPart& query, const SelectionState& state)
{
    query.text += QStringLiteral(" and ITEM = ?");
    query.params.append(vb::Variant(vb::trim(state.typeCode)));
}

} // namespace

SqlPart itemQuery(const QString& table, const SqlPart& fixed, const SelectionState& state,
                  const QString& order)
{
    SqlPart query{QStringLiteral("select * from ") + table + fixed.text, fixed.params};
    switch (state.selection) {
    case selection::Date:
        addDates(query, state);
        break;
    case selection::Type:
        addType(query, state);
        break;
    case selection::Both:
        addType(query, state);
        addDates(query, state);
        break;
    default:
        break;
    }
    query.text += QStringLiteral(" order by ") + order;
    return query;
}

std::optional<vb::Date> boxDate(const QString& text)
{
    QString digits = vb::trim(text);
    digits.remove(QLatin1Char('_'));
    // A box showing "__/__/____" loses its underscores and slashes and leaves nothing. The parse
    // below gets the box's own text, as `digits` serves only this test.
    if (digits.remove(QLatin1Char('/')).isEmpty())
        return std::nullopt;
    return vb::parseDate(vb::trim(text));
}

} // namespace wizard
