// Writing, amending and deleting returns and copies on the return tables.
#include "fixture.h"

#include "jet/recordset.h"
#include "vb/error.h"

using namespace returnstest;
using persons::ReturnDetails;
using persons::saveReturn;

namespace {

// The page tables of the main return and its ten supplements. The return deletion test walks this
// list both to check that the deleted person's rows are gone and to compare another person's rows
// before and after, so a page table left out here would go unchecked.
const QStringList kPageTables{s("_TR1"), s("_TR2"), s("_TR3"), s("_TR4"), s("_TR5"), s("_TR6"), s("_TR7"),
                              s("_TR8"), s("_EP1"), s("_EP2"), s("_SS1"), s("_SS2"), s("_SE1"), s("_SE2"),
                              s("_SE3"), s("_SE4"), s("_PS1"), s("_PS2"), s("_PF1"), s("_PF2"), s("_PF3"),
                              s("_PF4"), s("_LP1"), s("_LP2"), s("_FR1"), s("_FR2"), s("_FR3"), s("_FR4"),
                              s("_TS1"), s("_TS2"), s("_CG1"), s("_CG2"), s("_NR1"), s("_NR2")};

// Saves a return that is expected to succeed and hands back the person's number. The check is an
// EXPECT because an ASSERT can't be used in a function that returns a value; after a failure the
// test therefore carries on with whatever number the outcome holds.
std::int32_t save(const jet::Database& db, const ReturnDetails& d)
{
    const persons::Outcome out = saveReturn(db, d);
    EXPECT_TRUE(out.ok) << out.error << " " << out.description.toStdString();
    return out.personNo;
}

// The return of the acceptance list: employment x3, share schemes x2, foreign x3, capital gains x2,
// land and property and non-residence.
ReturnDetails mixedReturn()
{
    // The numbers given to choose() are part indexes: 1 employment, 2 share schemes, 6 land and
    // property, 7 foreign, 9 capital gains, 10 non-residence. The main return, part 0, is already
    // ticked by newReturn().
    ReturnDetails d = newReturn();
    choose(d, 1, 3);
    choose(d, 2, 2);
    choose(d, 7, 3);
    choose(d, 9, 2);
    choose(d, 6);
    choose(d, 10);
    // These front page boxes come back from _TR1 as TAX_REF (box 1), ISS_DATE (box 3) and REP_REF
    // (box 18).
    d.frontPage[1] = s("123/A456");
    d.frontPage[3] = s("06/04/1997");
    d.frontPage[18] = s("REF-9");
    return d;
}

TEST_F(ReturnsTest, MixedReturnHasExactlyTheSectionsPageRowsAnswersAndDiary)
{
    const std::int32_t p = save(db(), mixedReturn());
    // FORMORDER equals the part index for supplements, while the main return is split: pages 1 and
    // 2 have order 0 and pages 3 to 8 have order 11, so the supplements list between them. Pages
    // that exist once carry a single blank as their label; repeated pages carry "Copy n". Within a
    // form the copy sorts before the page, which is why EP1 and EP2 alternate, and FR4 2 and FR4 3
    // follow the four pages of copy 1.
    const QStringList expected{
        s("TR1 1| |0|1"),      s("TR2 1| |0|1"),      s("EP1 1|Copy 1|1|1"),  s("EP2 1|Copy 1|1|1"),
        s("EP1 2|Copy 2|1|1"), s("EP2 2|Copy 2|1|1"), s("EP1 3|Copy 3|1|1"),  s("EP2 3|Copy 3|1|1"),
        s("SS1 1| |2|1"),      s("SS2 1|Copy 1|2|1"), s("SS2 2|Copy 2|2|1"),  s("LP1 1| |6|1"),
        s("LP2 1| |6|1"),      s("FR1 1| |7|1"),      s("FR2 1| |7|1"),       s("FR3 1| |7|1"),
        s("FR4 1|Copy 1|7|1"), s("FR4 2|Copy 2|7|1"), s("FR4 3|Copy 3|7|1"),  s("CG1 1| |9|1"),
        s("CG2 1|Copy 1|9|1"), s("CG2 2|Copy 2|9|1"), s("NR1 1|Copy 1|10|1"), s("NR2 1|Copy 1|10|1"),
        s("TR3 1| |11|1"),     s("TR4 1| |11|1"),     s("TR5 1| |11|1"),      s("TR6 1| |11|1"),
        s("TR7 1| |11|1"),     s("TR8 1| |11|1")};
    EXPECT_EQ(sections(p), expected);

    // Pages that exist once per return keep one row however many copies are chosen: share schemes
    // x2 gives one _SS1 row but two _SS2 rows. "-" stands for a row of a table without COPY, and
    // an empty list shows that a part not ticked gets no row at all.
    const QList<std::pair<QString, QStringList>> rows{{s("_EP1"), {s("1"), s("2"), s("3")}},
                                                      {s("_EP2"), {s("1"), s("2"), s("3")}},
                                                      {s("_SS1"), {s("1")}},
                                                      {s("_SS2"), {s("1"), s("2")}},
                                                      {s("_FR1"), {s("1")}},
                                                      {s("_FR2"), {s("1")}},
                                                      {s("_FR3"), {s("1")}},
                                                      {s("_FR4"), {s("1"), s("2"), s("3")}},
                                                      {s("_CG1"), {s("1")}},
                                                      {s("_CG2"), {s("1"), s("2")}},
                                                      {s("_LP1"), {s("-")}},
                                                      {s("_NR2"), {s("-")}},
                                                      {s("_TR1"), {s("-")}},
                                                      {s("_TR8"), {s("-")}},
                                                      {s("_SE1"), {}},
                                                      {s("_TS1"), {}},
                                                      {s("_PF4"), {}}};
    for (const auto& [table, copies] : rows)
        EXPECT_EQ(pageCopies(table, p), copies) << table.toStdString();

    jet::Recordset tr2 = db().OpenRecordset(s("select * from _TR2 where PERSONNO = ?"), {p});
    // The page 2 answers must follow the ticks in both directions, so the parts left out
    // (self-employment, partnership, trusts) are checked for false as well.
    const QList<std::pair<const char*, bool>> answers{
        {"EMPLOY_FORM", true},  {"SHARE_FORM", true},   {"SELF_FORM", false},
        {"PART_FORM", false},   {"LAND_FORM", true},    {"FOREIGN_FORM", true},
        {"TRUSTS_FORM", false}, {"CAPITAL_FORM", true}, {"NONRES_FORM", true}};
    for (const auto& [column, ticked] : answers)
        EXPECT_EQ(tr2.Field(s(column)).toBool(), ticked) << column;

    jet::Recordset tr1 = db().OpenRecordset(s("select * from _TR1 where PERSONNO = ?"), {p});
    EXPECT_EQ(tr1.Field(s("TAX_REF")).toString(), s("123/A456"));
    EXPECT_EQ(tr1.Field(s("ISS_DATE")).toString(), s("06/04/1997"));
    EXPECT_EQ(tr1.Field(s("REP_REF")).toString(), s("REF-9"));

    // A new person gets one diary entry, not yet complete, for each row of DIARY.
    EXPECT_EQ(testdb::countRows(db(), s("PERSON_DIARY"), s("PERSON_NO = ? and COMPLETE = ?"), {p, false}),
              testdb::countRows(db(), s("DIARY")));
    // Without this check the comparison above would also pass with an empty DIARY, as 0 equals 0.
    EXPECT_GT(testdb::countRows(db(), s("DIARY")), 0);
    EXPECT_EQ(personField(p, s("EP_NUM")).toLong(), 3);
    EXPECT_EQ(personField(p, s("PROPERTIES")).toLong(), 3);
    EXPECT_EQ(personField(p, s("STATUS")).toLong(), 1);
}

TEST_F(ReturnsTest, EitherPartnershipTicksThePageTwoQuestion)
{
    // Parts 4 and 5 share the single answer PART_FORM, so all four combinations are tried: it is
    // false only when neither part is ticked. Each case saves a new person and reads the answer
    // back by that person's number.
    const QList<std::tuple<int, int, bool>> cases{{1, 0, true}, {0, 1, true}, {1, 1, true}, {0, 0, false}};
    for (const auto& [shortForm, fullForm, expected] : cases) {
        ReturnDetails d = newReturn();
        if (shortForm)
            choose(d, 4, 1);
        if (fullForm)
            choose(d, 5, 1);
        const std::int32_t p = save(db(), d);
        jet::Recordset tr2 = db().OpenRecordset(s("select * from _TR2 where PERSONNO = ?"), {p});
        EXPECT_EQ(tr2.Field(s("PART_FORM")).toBool(), expected) << shortForm << fullForm;
    }
}

TEST_F(ReturnsTest, TickedPartWithNoCopiesGetsNoSectionsAndAnEmptyCountIsZero)
{
    // Two ways of having no copies: employment is ticked with the text "0" in its count box, and
    // self-employment is ticked directly, because choose() would fill its box.
    ReturnDetails d = newReturn();
    choose(d, 1, 0);
    d.ticks[3] = 1; // self-employment with its box left empty
    const std::int32_t p = save(db(), d);
    // Only the eight pages of the main return are left, although two supplements are ticked.
    EXPECT_EQ(sections(p).size(), 8);
    // The tick is stored apart from the count, so the part stays chosen with no copies.
    EXPECT_TRUE(personField(p, s("EMPLOYMENT")).toBool());
    EXPECT_EQ(personField(p, s("SE_NUM")).toLong(), 0);
    EXPECT_TRUE(pageCopies(s("_EP1"), p).isEmpty());
}

TEST_F(ReturnsTest, AmendingRaisesEmploymentFromTwoToFourAddingCopiesThreeAndFourOnly)
{
    ReturnDetails stored = newReturn();
    choose(stored, 1, 2);
    const std::int32_t p = save(db(), stored);
    // Copy 1 gets a label and a status that the program would not write for a new copy. If the
    // amendment rewrote the copies already held, these would fall back to "Copy 1" and 1.
    db().Execute(
        s("update PERSONS_SECTIONS set DESCRIPTION = ?, STATUS = 3 where PERSONNO = ? and FORM = 'EP' "
          "and COPY = 1"),
        {s("ACME Ltd"), p});
    // A status other than 1, so that the check further down shows the amendment setting it back to
    // 1.
    db().Execute(s("update PERSONS set STATUS = 2 where REFNO = ?"), {p});

    // amendment() records two copies as held; the box then asks for 4 and the state says the count
    // was raised. The copies to add are therefore 2 + 1 = 3 up to 4.
    ReturnDetails d = amendment(stored, p);
    d.numberTexts[0] = s("4");
    d.suppleState[1] = persons::supple::CountRaised;
    save(db(), d);

    const QStringList ep = sections(p).filter(s("EP"));
    // Copy 1 keeps its label and status 3 on both pages, and copy 2 appears once only, so nothing
    // held was written again.
    EXPECT_EQ(ep, (QStringList{s("EP1 1|ACME Ltd|1|3"), s("EP2 1|ACME Ltd|1|3"), s("EP1 2|Copy 2|1|1"),
                               s("EP2 2|Copy 2|1|1"), s("EP1 3|Copy 3|1|1"), s("EP2 3|Copy 3|1|1"),
                               s("EP1 4|Copy 4|1|1"), s("EP2 4|Copy 4|1|1")}));
    EXPECT_EQ(pageCopies(s("_EP1"), p), (QStringList{s("1"), s("2"), s("3"), s("4")}));
    EXPECT_EQ(personField(p, s("EP_NUM")).toLong(), 4);
    EXPECT_EQ(personField(p, s("STATUS")).toLong(), 1);
    // The diary is seeded once only.
    EXPECT_EQ(testdb::countRows(db(), s("PERSON_DIARY"), s("PERSON_NO = ?"), {p}),
              testdb::countRows(db(), s("DIARY")));
}

TEST_F(ReturnsTest, APartNotHeldStartsItsCopiesAtOneWhateverCountWasStored)
{
    const std::int32_t p = save(db(), newReturn());
    // An earlier amendment left a count for a part that was never ticked.
    db().Execute(s("update PERSONS set SE_NUM = 3 where REFNO = ?"), {p});
    // Built from a return without self-employment, so the part starts as not held with a held
    // count of 0, while PERSONS says 3. Were the stored 3 believed, the new copies would start at
    // 4, beyond the 2 asked for, and none would be added.
    ReturnDetails d = amendment(newReturn(), p);
    choose(d, 3, 2);
    d.suppleState[3] = persons::supple::CountRaised;
    save(db(), d);
    EXPECT_EQ(pageCopies(s("_SE1"), p), (QStringList{s("1"), s("2")}));
}

TEST_F(ReturnsTest, RemovingSupplementsDeletesAllTheirRowsAndLeavesOtherPersonsAlone)
{
    ReturnDetails stored = newReturn();
    choose(stored, 3, 2);
    choose(stored, 8);
    choose(stored, 1, 1);
    const std::int32_t p = save(db(), stored);
    // A second person with the same parts, so that a delete not limited to the person would show
    // up in the same tables.
    const std::int32_t other = save(db(), stored);

    ReturnDetails d = amendment(stored, p);
    // A removal needs both changes: the tick cleared and the state set to RemovalConfirmed.
    for (int k : {3, 8}) {
        d.ticks[k] = 0;
        d.suppleState[k] = persons::supple::RemovalConfirmed;
    }
    d.numberTexts[1] = s("0");
    save(db(), d);

    const QStringList left = sections(p);
    EXPECT_TRUE(left.filter(s("SE")).isEmpty());
    EXPECT_TRUE(left.filter(s("TS")).isEmpty());
    // The one employment copy has two pages and was not touched by the amendment.
    EXPECT_EQ(left.filter(s("EP")).size(), 2);
    for (const char* t : {"_SE1", "_SE2", "_SE3", "_SE4", "_TS1", "_TS2"}) {
        EXPECT_TRUE(pageCopies(s(t), p).isEmpty()) << t;
        EXPECT_FALSE(pageCopies(s(t), other).isEmpty()) << t;
    }
    // Main return 8, self-employment 4 pages x 2 copies = 8, trusts 2, employment 2: 20 sections
    // in all.
    EXPECT_EQ(sections(other).size(), 8 + 8 + 2 + 2);
}

TEST_F(ReturnsTest, AFailedFinishLeavesTheDatabaseExactlyAsItWas)
{
    ReturnDetails stored = newReturn();
    choose(stored, 1, 2);
    choose(stored, 8);
    const std::int32_t p = save(db(), stored);

    // One place where the save is made to fail: the trigger's event, table and condition, with a
    // description for the failure message. The condition "1" holds for every row.
    struct Case
    {
        const char* what;
        const char* event;
        const char* table;
        const char* condition;
    };
    // The amendment below raises employment from 2 to 3 copies, changes the front page, removes
    // part 8 and has a diary to write, so each trigger here is sure to be hit. NEW.COPY = 3 picks
    // the row of the copy being added.
    const QList<Case> cases{
        {"a page row of a new copy", "insert", "_EP2", "NEW.COPY = 3"},
        {"the front page", "update", "_TR1", "1"},
        {"a removal", "delete", "_TS2", "1"},
        {"the diary", "insert", "PERSON_DIARY", "1"},
    };
    for (const Case& c : cases) {
        failWhen(s(c.event), s(c.table), s(c.condition));
        // The same stored details can serve every round because each failed save must leave the
        // person as first saved, with two employments and part 8 still held.
        ReturnDetails d = amendment(stored, p);
        d.numberTexts[0] = s("3");
        d.suppleState[1] = persons::supple::CountRaised;
        d.ticks[8] = 0;
        d.suppleState[8] = persons::supple::RemovalConfirmed;
        d.frontPage[0] = s("changed");
        db().Execute(s("delete from PERSON_DIARY where PERSON_NO = ?"), {p}); // so the diary is written
        // Taken after the trigger is planted and the diary emptied, so these preparations don't
        // count as a difference.
        const QStringList before = snapshot(path());
        const persons::Outcome out = saveReturn(db(), d);
        EXPECT_FALSE(out.ok) << c.what;
        EXPECT_NE(out.error, 0) << c.what;
        EXPECT_EQ(snapshot(path()), before) << c.what;
        // The trigger always has the same name, so it must go before the next round can create its
        // own; left in place it would also fail later saves.
        rawExec(path(), s("drop trigger kel_fail"));
    }

    // A new person whose creation fails leaves no person behind either.
    failWhen(s("insert"), s("_TR5"), s("1"));
    const QStringList before = snapshot(path());
    EXPECT_FALSE(saveReturn(db(), newReturn(s("New One"))).ok);
    EXPECT_EQ(snapshot(path()), before);
}

// Three employments with a wizard item on each copy, each page row told apart by its rowid.
class DeleteCopyTest : public ReturnsTest
{
protected:
    std::int32_t threeEmployments()
    {
        ReturnDetails d = newReturn();
        choose(d, 1, 3);
        const std::int32_t p = save(db(), d);
        // The item text keeps the copy number it started with, so after a renumbering "item3" on
        // copy 2 shows which copy the row came from.
        for (int c = 1; c <= 3; ++c)
            db().Execute(s("insert into WIZ_EMPR (PERSONNO, COPY, ITEM) values (?, ?, ?)"),
                         {p, std::int16_t(c), QStringLiteral("item%1").arg(c)});
        return p;
    }

    // "rowid:COPY" of the person's rows of a table.
    QStringList rowCopies(const QString& table, std::int32_t p, const QString& extra = QString())
    {
        // The text in extra is pasted straight after COPY in the column list, so it must begin
        // with a comma, as in ", ITEM". When it isn't empty, the ITEM column is read and added as
        // a third part. The rowid is given the name RID so that it can be read by a fixed name.
        jet::Recordset rs = db().OpenRecordset(
            QStringLiteral("select rowid as RID, COPY%2 from %1 where PERSONNO = ? order by rowid")
                .arg(table, extra),
            {p});
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out.append(rs.Field(s("RID")).toString() + QLatin1Char(':') + rs.Field(s("COPY")).toString() +
                       (extra.isEmpty() ? QString() : QLatin1Char(':') + rs.Field(s("ITEM")).toString()));
        return out;
    }
};

TEST_F(DeleteCopyTest, DeletingCopyTwoOfThreeRenumbersSectionsRowsLabelsAndWizardItems)
{
    const std::int32_t p = threeEmployments();
    // Copy 3 is labelled on both pages, but copy 1 on page 1 only, so that the labels of the two
    // pages can be seen to be kept apart.
    db().Execute(
        s("update PERSONS_SECTIONS set DESCRIPTION = ? where PERSONNO = ? and FORM = 'EP' and COPY = 3"),
        {s("Widgets plc"), p});
    db().Execute(
        s("update PERSONS_SECTIONS set DESCRIPTION = ? where PERSONNO = ? and FORM = 'EP' and COPY = 1 "
          "and PAGE = 1"),
        {s("ACME Ltd"), p});
    // The rowids are noted before the deletion, to tell afterwards which rows survived.
    QStringList ep1 = rowCopies(s("_EP1"), p);
    ASSERT_EQ(ep1.size(), 3);

    const persons::Outcome out = persons::DeleteSupplement(db(), p, s("EP"), 2);
    ASSERT_TRUE(out.ok) << out.description.toStdString();

    // The former copy 3 is now copy 2 and keeps the label it was given, while page 2 of copy 1
    // still reads "Copy 1".
    EXPECT_EQ(sections(p).filter(s("EP")),
              (QStringList{s("EP1 1|ACME Ltd|1|1"), s("EP2 1|Copy 1|1|1"), s("EP1 2|Widgets plc|1|1"),
                           s("EP2 2|Widgets plc|1|1")}));
    const QString first = ep1[0].section(QLatin1Char(':'), 0, 0);
    const QString third = ep1[2].section(QLatin1Char(':'), 0, 0);
    // The same physical rows must remain: the third row is renumbered from 3 to 2 in place.
    // Checking the copy numbers alone would also accept deleting the wrong row.
    EXPECT_EQ(rowCopies(s("_EP1"), p), (QStringList{first + s(":1"), third + s(":2")}));
    const QStringList items = rowCopies(s("WIZ_EMPR"), p, s(", ITEM"));
    ASSERT_EQ(items.size(), 2);
    // Only the end is compared, as the rowid in front has no fixed value here.
    EXPECT_TRUE(items[0].endsWith(s(":1:item1")));
    EXPECT_TRUE(items[1].endsWith(s(":2:item3")));
    EXPECT_EQ(personField(p, s("EP_NUM")).toLong(), 2);
}

// A count another program stored out of step with the copies held: deletion works from the copies
// the return holds, renumbers the later ones from 1 up and stores the count left.
TEST_F(DeleteCopyTest, AStoredCountOutOfStepWithTheCopiesHeldDeletesAndRenumbersTheCopiesHeld)
{
    // The values are SQL literals set straight into the statement: a number beyond 16 bits, a text
    // with separators, no value, and a negative number. Each round uses a new person with three
    // copies, and each must end the same way, with two copies and a stored count of 2.
    for (const char* stored : {"70000", "'1,234,567'", "NULL", "-3"}) {
        const std::int32_t p = threeEmployments();
        rawExec(path(), s("update PERSONS set EP_NUM = %1 where REFNO = %2").arg(s(stored)).arg(p));
        ASSERT_TRUE(persons::DeleteSupplement(db(), p, s("EP"), 2).ok) << stored;
        // Two copies left, with two pages each.
        EXPECT_EQ(sections(p).filter(s("EP")).size(), 4) << stored;
        jet::Recordset rs = db().OpenRecordset(
            s("select min(COPY) as LOW, max(COPY) as HIGH from PERSONS_SECTIONS where PERSONNO = ? and FORM = 'EP'"),
            {p});
        EXPECT_EQ(rs.Field(s("LOW")).toLong(), 1) << stored;
        EXPECT_EQ(rs.Field(s("HIGH")).toLong(), 2) << stored;
        const QStringList rows = rowCopies(s("_EP1"), p);
        ASSERT_EQ(rows.size(), 2) << stored;
        EXPECT_TRUE(rows[1].endsWith(s(":2"))) << stored;
        EXPECT_EQ(personField(p, s("EP_NUM")).toLong(), 2) << stored;
    }
}

TEST_F(DeleteCopyTest, CopyOnlyLabelsFollowTheirNewNumber)
{
    const std::int32_t p = threeEmployments();
    ASSERT_TRUE(persons::DeleteSupplement(db(), p, s("EP"), 1).ok);
    // The labels "Copy 2" and "Copy 3" are the program's own, so they are rewritten to the new
    // numbers; kept as they were, copy 1 would be called "Copy 2".
    EXPECT_EQ(sections(p).filter(s("EP")), (QStringList{s("EP1 1|Copy 1|1|1"), s("EP2 1|Copy 1|1|1"),
                                                        s("EP1 2|Copy 2|1|1"), s("EP2 2|Copy 2|1|1")}));
}

// A copy whose page holds its name (written there by a wizard, the label still as the program
// wrote it) moves down under that name; one without a name under its new number; a label a page
// set stays.
TEST_F(DeleteCopyTest, AMovedCopyIsLabelledByTheNameItsPageHolds)
{
    // Deleting copy 1 of four moves three copies down, one for each rule. Copy 2 has a name on its
    // page and becomes "12 Rue Haute"; copy 3 has none and becomes "Copy 2"; copy 4 has a label of
    // its own, which wins over the shorter name on its page.
    ReturnDetails d = newReturn();
    choose(d, 7, 4);
    const std::int32_t p = save(db(), d);
    db().Execute(s("update _FR4 set AD1 = ? where PERSONNO = ? and COPY = 2"), {s("12 Rue Haute"), p});
    db().Execute(s("update _FR4 set AD1 = ? where PERSONNO = ? and COPY = 4"), {s("Villa Rosa"), p});
    db().Execute(
        s("update PERSONS_SECTIONS set DESCRIPTION = ? where PERSONNO = ? and FORM = 'FR' and COPY = 4"),
        {s("Villa Rosa, Lucca"), p});
    ASSERT_TRUE(persons::DeleteSupplement(db(), p, s("FR"), 1).ok);
    EXPECT_EQ(sections(p).filter(s("FR4")),
              (QStringList{s("FR4 1|12 Rue Haute|7|1"), s("FR4 2|Copy 2|7|1"),
                           s("FR4 3|Villa Rosa, Lucca|7|1")}));
}

TEST_F(ReturnsTest, DeletingOneCopyByPartAndCount)
{
    struct Case
    {
        int part;
        int copies;
        const char* form;
        int copy;
        QStringList sectionsLeft; // of that form
        int countAfter;           // -1: no count column
    };
    // With a second copy left, capital gains keeps its single page CG1 and the old copy 2 of CG2
    // becomes copy 1. When the last copy goes, as in the other cases, the pages that exist once go
    // with it and no section of the form is left.
    const QList<Case> cases{
        {9, 2, "CG", 1, {s("CG1 1| |9|1"), s("CG2 1|Copy 1|9|1")}, 1},
        {2, 1, "SS", 1, {}, 0},
        {8, 1, "TS", 1, {}, -1},
        {7, 1, "FR", 1, {}, 0},
    };
    for (const Case& c : cases) {
        ReturnDetails d = newReturn();
        choose(d, c.part, c.copies);
        const std::int32_t p = save(db(), d);
        ASSERT_TRUE(persons::DeleteSupplement(db(), p, s(c.form), std::int16_t(c.copy)).ok) << c.form;
        EXPECT_EQ(sections(p).filter(s(c.form)), c.sectionsLeft) << c.form;
        const persons::Part& part = persons::part(c.part);
        for (int page = 1; page <= part.pages; ++page) {
            // The blank after the page number ends the match there: "CG1 " finds the section text
            // "CG1 1| |9|1". A page's table must be empty exactly when no section of that page is
            // left.
            const bool kept =
                c.sectionsLeft.filter(QStringLiteral("%1%2 ").arg(s(c.form)).arg(page)).size() > 0;
            EXPECT_EQ(pageCopies(persons::pageTable(part, page), p).isEmpty(), !kept) << c.form << page;
        }
        if (c.countAfter >= 0) {
            EXPECT_EQ(personField(p, QString(part.countColumn)).toLong(), c.countAfter) << c.form;
        }
        EXPECT_EQ(sections(p).filter(s("TR")).size(), 8);
    }
    // The main return is not a supplement, so asking to delete a copy of it must be refused.
    EXPECT_FALSE(persons::DeleteSupplement(db(), 1, s("TR"), 1).ok);
}

TEST_F(DeleteCopyTest, AFailedCopyDeletionLeavesTheDatabaseExactlyAsItWas)
{
    const std::int32_t p = threeEmployments();
    // Three different writes of one deletion are made to fail: moving the _EP2 row of copy 3 down
    // to 2, renumbering the wizard items, and updating the person's own row. The same person
    // serves all rounds, since each failure must leave all three copies in place.
    const QList<std::tuple<const char*, const char*, const char*>> cases{
        {"update", "_EP2", "NEW.COPY = 2"}, {"update", "WIZ_EMPR", "1"}, {"update", "PERSONS", "1"}};
    for (const auto& [event, table, condition] : cases) {
        failWhen(s(event), s(table), s(condition));
        const QStringList before = snapshot(path());
        EXPECT_FALSE(persons::DeleteSupplement(db(), p, s("EP"), 2).ok) << table;
        EXPECT_EQ(snapshot(path()), before) << table;
        rawExec(path(), s("drop trigger kel_fail"));
    }
}

TEST_F(DeleteCopyTest, DeletingAReturnRemovesEveryRowOfThePersonOnly)
{
    // All ten supplements are chosen so that every page table in the list has something to delete.
    // The count of 2 only matters to counted parts; choose() ignores it for the others.
    ReturnDetails d = newReturn();
    for (int k = 1; k <= 10; ++k)
        choose(d, k, 2);
    const std::int32_t p = save(db(), d);
    const std::int32_t other = save(db(), d);
    // Rows in tables that are neither page tables nor sections, for both persons: these must go
    // with the return too, but only for the person deleted.
    for (std::int32_t who : {p, other}) {
        db().Execute(s("insert into WIZ_EMPR (PERSONNO, COPY, ITEM) values (?, 1, 'x')"), {who});
        db().Execute(s("insert into ATTACHMENT (PERSONNO, ITEM) values (?, 'receipt')"), {who});
    }
    // Gathers a person's sections and, for each page table, its name with the copies found there,
    // so that one comparison covers all of them.
    auto rowsOf = [&](std::int32_t who) {
        QStringList all = sections(who);
        for (const QString& table : kPageTables)
            all.append(table + pageCopies(table, who).join(QLatin1Char(',')));
        return all;
    };
    const QStringList otherBefore = rowsOf(other);

    ASSERT_TRUE(persons::deleteReturn(db(), p).ok);

    for (const QString& table :
         kPageTables + QStringList{s("PERSONS_SECTIONS"), s("WIZ_EMPR"), s("ATTACHMENT")})
        EXPECT_EQ(testdb::countRows(db(), table, s("PERSONNO = ?"), {p}), 0) << table.toStdString();
    // The diary names its person column PERSON_NO and PERSONS is keyed by REFNO, so neither fits
    // the loop above.
    EXPECT_EQ(testdb::countRows(db(), s("PERSON_DIARY"), s("PERSON_NO = ?"), {p}), 0);
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS"), s("REFNO = ?"), {p}), 0);
    EXPECT_EQ(testdb::countRows(db(), s("PERSONS"), s("REFNO = ?"), {other}), 1);
    EXPECT_EQ(rowsOf(other), otherBefore);
    // rowsOf() doesn't cover the wizard table, so the other person's row there is checked
    // separately.
    EXPECT_EQ(testdb::countRows(db(), s("WIZ_EMPR"), s("PERSONNO = ?"), {other}), 1);
}

TEST_F(ReturnsTest, AFailedReturnDeletionLeavesTheDatabaseExactlyAsItWas)
{
    ReturnDetails d = newReturn();
    choose(d, 1, 2);
    const std::int32_t p = save(db(), d);
    // Each table fails in its own round. As the same person is deleted again each time, a round
    // that left something deleted would also spoil the ones after it.
    for (const char* table : {"PERSONS", "_TR8", "PERSON_DIARY"}) {
        failWhen(s("delete"), s(table), s("1"));
        const QStringList before = snapshot(path());
        EXPECT_FALSE(persons::deleteReturn(db(), p).ok) << table;
        EXPECT_EQ(snapshot(path()), before) << table;
        rawExec(path(), s("drop trigger kel_fail"));
    }
}

} // namespace

namespace returnstest {
namespace {

// Removes the copy-deletion hooks installed by a test when it ends.
struct HooksCleared
{
    // Being in a destructor, this also runs when an ASSERT leaves the test early. A hook left
    // installed would be called by later deletions, and one that captured a test's local variables
    // by reference would then use variables that no longer exist.
    ~HooksCleared() { persons::clearCopyDeletionHooks(); }
};

// The hook runs inside the deletion, before the copy's rows go: it still reads them, and what it
// writes is part of the same transaction.
TEST_F(DeleteCopyTest, ACopyDeletionHookSeesTheCopyBeforeItGoes)
{
    const HooksCleared cleared;
    const std::int32_t p = threeEmployments();
    QList<persons::CopyDeletion> seen;
    int rowsOfCopy = -1;
    // The hook uses the database handed to it for both the count and the update, so its write
    // belongs to the deletion.
    persons::addCopyDeletionHook([&](const jet::Database& hookDb, const persons::CopyDeletion& deletion) {
        seen.append(deletion);
        rowsOfCopy = testdb::countRows(hookDb, s("_EP1"), s("PERSONNO = ? and COPY = 2"), {deletion.personNo});
        hookDb.Execute(s("update PERSONS set NAME = 'renumbered' where REFNO = ?"), {deletion.personNo});
    });
    ASSERT_TRUE(persons::DeleteSupplement(db(), p, s("EP"), 2).ok);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].personNo, p);
    EXPECT_EQ(seen[0].form, u"EP");
    EXPECT_EQ(seen[0].copy, 2);
    // The number of copies before the deletion, not the two that remain.
    EXPECT_EQ(seen[0].copies, 3);
    // One row found means that copy 2 was still there; -1 would mean the hook never ran.
    EXPECT_EQ(rowsOfCopy, 1);
    EXPECT_EQ(personField(p, s("NAME")).toString(), u"renumbered");
}

TEST_F(DeleteCopyTest, AFailingHookLeavesEveryTableAsItWas)
{
    const HooksCleared cleared;
    const std::int32_t p = threeEmployments();
    // The hook writes first and raises afterwards, so there is a change of its own to undo as
    // well. The number it raises must come back unchanged in the outcome.
    persons::addCopyDeletionHook([](const jet::Database& hookDb, const persons::CopyDeletion& deletion) {
        hookDb.Execute(s("update PERSONS set NAME = 'renumbered' where REFNO = ?"), {deletion.personNo});
        vb::raise(3021);
    });
    const QStringList before = snapshot(path());
    const persons::Outcome out = persons::DeleteSupplement(db(), p, s("EP"), 2);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error, 3021);
    EXPECT_EQ(snapshot(path()), before);
}

} // namespace
} // namespace returnstest

namespace {

TEST_F(ReturnsTest, EachMainReturnPagesContentsLineNamesTheQuestionsItHolds)
{
    // Page 1 is not in the list. For the others only the end of the line is compared, so the
    // wording before the questions is free to change.
    const std::pair<int, const char*> pages[] = {
        {2, "(questions 1 to 9)"},    {3, "(question 10)"}, {4, "(questions 11 to 13)"},
        {5, "(questions 14 and 15)"}, {6, "(question 16)"}, {7, "(questions 17 to 21)"},
        {8, "(questions 22 and 23)"},
    };
    for (const auto& [page, questions] : pages) {
        jet::Recordset rs = db().OpenRecordset(
            s("select CONTENTS from SECTIONS where FORM = 'TR' and PAGE = ?"), {std::int16_t(page)});
        ASSERT_FALSE(rs.Eof()) << page;
        EXPECT_TRUE(rs.Field(s("CONTENTS")).toString().endsWith(s(questions)))
            << page << ": " << rs.Field(s("CONTENTS")).toString().toStdString();
    }
}

} // namespace

// The copies stop at the largest copy number the COPY column holds, whatever count was typed: a
// return holding employment copy 32766 and asked for 40000 gets copy 32767 alone and is saved.
TEST_F(ReturnsTest, ACountAboveTheMostCopiesAddsCopiesUpToTheLastCopyNumberOnly)
{
    ReturnDetails stored = newReturn();
    choose(stored, 1, 1);
    const std::int32_t p = save(db(), stored);
    // The copy is moved in the section list and in both page tables alike, so that the return
    // still agrees with itself about which copy it holds.
    for (const char* table : {"PERSONS_SECTIONS", "_EP1", "_EP2"})
        db().Execute(QStringLiteral("update %1 set COPY = 32766 where PERSONNO = ? and COPY = 1").arg(s(table)), {p});
    // The held count is 1 here, but the copy held has number 32766. Numbering on from the count
    // would start at 2; the expected rows show it must go on from the highest copy held, 32766 + 1
    // = 32767, the largest signed 16-bit number, and stop there.
    ReturnDetails d = amendment(stored, p);
    d.numberTexts[0] = s("40000");
    d.suppleState[1] = persons::supple::CountRaised;
    save(db(), d);
    EXPECT_EQ(pageCopies(s("_EP1"), p), (QStringList{s("32766"), s("32767")}));
    EXPECT_EQ(pageCopies(s("_EP2"), p), (QStringList{s("32766"), s("32767")}));
    // Two copies with two pages each, so the section list stopped at the same copy as the page
    // tables.
    EXPECT_EQ(sections(p).filter(s("EP")).size(), 4);
}
