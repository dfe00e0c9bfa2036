/*
 * Works out the derived boxes of a person's return pages and stores the columns that change. The
 * rules of each page table sit in one registry, which orders them so that a page runs after the
 * pages it reads, cycles aside. A run turns the rows just written into scopes of copies, walks the
 * tables in that order and hands each page's results to the later ones through a shared row cache,
 * so a carried figure travels down the chain in a single pass. One transaction per person covers
 * the changes. The database upgrade runs the same pass for every person.
 */
#include "pages/main/rework.h"

#include "jet/database.h"
#include "jet/recordset.h"
#include "jet/upgrade.h"
#include "pages/main/pageboxes.h"
#include "pages/main/rowcodec.h"
#include "pages/main/storedrow.h"
#include "shell/core/checks.h"
#include "shell/startup.h"
#include "vb/error.h"
#include "vb/text.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace pages {

namespace {

const QString Persons = QStringLiteral("PERSONS");
const QString CopyColumn = QStringLiteral("COPY");

// One registered page table with its rules, its box conversions and the tables it reads. The
// registry holds entries by unique_ptr, so the raw pointers in the cached order stay good while
// the vector grows.
struct Entry
{
    PageRules rules;
    QString table; // upper case
    bool perCopy = false;
    std::unique_ptr<PageBoxes> boxes;
    QStringList reads; // upper case
};

struct Registry
{
    std::vector<std::unique_ptr<Entry>> entries; // in registration order
    std::vector<const Entry*> order;             // empty until worked out
};

// Built on the first call, so it exists however early a page registers.
Registry& registry()
{
    static Registry rules;
    return rules;
}

// Null for a table without rules. The name may come in any case, since it is compared in upper
// case.
const Entry* entryOf(const QString& table)
{
    const QString name = table.toUpper();
    for (const auto& entry : registry().entries)
        if (entry->table == name)
            return entry.get();
    return nullptr;
}

// A page after every registered page it reads; the pages no carry orders stay in registration order.
const std::vector<const Entry*>& order()
{
    Registry& all = registry();
    if (!all.order.empty() || all.entries.empty())
        return all.order;
    std::vector<const Entry*> left;
    for (const auto& entry : all.entries)
        left.push_back(entry.get());
    // A table without rules counts as placed: no run works it out, and waiting for it would push
    // its reader into the cycle branch below.
    const auto placed = [&](const QString& table) {
        return !entryOf(table) || std::any_of(all.order.begin(), all.order.end(),
                                              [&](const Entry* entry) { return entry->table == table; });
    };
    // Places one page per pass, so the loop ends even with a cycle. If A reads B and B reads C,
    // registered in that order, the passes place C, then B, then A. Each search starts at the
    // front, which keeps registration order among pages that are ready together; a page that reads
    // its own table does not wait for itself.
    while (!left.empty()) {
        const auto ready = std::find_if(left.begin(), left.end(), [&](const Entry* entry) {
            return std::all_of(entry->reads.begin(), entry->reads.end(),
                               [&](const QString& read) { return read == entry->table || placed(read); });
        });
        // A cycle cannot be ordered: its pages run as registered.
        const auto next = ready != left.end() ? ready : left.begin();
        all.order.push_back(*next);
        left.erase(next);
    }
    return all.order;
}

// False for a table without rules too, even if its rows have copies; Inputs::column settles that
// case from the rows themselves.
bool perCopyTable(const QString& table)
{
    const Entry* entry = entryOf(table);
    return entry && entry->perCopy;
}

// The text a column shows: a box's by its conversion, any other column's trimmed, "" for Null.
QString shownText(const Entry* entry, const QString& column, const vb::Variant& value)
{
    if (entry) {
        for (const BoxDef& box : entry->boxes->boxes()) {
            if (!box.holdsBox() || box.column.toString().compare(column, Qt::CaseInsensitive) != 0)
                continue;
            const BoxValue shown = shownValue(box, value);
            // Rules read columns as text, so a tick is handed over as its number.
            return box.kind == BoxKind::Tick ? QString::number(shown.tick) : shown.text;
        }
    }
    return kelbase::vNullToText(value).trimmed();
}

using Columns = QHash<QString, QString>; // upper-case column -> text

// The copy of the current row (0 for a row without one).
std::int16_t copyOf(const jet::Recordset& rs)
{
    const vb::Variant copy = rs.Field(CopyColumn);
    return copy.isNull() || copy.isEmpty() ? std::int16_t(0) : std::int16_t(copy.toInteger());
}

// The person's rows, each table read once, as they stand: stored, or as the rules worked them out
// earlier in the same run. A read that fails is remembered, so that its error is never taken for
// one of the rules'.
class PersonRows
{
public:
    PersonRows(const jet::Database& db, std::int32_t person) : m_db(db), m_person(person) {}

    bool failed() const { return m_failed; }
    std::int32_t person() const { return m_person; }

    // The reference points into m_tables, and std::map keeps it good while other tables are
    // loaded. A table without rows is cached as an empty map and not queried again; a failed read
    // caches nothing.
    const std::map<std::int16_t, Columns>& rowsOf(const QString& table)
    {
        const QString name = table.toUpper();
        if (const auto found = m_tables.find(name); found != m_tables.end())
            return found->second;
        std::map<std::int16_t, Columns> rows;
        guarded([&] {
            const Entry* entry = entryOf(name);
            jet::Recordset rs = m_db.OpenRecordset(QStringLiteral("select * from %1 where PERSONNO = ?").arg(name),
                                                   {vb::Variant(m_person)});
            const QStringList fields = rs.FieldNames();
            // A registered table follows its page definition, any other is per copy when it has a
            // COPY column. Rows without copies share key 0, so if a person had several, the last
            // one read would replace the others.
            const bool byCopy = entry ? entry->perCopy : fields.contains(CopyColumn, Qt::CaseInsensitive);
            for (; !rs.Eof(); rs.MoveNext()) {
                Columns& columns = rows[byCopy ? copyOf(rs) : std::int16_t(0)];
                for (const QString& field : fields)
                    columns.insert(field.toUpper(), shownText(entry, field, rs.Field(field)));
            }
        });
        return m_tables[name] = std::move(rows);
    }

    // Reads the PERSONS row on the first call and keeps it for the run. Null is the answer both
    // for a person without a row and for a column the row does not have.
    vb::Variant personColumn(const QString& column)
    {
        if (!m_personRow) {
            guarded([&] {
                jet::Recordset rs = m_db.OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"),
                                                       {vb::Variant(m_person)});
                std::map<QString, vb::Variant> fields;
                if (!rs.Eof())
                    for (const QString& field : rs.FieldNames())
                        fields[field.toUpper()] = rs.Field(field);
                m_personRow = std::move(fields);
            });
        }
        const auto found = m_personRow->find(column.toUpper());
        return found != m_personRow->end() ? found->second : vb::Variant(vb::Null);
    }

    // A row the rules worked out: its boxes as they now read.
    void setWorked(const Entry& entry, std::int16_t copy, const BoxRow& row)
    {
        // The table must be loaded first. Were the copy's columns put into a table not yet read,
        // rowsOf would find that entry and never read the other copies.
        rowsOf(entry.table);
        Columns& columns = m_tables[entry.table][copy];
        for (const BoxDef& box : entry.boxes->boxes())
            if (box.holdsBox() && box.kind != BoxKind::Tick && row.workedOut(box.array(), box.index))
                columns.insert(box.column.toString().toUpper(), row.text(box.array(), box.index).trimmed());
    }

private:
    template <class Read> void guarded(const Read& read)
    {
        try {
            read();
        } catch (...) {
            // Nothing clears the flag, so one failed read marks this object for the rest of its
            // life.
            m_failed = true;
            throw;
        }
    }

    const jet::Database& m_db;
    std::int32_t m_person;
    // Upper-case table name, then copy (0 for a row without one), then the columns as text.
    std::map<QString, std::map<std::int16_t, Columns>> m_tables;
    // Unset until the first read; an empty map means the person has no row.
    std::optional<std::map<QString, vb::Variant>> m_personRow;
    bool m_failed = false;
};

// What the rules of one row may ask for, with that row's copy as the default. It keeps only a
// reference to the cache, so it must not outlive its PersonRows.
class Inputs final : public RuleInputs
{
public:
    // missingEmpty: a row that is missing reads as one of empty boxes.
    Inputs(PersonRows& rows, std::int16_t copy, bool missingEmpty = false)
        : m_rows(rows), m_copy(copy), m_missingEmpty(missingEmpty)
    {
    }

    std::int16_t copy() const override { return m_copy; }

    std::optional<QString> column(const QString& table, const QString& column,
                                  std::optional<std::int16_t> copy) const override
    {
        const std::map<std::int16_t, Columns>& rows = m_rows.rowsOf(table);
        // A page on copy 2 gets row 2 of a per-copy table and row 0 of one kept by person. For a
        // table without rules the presence of key 0 decides which kind it is.
        const auto row = perCopyTable(table) || !rows.contains(0) ? rows.find(copy.value_or(m_copy)) : rows.find(0);
        if (row == rows.end())
            return m_missingEmpty ? std::optional(QString()) : std::nullopt;
        // A column the row does not have reads as an empty text; only a missing row can give
        // nullopt.
        return row->second.value(column.toUpper());
    }

    vb::Variant person(const QString& column) const override { return m_rows.personColumn(column); }

private:
    PersonRows& m_rows;
    std::int16_t m_copy;
    bool m_missingEmpty;
};

// The copies of a table a run covers.
struct Scope
{
    // Once set, the copies listed no longer matter.
    bool every = false;
    std::set<std::int16_t> copies;

    bool empty() const { return !every && copies.empty(); }
    bool covers(std::int16_t copy) const { return every || copies.contains(copy); }
    void add(const Scope& other)
    {
        every = every || other.every;
        copies.insert(other.copies.begin(), other.copies.end());
    }
};

// The copies of `entry` that the rows written so far reach: the copies written of the table itself,
// the same copies of the per-copy tables it reads, every copy for a table kept by person alone.
Scope scopeOf(const Entry& entry, const std::map<QString, Scope>& reached)
{
    // Relies on `reached` already holding the tables that run earlier, which is why reworkPerson
    // adds to it as it goes.
    Scope scope;
    if (const auto own = reached.find(entry.table); own != reached.end())
        scope.add(own->second);
    for (const QString& read : entry.reads) {
        const auto from = reached.find(read);
        if (from == reached.end() || read == entry.table)
            continue;
        // Copy numbers carry over only between two per-copy tables: copy 2 written there means
        // copy 2 here. A change in a table kept by person, or in one without rules, may touch any
        // copy of this page, so all are covered.
        if (!entry.perCopy || !perCopyTable(read) || from->second.every)
            scope.every = true;
        else
            scope.add(from->second);
    }
    // The single row of such a table is looked up as copy 0, which a written copy number such as 2
    // would not cover.
    if (!entry.perCopy && !scope.empty())
        scope.every = true;
    return scope;
}

// The entry's rows of the person that the scope covers, worked out and the changes stored.
void reworkRows(const jet::Database& db, const Entry& entry, const Scope& scope, PersonRows& rows,
                std::optional<jet::Transaction>& transaction, PersonReworked& result)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from %1 where PERSONNO = ?").arg(entry.table),
                                         {vb::Variant(rows.person())});
    const std::span<const BoxDef> boxes = entry.boxes->boxes();
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::int16_t copy = entry.perCopy ? copyOf(rs) : std::int16_t(0);
        if (!scope.covers(copy))
            continue;
        // A missing row is reported as missing here, whereas applyStoredRules has it read as empty
        // boxes.
        const Inputs inputs(rows, copy);
        bool ran = false;
        Reworked worked;
        try {
            worked = rework(rs, boxes, [&](BoxRow& row) { ran = entry.rules.apply(row, inputs); });
        } catch (const vb::Error& error) {
            // A failed read of the inputs ends the whole run before its commit. Any other error
            // costs this row alone: it is listed in `left`, keeps its stored boxes, and later
            // pages read it as stored.
            if (rows.failed())
                throw;
            result.left.append(
                {.person = rows.person(), .table = entry.table, .copy = copy, .error = error.description()});
            result.rows[{entry.table, copy}] = storedBoxes(rs, boxes);
            continue;
        }
        if (!ran) {
            result.rows[{entry.table, copy}] = storedBoxes(rs, boxes);
            continue;
        }
        // Cache and result take the worked row even when no column changes, so later pages and the
        // page on screen see the same figures.
        rows.setWorked(entry, copy, worked.row);
        result.rows[{entry.table, copy}] = worked.row;
        if (worked.changes.isEmpty())
            continue;
        // Opened at the first change, so a run that alters nothing starts no transaction. It stays
        // open across the remaining tables until reworkPerson commits, and may sit inside one the
        // caller holds, as in a page's save.
        if (!transaction)
            transaction.emplace(db);
        rs.Edit();
        for (const ColumnChange& change : worked.changes)
            rs.SetField(change.column, change.value);
        rs.Update();
        ++result.rowsWritten;
    }
}

// Answers as though the person had no rows at all. PageBase::rules uses it when no database is
// open, so that rules can still run on the page's own boxes.
class NoInputs final : public RuleInputs
{
public:
    std::int16_t copy() const override { return 0; }
    std::optional<QString> column(const QString&, const QString&, std::optional<std::int16_t>) const override
    {
        return std::nullopt;
    }
    vb::Variant person(const QString&) const override { return vb::Variant(vb::Null); }
};

// The database upgrade's step (below).
void upgradeReturns(const jet::Database& db);

std::vector<void (*)(const jet::Database&)>& earlierRowsWork()
{
    static std::vector<void (*)(const jet::Database&)> work;
    return work;
}

} // namespace

const RuleInputs& noInputs()
{
    static const NoInputs none;
    return none;
}

void addPageRules(const PageRules& rules)
{
    Registry& all = registry();
    auto entry = std::make_unique<Entry>();
    // The copy still points to the page definition, which must therefore last as long as the
    // registry.
    entry->rules = rules;
    entry->table = rules.page->table.toString().toUpper();
    entry->perCopy = rules.page->rows == Rows::PerCopy;
    entry->boxes = std::make_unique<PageBoxes>(*rules.page);
    for (const char* read : rules.reads)
        entry->reads.append(QString::fromLatin1(read).toUpper());
    // A table has one entry. Registering it again replaces the rules in the same place, keeping
    // its turn, and ends the life of any pointer rulesOf gave out for it.
    const auto same = std::find_if(all.entries.begin(), all.entries.end(),
                                   [&](const auto& held) { return held->table == entry->table; });
    if (same != all.entries.end())
        *same = std::move(entry);
    else
        all.entries.push_back(std::move(entry));
    // The cached order may point to the entry just replaced, and the new page may change the
    // sequence, so order() builds it afresh on its next call.
    all.order.clear();
    jet::setReturnsRework(upgradeReturns);
    kelbase::setPersonRework([](const jet::Database& db, std::int32_t person,
                                const QList<kelbase::WrittenRows>& written) { pages::reworkPerson(db, person, written); });
}

const PageRules* rulesOf(const QString& table)
{
    const Entry* entry = entryOf(table);
    return entry ? &entry->rules : nullptr;
}

QStringList ruleOrder()
{
    QStringList tables;
    for (const Entry* entry : order())
        tables.append(entry->table);
    return tables;
}

// Works out a row as it stands on the page: the caller's row supplies the page's own boxes, while
// figures from other rows come from the database. Only `row` is changed, nothing is stored. False
// means the table has no rules and the row was left alone.
bool applyStoredRules(const jet::Database& db, const QString& table, std::int32_t person, std::int16_t copy,
                      BoxRow& row)
{
    const Entry* entry = entryOf(table);
    if (!entry)
        return false;
    PersonRows rows(db, person);
    entry->rules.apply(row, Inputs(rows, copy, true));
    return true;
}

// An empty list covers the whole return. Otherwise, say copy 2 of table A is written, per-copy B
// reads A, and C, kept by person, reads B: A and B run for copy 2, then C for its one row. Tables
// that nothing written reaches are skipped.
PersonReworked reworkPerson(const jet::Database& db, std::int32_t person, const QList<kelbase::WrittenRows>& written)
{
    std::map<QString, Scope> reached;
    for (const kelbase::WrittenRows& rows : written) {
        Scope& scope = reached[rows.table.toUpper()];
        if (rows.copy)
            scope.copies.insert(*rows.copy);
        else
            scope.every = true;
    }
    PersonRows rows(db, person);
    PersonReworked result;
    std::optional<jet::Transaction> transaction;
    for (const Entry* entry : order()) {
        Scope scope;
        if (written.isEmpty())
            scope.every = true;
        else
            scope = scopeOf(*entry, reached);
        if (scope.empty())
            continue;
        // Recorded whether or not a figure changes, so the pages that read this table are reached
        // in their turn.
        reached[entry->table].add(scope);
        reworkRows(db, *entry, scope, rows, transaction, result);
    }
    if (transaction)
        transaction->commit();
    return result;
}

QList<RowLeft> reworkEveryPerson(const jet::Database& db)
{
    QList<std::int32_t> persons;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select REFNO from PERSONS"), jet::RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        persons.append(rs.Field(QStringLiteral("REFNO")).toLong());
    // The numbers are collected and the recordset closed first, so that it is not open while the
    // runs below write.
    rs.Close();
    QList<RowLeft> left;
    // Each person gets a fresh cache and a separate transaction. An error that reworkPerson does
    // not put down to a single row stops the loop here.
    for (std::int32_t person : persons)
        left.append(reworkPerson(db, person).left);
    return left;
}

namespace {

// The upgrade's step: the rows of earlier versions brought up, then every return worked out, the
// rows left named by person and page.
void upgradeReturns(const jet::Database& db)
{
    for (const auto work : earlierRowsWork())
        work(db);
    QStringList named;
    for (const RowLeft& row : reworkEveryPerson(db)) {
        jet::Recordset person = db.OpenRecordset(QStringLiteral("select NAME from PERSONS where REFNO = ?"),
                                                 {vb::Variant(row.person)});
        const QString name = person.Eof() ? QString() : vb::trim(kelbase::vNullToText(person.Field(QStringLiteral("NAME"))));
        const Entry* entry = entryOf(row.table);
        QString page = entry ? text(entry->rules.page->caption) : row.table;
        if (entry && entry->perCopy)
            page += QStringLiteral(" (copy %1)").arg(row.copy);
        // Both texts go in through one arg call, so a "%2" inside a name is not taken for a place
        // marker.
        named.append(QStringLiteral("%1: %2").arg(name, page));
    }
    if (!named.isEmpty())
        kelbase::tellWhenStarted(QStringLiteral("Some figures of returns saved by an earlier version could not be "
                                                "worked out, and are left as they were stored:\n") +
                                 named.join(QLatin1Char('\n')));
}

} // namespace

// Steps run in the order added, and one added twice runs once. The hook is set here as well, so
// the steps run even if no page registers rules.
void addEarlierRowsWork(void (*work)(const jet::Database& db))
{
    auto& all = earlierRowsWork();
    if (std::find(all.begin(), all.end(), work) == all.end())
        all.push_back(work);
    jet::setReturnsRework(upgradeReturns);
}

// The answer holds for this row once its rules have run, because the row itself is asked which
// boxes were worked out. A table without rules gives an empty list.
QStringList workedOutColumns(const QString& table, const BoxRow& row)
{
    QStringList columns;
    if (const Entry* entry = entryOf(table))
        for (const BoxDef& box : entry->boxes->boxes())
            if (box.holdsBox() && row.workedOut(box.array(), box.index))
                columns.append(box.column.toString());
    return columns;
}

} // namespace pages
