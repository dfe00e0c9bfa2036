/*
 * Sums item rows, fits the totals to boxes and writes them into page rows, while keeping watch
 * over figures the user typed. guardedWrite ties this together: it reads the guarded rows, runs
 * the work and the pages' rules, reads the rows again and checks the differences against
 * WIZ_WRITTEN, the record of what transfers last wrote in each box. That order matters, because
 * the first reading must precede the work and the record may be renewed only after the check.
 * Boxes and record change in one transaction, so they cannot drift apart.
 */
#include "pages/wizard/transfer.h"

#include "pages/main/rework.h"
#include "persons/returns.h"
#include "shell/core/checks.h"
#include "vb/text.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <utility>

namespace wizard {

vb::Currency money(const vb::Variant& value)
{
    return value.isNull() || value.isEmpty() ? vb::Currency() : value.toCurrency();
}

QList<ItemType> itemTypes(const jet::Database& db, const QString& group)
{
    QList<ItemType> types;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from COLLATE_ITEMS where FORM_GROUP = ?"),
                                         {vb::Variant(group)});
    for (; !rs.Eof(); rs.MoveNext()) {
        const vb::Variant code = rs.Field(QStringLiteral("ITEM"));
        const vb::Variant name = rs.Field(QStringLiteral("DESC"));
        // The code is kept untrimmed here, and sumItem trims it when binding. A Null code or
        // description becomes an empty text, which lets nameOf fall back on the code.
        types.append({code.isNull() ? QString() : code.toString(),
                      name.isNull() ? QString() : vb::trim(name.toString())});
    }
    return types;
}

QString nameOf(const ItemType& type)
{
    return type.description.isEmpty() ? type.code : type.description;
}

ItemSums sumItem(const jet::Database& db, const ItemScope& scope, const QString& code,
                 const QStringList& columns)
{
    // The table name is the program's own; the person, copy and code are bound.
    QString sql = QStringLiteral("select * from ") + scope.table + QStringLiteral(" where PERSONNO = ?");
    jet::Params params{vb::Variant(scope.person)};
    // Text and values grow in step, so the copy's value has to be added between the person and the
    // code.
    if (scope.copy) {
        sql += QStringLiteral(" and COPY = ?");
        params.append(vb::Variant(*scope.copy));
    }
    sql += QStringLiteral(" and ITEM = ?");
    params.append(vb::Variant(vb::trim(code)));
    ItemSums sums;
    // Every column asked for starts at 0, so an item without rows still has its totals; `rows`
    // tells it apart from one whose amounts add up to 0.
    for (const QString& column : columns)
        sums.totals.insert(column, vb::Currency());
    jet::Recordset rs = db.OpenRecordset(sql, params);
    for (; !rs.Eof(); rs.MoveNext()) {
        ++sums.rows;
        for (const QString& column : columns)
            sums.totals[column] += money(rs.Field(column));
    }
    return sums;
}

void writeBox(jet::Recordset& rs, const QString& column, const vb::Variant& value)
{
    const jet::FieldType type = rs.fieldType(column);
    if (type == jet::FieldType::Text || type == jet::FieldType::Memo)
        rs.SetField(column, vb::Variant(value.toString()));
    else
        rs.SetField(column, value);
}

namespace {

// `raw` in units of `unit` raw units, halves to the even unit.
std::int64_t roundedTo(std::int64_t raw, std::int64_t unit)
{
    // Division cuts towards zero and the rest keeps the sign of `raw`, so the correction goes away
    // from zero. With a unit of 100, 250 leaves 2 and an exact half, and stays 2 because 2 is
    // even; 350 becomes 4 and -350 becomes -4.
    std::int64_t whole = raw / unit;
    const std::int64_t rest = raw % unit;
    const std::int64_t size = rest < 0 ? -rest : rest;
    if (size * 2 > unit || (size * 2 == unit && whole % 2 != 0))
        whole += rest < 0 ? -1 : 1;
    return whole;
}

} // namespace

void checkFits(vb::Currency amount, int width)
{
    // The width counts the minus sign too. At width 10, 2147483647 passes, while -1234567890 has
    // eleven characters and overflows although it lies within the 32-bit range.
    const std::int64_t pounds = roundedTo(amount.raw(), vb::Currency::Scale);
    if (pounds > std::numeric_limits<std::int32_t>::max() || pounds < std::numeric_limits<std::int32_t>::min() ||
        QString::number(pounds).size() > width)
        vb::raise(vb::err::Overflow);
}

QString fittedAmount(vb::Currency amount, int width)
{
    checkFits(amount, width);
    // At width 10, 1234567.89 takes exactly ten characters and keeps its pence; 12345678.91 would
    // take eleven, so it falls through to whole pounds and gives 12345679.
    const std::int64_t pence = roundedTo(amount.raw(), vb::Currency::Scale / 100);
    if (pence % 100 != 0) {
        const QString text = vb::Currency::fromRaw(pence * (vb::Currency::Scale / 100)).toString();
        if (text.size() <= width)
            return text;
    }
    // Rounds the raw amount again and not the pence, which would round twice: 1.4996 at width 2
    // gives 1, whereas its 150 pence would be a half and go to 2.
    return QString::number(roundedTo(amount.raw(), vb::Currency::Scale));
}

jet::Recordset pageRow(const jet::Database& db, const QString& table, std::int32_t person,
                       std::optional<std::int16_t> copy)
{
    jet::Recordset rs = db.OpenRecordset(table, jet::RecordsetType::Table);
    // Seek searches the index set just before it, so its values must follow that index's columns:
    // person then copy, or the person alone.
    if (copy) {
        rs.SetIndex(QStringLiteral("COPY"));
        rs.Seek(QStringLiteral("="), {vb::Variant(person), vb::Variant(*copy)});
    } else {
        rs.SetIndex(QStringLiteral("PERSONNO"));
        rs.Seek(QStringLiteral("="), {vb::Variant(person)});
    }
    if (rs.NoMatch()) {
        rs.Close();
        return rs;
    }
    rs.Edit();
    return rs;
}

// ---- Figures the user typed -------------------------------------------------------------------

namespace {

QString boxText(const vb::Variant& value)
{
    // A tick becomes "1" and a cleared one the empty text, so box values of different types can be
    // compared, and stored in WIZ_WRITTEN, as text.
    if (value.type() == vb::VarType::Boolean)
        return value.toBool() ? QStringLiteral("1") : QString();
    return kelbase::vNullToText(value);
}

// A text that reads as the amount 0 ("0", "0.00", "-0", "(0)").
bool zeroText(const QString& text)
{
    // At least one "0" is needed: an empty text, blanks or a lone "-" do not count as nought.
    bool digit = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('0'))
            digit = true;
        else if (!QStringLiteral(" ,.+-()\u00a3").contains(c))
            return false;
    }
    return digit;
}

bool amountText(const QString& text)
{
    // A result of 0 from the money conversion is not taken as proof of an amount, so a nought must
    // be recognised by its characters or by parseNumber, whose `number` is not used.
    double number = 0;
    return zeroText(text) || kelbase::cNullToMoney(vb::Variant(text)) != vb::Currency() ||
           vb::parseNumber(text, &number);
}

QString defaultName(const QString& column)
{
    // Names that start with a letter keep their underscores.
    if (!column.isEmpty() && column.front().isDigit())
        return QString(column).replace(QLatin1Char('_'), QLatin1Char('.'));
    return column;
}

std::int16_t copyOf(const QStringList& columns, const QList<vb::Variant>& row)
{
    // 0 stands for both a table without a COPY column and a row whose copy is Null or empty.
    for (qsizetype at = 0; at < columns.size(); ++at)
        if (columns[at].compare(QLatin1String("COPY"), Qt::CaseInsensitive) == 0)
            return row[at].isNull() || row[at].isEmpty() ? std::int16_t(0) : std::int16_t(row[at].toLong());
    return 0;
}

bool isKey(const QString& column)
{
    // These columns identify the row and are not boxes, so a comparison passes over them.
    return column.compare(QLatin1String("PERSONNO"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("COPY"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool holdsEntry(const vb::Variant& value)
{
    // Must come before boxText, which would turn a tick into "1" and make it look like a figure.
    if (value.type() == vb::VarType::Boolean)
        return false;
    const QString text = vb::trim(boxText(value));
    return !text.isEmpty() && !zeroText(text);
}

bool sameFigure(const vb::Variant& a, const vb::Variant& b)
{
    const QString first = boxText(a);
    const QString second = boxText(b);
    // Amounts are compared as money first, whatever their spelling. Only when one side is not an
    // amount do the tests below decide.
    if (amountText(first) && amountText(second))
        return kelbase::cNullToMoney(vb::Variant(first)) == kelbase::cNullToMoney(vb::Variant(second));
    // An empty box and a nought count as the same, so filling an empty box with "0.00" loses
    // nothing; empty against "5" differs.
    if (first.isEmpty() || second.isEmpty())
        return (first.isEmpty() || zeroText(first)) && (second.isEmpty() || zeroText(second));
    return vb::trim(first) == vb::trim(second);
}

PageSnapshot::Rows PageSnapshot::read(const jet::Database& db, std::int32_t person, const GuardedPage& page)
{
    Rows rows;
    // Only a pointer is kept, so the caller's list of pages must outlive the snapshot.
    rows.page = &page;
    // The table name is the program's own; the person is bound.
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("select * from ") + QString::fromLatin1(page.table) + QStringLiteral(" where PERSONNO = ?"),
        {vb::Variant(person)});
    rows.columns = rs.FieldNames();
    // The map holds one row per copy number; a later row with the same number takes the place of
    // the earlier one. The argument caps the read at 1,048,576 rows.
    for (const QList<vb::Variant>& row : rs.GetRows(1 << 20))
        rows.values.insert(copyOf(rows.columns, row), row);
    return rows;
}

PageSnapshot PageSnapshot::take(const jet::Database& db, std::int32_t person, std::span<const GuardedPage> pages)
{
    PageSnapshot snapshot;
    snapshot.m_person = person;
    for (const GuardedPage& page : pages)
        snapshot.m_pages.append(read(db, person, page));
    return snapshot;
}

QList<BoxChange> PageSnapshot::changes(const jet::Database& db, const WorkedOut& worked) const
{
    QList<BoxChange> changed;
    for (const Rows& before : m_pages) {
        const GuardedPage& page = *before.page;
        // Reads through the same database object as the caller, so within guardedWrite's
        // transaction this sees the uncommitted work.
        const Rows after = read(db, m_person, page);
        QSet<QString> listed;
        for (const char* column : page.workedOut)
            listed.insert(QString::fromLatin1(column).toUpper());
        const QString table = QString::fromLatin1(page.table).toUpper();
        for (auto row = after.values.cbegin(); row != after.values.cend(); ++row) {
            // A copy that had no row before gives an empty list, and each of its columns then
            // counts as Null before. Rows that have gone since are not reported, because the loop
            // walks the rows present now.
            const QList<vb::Variant> old = before.values.value(row.key());
            const auto rules = worked.find({table, row.key()});
            for (qsizetype c = 0; c < after.columns.size(); ++c) {
                const QString& column = after.columns[c];
                const QString upper = column.toUpper();
                // Both sets hold upper-case names, and the key of `worked` has the table in upper
                // case as well; a name in another case would not be found and its box would be
                // reported.
                if (isKey(column) || listed.contains(upper) || (rules != worked.end() && rules->second.contains(upper)))
                    continue;
                const vb::Variant was = c < old.size() ? old[c] : vb::Variant(vb::Null);
                const vb::Variant& now = row.value()[c];
                // Stricter than sameFigure: "100" turning into "100.00" is a change and gets
                // recorded, though replacedFigures does not ask about it.
                if (boxText(was) == boxText(now))
                    continue;
                changed.append({.table = QString::fromLatin1(page.table),
                                .copy = row.key(),
                                .column = column,
                                .name = page.boxName ? page.boxName(column) : defaultName(column),
                                .before = was,
                                .after = now});
            }
        }
    }
    return changed;
}

QStringList replacedFigures(const jet::Database& db, std::int32_t person, const QList<BoxChange>& changes)
{
    // What transfers last wrote into the person's boxes, by table, copy and column. A row that names
    // no box (a Null another program left) is no record of one: the box's figure counts as typed.
    QMap<QString, vb::Variant> written;
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("select upper(PAGE) || '|' || cast(COPY as integer) || '|' || upper(BOX) as KEY, FIGURE "
                       "from WIZ_WRITTEN where PERSONNO = ? and PAGE is not null and COPY is not null and "
                       "BOX is not null"),
        {vb::Variant(person)});
    for (; !rs.Eof(); rs.MoveNext())
        written.insert(kelbase::vNullToText(rs.Field(QStringLiteral("KEY"))), rs.Field(QStringLiteral("FIGURE")));
    QStringList boxes;
    for (const BoxChange& change : changes) {
        // Nothing is lost when the box held no entry or still holds the same one.
        if (!holdsEntry(change.before) || sameFigure(change.before, change.after))
            continue;
        // Must be built exactly as KEY is in the query above: page "_SE2", copy 1 and column
        // "3_11" give "_SE2|1|3_11".
        const QString key = change.table.toUpper() + QLatin1Char('|') + QString::number(change.copy) +
                            QLatin1Char('|') + change.column.toUpper();
        // The record is compared with the value before the work. If the last transfer wrote 500
        // and the box still held 500, a new 700 goes in without a question; had the user changed
        // it to 600, the box is listed.
        if (const auto last = written.constFind(key); last != written.cend() && sameFigure(*last, change.before))
            continue;
        // Boxes are told apart by name only, so the same box on two copies appears once.
        if (!boxes.contains(change.name))
            boxes.append(change.name);
    }
    return boxes;
}

void recordWritten(const jet::Database& db, std::int32_t person, const QList<BoxChange>& changes)
{
    for (const BoxChange& change : changes) {
        const jet::Params key{vb::Variant(person), vb::Variant(change.table), vb::Variant(change.copy),
                              vb::Variant(change.column)};
        // Deleting first keeps one record per box, as the insert alone would add a second beside
        // the old figure.
        db.Execute(QStringLiteral("delete from WIZ_WRITTEN where PERSONNO = ? and PAGE = ? and COPY = ? and BOX = ?"),
                   key);
        jet::Params values = key;
        // Stored as text in boxText's form, which sameFigure also uses when a later run compares
        // it.
        values.append(vb::Variant(boxText(change.after)));
        db.Execute(QStringLiteral("insert into WIZ_WRITTEN (PERSONNO, PAGE, COPY, BOX, FIGURE) values (?, ?, ?, ?, ?)"),
                   values);
    }
}

QString replaceQuestion(const QStringList& boxes)
{
    return QStringLiteral("These boxes hold entries that the wizard will replace: ") +
           boxes.join(QStringLiteral(", ")) + QStringLiteral(". Replace them?");
}

bool guardedWrite(const jet::Database& db, std::int32_t person, std::span<const GuardedPage> pages,
                  const std::function<void()>& work, const std::function<bool(const QStringList&)>& confirm)
{
    // The box names the user has said yes to; empty on the first pass, so any typed figure at risk
    // leads to the question.
    QStringList agreed;
    // Each pass opens its own transaction and runs `work` afresh. The work can therefore run more
    // than once, and whatever it leaves outside the database must be overwritten on each run, not
    // added to.
    for (;;) {
        jet::Transaction transaction(db);
        const PageSnapshot before = PageSnapshot::take(db, person, pages);
        work();
        QList<kelbase::WrittenRows> written;
        for (const GuardedPage& page : pages)
            written.append({QString::fromLatin1(page.table)});
        PageSnapshot::WorkedOut worked;
        // The rules run after the work and before the comparison, so boxes they fill are known and
        // left out of the question. Before `::`, `pages` means the namespace and not the parameter
        // of that name.
        for (const auto& [row, boxes] : pages::reworkPerson(db, person, written).rows)
            for (const QString& column : pages::workedOutColumns(row.first, boxes))
                worked[{row.first.toUpper(), row.second}].insert(column.toUpper());
        const QList<BoxChange> changed = before.changes(db, worked);
        const QStringList replaced = replacedFigures(db, person, changed);
        // A second pass stands only if each box it replaces was agreed to; a box that was not in
        // the list leads to a new question.
        const bool covered = std::all_of(replaced.cbegin(), replaced.cend(),
                                         [&](const QString& box) { return agreed.contains(box); });
        if (!covered) {
            // Nothing stands while the user is asked; a yes runs the work again on the same rows.
            transaction.rollback();
            if (!confirm(replaced))
                return false;
            // Takes over this pass's full list, which is what the user has just been shown.
            agreed = replaced;
            continue;
        }
        // Recorded before the commit, so a failure here also undoes the boxes.
        recordWritten(db, person, changed);
        transaction.commit();
        return true;
    }
}

void forgetWrittenOfCopies(const jet::Database& db, const persons::CopyDeletion& deletion)
{
    // The supplement's page tables are "_" and its code and the page number ("_SE2").
    const QString prefix = QLatin1Char('_') + deletion.form.toUpper();
    // Comparing the leading characters takes the underscore literally, where LIKE would let it
    // match any character. Form "se" gives the prefix "_SE" of length 3, which covers "_SE1" and
    // "_SE2".
    db.Execute(QStringLiteral("delete from WIZ_WRITTEN where PERSONNO = ? and upper(substr(PAGE, 1, ?)) = ? "
                              "and COPY >= ?"),
               {vb::Variant(deletion.personNo), vb::Variant(std::int32_t(prefix.size())), vb::Variant(prefix),
                vb::Variant(deletion.copy)});
}

// Number and description are copied into the base, so a handler for vb::Error catches this too;
// one that needs the step's name must be placed before it.
TransferFailure::TransferFailure(QString routine, const vb::Error& error)
    : vb::Error(error.number(), error.description()), m_routine(std::move(routine))
{
}

} // namespace wizard
