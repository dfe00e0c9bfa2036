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
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>

namespace persons {
struct CopyDeletion;
}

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
    QString table{};
    std::int32_t person = 0;
    std::optional<std::int16_t> copy{};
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

// Raises Overflow (6) for a total that no amount box of `width` characters holds: whole pounds
// (halves to the even pound) wider than the box or beyond the whole-number range that the page's
// check and the tax calculators read.
void checkFits(vb::Currency amount, int width = 10);

// A total as an amount box of `width` characters takes it: pounds and pence ("233.33", "3.6";
// halves to the even penny), whole pounds when there are no pence or they do not fit (halves to
// the even pound). A total that does not fit at all raises Overflow (checkFits).
QString fittedAmount(vb::Currency amount, int width = 10);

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

// A page table a transfer writes into, for the check that keeps what the user typed there: columns
// the wizard's own figures stand in besides those the page's rules work out (never asked about,
// since the pages rewrite them anyway) and how a column is named to the user (by default "3_11"
// reads "3.11").
struct GuardedPage
{
    const char* table = "";
    std::span<const char* const> workedOut{};
    QString (*boxName)(const QString& column) = nullptr;
};

// One box a transfer changed: its page row (by copy, 0 for a table without copies), the value
// before and after.
struct BoxChange
{
    QString table;
    std::int16_t copy = 0;
    QString column;
    QString name;
    vb::Variant before;
    vb::Variant after;
};

// The person's rows of the guarded pages as they stand, to see afterwards which boxes changed.
class PageSnapshot
{
public:
    static PageSnapshot take(const jet::Database& db, std::int32_t person, std::span<const GuardedPage> pages);
    // The columns the pages' rules worked out, by table (upper case) and copy.
    using WorkedOut = std::map<std::pair<QString, std::int16_t>, QSet<QString>>;
    // The boxes that hold another value now, worked-out ones left out (the page's list and those in
    // `worked`), in the pages' order and each table's column order.
    QList<BoxChange> changes(const jet::Database& db, const WorkedOut& worked = {}) const;

private:
    struct Rows
    {
        const GuardedPage* page = nullptr;
        QStringList columns;
        QMap<std::int16_t, QList<vb::Variant>> values; // by copy
    };
    static Rows read(const jet::Database& db, std::int32_t person, const GuardedPage& page);
    std::int32_t m_person = 0;
    QList<Rows> m_pages;
};

// Whether a box holds an entry the user would miss if it went: a figure that is not 0, or any
// other text (a name, a note, a date); an empty box, a nought and a tick hold none.
bool holdsEntry(const vb::Variant& value);
// Whether two box values are the same entry: the same figure ("12,000.00" and 12000 are), or the
// same text once blanks around it are dropped.
bool sameFigure(const vb::Variant& a, const vb::Variant& b);

// The boxes of `changes` whose entry would be lost: they held an entry, it differs from the new
// value, and it is not what a transfer last wrote there (recorded by recordWritten). Each box once.
QStringList replacedFigures(const jet::Database& db, std::int32_t person, const QList<BoxChange>& changes);
// Records the new values of `changes` as what the transfer wrote, inside the caller's transaction.
void recordWritten(const jet::Database& db, std::int32_t person, const QList<BoxChange>& changes);
// "These boxes hold entries that the wizard will replace: 3.11, 3.12. Replace them?"
QString replaceQuestion(const QStringList& boxes);

// Runs `work` in one transaction over the guarded pages, then the pages' rules over the person's
// rows downstream of them, so the return's worked-out and carried figures follow what the work
// wrote before anything stands. When it would replace figures the user typed, the work is rolled
// back and `confirm` is asked once with the boxes; on yes the work runs
// again and stands, otherwise nothing is written and the result is false. What the work wrote is
// recorded, so the next run replaces it without asking. A failure of the work propagates with
// nothing written.
bool guardedWrite(const jet::Database& db, std::int32_t person, std::span<const GuardedPage> pages,
                  const std::function<void()>& work, const std::function<bool(const QStringList&)>& confirm);

// Deleting a copy: the records of what transfers wrote on that supplement's pages, for the copy and
// the later ones (whose numbers change), are dropped, so their boxes are asked about again.
void forgetWrittenOfCopies(const jet::Database& db, const persons::CopyDeletion& deletion);

} // namespace wizard
