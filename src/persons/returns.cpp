/*
 * Creates, amends and deletes returns in the database, and carries out the two delete commands
 * with their questions and messages. Saving a return, deleting one and deleting a copy each run
 * through inTransaction, which turns a vb::Error into an Outcome, so their callers test ok instead
 * of catching. A save writes the person first, because the later steps need the person number, and
 * recalculates last, from the finished rows. A section and its page row are added together, and a
 * section found without its row at start gets an empty one. Hooks registered by other code are
 * kept in one list for the program and run before a copy is deleted.
 */
#include "persons/returns.h"

#include "forms/msgbox.h"
#include "jet/database.h"
#include "jet/recordset.h"
#include "shell/box.h"
#include "shell/busy.h"
#include "shell/checks.h"
#include "shell/currentperson.h"
#include "shell/formlist.h"
#include "shell/kelbase.h"
#include "shell/rework.h"
#include "shell/pageform.h"
#include "shell/sections.h"
#include "shell/startup.h"
#include "vb/dates.h"
#include "vb/error.h"
#include "vb/text.h"

#include <QMap>
#include <QSet>
#include <cstdlib>
#include <vector>

namespace persons {

namespace {

// A table name as it stands in a SQL text: the program's own names and names read from the
// database's schema only, quoted.
QString sqlName(const QString& name)
{
    // A parameter can stand for a value but not for a name, so names are put into the text.
    // Quoting is needed for columns that begin with a digit, such as 1_2, and a quote inside a
    // name is doubled so that it does not end the name early.
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString pageName(const Part& part, int page)
{
    return sqlName(pageTable(part, page));
}

// The result refers into details, or to a shared empty text for a part without a count box, so it
// must not be kept longer than details.
const QString& countText(const ReturnDetails& details, const Part& part)
{
    static const QString none;
    if (part.countBox == CountBox::Number)
        return details.numberTexts.at(static_cast<std::size_t>(part.countBoxIndex));
    if (part.countBox == CountBox::Pages)
        return details.pagesTexts.at(static_cast<std::size_t>(part.countBoxIndex));
    return none;
}

// A text that vb::parseDate cannot read is stored as Null without an error, so a caller that wants
// to refuse such a text must do so before saving.
vb::Variant dateOrNull(const QString& text)
{
    if (const auto date = vb::parseDate(text))
        return *date;
    return vb::Null;
}

// Runs one operation in its own transaction: all of it stands, or none of it and the error is
// handed back. `work` may set the person number of the outcome.
Outcome inTransaction(const jet::Database& db, std::int32_t personNo,
                      const std::function<void(std::int32_t& personNo)>& work)
{
    Outcome out;
    out.personNo = personNo;
    try {
        // The transaction lives inside the try block, so when work throws it has already ended
        // without a commit by the time the handler fills in the outcome. Only vb::Error is turned
        // into an outcome; other exceptions pass on to the caller.
        jet::Transaction tx(db);
        work(out.personNo);
        tx.commit();
    } catch (const vb::Error& error) {
        // In create mode work may already have set the number of a person whose row has just been
        // undone, so the number is cleared.
        out.personNo = 0;
        out.error = error.number();
        out.description = error.description();
        return out;
    }
    out.ok = true;
    return out;
}

// The person's row, made current for editing (edit mode) or added (create mode).
jet::Recordset openPersonForWrite(const jet::Database& db, const ReturnDetails& details)
{
    // Both modes return a row that is open for writing; nothing is stored until the caller calls
    // Update.
    if (!details.editMode) {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("PERSONS"), jet::RecordsetType::Dynaset);
        rs.AddNew();
        return rs;
    }
    jet::Recordset rs =
        db.OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"), {details.personNo});
    // Error 3021 is DAO's "No current record". A person who has gone since the dialog opened makes
    // the save fail, rather than being added again under a new number.
    if (rs.Eof())
        vb::raise(3021);
    rs.Edit();
    return rs;
}

// Sets the columns on a row already opened by AddNew or Edit and leaves the Update to the caller.
void writePersonColumns(jet::Recordset& rs, const ReturnDetails& details)
{
    rs.SetField(QStringLiteral("NAME"), details.name);
    rs.SetField(QStringLiteral("DOB"), dateOrNull(details.birthDate));
    rs.SetField(QStringLiteral("WIFEDOB"), dateOrNull(details.spouseBirthDate));
    // Here just the value 1 counts as yes, so a greyed 2 is stored as false, unlike the part ticks
    // below, where any value but 0 counts.
    rs.SetField(QStringLiteral("FEMALE"), details.female == 1);
    rs.SetField(QStringLiteral("MARRIED"), details.married == 1);
    rs.SetField(QStringLiteral("STATUS"), std::int16_t(1));
    rs.SetField(QStringLiteral("FORM"), std::int16_t(1));
    for (const Part& p : parts()) {
        // The main return has no tick column and is passed over.
        if (!p.tickColumn.isEmpty())
            rs.SetField(p.tickColumn, details.ticks.at(static_cast<std::size_t>(p.index)) != 0);
    }
    for (const Part& p : parts()) {
        if (!p.countColumn.isEmpty())
            rs.SetField(p.countColumn, countOf(countText(details, p)));
    }
}

// The empty row in the page table that every section of a page gets.
void addEmptyPageRow(const jet::Database& db, const Part& part, int page, std::int32_t personNo, std::int16_t copy)
{
    // A table without COPY holds one row per person. Its parts, the main return and those without
    // a count box, are given one copy at most by copiesToAdd, so the second statement runs once
    // for each page.
    if (part.pagesHaveCopy)
        db.Execute(QStringLiteral("insert into %1 (PERSONNO, COPY) values (?, ?)").arg(pageName(part, page)),
                   {personNo, copy});
    else
        db.Execute(QStringLiteral("insert into %1 (PERSONNO) values (?)").arg(pageName(part, page)), {personNo});
}

// The sections of one part for copies `copies`, each with its empty page row. A part with one
// repeating page has its other pages once, as copy 1.
void addSections(const jet::Database& db, std::int32_t personNo, const Part& part, CopyRange copies)
{
    // A range that ends before it starts means there is nothing to add, for example 3 to 2 when
    // two copies are held and two are asked for.
    if (copies.first > copies.last)
        return;
    // SECTIONS is the template: each of its rows for the form gives one page with its name and
    // contents, so a page without a template row gets neither a section nor a page row.
    jet::Recordset tpl = db.OpenRecordset(
        QStringLiteral("select * from SECTIONS where FORM = ? order by PAGE"), {QString(part.code)});
    const QString addSection = QStringLiteral(
        "insert into PERSONS_SECTIONS (PERSONNO, FORM, PAGE, COPY, NAME, CONTENTS, DESCRIPTION, "
        "STATUS, FORMORDER) values (?, ?, ?, ?, ?, ?, ?, 1, ?)");
    const QString code(part.code);
    for (; !tpl.Eof(); tpl.MoveNext()) {
        const int page = tpl.Field(QStringLiteral("PAGE")).toInteger();
        // Adding copies 2 to 3 of Foreign gives pages 1 to 3 a last copy of 1, so they are
        // skipped, while page 4 gets copies 2 and 3. When copies 1 to 3 are added to a new return,
        // pages 1 to 3 get copy 1 and page 4 gets all three.
        const int last = part.repeats == Repeats::OnePage && page != part.repeatingPage ? 1 : copies.last;
        if (copies.first > last)
            continue;
        const vb::Variant name = tpl.Field(QStringLiteral("NAME"));
        const vb::Variant contents = tpl.Field(QStringLiteral("CONTENTS"));
        const std::int16_t order = formOrder(part, page);
        for (int c = copies.first; c <= last; ++c) {
            const auto copy = static_cast<std::int16_t>(c);
            db.Execute(addSection, {personNo, code, std::int16_t(page), copy, name, contents,
                                    initialDescription(part, page, c), order});
            // The row must go in with its section, since makeLostPageRows takes a section without
            // a page row for one whose figures were lost.
            addEmptyPageRow(db, part, page, personNo, copy);
        }
    }
}

// The person's row of a one-row page table opened for editing; false when there is none.
bool editPageRow(jet::Recordset& rs, std::int32_t personNo)
{
    // Seek searches the index chosen here, so SetIndex has to come first. After a result of true
    // the caller must call Update, or its changes are dropped.
    rs.SetIndex(QStringLiteral("PERSONNO"));
    rs.Seek(QStringLiteral("="), {personNo});
    if (rs.NoMatch())
        return false;
    rs.Edit();
    return true;
}

void writePageTwoAnswers(const jet::Database& db, std::int32_t personNo, const ReturnDetails& details)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("_TR2"));
    // Without a page row for the person the answers are left out and the save goes on.
    if (!editPageRow(rs, personNo))
        return;
    // Both partnership parts answer the one question; a greyed tick (2) counts as ticked.
    const int partnership = details.ticks[4] | details.ticks[5];
    for (const Part& p : parts()) {
        if (p.question.isEmpty())
            continue;
        // Parts 4 and 5 both write PART_FORM in this loop, so both must write the joint value;
        // otherwise the long part, which comes second, would overwrite the short part's answer.
        // With ticks 1 and 0 the joint value is 1, and both writes store true.
        const int value = p.question == QLatin1StringView("PART_FORM")
                              ? partnership
                              : details.ticks.at(static_cast<std::size_t>(p.index));
        rs.SetField(p.question, value != 0);
    }
    rs.Update();
}

void writeFrontPage(const jet::Database& db, std::int32_t personNo, const ReturnDetails& details)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("_TR1"));
    if (!editPageRow(rs, personNo))
        return;
    const auto& columns = frontPageColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const QString& text = details.frontPage.at(i);
        // The date box is converted to a date value, while the other boxes are stored as typed.
        // readFrontPage makes the matching conversion back, so the two must change together.
        if (int(i) == FrontPageDateBox)
            rs.SetField(columns[i], kelbase::vGetDateText(kelbase::TextBox(text)));
        else
            rs.SetField(columns[i], text);
    }
    rs.Update();
}

bool containsName(const QStringList& names, const QString& name)
{
    // SQLite does not distinguish case in table names, so the comparison must not either.
    return names.contains(name, Qt::CaseInsensitive);
}

// The wizard item tables of a part that hold COPY and PERSONNO in this database.
QStringList wizardTablesOf(const jet::Database& db, const Part& part)
{
    // The schema is asked because a wizard table, or one of the two columns, may be absent from
    // this database, and a statement naming it would then fail and undo the whole deletion.
    const QStringList withCopy = tablesWithColumn(db, QStringLiteral("COPY"));
    const QStringList withPerson = tablesWithColumn(db, QStringLiteral("PERSONNO"));
    QStringList found;
    for (QLatin1StringView table : part.wizardTables) {
        if (!table.isEmpty() && containsName(withCopy, table) && containsName(withPerson, table))
            found.append(table);
    }
    return found;
}

} // namespace

int copiesInSections(const jet::Database& db, std::int32_t personNo, const Part& part)
{
    // An aggregate without rows still gives one row, holding Null, which becomes 0. The result is
    // the highest copy number and equals the number of copies as long as they run from 1 without a
    // gap, which the renumbering in DeleteSupplement keeps up.
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("select max(COPY) as HELD from PERSONS_SECTIONS where PERSONNO = ? and FORM = ?"),
        {personNo, QString(part.code)});
    const vb::Variant held = rs.Eof() ? vb::Variant() : rs.Field(QStringLiteral("HELD"));
    return held.isNull() ? 0 : held.toInteger();
}

// An empty box counts as 0 and is not passed to the number conversion.
std::int32_t countOf(const QString& text)
{
    if (text.isEmpty())
        return 0;
    return vb::Variant(text).toLong();
}

// Works out which copy numbers are missing, so that a save adds copies after those already held
// and leaves these as they are. The main return follows the same rule, so its own tick, at index
// 0, must be set for its sections to be created.
CopyRange copiesToAdd(const ReturnDetails& details, const Part& part, int copiesHeld)
{
    const auto k = static_cast<std::size_t>(part.index);
    if (details.ticks.at(k) == 0)
        return {};
    // A part about to be removed gets no new copies, since DeleteForms deletes its rows later in
    // the same save.
    if (details.editMode && details.suppleState.at(k) == supple::RemovalConfirmed)
        return {};
    // With 2 copies held and 4 asked for, the range is 3 to 4. With 2 held and 1 asked for it is 3
    // to 1, which is empty, so a lower count removes nothing here. A part without a count box asks
    // for 1, which is added when none is held.
    const int held = details.editMode ? std::max(copiesHeld, 0) : 0;
    const int asked = part.countBox == CountBox::None ? 1 : int(countOf(countText(details, part)));
    return {held + 1, std::min(asked, MaxCopies)};
}

std::int32_t WritePersonAndSections(const jet::Database& db, const ReturnDetails& details,
                                    const std::function<void(int)>& progress)
{
    jet::Recordset person = openPersonForWrite(db, details);
    writePersonColumns(person, details);
    // The number is read while the row is still being edited: in DAO an added row does not become
    // the current one after Update, so a later read could give another person's number.
    const std::int32_t personNo = person.Field(QStringLiteral("REFNO")).toLong();
    person.Update();
    person.Close();

    int bar = 0;
    for (const Part& p : parts()) {
        // The copies are counted in the sections themselves and not taken from the count column,
        // which has just been overwritten with the number asked for.
        const int held = details.editMode ? copiesInSections(db, personNo, p) : 0;
        addSections(db, personNo, p, copiesToAdd(details, p, held));
        // Eleven parts at 9 each bring the progress value to 99. The callback runs inside the
        // caller's transaction, so an exception from it abandons the save.
        bar += 9;
        if (progress)
            progress(bar);
    }
    // These two edit existing rows of _TR2 and _TR1. For a new return addSections has just made
    // those rows, so the calls must stay after the loop.
    writePageTwoAnswers(db, personNo, details);
    writeFrontPage(db, personNo, details);
    return personNo;
}

void DeleteForms(const jet::Database& db, std::int32_t personNo, const ReturnDetails& details)
{
    for (const Part& p : parts()) {
        // The main return is kept whatever its state says; a supplement goes only when its removal
        // was confirmed.
        if (p.index == 0 ||
            details.suppleState.at(static_cast<std::size_t>(p.index)) != supple::RemovalConfirmed)
            continue;
        // The person number alone selects the rows, so all copies of the supplement go at once.
        for (int page = 1; page <= p.pages; ++page)
            db.Execute(QStringLiteral("delete from %1 where PERSONNO = ?").arg(pageName(p, page)),
                       {personNo});
        db.Execute(QStringLiteral("delete from PERSONS_SECTIONS where FORM = ? and PERSONNO = ?"),
                   {QString(p.code), personNo});
    }
}

void DeleteExtraCopies(const jet::Database& db, std::int32_t personNo)
{
    for (const Part& p : parts()) {
        // A part with one repeating page should hold its other pages once. For Share Option
        // Schemes a section or row of page 1 with copy 2 is deleted, while the copies of page 2
        // stay. The filter on COPY relies on pagesHaveCopy being true for these parts, as it is in
        // the table.
        if (p.repeats != Repeats::OnePage)
            continue;
        db.Execute(QStringLiteral("delete from PERSONS_SECTIONS where FORM = ? and COPY > 1 and PAGE <> ? "
                                  "and PERSONNO = ?"),
                   {QString(p.code), std::int16_t(p.repeatingPage), personNo});
        for (int page = 1; page <= p.pages; ++page) {
            if (page != p.repeatingPage)
                db.Execute(
                    QStringLiteral("delete from %1 where PERSONNO = ? and COPY > 1").arg(pageName(p, page)),
                    {personNo});
        }
    }
}

void SeedDiary(const jet::Database& db, std::int32_t personNo)
{
    // The standard entries of DIARY are copied, marked as not complete, when the person has no
    // diary entry at all. Saving again therefore neither doubles the entries nor touches those the
    // person has, but a person whose entries were all deleted gets the standard ones again.
    db.Execute(QStringLiteral("insert into PERSON_DIARY (PERSON_NO, \"DATE\", DESCRIPTION, NOTES, COMPLETE) "
                              "select ?, \"DATE\", DESCRIPTION, NOTES, ? from DIARY "
                              "where not exists (select 1 from PERSON_DIARY where PERSON_NO = ?) "
                              "order by \"DATE\""),
               {personNo, false, personNo});
}

Outcome saveReturn(const jet::Database& db, const ReturnDetails& details,
                   const std::function<void(int)>& progress)
{
    // The number starts at 0 and is filled in by the first step, and the outcome then hands it to
    // the caller. Removals and the diary follow, and the recalculation stays last so that it sees
    // the final copies and counts.
    return inTransaction(db, 0, [&](std::int32_t& personNo) {
        personNo = WritePersonAndSections(db, details, progress);
        DeleteForms(db, personNo, details);
        DeleteExtraCopies(db, personNo);
        SeedDiary(db, personNo);
        // The counts of copies are read by the pages' rules (page 4's Class 4 by the businesses held).
        kelbase::reworkPerson(db, personNo, {{QStringLiteral("PERSONS")}, {QStringLiteral("_TR1")}, {QStringLiteral("_TR2")}});
    });
}

std::optional<StoredPerson> readPerson(const jet::Database& db, std::int32_t personNo)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"), {personNo});
    if (rs.Eof())
        return std::nullopt;
    // Null reads as false and any number but 0 as true, so both 1 and the -1 that Visual Basic
    // uses for True are understood.
    auto truth = [&rs](QLatin1StringView column) {
        const vb::Variant v = rs.Field(column);
        return !v.isNull() && std::abs(v.toLong()) != 0;
    };
    // A stored date that cannot be read gives Null and sets the flag, so one bad value does not
    // stop the rest of the person from being read, and the caller can tell it from a date that was
    // left empty.
    auto date = [&rs](QLatin1StringView column, bool& unreadable) {
        try {
            return rs.Field(column);
        } catch (const vb::Error&) {
            unreadable = true;
            return vb::Variant(vb::Null);
        }
    };
    StoredPerson person;
    person.name = kelbase::vNullToText(rs.Field(QStringLiteral("NAME")));
    person.birthDate = date(QLatin1StringView("DOB"), person.birthDateUnreadable);
    person.spouseBirthDate = date(QLatin1StringView("WIFEDOB"), person.spouseBirthDateUnreadable);
    person.female = truth(QLatin1StringView("FEMALE"));
    person.married = truth(QLatin1StringView("MARRIED"));
    for (const Part& p : parts()) {
        const auto k = static_cast<std::size_t>(p.index);
        if (!p.tickColumn.isEmpty())
            person.ticks[k] = truth(p.tickColumn);
        // The count is passed on as stored, without conversion, so Null stays distinct from 0.
        const vb::Variant count = p.countColumn.isEmpty() ? vb::Variant() : rs.Field(p.countColumn);
        if (p.countBox == CountBox::Number)
            person.numberCounts.at(static_cast<std::size_t>(p.countBoxIndex)) = count;
        else if (p.countBox == CountBox::Pages)
            person.pagesCounts.at(static_cast<std::size_t>(p.countBoxIndex)) = count;
    }
    return person;
}

bool readFrontPage(const jet::Database& db, std::int32_t personNo,
                   std::array<QString, FrontPageBoxCount>& boxes)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("_TR1"));
    rs.SetIndex(QStringLiteral("PERSONNO"));
    rs.Seek(QStringLiteral("="), {personNo});
    // With no page row the boxes keep what the caller put in them, and the result of false is the
    // only sign.
    if (rs.NoMatch())
        return false;
    const auto& columns = frontPageColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const vb::Variant value = rs.Field(columns[i]);
        boxes[i] = int(i) == FrontPageDateBox ? kelbase::vDateToText(value) : kelbase::vNullToText(value);
    }
    return true;
}

QStringList tablesWithColumn(const jet::Database& db, const QString& column)
{
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("select m.name as TABLE_NAME from sqlite_master m, pragma_table_info(m.name) c "
                       "where m.type = 'table' and upper(c.name) = upper(?) order by m.name"),
        {column});
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext())
        names.append(rs.Field(QStringLiteral("TABLE_NAME")).toString());
    return names;
}

Outcome deleteReturn(const jet::Database& db, std::int32_t personNo)
{
    return inTransaction(db, personNo, [&](std::int32_t&) {
        // The person number goes by two column names, PERSONNO in the page tables and PERSON_NO in
        // the diary. Searching the schema for both also reaches tables that the parts table does
        // not name, and a new table with either column is cleared without a change here.
        for (const QString& key : {QStringLiteral("PERSONNO"), QStringLiteral("PERSON_NO")}) {
            for (const QString& table : tablesWithColumn(db, key))
                db.Execute(QStringLiteral("delete from %1 where %2 = ?").arg(sqlName(table), key),
                           {personNo});
        }
        // PERSONS has the number under REFNO, so the search above does not cover the person's own
        // row.
        db.Execute(QStringLiteral("delete from PERSONS where REFNO = ?"), {personNo});
    });
}

namespace {

// The label of a copy's sections: the name its naming page holds (as much as a label holds), else
// "Copy" and its number.
QString copyLabel(const jet::Database& db, std::int32_t personNo, const Part& part, std::int16_t copy)
{
    // Capital Gains has no naming column, so its copies are labelled by number. For Employment the
    // text in column 1_2 of _EP1 is used, cut to the length a label may have; a missing row, Null
    // or blanks alone lead to "Copy" and the number.
    if (!part.namingColumn.isEmpty() && part.pagesHaveCopy) {
        const QString column(part.namingColumn);
        jet::Recordset rs = db.OpenRecordset(
            QStringLiteral("select %1 from %2 where PERSONNO = ? and COPY = ?")
                .arg(sqlName(column), pageName(part, part.namingPage)),
            {personNo, copy});
        if (!rs.Eof()) {
            const QString name = kelbase::vNullToText(rs.Field(column));
            if (!vb::trim(name).isEmpty())
                return name.left(kelbase::SectionDescriptionLength);
        }
    }
    return copyDescription(copy);
}

// Moves copy `from` of a part one down, in its sections, page rows and wizard items.
void moveCopyDown(const jet::Database& db, std::int32_t personNo, const Part& part, PageRange pages,
                  const QStringList& wizardTables, std::int16_t from)
{
    const auto to = static_cast<std::int16_t>(from - 1);
    const QString code(part.code);
    db.Execute(
        QStringLiteral("update PERSONS_SECTIONS set COPY = ? where PERSONNO = ? and FORM = ? and COPY = ?"),
        {to, personNo, code, from});
    // The page range is the one used for the deletion, so for a part with a single repeating page
    // just that page's table is renumbered, next to the wizard tables.
    QStringList tables = wizardTables;
    if (part.pagesHaveCopy) {
        for (int page = pages.first; page <= pages.last; ++page)
            tables.append(pageTable(part, page));
    }
    // The page rows must move before the label is set, because copyLabel looks for the name under
    // the new number. When copy 3 becomes 2, a label "Copy 3" turns into the name found in copy 2,
    // or into "Copy 2", while a label with any other text stays.
    for (const QString& table : tables)
        db.Execute(
            QStringLiteral("update %1 set COPY = ? where PERSONNO = ? and COPY = ?").arg(sqlName(table)),
            {to, personNo, from});
    // Only a label that still reads as the program wrote it changes: to the copy's name when its
    // page holds one (a wizard wrote it there), else to the new number.
    db.Execute(QStringLiteral("update PERSONS_SECTIONS set DESCRIPTION = ? where PERSONNO = ? and FORM = ? "
                              "and COPY = ? and DESCRIPTION = ?"),
               {copyLabel(db, personNo, part, to), personNo, code, to, copyDescription(from)});
}

void deleteCopyRows(const jet::Database& db, std::int32_t personNo, const Part& part, PageRange pages,
                    const QStringList& wizardTables, std::int16_t copy)
{
    // Deleting copy 1 of a Foreign part with three copies removes page 4 of that copy and keeps
    // pages 1 to 3, which the other copies share. When it is the only copy, the range is 1 to 4
    // and the whole part goes.
    db.Execute(QStringLiteral("delete from PERSONS_SECTIONS where PERSONNO = ? and FORM = ? and COPY = ? "
                              "and PAGE >= ? and PAGE <= ?"),
               {personNo, QString(part.code), copy, std::int16_t(pages.first), std::int16_t(pages.last)});
    for (int page = pages.first; page <= pages.last; ++page) {
        // A table without COPY has one row for the person, so the person number is enough to find
        // it.
        if (part.pagesHaveCopy)
            db.Execute(
                QStringLiteral("delete from %1 where PERSONNO = ? and COPY = ?").arg(pageName(part, page)),
                {personNo, copy});
        else
            db.Execute(QStringLiteral("delete from %1 where PERSONNO = ?").arg(pageName(part, page)),
                       {personNo});
    }
    for (const QString& table : wizardTables)
        db.Execute(QStringLiteral("delete from %1 where PERSONNO = ? and COPY = ?").arg(sqlName(table)),
                   {personNo, copy});
}

} // namespace

namespace {

std::vector<CopyDeletionHook>& copyDeletionHooks()
{
    // The list is made on the first call, so a hook can be registered even while other static
    // objects are still being set up.
    static std::vector<CopyDeletionHook> hooks;
    return hooks;
}

} // namespace

void addCopyDeletionHook(CopyDeletionHook hook)
{
    // An empty hook is dropped here, so DeleteSupplement can call the entries without testing
    // them. Nothing looks for duplicates: a hook added twice runs twice.
    if (hook)
        copyDeletionHooks().push_back(std::move(hook));
}

void clearCopyDeletionHooks()
{
    copyDeletionHooks().clear();
}

Outcome DeleteSupplement(const jet::Database& db, std::int32_t personNo, const QString& form,
                         std::int16_t copy)
{
    const Part* part = partByCode(form);
    return inTransaction(db, personNo, [&](std::int32_t&) {
        // Error 5 is Visual Basic's "Invalid procedure call or argument". It is raised inside the
        // transaction so that an unknown form code, or the main return, comes back as a failed
        // Outcome like any other error.
        if (!part || part->index == 0)
            vb::raise(5);
        // The copies the return holds, whatever count another program stored for them.
        const std::int32_t copies = part->countColumn.isEmpty() ? 1 : copiesInSections(db, personNo, *part);
        // The range follows the number of copies before the deletion and must be fixed now; worked
        // out again after the rows had gone, it could name other pages.
        const PageRange pages = pagesOfCopy(*part, copies);
        const QStringList wizardTables = part->pagesHaveCopy ? wizardTablesOf(db, *part) : QStringList();
        const CopyDeletion deletion{.personNo = personNo, .form = QString(part->code), .copy = copy, .copies = copies};
        // The hooks run while the copy is still stored, so they can read what is about to go. They
        // are inside the transaction, so a vb::Error from one of them cancels the deletion. A hook
        // must not add or clear hooks, since that would change the list during this loop.
        for (const CopyDeletionHook& hook : copyDeletionHooks())
            hook(db, deletion);
        deleteCopyRows(db, personNo, *part, pages, wizardTables, copy);
        // Upwards from the copy deleted, so that the number below is always free.
        for (std::int32_t i = copy + 1; i <= copies; ++i)
            moveCopyDown(db, personNo, *part, pages, wizardTables, static_cast<std::int16_t>(i));
        // The new count comes from the copies found, not from the stored count: three copies leave
        // 2. The lower limit of 0 covers a part for which no sections were found.
        if (!part->countColumn.isEmpty())
            db.Execute(
                QStringLiteral("update PERSONS set %1 = ? where REFNO = ?").arg(QString(part->countColumn)),
                {std::max<std::int32_t>(copies - 1, 0), personNo});
        // The copies left, renumbered, and the count lowered: every copy of the part's pages and
        // what they carry into is worked out again.
        QList<kelbase::WrittenRows> written{{QStringLiteral("PERSONS")}};
        for (int page = 1; page <= part->pages; ++page)
            written.append({pageTable(*part, page)});
        kelbase::reworkPerson(db, personNo, written);
    });
}

namespace {

// ShowMessage takes its text, style and title from globals, so all three are set before each call
// and nothing is left over from an earlier message.
std::int16_t ask(const QString& text, int style, const QString& title)
{
    kelbase::gsMsgText = text;
    kelbase::giMsgStyle = static_cast<std::int16_t>(style);
    kelbase::gsMsgTitle = title;
    return kelbase::ShowMessage();
}

void reportFailure(const QString& what, const Outcome& out, const QString& title)
{
    // The wording promises that nothing was changed, which holds for an Outcome from
    // inTransaction; a failure outside a transaction needs another text.
    ask(what + QStringLiteral(" could not be deleted, and nothing has been changed:\n") +
            QString::number(out.error) + QStringLiteral(" - ") + out.description,
        forms::mb::Critical, title);
}

} // namespace

bool FormDeleteCurrentPerson(const jet::Database& db)
{
    const kelbase::CurrentPerson& person = kelbase::CurrentPerson::instance();
    // False means that nothing was deleted, whether because nobody is current, the user declined
    // or the deletion failed. The caller has to act only on true, and must then deal with the
    // current person itself, as this function leaves it set.
    if (!person.hasPerson())
        return false;
    const QString title = QStringLiteral("Delete Form");
    const QString question = QStringLiteral("You are about to delete the tax form for ") +
                             kelbase::vNullToText(person.field(QStringLiteral("NAME"))) +
                             QStringLiteral(".") + QChar(10) +
                             QStringLiteral("Are you sure you want to do this ?");
    // The second button, No, is the default, so pressing Enter by habit does not delete the
    // return.
    if (ask(question, forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2, title) !=
        forms::answer::Yes)
        return false;
    kelbase::ShowStatus(QStringLiteral("Deleting form..."));
    const Outcome out = deleteReturn(db, person.refNo());
    // The status text is cleared before a failure is reported, so it does not stay up behind the
    // message box.
    kelbase::ClearStatus();
    if (!out.ok)
        reportFailure(QStringLiteral("The tax form"), out, title);
    return out.ok;
}

void mnuEditDelete_Click(const jet::Database& db, const std::function<void()>& refreshSections)
{
    const QString title = QStringLiteral("Delete Form Supplement");
    // An open page could be showing the very row that is about to be deleted or given another copy
    // number, so the command stops until it is closed.
    if (kelbase::IsFormOpen(kelbase::kind::PageForm)) {
        ask(QStringLiteral("You must close the current page first."), forms::mb::Information, title);
        return;
    }
    kelbase::SectionHost* host = kelbase::sectionHost();
    const kelbase::SectionRow section = host ? host->currentSection() : kelbase::SectionRow{};
    if (!section.valid || !kelbase::CurrentPerson::instance().hasPerson())
        return;
    // DeleteSupplement would refuse the main return as well, but with an error number; checking
    // here gives the user a plain message before the question is asked.
    if (section.form.trimmed() == QLatin1StringView("TR")) {
        ask(QStringLiteral("You cannot remove the Tax Return pges."), forms::mb::Information, title);
        return;
    }
    const QString question = QStringLiteral("This will permantly remove copy ") +
                             QString::number(section.copy) + QStringLiteral(" of this supplement.") +
                             QStringLiteral(" Are you sure you want to do this ?");
    if (ask(question, forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2, title) !=
        forms::answer::Yes)
        return;
    kelbase::ShowStatus(QStringLiteral("Deleting supplement..."));
    // The form and copy come from the section row read before the question, so what is deleted is
    // the copy the question named.
    const Outcome out =
        DeleteSupplement(db, kelbase::CurrentPerson::instance().refNo(), section.form, section.copy);
    if (!out.ok)
        reportFailure(QStringLiteral("The supplement"), out, title);
    // The list is read again after a failure too, so it shows what the database holds either way.
    if (refreshSections)
        refreshSections();
    kelbase::ClearStatus();
}

QList<kelbase::SectionWithoutRow> makeLostPageRows(const jet::Database& db)
{
    // A section with an unknown form code, or a page outside the part's range such as page 9 of
    // the main return, has no page table the program could fill, so it is left alone.
    const auto pagesOfTheProgram = [&db] {
        QList<kelbase::SectionWithoutRow> lost;
        for (const kelbase::SectionWithoutRow& section : kelbase::sectionsWithoutRow(db)) {
            const Part* part = partByCode(section.form);
            if (part && section.page >= 1 && section.page <= part->pages && section.copy >= 1)
                lost.append(section);
        }
        return lost;
    };
    // This first look happens outside a transaction, so a start with nothing lost takes no write
    // lock.
    if (pagesOfTheProgram().isEmpty())
        return {};
    jet::Transaction tx(db);
    // Again under the write lock: another instance may have made them meanwhile.
    const QList<kelbase::SectionWithoutRow> lost = pagesOfTheProgram();
    QMap<std::int32_t, QList<kelbase::WrittenRows>> written;
    for (const kelbase::SectionWithoutRow& section : lost) {
        // The pointer can be used without a test because the filter above kept only sections whose
        // code is known.
        const Part& part = *partByCode(section.form);
        addEmptyPageRow(db, part, section.page, section.personNo, section.copy);
        // The status goes back to not started because the new row is empty. Trimming FORM and
        // reading a Null COPY as 1 lets the update reach sections stored with a padded code or
        // without a copy number.
        db.Execute(QStringLiteral("update PERSONS_SECTIONS set STATUS = 1 where PERSONNO = ? and trim(FORM) = ? "
                                  "and PAGE = ? and coalesce(COPY, 1) = ?"),
                   {section.personNo, section.form, section.page, section.copy});
        // The rows are gathered by person so that the recalculation runs once for each person,
        // however many pages were lost. A table without COPY is listed without a copy number.
        written[section.personNo].append({pageTable(part, section.page),
                                          part.pagesHaveCopy ? std::optional(section.copy) : std::nullopt});
    }
    // What the other pages carry from a page made again empty follows it, as after any write.
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        kelbase::reworkPerson(db, it.key(), it.value());
    // The list is returned only after the commit, so the user is told of pages that really were
    // made again. An error before this point leaves through the exception and undoes all of them.
    tx.commit();
    return lost;
}

QString lostPagesText(const QList<kelbase::SectionWithoutRow>& lost)
{
    QStringList lines;
    // The inner loop moves i past all neighbouring entries of one person, and since it takes at
    // least one, the outer loop needs no step of its own. Two pages of person 4 followed by one of
    // person 7 give two lines. Entries of one person that are not adjacent would give that person
    // several lines.
    for (qsizetype i = 0; i < lost.size();) {
        const std::int32_t person = lost[i].personNo;
        const QString name = lost[i].personName.isEmpty() ? QStringLiteral("(no name)") : lost[i].personName;
        QStringList pages;
        for (; i < lost.size() && lost[i].personNo == person; ++i)
            pages.append(kelbase::pageInWords(lost[i]));
        lines.append(name + QStringLiteral(": ") + pages.join(QStringLiteral(", ")));
    }
    return QStringLiteral("The figures of these pages were lost from the database (a repair could not "
                          "recover them):\n\n") +
           lines.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nThe pages are there again, empty, and show as not started in the section "
                          "list. Please type their figures in again.");
}

void restoreLostPageRows(const jet::Database& db)
{
    // A database error is turned into a message here, so it does not stop the program from
    // starting. Both messages go to tellWhenStarted instead of being shown at once, and nothing is
    // said when no page was lost.
    try {
        const QList<kelbase::SectionWithoutRow> lost = makeLostPageRows(db);
        if (!lost.isEmpty())
            kelbase::tellWhenStarted(lostPagesText(lost));
    } catch (const vb::Error& error) {
        kelbase::tellWhenStarted(
            QStringLiteral("Some pages of the returns have lost their figures from the database, and they "
                           "could not be made again (error %1 - %2). They cannot keep what is typed into "
                           "them; please start the program again.")
                .arg(error.number())
                .arg(error.description()));
    }
}

} // namespace persons
