// Table recordsets with Seek, dynasets over SQL texts, and the storage rules.
#include "text.h"
#include "db/testdb.h"
#include "jet/recordset.h"
#include "vb/dates.h"

#include <functional>
#include <optional>

#include <sqlite3.h>

#include <gtest/gtest.h>

using jet::Params;
using jet::Recordset;
using jet::RecordsetType;
using testdb::addPageRow;
using testdb::addPerson;

namespace {

using testdb::errorOf;

using jettest::s;

// Base of the fixtures here. googletest builds a new fixture object for each test, and with it a
// new installation, so tests can count whole tables without meeting rows left by another test.
class JetTest : public ::testing::Test
{
protected:
    testdb::TempInstallation inst;
    const jet::Database& db() { return inst.db(); }
};

TEST_F(JetTest, SeekOnPersonnoFindsTheRowAndNoMatchLeavesNoCurrentRow)
{
    const auto a = addPerson(db(), s("A"));
    const auto b = addPerson(db(), s("B"));
    addPageRow(db(), s("_TR3"), a);
    addPageRow(db(), s("_TR3"), b);
    Recordset rs = db().OpenRecordset(s("_TR3"));
    rs.SetIndex(s("PERSONNO"));
    // The second person is sought, not the first, so a Seek that merely stayed on the first row
    // would fail the test.
    rs.Seek(s("="), {b});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Field(s("PERSONNO")).toLong(), b);
    rs.Seek(s("="), {b + 100});
    EXPECT_TRUE(rs.NoMatch());
    // A failed Seek does not fall back to the row found before it: reading and editing both raise
    // an error. Callers have to test NoMatch before they touch a field.
    EXPECT_EQ(errorOf([&] { rs.Field(s("PERSONNO")); }), jet::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), jet::err::NoCurrentRecord);
}

TEST_F(JetTest, FieldNamesAreMatchedWithoutRegardToCase)
{
    const auto p = addPerson(db(), s("Ann"));
    Recordset rs = db().OpenRecordset(s("PERSONS"));
    // A recordset just opened on a table with rows stands on its first row, so no move is needed
    // before reading.
    ASSERT_EQ(rs.Field(s("REFNO")).toLong(), p);
    for (const char* name : {"NAME", "name", "Name"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(rs.Field(s(name)).toString(), s("Ann"));
    }
    rs.Edit();
    rs.SetField(s("nAmE"), s("Bea"));
    rs.Update();
    // Read through a newly opened recordset, so the value comes from the table and not from what
    // rs holds.
    EXPECT_EQ(db().OpenRecordset(s("PERSONS")).Field(s("NAME")).toString(), s("Bea"));
    EXPECT_EQ(errorOf([&] { rs.Field(s("NAMES")); }), jet::err::ItemNotFound);
}

TEST_F(JetTest, SeekOnCopyUsesBothKeyColumns)
{
    const auto p = addPerson(db());
    const auto q = addPerson(db());
    for (int copy = 1; copy <= 3; ++copy) {
        addPageRow(db(), s("_EP1"), p, copy);
        addPageRow(db(), s("_EP1"), q, copy);
    }
    Recordset rs = db().OpenRecordset(s("_EP1"));
    rs.SetIndex(s("COPY"));
    // The key values go in the order of the index columns, the person and then the copy. Both
    // persons have copies 1 to 3, so {p, 2} fits one row, while {q, 4} fits none although q has
    // rows.
    rs.Seek(s("="), {p, std::int16_t(2)});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Field(s("PERSONNO")).toLong(), p);
    EXPECT_EQ(rs.Field(s("COPY")).toInteger(), 2);
    rs.Seek(s("="), {q, std::int16_t(4)});
    EXPECT_TRUE(rs.NoMatch());
    // The same index name on another table is that table's own index.
    Recordset other = db().OpenRecordset(s("_EP2"));
    other.SetIndex(s("COPY"));
    other.Seek(s("="), {p, std::int16_t(1)});
    EXPECT_TRUE(other.NoMatch());
    // An unknown index name fails at SetIndex itself, not at a later Seek.
    EXPECT_EQ(errorOf([&] { rs.SetIndex(s("NOSUCH")); }), jet::err::IndexNotFound);
}

// With >= and > Seek takes the nearest row after the key, with <= and < the nearest before it, and
// >= and <= also accept the key itself. For 15/06/1990, >= gives 01/07/1990 and <= gives
// 01/06/1990.
struct SeekCase
{
    const char* op;
    const char* key;      // dd/mm/yyyy
    const char* expected; // the DATE found, or nullptr for NoMatch
};

class SeekOnDate : public JetTest, public ::testing::WithParamInterface<SeekCase>
{
};

// The cases without a match are an = key between two rows (02/04/1996), which does not slip to a
// neighbour, and keys past either end: >= the day after the last row and < the first row.
TEST_P(SeekOnDate, FindsTheRowTheComparisonNames)
{
    const SeekCase c = GetParam();
    Recordset rs = db().OpenRecordset(s("RPI"));
    rs.SetIndex(s("DATE"));
    // parseDate's result is dereferenced unchecked, so the dates in the cases must be valid ones.
    rs.Seek(QString::fromLatin1(c.op), {*vb::parseDate(s(c.key))});
    if (!c.expected) {
        EXPECT_TRUE(rs.NoMatch());
        return;
    }
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(rs.Field(s("DATE")).toDate(), *vb::parseDate(s(c.expected)));
}

// The shipped RPI rows run from 1 March 1982 to 1 March 1998, one on the first of each month.
INSTANTIATE_TEST_SUITE_P(
    Rpi, SeekOnDate,
    ::testing::Values(SeekCase{">=", "15/06/1990", "01/07/1990"}, SeekCase{">=", "01/07/1990", "01/07/1990"},
                      SeekCase{">", "01/07/1990", "01/08/1990"}, SeekCase{"<=", "15/06/1990", "01/06/1990"},
                      SeekCase{"<", "01/06/1990", "01/05/1990"}, SeekCase{"=", "01/04/1996", "01/04/1996"},
                      SeekCase{"=", "02/04/1996", nullptr}, SeekCase{">=", "02/03/1998", nullptr},
                      SeekCase{"<", "01/03/1982", nullptr}));

TEST_F(JetTest, DynasetAddEditDeleteWithBookmarksAndCount)
{
    const auto p = addPerson(db());
    const auto other = addPerson(db());
    Recordset rs =
        db().OpenRecordset(s("select * from ATTACHMENT where PERSONNO = ? order by TAG"), Params{p});
    // With no rows, Eof and Bof are both true at once.
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 0);
    for (const char* item : {"first", "second", "third"}) {
        rs.AddNew();
        EXPECT_EQ(rs.editMode(), jet::EditMode::Add);
        rs.SetField(s("PERSONNO"), p);
        rs.SetField(s("ITEM"), s(item));
        rs.Update();
        // The test goes to the new row by its bookmark after Update, and does not count on the
        // added row becoming current by itself.
        rs.SetBookmark(rs.LastModified());
        EXPECT_EQ(rs.Field(s("ITEM")).toString(), s(item));
    }
    testdb::addPageRow(db(), s("_TR1"), other);
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveFirst();
    rs.MoveNext();
    const jet::Bookmark second = rs.GetBookmark();
    rs.Edit();
    rs.SetField(s("ITEM"), s("changed"));
    rs.Update();
    // Updating an edited row keeps its bookmark and leaves it current, unlike an add, so the new
    // value can be read at once.
    EXPECT_EQ(rs.LastModified(), second);
    EXPECT_EQ(rs.Field(s("ITEM")).toString(), s("changed"));
    rs.MoveFirst();
    rs.Delete();
    // The deleted row stays current but cannot be read until a move leaves it. The count falls
    // from 3 to 2 without a Requery.
    EXPECT_EQ(errorOf([&] { rs.Field(s("ITEM")); }), jet::err::RecordDeleted);
    rs.MoveNext();
    EXPECT_EQ(rs.Field(s("ITEM")).toString(), s("changed"));
    EXPECT_EQ(rs.RecordCount(), 2);
    // Requery runs the query again and must agree with the count kept so far. The line after it
    // counts in the table itself.
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(testdb::countRows(db(), s("ATTACHMENT"), s("PERSONNO = ?"), {p}), 2);
}

TEST_F(JetTest, FindFirstAndNoMatchKeepTheCurrentRow)
{
    // Another person's rows come first in the table; a dynaset finds only among its own.
    const auto other = addPerson(db());
    for (int page = 1; page <= 4; ++page)
        db().Execute(s("insert into PERSONS_SECTIONS (PERSONNO, PAGE, STATUS) values (?, ?, 1)"), {other, page});
    const auto p = addPerson(db());
    Recordset rs = db().OpenRecordset(s("PERSONS_SECTIONS"), RecordsetType::Dynaset);
    for (int page = 1; page <= 4; ++page) {
        rs.AddNew();
        rs.SetField(s("PERSONNO"), p);
        rs.SetField(s("PAGE"), std::int16_t(page));
        // Pages 1 and 2 get status 3, and pages 3 and 4 get status 1. The finds below rest on this
        // split: the first status below 3 is on page 3, the next on page 4, and then there are no
        // more.
        rs.SetField(s("STATUS"), std::int16_t(page < 3 ? 3 : 1));
        rs.Update();
    }
    Recordset list =
        db().OpenRecordset(s("select * from PERSONS_SECTIONS where PERSONNO = ? order by PAGE"), Params{p});
    list.FindFirst(s("STATUS < ?"), {3});
    ASSERT_FALSE(list.NoMatch());
    EXPECT_EQ(list.Field(s("PAGE")).toInteger(), 3);
    list.FindNext(s("STATUS < ?"), {3});
    EXPECT_EQ(list.Field(s("PAGE")).toInteger(), 4);
    list.FindNext(s("STATUS < ?"), {3});
    EXPECT_TRUE(list.NoMatch());
    // A find without a match stays on the row it started from, here page 4, whereas a failed Seek
    // leaves no current row.
    EXPECT_EQ(list.Field(s("PAGE")).toInteger(), 4);
    // The search goes backwards from page 4 and passes page 3, whose status is 1, to reach page 2.
    list.FindPrevious(s("STATUS = ?"), {3});
    EXPECT_EQ(list.Field(s("PAGE")).toInteger(), 2);
    list.FindLast(s("PAGE > ?"), {0});
    EXPECT_EQ(list.Field(s("PAGE")).toInteger(), 4);
    EXPECT_EQ(list.Field(s("PERSONNO")).toLong(), p);
    // The other person's rows are in the table but outside this query, so the find must not reach
    // them.
    list.FindFirst(s("PERSONNO = ?"), {other});
    EXPECT_TRUE(list.NoMatch());
}

// Update's check against the values read, for a row read by Seek and changed, or not, through the
// same process before the update.
TEST_F(JetTest, UpdateSeesEveryChangeSinceTheRowWasRead)
{
    struct Case
    {
        const char* change; // run between the read and the update, with the person's number
        int error;
    };
    // A write that puts back the same value counts as no change, as does a write to another
    // person's row: the check compares values, not the fact that something was written.
    const Case cases[] = {
        {nullptr, 0},
        {"update _TR3 set \"10_1\" = 'other' where PERSONNO = ?", jet::err::RowChanged},
        {"update _TR3 set \"10_1\" = 'other' where PERSONNO <> ?", 0},
        {"update _TR3 set \"10_1\" = \"10_1\" where PERSONNO = ?", 0},
    };
    for (const Case& c : cases) {
        const auto p = addPerson(db());
        addPageRow(db(), s("_TR3"), p, 0, {{s("10_1"), s("read")}});
        // A second person with a row, so that the case with <> has a row to change.
        addPageRow(db(), s("_TR3"), addPerson(db()), 0, {{s("10_1"), s("read")}});
        Recordset rs = db().OpenRecordset(s("_TR3"));
        rs.SetIndex(s("PERSONNO"));
        rs.Seek(s("="), {p});
        ASSERT_EQ(rs.Field(s("10_1")).toString(), s("read"));
        if (c.change)
            db().Execute(QString::fromUtf8(c.change), {p});
        // Edit comes after the change and the error is still expected, so the comparison is with
        // the values from when the row was read, not with those present at Edit.
        rs.Edit();
        rs.SetField(s("10_1"), s("mine"));
        EXPECT_EQ(errorOf([&] { rs.Update(); }), c.error) << (c.change ? c.change : "no change");
        // After a refused update the row must still hold the other writer's value. Otherwise it
        // holds ours.
        const QString expected = c.error ? s("other") : s("mine");
        EXPECT_EQ(testdb::countRows(db(), s("_TR3"), s("PERSONNO = ? and \"10_1\" = ?"), {p, expected}), 1);
    }
}

// Another connection on the file (as another program would) writes between the Seek and the
// update, which reads nothing before it: a change to the row gives 3197 (its deletion 3167) and
// the update writes nothing; a change to another row, or a write of the same values, lets it
// through. Inside a transaction (begun after the other's write) as outside one.
TEST_F(JetTest, UpdateSeesAChangeByAnotherConnectionSinceTheSeek)
{
    struct Case
    {
        const char* change; // by the other connection, with the person's number as ?1
        int error;
    };
    const Case cases[] = {
        {"update _TR3 set \"10_1\" = 'theirs' where PERSONNO = ?1", jet::err::RowChanged},
        {"update _TR3 set \"10_1\" = 'theirs' where PERSONNO <> ?1", 0},
        {"update _TR3 set \"10_1\" = \"10_1\" where PERSONNO = ?1", 0},
        {"delete from _TR3 where PERSONNO = ?1", jet::err::RecordDeleted},
    };
    for (const bool inTransaction : {false, true})
        for (const Case& c : cases) {
            const QString what = QString::fromUtf8(c.change) + (inTransaction ? s(", in a transaction") : QString());
            const auto p = addPerson(db());
            // The other connection writes 10_1 and this recordset writes 10_2. The conflict is
            // thus reported even though the two writers touch different columns.
            addPageRow(db(), s("_TR3"), p, 0, {{s("10_1"), s("read")}, {s("10_2"), s("before")}});
            addPageRow(db(), s("_TR3"), addPerson(db()), 0, {{s("10_1"), s("read")}});
            Recordset rs = db().OpenRecordset(s("_TR3"));
            rs.SetIndex(s("PERSONNO"));
            rs.Seek(s("="), {p});
            ASSERT_FALSE(rs.NoMatch());
            {
                sqlite3* other = nullptr;
                // Opened through the SQLite library directly. jet::Database::open would hand back
                // the connection this process already has, and the write would not come from
                // outside.
                ASSERT_EQ(sqlite3_open_v2(inst.databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE,
                                          nullptr),
                          SQLITE_OK);
                sqlite3_stmt* st = nullptr;
                ASSERT_EQ(sqlite3_prepare_v2(other, c.change, -1, &st, nullptr), SQLITE_OK) << what.toStdString();
                sqlite3_bind_int(st, 1, p);
                EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << what.toStdString();
                // The statement has to be finalized first: sqlite3_close refuses to close a
                // connection that still has one, and the file would stay open.
                sqlite3_finalize(st);
                sqlite3_close(other);
            }
            // An optional, so that the same code runs with and without a transaction and the test
            // chooses when it ends.
            std::optional<jet::Transaction> tx;
            if (inTransaction)
                tx.emplace(db());
            rs.Edit();
            rs.SetField(s("10_2"), s("mine"));
            EXPECT_EQ(errorOf([&] { rs.Update(); }), c.error) << what.toStdString();
            // The transaction is committed only when the update went through. Otherwise the reset
            // below rolls it back, and in both cases it has ended before the rows are counted.
            if (tx && !c.error)
                tx->commit();
            tx.reset();
            // After RowChanged the row is still there with "before" in 10_2, after a deletion no
            // row is left, and after a success it holds "mine".
            const bool deleted = c.error == jet::err::RecordDeleted;
            EXPECT_EQ(testdb::countRows(db(), s("_TR3"), s("PERSONNO = ? and \"10_2\" = ?"),
                                        {p, c.error ? s("before") : s("mine")}),
                      deleted ? 0 : 1)
                << what.toStdString();
            if (c.error == jet::err::RowChanged) {
                // The edit is still pending: the answer Yes to "Overwrite ?" writes it.
                ASSERT_EQ(rs.editMode(), jet::EditMode::Edit);
                // The forced update writes the field that was set and leaves the rest: 10_1 keeps
                // "theirs" while 10_2 becomes "mine".
                rs.Update(jet::UpdateMode::Force);
                EXPECT_EQ(testdb::countRows(db(), s("_TR3"), s("PERSONNO = ? and \"10_1\" = ? and \"10_2\" = ?"),
                                            {p, s("theirs"), s("mine")}),
                          1);
            }
        }
}

// A snapshot copies its rows when it is opened, typed by their columns, and cannot be changed.
TEST_F(JetTest, ASnapshotIsAReadOnlyTypedCopy)
{
    const auto p = addPerson(db(), s("Copied"));
    db().Execute(s("update PERSONS set STATUS = 2, FEMALE = -1 where REFNO = ?"), {p});
    Recordset rs = db().OpenRecordset(s("select REFNO, NAME, STATUS, FEMALE from PERSONS order by NAME"),
                                      RecordsetType::Snapshot);
    // Both this change and the person added next come after the snapshot was opened, so it must
    // still show one row with the old name.
    db().Execute(s("update PERSONS set NAME = 'Changed' where REFNO = ?"), {p});
    addPerson(db(), s("Later"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Field(s("name")).toString(), s("Copied"));
    EXPECT_EQ(rs.Field(s("STATUS")).type(), vb::VarType::Integer);
    EXPECT_EQ(rs.Field(s("FEMALE")).type(), vb::VarType::Boolean);
    EXPECT_FALSE(rs.Updatable());
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), jet::err::ReadOnly);
    // Requery is allowed on a snapshot and copies the rows anew, so the later person now counts as
    // well.
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 2);
}

TEST_F(JetTest, CounterIsKnownAtAddNewAndNeverReused)
{
    Recordset rs = db().OpenRecordset(s("PERSONS"));
    rs.AddNew();
    // The number is given out at AddNew, before the row is stored, so callers can use it for
    // related rows at once.
    const auto first = rs.Field(s("REFNO")).toLong();
    rs.SetField(s("NAME"), s("One"));
    rs.Update();
    rs.SetBookmark(rs.LastModified());
    EXPECT_EQ(rs.Field(s("REFNO")).toLong(), first);
    rs.Delete();
    rs.AddNew();
    // Deleting the row with the highest number does not free that number. A cancelled add uses one
    // up too, so the next is first + 2.
    EXPECT_EQ(rs.Field(s("REFNO")).toLong(), first + 1);
    rs.CancelUpdate();
    rs.AddNew();
    EXPECT_EQ(rs.Field(s("REFNO")).toLong(), first + 2);
    // The counter cannot be set by hand, even while a new row is being added.
    EXPECT_EQ(errorOf([&] { rs.SetField(s("REFNO"), 99); }), jet::err::FieldNotUpdatable);
}

TEST_F(JetTest, YesNoHoldsMinusOneAndZero)
{
    // The 1 given for FEMALE is stored as -1, the one value for Yes. The count at the end checks
    // this in SQL, where a stored 1 would not match.
    const auto p = addPerson(db(), s("T"), {{s("FEMALE"), std::int16_t(1)}, {s("MARRIED"), false}});
    Recordset rs = db().OpenRecordset(s("select * from PERSONS where REFNO = ?"), Params{p});
    EXPECT_EQ(rs.Field(s("FEMALE")), vb::Variant(true));
    EXPECT_EQ(rs.Field(s("FEMALE")).toInteger(), -1);
    EXPECT_EQ(rs.Field(s("MARRIED")).toInteger(), 0);
    EXPECT_EQ(rs.Field(s("EMPLOYMENT")).toInteger(), 0); // never set: No
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS"), s("FEMALE = -1 AND MARRIED = 0")), 1);
}

TEST_F(JetTest, DatesSortAsDatesAndCompareWithBoundDates)
{
    // Compared as text, 01/01/1950 would come before 05/04/1932 and 31/12/1931 after it. Compared
    // as dates, the bound itself is included, the day after it is not, and 31/12/1931 sorts first.
    for (const char* dob : {"05/04/1932", "06/04/1932", "31/12/1931", "01/01/1950"})
        addPerson(db(), s(dob), {{s("DOB"), s(dob)}});
    Recordset rs = db().OpenRecordset(s("select NAME from PERSONS where DOB <= ? order by DOB"),
                                      Params{*vb::parseDate(s("05/04/1932"))});
    QStringList names;
    for (; !rs.Eof(); rs.MoveNext())
        names.append(rs.Field(s("NAME")).toString());
    EXPECT_EQ(names, (QStringList{s("31/12/1931"), s("05/04/1932")}));
}

TEST_F(JetTest, ColumnsNamedWithLeadingDigits)
{
    jet::Database d = db();
    // Page 3's first box: a shipped column whose name starts with a digit.
    const auto p = addPerson(d);
    addPageRow(d, s("_TR3"), p, 0, {{s("10_1"), s("125")}});
    // In SQL a bare name cannot start with a digit, so the column is put in double quotes.
    Recordset rs = d.OpenRecordset(s("select \"10_1\" from _TR3 where PERSONNO = ?"), Params{p});
    EXPECT_EQ(rs.Field(s("10_1")).toString(), s("125"));
    rs.Edit();
    rs.SetField(s("10_1"), s(""));
    rs.Update();
    // An empty text stays an empty text and does not turn into Null. Null has to be written as
    // such, as the statement below does.
    EXPECT_EQ(rs.Field(s("10_1")).toString(), QString());
    EXPECT_FALSE(rs.Field(s("10_1")).isNull());
    EXPECT_EQ(d.Execute(s("update _TR3 set \"10_1\" = ? where PERSONNO = ?"), {vb::Null, p}), 1);
    // The statement went past the recordset, so the row is read again before the Null is checked.
    rs.Requery();
    EXPECT_TRUE(rs.Field(s("10_1")).isNull());
}

TEST_F(JetTest, ErrorsOfRecordActions)
{
    const auto p = addPerson(db());
    addPageRow(db(), s("_TR1"), p);
    Recordset rs = db().OpenRecordset(s("_TR1"));
    // No Edit or AddNew has been started, so there is nothing to store and no field may be set,
    // although a row is current.
    EXPECT_EQ(errorOf([&] { rs.Update(); }), jet::err::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs.SetField(s("PERSONNO"), 1); }), jet::err::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs.Field(s("NOSUCH")); }), jet::err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { addPageRow(db(), s("_TR1"), p); }), jet::err::DuplicateKey);
    EXPECT_EQ(testdb::countRows(db(), s("_TR1")), 1);
    EXPECT_EQ(errorOf([&] { db().OpenRecordset(s("_TR9")); }), jet::err::UnknownTable);
    EXPECT_EQ(errorOf([&] { db().OpenRecordset(s("select * from NOSUCH")); }), jet::err::UnknownTable);
    rs.AddNew();
    // The conversion to the column's type happens in SetField, so a wrong value is reported there
    // and not at Update. The same holds for a text that is too long, below.
    EXPECT_EQ(errorOf([&] { rs.SetField(s("PERSONNO"), s("abc")); }), vb::err::TypeMismatch);
    Recordset people = db().OpenRecordset(s("PERSONS"));
    people.Edit();
    EXPECT_EQ(errorOf([&] { people.SetField(s("NAME"), QString(51, u'x')); }), jet::err::FieldTooSmall);
    // A row of an aggregate stands for no single row of the table, so there is nothing an edit
    // could be written to.
    Recordset sum = db().OpenRecordset(s("select count(*) as N from PERSONS"));
    EXPECT_EQ(errorOf([&] { sum.Edit(); }), jet::err::ReadOnly);
    Recordset empty = db().OpenRecordset(s("select * from PERSONS where REFNO = ?"), Params{-1});
    // On an empty recordset even MoveFirst fails, so callers have to test Eof before they move.
    EXPECT_EQ(errorOf([&] { empty.MoveFirst(); }), jet::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { empty.MoveNext(); }), jet::err::NoCurrentRecord);
}

} // namespace

namespace {

TEST_F(JetTest, UpdateOfARowDeletedSinceItWasReadGives3167AndWritesNothing)
{
    const auto p = addPerson(db(), s("Gone"));
    Recordset rs = db().OpenRecordset(s("select * from PERSONS where REFNO = ?"), Params{p});
    rs.Edit();
    rs.SetField(s("NAME"), s("Back"));
    db().Execute(s("delete from PERSONS where REFNO = ?"), {p});
    EXPECT_EQ(errorOf([&] { rs.Update(); }), jet::err::RecordDeleted);
    // Force overrides the check for changed values but not a deletion: the row is not inserted
    // again, and the table stays empty.
    EXPECT_EQ(errorOf([&] { rs.Update(jet::UpdateMode::Force); }), jet::err::RecordDeleted);
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS")), 0);
}

} // namespace

namespace {

// Five sections, pages 1 to 5, in page order.
class MoveTest : public JetTest
{
protected:
    // Assigned in SetUp, since the person and the sections must exist before the query is opened.
    Recordset rs;
    void SetUp() override
    {
        const auto p = addPerson(db());
        for (int page = 1; page <= 5; ++page)
            db().Execute(s("insert into PERSONS_SECTIONS (PERSONNO, PAGE) values (?, ?)"), {p, page});
        rs = db().OpenRecordset(s("select * from PERSONS_SECTIONS where PERSONNO = ? order by PAGE"),
                                Params{p});
    }
    // The page of the current row, or "BOF"/"EOF".
    QString where()
    {
        // Both ends are tested before the field is read, because reading without a current row
        // raises an error. An empty recordset would give "BOF", as that test comes first.
        if (rs.Bof())
            return s("BOF");
        if (rs.Eof())
            return s("EOF");
        return rs.Field(s("PAGE")).toString();
    }
};

TEST_F(MoveTest, MovesStopAtBofAndEofAndGoNoFurther)
{
    EXPECT_EQ(where(), s("1"));
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    rs.Move(3);
    EXPECT_EQ(where(), s("4"));
    rs.Move(-2);
    EXPECT_EQ(where(), s("2"));
    // A move past the end stops at EOF without an error, however far it was to go. It is the next
    // step forward from there that fails, and a step back returns to the last row.
    rs.Move(10);
    EXPECT_EQ(where(), s("EOF"));
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), jet::err::NoCurrentRecord);
    rs.MovePrevious();
    EXPECT_EQ(where(), s("5"));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_EQ(where(), s("BOF"));
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), jet::err::NoCurrentRecord);
    rs.MoveNext();
    EXPECT_EQ(where(), s("1"));
    // Positions count from zero, so 2 is page 3. Without a current row the position reads as -1,
    // as above at EOF.
    rs.SetAbsolutePosition(2);
    EXPECT_EQ(where(), s("3"));
    rs.MoveLast();
    EXPECT_EQ(where(), s("5"));
}

TEST_F(MoveTest, AfterADeleteTheNextMoveGoesToTheNeighbours)
{
    rs.Move(2);
    // Page 3 is deleted, and MoveNext goes to 4, not 5. Then 4 is deleted too, and MovePrevious
    // goes past both gaps to 2. Pages 1, 2 and 5 remain, hence the count of 3.
    rs.Delete();
    rs.MoveNext();
    EXPECT_EQ(where(), s("4"));
    rs.Delete();
    rs.MovePrevious();
    EXPECT_EQ(where(), s("2"));
    EXPECT_EQ(rs.RecordCount(), 3);
    rs.MoveLast();
    rs.Delete();
    rs.MoveNext();
    EXPECT_EQ(where(), s("EOF"));
}

// The pages of the rows GetRows gave.
QStringList pagesOf(const Recordset& rs, const QList<QList<vb::Variant>>& rows)
{
    // GetRows gives each row's values in the order of FieldNames, so the column is looked up by
    // name once. The query must include PAGE, or the index would be -1.
    const qsizetype page = rs.FieldNames().indexOf(s("PAGE"));
    QStringList pages;
    for (const QList<vb::Variant>& row : rows)
        pages.append(row.at(page).toString());
    return pages;
}

TEST_F(MoveTest, GetRowsReadsOnFromTheCurrentRowAndMovesPastThem)
{
    EXPECT_EQ(pagesOf(rs, rs.GetRows(2)), (QStringList{s("1"), s("2")}));
    EXPECT_EQ(where(), s("3"));
    // Asking for more rows than are left gives those there are, here three for ten, and ends at
    // EOF. A further call gives an empty list, not an error.
    EXPECT_EQ(pagesOf(rs, rs.GetRows(10)), (QStringList{s("3"), s("4"), s("5")}));
    EXPECT_EQ(where(), s("EOF"));
    EXPECT_TRUE(rs.GetRows(1).isEmpty());
    rs.MoveFirst();
    rs.MovePrevious();
    // From BOF, reading starts with the first row. The negative count that follows is refused
    // without moving, so page 2 stays current.
    EXPECT_EQ(pagesOf(rs, rs.GetRows(1)), QStringList{s("1")});
    EXPECT_EQ(errorOf([&] { rs.GetRows(-1); }), vb::err::InvalidProcedureCall);
    EXPECT_EQ(where(), s("2"));
}

TEST_F(MoveTest, GetRowsStopsAtARowThatIsGoneAndLeavesItCurrent)
{
    // Deleted by a statement and not through rs, which therefore still has a place for page 4 and
    // finds the row gone only on reaching it.
    db().Execute(s("delete from PERSONS_SECTIONS where PAGE = 4"));
    rs.MoveFirst();
    EXPECT_EQ(pagesOf(rs, rs.GetRows(5)), (QStringList{s("1"), s("2"), s("3")}));
    // A short result can mean the end or a vanished row. Here Eof is not the cause: the current
    // row is the deleted one, and MoveNext is needed to read on.
    EXPECT_EQ(errorOf([&] { rs.Field(s("PAGE")); }), jet::err::RecordDeleted);
    rs.MoveNext();
    EXPECT_EQ(pagesOf(rs, rs.GetRows(5)), QStringList{s("5")});
}

} // namespace

namespace {

TEST_F(JetTest, MovesAfterASeekFollowTheIndexOrder)
{
    Recordset rs = db().OpenRecordset(s("RPI"));
    rs.SetIndex(s("DATE"));
    // Lands on 01/07/1990, the first row not before the key. One step on gives August, and two
    // steps back from there give June.
    rs.Seek(s(">="), {*vb::parseDate(s("15/06/1990"))});
    rs.MoveNext();
    EXPECT_EQ(rs.Field(s("DATE")).toDate(), *vb::parseDate(s("01/08/1990")));
    rs.Move(-2);
    EXPECT_EQ(rs.Field(s("DATE")).toDate(), *vb::parseDate(s("01/06/1990")));
    // After the last row: no match; the last row in index order is the latest month.
    rs.Seek(s(">="), {*vb::parseDate(s("01/01/2000"))});
    ASSERT_TRUE(rs.NoMatch());
    // The failed Seek left no current row, but MoveLast needs none and still follows the index
    // that was set.
    rs.MoveLast();
    EXPECT_EQ(rs.Field(s("DATE")).toDate(), *vb::parseDate(s("01/03/1998")));
    EXPECT_EQ(rs.Field(s("RPI")).toDouble(), 160.8);
}

} // namespace
