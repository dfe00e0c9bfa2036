/*
 * Moves a share event between the wizard's ShareEvent and the database: its details in the copy's
 * row of _SS2, its summary on one of ten lines of the person's single _SS1 row. The line is never
 * stored; page1LineOf derives it from the event and type codes whenever it is needed. Since
 * several copies can map to the same line, a line counts as a copy's own only while it shows the
 * company stored in that copy's 2_32. Saving, blanking and deleting all rest on that comparison,
 * so the old 2_32 has to be read before it is overwritten.
 */
#include "pages/shares/shareevents.h"

#include "pages/main/boxsums.h"
#include "pages/shares/page1lines.h"
#include "pages/wizard/transfer.h"
#include "shell/checks.h"
#include "shell/core/checks.h"

#include <cstdlib>

namespace pages::shares {

namespace {

const QString Page2 = QStringLiteral("_SS2");
const QString Page1 = QStringLiteral("_SS1");
// What an untouched date mask shows; it counts as no date.
const QString EmptyDate = QStringLiteral("__/__/____");

// The _SS2 columns of the wizard's stored amounts and of its dates, by box.
struct AmountColumn
{
    int box;
    const char* column;
};
// Listed with the grant column where a figure has two; columnOf switches to the exercise column.
constexpr AmountColumn StoredAmounts[] = {
    {amount::MarketValue, "2_40"}, {amount::Shares, "2_36a"},   {amount::OptionPrice, "2_37a"},
    {amount::Received, "2_41"},    {amount::GrantValue, "2_39"}, {amount::PaidForOption, "2_38a"},
};
constexpr std::array<const char*, 4> DateColumns{"2_34a", "2_34b", "2_34c", "2_35"};

// The column of a stored amount for the event: an exercise's number of shares and option price
// stand in the exercise column of 2.36 and 2.37, every other event's in the grant column.
QString columnOf(const AmountColumn& stored, int eventCode)
{
    if (eventCode == event::Exercise && stored.box == amount::Shares)
        return QStringLiteral("2_36b");
    if (eventCode == event::Exercise && stored.box == amount::OptionPrice)
        return QStringLiteral("2_37b");
    return QString::fromLatin1(stored.column);
}

QString name(const char* column)
{
    return QString::fromLatin1(column);
}

// A code stored as a number: 0 when empty, Null or not a number.
int codeOf(const vb::Variant& value)
{
    // Going through text lets empty and Null share one path with real numbers: "3" gives 3, while
    // "" and "2.0" fail toInt and give 0.
    const QString text = kelbase::vNullToText(value);
    bool ok = false;
    const int code = text.toInt(&ok);
    return ok ? code : 0;
}

// A code within 1 to `last`, 1 for anything else.
int within(int code, int last)
{
    return code >= 1 && code <= last ? code : 1;
}

// The person's row (of the copy) of a page table for reading; closed when there is none.
jet::Recordset readRow(const jet::Database& db, const QString& table, std::int32_t person,
                       std::optional<std::int16_t> copy = std::nullopt)
{
    // The keys must follow the field order of the chosen index: person then copy for COPY, person
    // alone for PERSONNO. Callers test isOpen to learn whether a row was found.
    jet::Recordset rs = db.OpenRecordset(table, jet::RecordsetType::Table);
    rs.SetIndex(copy ? QStringLiteral("COPY") : QStringLiteral("PERSONNO"));
    jet::Params keys{vb::Variant(person)};
    if (copy)
        keys.append(vb::Variant(*copy));
    rs.Seek(QStringLiteral("="), keys);
    if (rs.NoMatch())
        rs.Close();
    return rs;
}

vb::Variant dateValue(const QString& shown)
{
    const QString text = shown.trimmed();
    if (text.isEmpty() || text == EmptyDate)
        return vb::Variant(vb::Null);
    return vb::Variant(text);
}

// The line of a stored copy: its event, and TYPE as the scheme type or the acquisition kind.
int storedLine(int eventCode, int type)
{
    // TYPE holds either code, so it is passed for both and page1LineOf uses the one that suits the
    // event. Codes are not forced into range here: a copy with no event yet gets -1 and owns no
    // line.
    return eventCode > 0 ? page1LineOf(eventCode, type, type) : -1;
}

QString companyOn(const jet::Recordset& ss1, int line)
{
    return kelbase::vNullToText(ss1.Field(name(Page1Lines[std::size_t(line)].company)));
}

// Empties a line's company and tick, and its taxable amount; the grant line's amount is the
// user's own (the wizard never writes it) and stays.
void blankLine(jet::Recordset& ss1, int line)
{
    const Page1Line& columns = Page1Lines[std::size_t(line)];
    ss1.SetField(name(columns.company), vb::Variant(QString()));
    ss1.SetField(name(columns.unquoted), vb::Variant(false));
    if (line != page1LineOf(event::Grant, 1, 1))
        ss1.SetField(name(columns.amount), vb::Variant(QString()));
}

bool lineIsBlank(const jet::Recordset& ss1, int line)
{
    const Page1Line& columns = Page1Lines[std::size_t(line)];
    return companyOn(ss1, line).isEmpty() && kelbase::vNullToText(ss1.Field(name(columns.amount))).isEmpty() &&
           !ss1.Field(name(columns.unquoted)).toBool();
}

// Another copy of the person whose stored event belongs on the line and whose company the line
// shows.
std::optional<int> otherCopyOn(const jet::Database& db, std::int32_t person, std::int16_t copy, int line,
                               const QString& company)
{
    // TYPE and 2_32 are quoted because one can clash with a keyword and the other begins with a
    // digit. The lowest matching copy number wins.
    jet::Recordset others = db.OpenRecordset(
        QStringLiteral("select COPY, EVENT, \"TYPE\", \"2_32\" from _SS2 where PERSONNO = ? and COPY <> ? order by COPY"),
        {vb::Variant(person), vb::Variant(copy)});
    for (; !others.Eof(); others.MoveNext()) {
        if (storedLine(codeOf(others.Field(QStringLiteral("EVENT"))), codeOf(others.Field(QStringLiteral("TYPE")))) ==
                line &&
            kelbase::vNullToText(others.Field(QStringLiteral("2_32"))) == company)
            return codeOf(others.Field(QStringLiteral("COPY")));
    }
    return std::nullopt;
}

void writeLine(jet::Recordset& ss1, int line, const ShareEvent& shown)
{
    const Page1Line& columns = Page1Lines[std::size_t(line)];
    ss1.SetField(name(columns.company), vb::Variant(shown.company));
    ss1.SetField(name(columns.unquoted), vb::Variant(shown.unquoted != 0));
    if (shown.eventCode == event::Grant)
        return;
    // Page 1 takes whole pounds, so the shown text is first reduced to a plain money value and
    // then converted.
    const std::int64_t pounds = poundsOf(plainMoney(shown.amounts[amount::Taxable]));
    wizard::writeBox(ss1, name(columns.amount), vb::Variant(QString::number(pounds)));
}

} // namespace

int page1LineOf(int eventCode, int type, int acquired)
{
    constexpr int Exercise[] = {0, 2, 5};
    constexpr int Cancellation[] = {1, 3, 6};
    constexpr int Acquired[] = {7, 8, 9};
    const auto pick = [](const int (&lines)[3], int code) { return code >= 1 && code <= 3 ? lines[code - 1] : -1; };
    switch (eventCode) {
    case event::Grant:
        return 4;
    case event::Exercise:
        return pick(Exercise, type);
    case event::Cancellation:
        return pick(Cancellation, type);
    case event::Acquired:
        return pick(Acquired, acquired);
    default:
        return -1;
    }
}

QString page1LineName(int line)
{
    const auto& numbers = Page1Numbers[std::size_t(line)];
    return QString::fromLatin1(numbers[0]) + QStringLiteral(" to ") + QString::fromLatin1(numbers[2]);
}

QString plainMoney(const QString& text)
{
    return kelbase::cTextToMoney(text).toString();
}

// Starts from the values now shown and replaces what the row supplies, so without a page 2 row the
// caller gets its own values back with found unset. The company and the unquoted tick may come
// from page 1, which is why the event and type are settled first.
StoredEvent loadShareEvent(const jet::Database& db, std::int32_t person, std::int16_t copy, const ShareEvent& current)
{
    StoredEvent loaded{.values = current};
    ShareEvent& v = loaded.values;
    jet::Recordset ss2 = readRow(db, Page2, person, copy);
    if (!ss2.isOpen())
        return loaded;
    loaded.found = true;
    const int type = codeOf(ss2.Field(QStringLiteral("TYPE")));
    // Codes out of range become 1, so a row with no event yet still opens on a valid tab and
    // choice.
    v.type = within(type, 3);
    v.eventCode = within(codeOf(ss2.Field(QStringLiteral("EVENT"))), 4);
    // For shares acquired, TYPE is the way of acquisition; for other events the choice already
    // shown is kept.
    if (v.eventCode == event::Acquired)
        v.acquired = within(type, 3);
    v.shareClass = kelbase::vNullToText(ss2.Field(QStringLiteral("2_33")));
    for (const AmountColumn& stored : StoredAmounts)
        v.amounts[std::size_t(stored.box)] =
            plainMoney(kelbase::vNullToText(ss2.Field(columnOf(stored, v.eventCode))));
    for (std::size_t d = 0; d < DateColumns.size(); ++d)
        v.dates[d] = kelbase::vDateToText(ss2.Field(name(DateColumns[d])));
    const QString own = kelbase::vNullToText(ss2.Field(QStringLiteral("2_32")));
    ss2.Close();
    if (!own.isEmpty())
        v.company = own;

    jet::Recordset ss1 = readRow(db, Page1, person);
    if (!ss1.isOpen())
        return loaded;
    const int line = page1LineOf(v.eventCode, v.type, v.acquired);
    loaded.unquoted = 0;
    if (line >= 0) {
        // A copy without a company of its own borrows the one on its line, and companyFromLine
        // tells the caller so.
        if (own.isEmpty()) {
            v.company = companyOn(ss1, line);
            loaded.companyFromLine = true;
        }
        loaded.unquoted = ss1.Field(name(Page1Lines[std::size_t(line)].unquoted)).toBool() ? 1 : 0;
    }
    return loaded;
}

// The two rows are written by separate Updates and no transaction is opened here, so keeping both
// or neither is up to the caller. The result says whether page 2 was written, which line was used
// and which other copy lost its line.
SaveOutcome saveShareEvent(const jet::Database& db, std::int32_t person, std::int16_t copy, const ShareEvent& shown,
                           const Loaded& loaded)
{
    SaveOutcome outcome;
    jet::Recordset ss2 = wizard::pageRow(db, Page2, person, copy);
    if (!ss2.isOpen())
        return outcome;
    // These three describe the copy as stored and must be read before the SetField calls below
    // replace them.
    const QString storedCompany = kelbase::vNullToText(ss2.Field(QStringLiteral("2_32")));
    const int storedEvent = codeOf(ss2.Field(QStringLiteral("EVENT")));
    const int ownLine = storedLine(storedEvent, codeOf(ss2.Field(QStringLiteral("TYPE"))));
    // One column serves both choices, and the event stored beside it tells which is meant.
    const int type = shown.eventCode == event::Acquired ? shown.acquired : shown.type;
    ss2.SetField(QStringLiteral("TYPE"), vb::Variant(std::int16_t(type)));
    ss2.SetField(QStringLiteral("EVENT"), vb::Variant(std::int16_t(shown.eventCode)));
    ss2.SetField(QStringLiteral("2_32"), vb::Variant(shown.company));
    ss2.SetField(QStringLiteral("2_33"), vb::Variant(shown.shareClass));
    for (const AmountColumn& stored : StoredAmounts)
        ss2.SetField(columnOf(stored, shown.eventCode), vb::Variant(plainMoney(shown.amounts[std::size_t(stored.box)])));
    for (std::size_t d = 0; d < DateColumns.size(); ++d)
        ss2.SetField(name(DateColumns[d]), dateValue(shown.dates[d]));
    ss2.Update();
    ss2.Close();
    // Set before page 1 is opened, so a missing page 1 row still reports page 2 as written, with
    // no line given.
    outcome.written = true;

    jet::Recordset ss1 = wizard::pageRow(db, Page1, person);
    if (!ss1.isOpen())
        return outcome;
    const int line = page1LineOf(shown.eventCode, shown.type, shown.acquired);
    const int loadedLine = page1LineOf(loaded.eventCode, loaded.type, loaded.acquired);
    outcome.line = line;
    // The line the copy was shown on goes blank when the event moved off it, as long as it still
    // holds this copy's event.
    if (storedEvent > 0 && loadedLine >= 0 && loadedLine != line && companyOn(ss1, loadedLine) == storedCompany)
        blankLine(ss1, loadedLine);
    if (line >= 0) {
        const QString held = companyOn(ss1, line);
        const bool holdsMine = ownLine == line && held == storedCompany;
        if (!holdsMine && !lineIsBlank(ss1, line))
            outcome.replacedCopy = otherCopyOn(db, person, copy, line, held);
        writeLine(ss1, line, shown);
    }
    // Must follow both the blanking and the writing, since each can change an amount in the sum.
    CalcPage1Totals(ss1);
    ss1.Update();
    ss1.Close();
    return outcome;
}

// Has to run while the copy's page 2 row still exists, because the event, type and company that
// identify the line are read from it.
void blankLineOfDeletedCopy(const jet::Database& db, std::int32_t person, std::int16_t copy)
{
    jet::Recordset ss2 = readRow(db, Page2, person, copy);
    if (!ss2.isOpen())
        return;
    const int line =
        storedLine(codeOf(ss2.Field(QStringLiteral("EVENT"))), codeOf(ss2.Field(QStringLiteral("TYPE"))));
    const QString company = kelbase::vNullToText(ss2.Field(QStringLiteral("2_32")));
    ss2.Close();
    if (line < 0)
        return;
    jet::Recordset ss1 = wizard::pageRow(db, Page1, person);
    if (!ss1.isOpen())
        return;
    if (companyOn(ss1, line) != company) {
        // The line now shows another company, so the edit is dropped and page 1 stays as it was.
        ss1.CancelUpdate();
        return;
    }
    blankLine(ss1, line);
    CalcPage1Totals(ss1);
    ss1.Update();
    ss1.Close();
}

} // namespace pages::shares
