// The rules of the return in one place. Each page whose boxes are worked out keeps its rules beside
// its box table (a PageRules: the page, the tables its rules read, and the rule over a row of its
// boxes); the page library registers them with its pages. reworkPerson runs every page's rules for
// a person over the stored rows, in the order the carries need (a page after the pages it reads),
// and stores the worked-out boxes that differ: whatever wrote last, the stored return is what the
// pages' rules give over its rows. Every writer of a person's rows calls it inside its own
// transaction; writers below the pages go through kelbase::reworkPerson (shell/rework.h).
//
//     jet::Transaction transaction(db);
//     ... write _SE1 for person 7, copy 2 ...
//     pages::reworkPerson(db, 7, {{QStringLiteral("_SE1"), 2}});
//     transaction.commit();
#pragma once

#include "pages/main/boxes.h"
#include "pages/main/boxrow.h"
#include "shell/rework.h"
#include "vb/variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>

namespace jet {
class Database;
}

namespace pages {

// What a page's rules read besides their own row: the person's other rows as they stand (inside
// reworkPerson, as already worked out by their own rules).
class RuleInputs
{
public:
    virtual ~RuleInputs() = default;
    // The copy of the row being worked out (0 on a table kept by person alone).
    virtual std::int16_t copy() const = 0;
    // A column of the person's row of `table` as its page shows it (trimmed, "" for Null), of the
    // copy given or else the row's own copy (any copy on a table kept by person alone); nothing
    // when the person has no such row.
    virtual std::optional<QString> column(const QString& table, const QString& column,
                                          std::optional<std::int16_t> copy = std::nullopt) const = 0;
    // A column of the person's PERSONS row (Null when there is none).
    virtual vb::Variant person(const QString& column) const = 0;
};

// Inputs that hold no row (for rules that read none).
const RuleInputs& noInputs();

// A page's rules. `reads` names every table the rule reads through RuleInputs ("PERSONS" for the
// person's own row); the rule returns false when a row it needs is missing, and the row is then
// left as it is. A rule never has side effects: it may be run over any stored row at any time.
struct PageRules
{
    const PageDef* page = nullptr;
    std::span<const char* const> reads{};
    bool (*apply)(BoxRow& row, const RuleInputs& inputs) = nullptr;
};

// Registers a page's rules (again for the same table: replaces them) and installs reworkPerson as
// kelbase::reworkPerson.
void addPageRules(const PageRules& rules);
// The rules of a page table; nullptr for a page without worked-out boxes.
const PageRules* rulesOf(const QString& table);
// The tables with rules, in the order reworkPerson runs them.
QStringList ruleOrder();

// Runs the rules of `table` over `row` (the boxes of the person's row of that copy), reading the
// other rows as stored now. A window previews its figures so: a row it reads that is missing reads
// as one of empty boxes (the window's own row then is not written). False when the table has no
// rules.
bool applyStoredRules(const jet::Database& db, const QString& table, std::int32_t person, std::int16_t copy,
                      BoxRow& row);

// A row reworkPerson left as stored because its rules could not work its stored figures (a total
// beyond 32 bits that another program stored), with the error's text.
struct RowLeft
{
    std::int32_t person = 0;
    QString table;
    std::int16_t copy = 0;
    QString error;
};

struct PersonReworked
{
    // Every row the rules ran over, by table and copy, as it now stands (its worked-out boxes
    // marked as such: BoxRow::workedOut).
    std::map<std::pair<QString, std::int16_t>, BoxRow> rows;
    // How many rows were written (0: the person was up to date).
    int rowsWritten = 0;
    QList<RowLeft> left;
};

// For the person: the rules of every table downstream of `written` (written tables included; every
// table when empty), for the copies written and the copies that read them, run over the stored rows
// in ruleOrder(), storing the worked-out boxes that differ from what is stored (an empty box that
// works out to 0 stays empty; a typed box is never written). Runs inside the caller's transaction
// (or, without one, in its own, taken only when a row changes). Database errors are raised and
// leave the rows as they were; a rule that fails over stored figures leaves its row as stored and
// is listed in `left`. Table names are matched without regard to case.
PersonReworked reworkPerson(const jet::Database& db, std::int32_t person,
                            const QList<kelbase::WrittenRows>& written = {});

// Every person's return worked out again (reworkPerson for each PERSONS row), in the caller's
// transaction. The rows left, of every person. The upgrade step of the database (jet/upgrade.h)
// runs it, and the start names the rows left once the main window is up (kelbase::tellWhenStarted).
QList<RowLeft> reworkEveryPerson(const jet::Database& db);

// Registers work that the upgrade of a database does before it works every return out: rows an
// earlier version stored brought to what this version stores where the rules would otherwise
// rework away a figure the user gave (a wizard's items, the boxes they were summed into). Each runs
// once per upgrade, in the upgrade's transaction, in the order registered; registering one again
// changes nothing.
void addEarlierRowsWork(void (*work)(const jet::Database& db));

// The columns of a page's boxes that a row's rules worked out (BoxRow::workedOut).
QStringList workedOutColumns(const QString& table, const BoxRow& row);

} // namespace pages
