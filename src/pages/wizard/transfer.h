// What every wizard's transfer into the return is made of: the types of an item group, the sums of
// one item code over the person's (and the copy's) item rows, the page row the sums go into, and
// the writer that puts a value into a box column as the table declares it. A transfer that fails
// raises TransferFailure naming its step; the wizard base runs it inside one transaction, so a
// failure leaves every page as it was.
#pragma once

#include "jet/database.h"
#include "jet/recordset.h"
#include "vb/currency.h"
#include "vb/error.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace wizard {

// An amount of an item row or a box: an empty or Null value counts as 0.
vb::Currency money(const vb::Variant& value);

// One COLLATE_ITEMS row of a group: the item code and its description (trimmed).
struct ItemType
{
    QString code;
    QString description;
};
// The group's types in the table's order.
QList<ItemType> itemTypes(const jet::Database& db, const QString& group);
// The description, or the code when the type has none.
QString nameOf(const ItemType& type);

// The rows an item sum looks at: the person's rows of the item table, of one copy when the table
// keeps copies.
struct ItemScope
{
    QString table;
    std::int32_t person = 0;
    std::optional<std::int16_t> copy;
};

// The sums of the named columns over the rows of one item code; an empty amount counts as 0.
struct ItemSums
{
    int rows = 0;
    QMap<QString, vb::Currency> totals;
    vb::Currency operator[](const QString& column) const { return totals.value(column); }
};
ItemSums sumItem(const jet::Database& db, const ItemScope& scope, const QString& code,
                 const QStringList& columns);

// Writes a value into a page column as the table declares it: the value's plain text into a text
// column, the value itself into a number column.
void writeBox(jet::Recordset& rs, const QString& column, const vb::Variant& value);

// The person's row of a page table (of one copy for a page that repeats per copy), ready for
// editing; a closed recordset when there is none.
jet::Recordset pageRow(const jet::Database& db, const QString& table, std::int32_t person,
                       std::optional<std::int16_t> copy = std::nullopt);

// What a transfer could not place: the items (by their type's description) that have rows but no
// box in the return.
struct TransferOutcome
{
    QStringList unplaced;
};

// A failure of a transfer; `routine` names the step ("PutTotal", "PutGains") for the error report.
class TransferFailure : public vb::Error
{
public:
    TransferFailure(QString routine, const vb::Error& error);
    const QString& routine() const { return m_routine; }

private:
    QString m_routine;
};

// Reports the steps done out of the steps in all, before the first and after each.
using TransferProgress = std::function<void(int done, int total)>;

} // namespace wizard
