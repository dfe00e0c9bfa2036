// The capital gains wizard's transfer on the stored rows: the assets fill the asset rows of the
// page-2 copies in the order of their descriptions, every other asset row is reset with its held
// tick kept, and page 1 takes the totals of every asset and its own derived boxes.
#include "db/testdb.h"
#include "jet/database.h"
#include "pages/gains/assettransfer.h"
#include "pages/wizard/transfer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Builds the column name of one asset row: at("AH", 3, "_RELIEF") gives AH3_RELIEF. The row number
// is not padded.
QString at(const char* prefix, int row, const char* suffix = "")
{
    return QString::fromLatin1(prefix) + QString::number(row) + QString::fromLatin1(suffix);
}

// One asset as the wizard stores it, with defaults for whatever a test does not care about. The
// tests fill it with designated initializers, which must name the fields in the order declared
// here.
struct AssetIn
{
    QString name;
    // The amounts and the information are variants so that a test can store Null as well as a
    // value; a Null net has to reach the page as 0.
    vb::Variant net = vb::Variant(vb::Currency(0));
    vb::Variant reliefs = vb::Null;
    vb::Variant info = vb::Null;
    bool shares = false;
    bool estimate = false;
};

// The helpers write assets to WIZ_GAIN and page rows to _CG2 and _CG1, save() runs the transfer,
// and cg2() and cg1() read the result back. Page rows have to be added before save(), since the
// transfer fills existing rows and does not create missing ones.
class GainsTransferTest : public ::testing::Test
{
protected:
    void SetUp() override { person = testdb::addPerson(inst.db(), QStringLiteral("Ann Smith")); }

    // Numbers the copies from 1. The given values go to copy 1 alone; later copies start without
    // values.
    void addCopies(int copies, const testdb::Values& first = {})
    {
        for (int copy = 1; copy <= copies; ++copy)
            testdb::addPageRow(inst.db(), QStringLiteral("_CG2"), person, copy, copy == 1 ? first : testdb::Values{});
    }
    void addPage1(const testdb::Values& values) { testdb::addPageRow(inst.db(), QStringLiteral("_CG1"), person, 1, values); }
    // An owner of 0 stands for the fixture's person, because a default argument cannot refer to a
    // member. The proceeds are fixed at 1000, the figure the tests expect in the DP columns.
    void addAsset(const AssetIn& a, std::int32_t owner = 0)
    {
        inst.db().Execute(QStringLiteral("insert into WIZ_GAIN (PERSONNO, ASSET, AMOUNTA, AMOUNTH, AMOUNTI, SHARES, "
                                         "ESTIMATES, ADD_INF) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {vb::Variant(owner ? owner : person), vb::Variant(a.name), vb::Variant(vb::Currency(1000)),
                           a.reliefs, a.net, vb::Variant(a.shares), vb::Variant(a.estimate), a.info});
    }
    // The two-digit number makes the order of the descriptions the order of the numbers; unpadded,
    // "Asset 10" would sort before "Asset 2". Each asset nets 100, so the gains total is 100 times
    // the count.
    void addNumbered(int count)
    {
        for (int i = 1; i <= count; ++i)
            addAsset({.name = QStringLiteral("Asset %1").arg(i, 2, 10, QLatin1Char('0')), .net = vb::Variant(vb::Currency(100))});
    }
    // Opens a new recordset on each call, so a value read after save() is the stored one and not
    // one held from before.
    vb::Variant cg2(const QString& column, int copy = 1)
    {
        jet::Recordset rs = inst.db().OpenRecordset(QStringLiteral("select * from _CG2 where PERSONNO = ? and COPY = ?"),
                                                    {vb::Variant(person), vb::Variant(std::int16_t(copy))});
        return rs.Field(column);
    }
    QString cg1(int box)
    {
        jet::Recordset rs = inst.db().OpenRecordset(QStringLiteral("select * from _CG1 where PERSONNO = ?"), {vb::Variant(person)});
        return rs.Field(QStringLiteral("8_%1").arg(box)).toString();
    }
    // SaveAssets works inside a transaction that its caller opens and commits. The commit comes
    // before the return, so the tests read committed rows.
    gains::AssetTransfer save()
    {
        jet::Transaction transaction(inst.db());
        const gains::AssetTransfer done = gains::SaveAssets(inst.db(), person);
        transaction.commit();
        return done;
    }

    testdb::TempInstallation inst;
    std::int32_t person = 0;
};

// Entered as Zeta, Alpha, Midway, the assets must land in rows 1 Alpha, 2 Midway and 3 Zeta.
TEST_F(GainsTransferTest, AssetsFillTheRowsByDescriptionAndTheRestAreReset)
{
    // Row 10 holds an asset the wizard does not know, so its text, amount and relief tick must go
    // while its held tick stays. Row 2 has a held tick but no description.
    addCopies(1, {{QStringLiteral("DOA10"), QStringLiteral("Typed on the page")},
                  {QStringLiteral("DP10"), QStringLiteral("999")},
                  {QStringLiteral("AH10_RELIEF"), vb::Variant(true)},
                  {QStringLiteral("HELD2"), vb::Variant(true)},
                  {QStringLiteral("HELD10"), vb::Variant(true)}});
    // Two blanks, 50 letters, two blanks. The page is expected to hold 40 letters, so the blanks
    // are trimmed before the text is cut; cutting first would leave only 38.
    const QString longInfo = QStringLiteral("  ") + QString(50, QLatin1Char('i')) + QStringLiteral("  ");
    // Raw currency counts ten-thousandths, so 12345000 is 1234.5. The reliefs of -5 must set the
    // relief tick and Alpha's 0 must not: the tick stands for an amount other than zero, whatever
    // its sign.
    addAsset({.name = QStringLiteral("Zeta"), .net = vb::Variant(vb::Currency::fromRaw(12345000)), .reliefs = vb::Variant(vb::Currency(-5)), .estimate = true});
    addAsset({.name = QStringLiteral("Alpha"), .net = vb::Variant(vb::Currency(-250)), .reliefs = vb::Variant(vb::Currency(0)), .info = vb::Variant(longInfo), .shares = true});
    addAsset({.name = QStringLiteral("Midway"), .net = vb::Null, .info = vb::Variant(QStringLiteral("  kept  "))});
    // This asset belongs to another person. Were it taken along, the count below would be 4 and
    // "Another's" would push Midway and Zeta down a row.
    addAsset({.name = QStringLiteral("Another's")}, testdb::addPerson(inst.db(), QStringLiteral("Bob Other")));

    const gains::AssetTransfer done = save();
    EXPECT_EQ(done.assets, 3);
    EXPECT_EQ(done.left(), 0);

    EXPECT_EQ(cg2(QStringLiteral("DOA1")).toString(), QStringLiteral("Alpha"));
    EXPECT_TRUE(cg2(QStringLiteral("DOA1_UNQUOTED")).toBool());
    EXPECT_EQ(cg2(QStringLiteral("NG1")).toString(), QStringLiteral("-250"));
    EXPECT_FALSE(cg2(QStringLiteral("AH1_RELIEF")).toBool());
    EXPECT_EQ(cg2(QStringLiteral("FI1")).toString(), QString(40, QLatin1Char('i')));
    EXPECT_EQ(cg2(QStringLiteral("DOA2")).toString(), QStringLiteral("Midway"));
    EXPECT_EQ(cg2(QStringLiteral("NG2")).toString(), QStringLiteral("0"));
    EXPECT_EQ(cg2(QStringLiteral("FI2")).toString(), QStringLiteral("kept"));
    // The tick of an empty row stood for no asset: Midway, never ticked, does not take it.
    EXPECT_FALSE(cg2(QStringLiteral("HELD2")).toBool());
    EXPECT_EQ(cg2(QStringLiteral("DOA3")).toString(), QStringLiteral("Zeta"));
    EXPECT_EQ(cg2(QStringLiteral("DP3")).toString(), QStringLiteral("1000"));
    EXPECT_EQ(cg2(QStringLiteral("NG3")).toString(), QStringLiteral("1234.5"));
    EXPECT_TRUE(cg2(QStringLiteral("NG3_ESTIMATE")).toBool());
    EXPECT_TRUE(cg2(QStringLiteral("AH3_RELIEF")).toBool());
    // The rows after the three assets are reset up to the last one of the copy, those that were
    // never filled included. Text columns become empty and amounts become 0.
    for (int row = 4; row <= 22; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cg2(at("DOA", row)).toString(), QString());
        EXPECT_EQ(cg2(at("DP", row)).toString(), QStringLiteral("0"));
        EXPECT_EQ(cg2(at("NG", row)).toString(), QStringLiteral("0"));
        EXPECT_FALSE(cg2(at("AH", row, "_RELIEF")).toBool());
        EXPECT_EQ(cg2(at("FI", row)).toString(), QString());
        EXPECT_EQ(cg2(at("HELD", row)).toBool(), row == 10);
    }
}

// The held-at-31/03/1982 tick goes with the asset it was ticked for, by its description, however
// the refill moves the rows; an asset never ticked takes no tick from the row it lands on.
struct HeldCase
{
    const char* name;
    std::vector<std::pair<const char*, int>> page; // description on copy 1 (row) or copy 2 (row + 22), ticked
    // Given in the order of entry, which need not be the order of the rows they end up in.
    std::vector<std::string> assets;
    std::vector<int> ticked;                       // rows ticked afterwards, over both copies (23 is copy 2 row 1)
};

class GainsHeldTest : public GainsTransferTest, public ::testing::WithParamInterface<HeldCase>
{};

// Every description in the case is stored with its tick set. Both copies are always stored, even
// without values, so that all 44 rows can be read afterwards.
TEST_P(GainsHeldTest, TheHeldTickFollowsItsAsset)
{
    const HeldCase& c = GetParam();
    testdb::Values copy1;
    testdb::Values copy2;
    for (const auto& [description, row] : c.page) {
        // Rows count on over the copies: 22 is the last of copy 1, and 23 becomes row 1 of copy 2.
        testdb::Values& values = row > 22 ? copy2 : copy1;
        const int n = row > 22 ? row - 22 : row;
        values.append({at("DOA", n), QString::fromUtf8(description)});
        values.append({at("HELD", n), vb::Variant(true)});
    }
    testdb::addPageRow(inst.db(), QStringLiteral("_CG2"), person, 1, copy1);
    testdb::addPageRow(inst.db(), QStringLiteral("_CG2"), person, 2, copy2);
    for (const std::string& name : c.assets)
        addAsset({.name = QString::fromStdString(name)});
    save();
    // Checking all 44 rows, not just the expected ones, also catches a tick left behind on the old
    // row or set twice.
    for (int row = 1; row <= 44; ++row) {
        const bool expected = std::find(c.ticked.begin(), c.ticked.end(), row) != c.ticked.end();
        EXPECT_EQ(cg2(at("HELD", row > 22 ? row - 22 : row), row > 22 ? 2 : 1).toBool(), expected) << "row " << row;
    }
}

// "Asset 01" to "Asset nn", then `last`.
std::vector<std::string> numberedAssets(int count, const char* last)
{
    std::vector<std::string> names;
    // The leading zero keeps the names in number order when sorted. A `last` such as "Zulu" sorts
    // after them, so with 22 names before it it takes row 23.
    for (int i = 1; i <= count; ++i)
        names.push_back((i < 10 ? "Asset 0" : "Asset ") + std::to_string(i));
    names.emplace_back(last);
    return names;
}

// "GoneWithItsAsset" and "AnEmptyRowKeepsIt" mark the two sides of one rule: a tick is dropped
// when a different asset takes its row, and stays when no asset does. In "OneOfTwoAlike" Alpha
// takes row 1 and the two Shares rows 2 and 3, and the tick goes to the first of them. The closing
// lambda makes the case names the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Gains, GainsHeldTest,
    ::testing::Values(
        // Bravo sorts before Château: Château moves to row 3 with its tick, Bravo takes row 2 unticked.
        HeldCase{"MovesDownARow", {{"Château", 2}}, {"Alpha shares", "Château", "Bravo painting"}, {3}},
        // Alpha was deleted in the wizard: Château moves up to row 1 with its tick.
        HeldCase{"MovesUpARow", {{"Château", 2}}, {"Château"}, {1}},
        // A ticked asset no longer in the wizard leaves no tick on the asset that takes its row.
        HeldCase{"GoneWithItsAsset", {{"Sold before", 1}}, {"Other"}, {}},
        // Row 22 of copy 1 to row 1 of copy 2, an earlier asset pushing it on.
        HeldCase{"OnToTheNextCopy", {{"Zulu", 22}}, numberedAssets(22, "Zulu"), {23}},
        // Two assets of one description, one ticked: one of them keeps a tick.
        HeldCase{"OneOfTwoAlike", {{"Shares", 3}}, {"Shares", "Shares", "Alpha"}, {2}},
        // A row the refill leaves empty keeps its tick.
        HeldCase{"AnEmptyRowKeepsIt", {{"Kept on the page", 5}}, {"Alpha"}, {5}}),
    [](const auto& info) { return std::string(info.param.name); });

// The written count is the smaller of the assets and 22 times the copies: 23 assets on one copy
// give 22 written and 1 left over.
struct CopyCase
{
    const char* name;
    int assets;
    int copies;
    int written;
    int onSecond; // assets on copy 2
};

class GainsCopiesTest : public GainsTransferTest, public ::testing::WithParamInterface<CopyCase>
{};

// Page 1 counts every asset, also those the copies could not hold.
TEST_P(GainsCopiesTest, TwentyTwoAssetsToACopyAndPage1CountsThemAll)
{
    // A case needs at least 22 assets, since row 22 of copy 1 is checked in every one. With two
    // copies, onSecond must stay below 22, because the row after it is read as well.
    const CopyCase& c = GetParam();
    addCopies(c.copies);
    addPage1({});
    addNumbered(c.assets);
    const gains::AssetTransfer done = save();
    EXPECT_EQ(done.written, c.written);
    EXPECT_EQ(done.left(), c.assets - c.written);
    EXPECT_EQ(cg2(QStringLiteral("DOA22")).toString(), QStringLiteral("Asset 22"));
    // With 23 assets on one copy this is 2300, although only 22 were written.
    EXPECT_EQ(cg1(1), QString::number(100 * c.assets));
    if (c.copies > 1) {
        EXPECT_EQ(cg2(QStringLiteral("DOA1"), 2).toString(), QStringLiteral("Asset 23"));
        // With 30 assets, row 8 of copy 2 holds "Asset 30" and row 9 is empty.
        EXPECT_EQ(cg2(at("DOA", c.onSecond), 2).toString(), QStringLiteral("Asset %1").arg(22 + c.onSecond));
        EXPECT_EQ(cg2(at("DOA", c.onSecond + 1), 2).toString(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Gains, GainsCopiesTest,
                         ::testing::Values(CopyCase{"ExactlyOneCopy", 22, 1, 22, 0},
                                           CopyCase{"OneLeftOver", 23, 1, 22, 0},
                                           CopyCase{"TwoCopies", 30, 2, 30, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Page1Case
{
    const char* name;
    // One asset is stored for each net. Raw 10005000 is 1000.50 and raw 10015000 is 1001.50; box
    // 8.1 is expected to show 1000 and 1002, a half going to the even pound.
    std::vector<vb::Currency> nets;
    // What page 1 holds before the transfer, both boxes it works from and boxes it must leave
    // alone.
    testdb::Values stored;
    std::vector<std::pair<int, const char*>> expected;
};

class GainsPage1Test : public GainsTransferTest, public ::testing::WithParamInterface<Page1Case>
{};

TEST_P(GainsPage1Test, Page1TakesTheTotalsAndItsOwnRules)
{
    const Page1Case& c = GetParam();
    addCopies(1);
    addPage1(c.stored);
    // The names only tell the assets apart; their order has no effect on the totals.
    for (std::size_t i = 0; i < c.nets.size(); ++i)
        addAsset({.name = QStringLiteral("A%1").arg(i), .net = vb::Variant(c.nets[i])});
    save();
    for (const auto& [box, expected] : c.expected)
        EXPECT_EQ(cg1(box), QString::fromUtf8(expected)) << "8." << box;
}

// In the third case the gains are 10000 and the losses 1500, so box 3 is 8500, and less the stored
// 200 and 400 box 7 is 7900. Box 8 lies 6300 below box 7 and stops at 0, as it does for 1000 in
// the first case. Box 12 is 100 - 400 = -300, box 17 is 1500 - 1000 = 500, and the stored 77 in
// box 9 stays. In "NetLoss" box 3 stops at 0 and box 4 takes 300 - 100 = 200.
INSTANTIATE_TEST_SUITE_P(
    Gains, GainsPage1Test,
    ::testing::Values(
        Page1Case{"AHalfGoesDown", {vb::Currency::fromRaw(10005000)}, {}, {{1, "1000"}, {3, "1000"}, {7, "1000"}, {8, "0"}}},
        Page1Case{"AHalfGoesUp", {vb::Currency::fromRaw(10015000)}, {}, {{1, "1002"}}},
        Page1Case{"GainsLessLossesAndTheExemption",
                  {vb::Currency(10000), vb::Currency(-1500), vb::Currency(0)},
                  {{"8_5", QStringLiteral("200")}, {"8_6", QStringLiteral("400")}, {"8_10", QStringLiteral("100")},
                   {"8_9", QStringLiteral("77")}, {"8_14", QStringLiteral("1000")}},
                  {{1, "10000"}, {2, "1500"}, {3, "8500"}, {4, "0"}, {7, "7900"}, {8, "1600"}, {9, "77"},
                   {11, "400"}, {12, "-300"}, {13, "1500"}, {17, "500"}}},
        Page1Case{"NetLoss", {vb::Currency(100), vb::Currency(-300)}, {}, {{3, "0"}, {4, "200"}, {7, "0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no assets the totals would be 0 and would wipe out figures typed on page 1, so its boxes
// are left alone. Page 2 is still reset on both copies, and the held tick stays because no asset
// takes its row.
TEST_F(GainsTransferTest, WithoutAssetsPage2IsResetAndPage1KeepsItsBoxes)
{
    addCopies(2, {{QStringLiteral("DOA1"), QStringLiteral("Typed")}, {QStringLiteral("HELD1"), vb::Variant(true)}});
    addPage1({{"8_1", QStringLiteral("5000")}, {"8_3", QStringLiteral("5000")}});
    const gains::AssetTransfer done = save();
    EXPECT_EQ(done.assets, 0);
    EXPECT_EQ(cg2(QStringLiteral("DOA1")).toString(), QString());
    EXPECT_EQ(cg2(QStringLiteral("DP1")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(cg2(QStringLiteral("HELD1")).toBool());
    EXPECT_EQ(cg2(QStringLiteral("NG5"), 2).toString(), QStringLiteral("0"));
    EXPECT_EQ(cg1(1), QStringLiteral("5000"));
    EXPECT_EQ(cg1(3), QStringLiteral("5000"));
}

// The totals come from the assets and not from the page rows: two assets of 100 give 200 with
// nothing written. The missing page 1 row is not created either.
TEST_F(GainsTransferTest, WithoutPageRowsNothingFailsAndTheTotalsStillCount)
{
    addNumbered(2);
    const gains::AssetTransfer done = save();
    EXPECT_EQ(done.written, 0);
    EXPECT_EQ(done.left(), 2);
    EXPECT_EQ(done.totals.gains, vb::Currency(200));
    EXPECT_EQ(testdb::countRows(inst.db(), QStringLiteral("_CG1")), 0);
}

// A plain TEST, as the text depends only on the number passed in and needs no database. The
// opening is compared character by character, its spelling and double blank included.
TEST(GainsTransferText, TheMessageKeepsItsWordingAndSaysHowManyWereLeft)
{
    const QString text = gains::exceededText(3);
    EXPECT_TRUE(text.startsWith(QStringLiteral("You have exceeded the number of assets for a page.  Pleas use the "
                                               "Personal Details/Forms Wizard to add another Capital Gains page 2 form")));
    EXPECT_TRUE(text.contains(QStringLiteral("3 of the assets")));
}

} // namespace
