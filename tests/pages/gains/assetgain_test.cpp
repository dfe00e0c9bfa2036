// The arithmetic of an asset's gain: the caps on the indexation allowance and the reliefs, the
// indexation factor and allowance, the month whose index a date takes in the shipped price index,
// and the person's totals of net gains and losses.
#include "db/testdb.h"
#include "pages/gains/assetgain.h"
#include "pages/gains/priceindex.h"
#include "vb/dates.h"

#include <gtest/gtest.h>

namespace {

using gains::AssetAmounts;
using vb::Currency;

// The parsed value is taken without a check, so the text must be one that Currency::parse accepts.
Currency gainMoney(const char* text)
{
    return *Currency::parse(QString::fromUtf8(text));
}

struct GainCase
{
    const char* name;
    AssetAmounts in;
    AssetAmounts out; // only F to I are compared
    bool reliefsEnabled;
};

// A to E, then the allowance G and the reliefs H the boxes held before.
AssetAmounts gainBoxes(int a, int b, int c, int d, int e, int g, int h)
{
    // Whole pounds only; amounts with pence are set field by field through gainMoney, as the pence
    // test does.
    AssetAmounts boxes;
    boxes.proceeds = a;
    boxes.expenses = b;
    boxes.cost = c;
    boxes.incidental = d;
    boxes.additional = e;
    boxes.indexation = g;
    boxes.reliefs = h;
    return boxes;
}
AssetAmounts gainResults(int f, int g, int h, int i)
{
    // Proceeds and costs keep their defaults here. The test takes those from the input side
    // instead, so they are never compared with this.
    AssetAmounts results;
    results.gainBefore = f;
    results.indexation = g;
    results.reliefs = h;
    results.netGain = i;
    return results;
}

class AssetGainCases : public ::testing::TestWithParam<GainCase>
{};

TEST_P(AssetGainCases, CapsTheAllowanceAndTheReliefs)
{
    const GainCase& c = GetParam();
    const gains::AssetGain got = gains::CalcAssetGain(c.in);
    EXPECT_EQ(got.amounts.gainBefore, c.out.gainBefore);
    EXPECT_EQ(got.amounts.indexation, c.out.indexation);
    EXPECT_EQ(got.amounts.reliefs, c.out.reliefs);
    EXPECT_EQ(got.amounts.netGain, c.out.netGain);
    EXPECT_EQ(got.reliefsEnabled, c.reliefsEnabled);
    // The amounts typed are handed back as they were.
    EXPECT_EQ(got.amounts.proceeds, c.in.proceeds);
    EXPECT_EQ(got.amounts.incidental, c.in.incidental);
}

// In the last case G uses up the whole gain of 20,000 and H is cut to 0, yet the reliefs stay
// enabled: that depends on F being above zero, not on any room being left.
INSTANTIATE_TEST_SUITE_P(
    Gains, AssetGainCases,
    ::testing::Values(
        GainCase{"AllowanceCutToTheGain", gainBoxes(50000, 1000, 20000, 500, 2000, 30000, 0),
                 gainResults(26500, 26500, 0, 0), true},
        GainCase{"ReliefsCutSoThereIsNoLoss", gainBoxes(50000, 1000, 20000, 500, 2000, 10000, 20000),
                 gainResults(26500, 10000, 16500, 0), true},
        GainCase{"ReliefsWithinTheGainStand", gainBoxes(50000, 1000, 20000, 500, 2000, 10000, 6000),
                 gainResults(26500, 10000, 6000, 10500), true},
        GainCase{"ALossClearsAllowanceAndReliefs", gainBoxes(10000, 0, 12000, 0, 0, 700, 300),
                 gainResults(-2000, 0, 0, -2000), false},
        GainCase{"NoGainTakesTheLossBranch", gainBoxes(12000, 0, 12000, 0, 0, 500, 100),
                 gainResults(0, 0, 0, 0), false},
        GainCase{"AnAllowanceEqualToTheGainLeavesNoRoomForReliefs",
                 gainBoxes(30000, 0, 10000, 0, 0, 20000, 5000), gainResults(20000, 20000, 0, 0), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetGainPence, KeepsThePenceOfTheAmounts)
{
    AssetAmounts in;
    in.proceeds = gainMoney("1000.75");
    in.cost = gainMoney("200.25");
    const gains::AssetGain got = gains::CalcAssetGain(in);
    EXPECT_EQ(got.amounts.gainBefore.toString(), QStringLiteral("800.5"));
    EXPECT_EQ(got.amounts.netGain.toString(), QStringLiteral("800.5"));
}

struct FactorCase
{
    const char* acquired;
    const char* disposed;
    // A whole number of thousandths, 534 for 0.534, so the comparison is exact.
    std::int32_t thousandths;
};

class IndexationFactorCases : public ::testing::TestWithParam<FactorCase>
{};

// The rise is taken relative to the first index: (153.4 - 100) / 100 = 0.534. From 80 to 81.8 it
// is 0.0225, which goes up to 23; rounding half to even would give 22.
TEST_P(IndexationFactorCases, RoundsTheRiseToThreeDecimalsHalfUp)
{
    const FactorCase& c = GetParam();
    EXPECT_EQ(gains::indexationFactor(gainMoney(c.acquired), gainMoney(c.disposed)), c.thousandths);
}

INSTANTIATE_TEST_SUITE_P(Factors, IndexationFactorCases,
                         ::testing::Values(FactorCase{"100", "153.4", 534}, FactorCase{"80", "81.8", 23},
                                           FactorCase{"80", "90", 125},
                                           // 0.02249...: just under the half
                                           FactorCase{"80", "81.7999", 22},
                                           // The shipped March 1982 to March 1997.
                                           FactorCase{"79.44", "155.4", 956},
                                           FactorCase{"126.7", "126.7", 0}, FactorCase{"153.4", "100", 0}));

// The rise is divided by the acquisition index, so a zero there must be caught before the
// division. A missing index likewise gives the factor 0 and not an error.
TEST(IndexationFactor, NeedsBothIndicesAboveZero)
{
    EXPECT_EQ(gains::indexationFactor(std::nullopt, gainMoney("150")), 0);
    EXPECT_EQ(gains::indexationFactor(gainMoney("100"), std::nullopt), 0);
    EXPECT_EQ(gains::indexationFactor(gainMoney("0"), gainMoney("150")), 0);
}

// 0.125 x 500 = 62.5 goes down to 62 and 0.125 x 1,500 = 187.5 up to 188, both to the even pound,
// unlike the factor's own rounding. A negative cost gives 0, never a negative allowance.
TEST(IndexationAllowance, RoundsToWholePoundsHalfToEven)
{
    const struct
    {
        std::int32_t factor;
        const char* cost;
        const char* allowance;
    } cases[] = {{534, "10000", "5340"}, {23, "10000", "230"}, {125, "500", "62"},
                 {125, "1500", "188"},   {125, "0", "0"},      {125, "-4000", "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(gains::indexationAllowance(c.factor, gainMoney(c.cost)), gainMoney(c.allowance))
            << c.factor << " on " << c.cost;
}

TEST(CalcIndexation, IndexesTheIncidentalCostsWithTheCost)
{
    // F = 50,000 - 23,500 = 26,500; allowance 0.534 x (20,000 + 500) = 10,947.
    const AssetAmounts in = gainBoxes(50000, 1000, 20000, 500, 2000, 99999, 0);
    // The 99,999 already in G must be replaced and not merely capped, which would give 26,500. The
    // additional 2,000 lowers the gain but is not indexed. I = 26,500 - 10,947 = 15,553.
    const gains::AssetGain got = gains::CalcIndexation(in, gainMoney("100"), gainMoney("153.4"));
    EXPECT_EQ(got.amounts.gainBefore, Currency(26500));
    EXPECT_EQ(got.amounts.indexation, Currency(10947));
    EXPECT_EQ(got.amounts.netGain, Currency(15553));
}

TEST(CalcIndexation, AFallingIndexGivesNoAllowanceAndTheAllowanceNeverExceedsTheGain)
{
    // The gain is 1,000. With a falling or missing index the 5,000 held in G is dropped for 0;
    // with the rising one 0.534 x 20,000 = 10,680 is cut to 1,000, which leaves no net gain.
    const AssetAmounts in = gainBoxes(21000, 0, 20000, 0, 0, 5000, 0);
    EXPECT_EQ(gains::CalcIndexation(in, gainMoney("153.4"), gainMoney("100")).amounts.indexation, Currency(0));
    EXPECT_EQ(gains::CalcIndexation(in, std::nullopt, gainMoney("100")).amounts.indexation, Currency(0));
    const gains::AssetGain capped = gains::CalcIndexation(in, gainMoney("100"), gainMoney("153.4"));
    EXPECT_EQ(capped.amounts.indexation, Currency(1000));
    EXPECT_EQ(capped.amounts.netGain, Currency(0));
}

class PriceIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lookups receive an open recordset, so the table is opened and its DATE index chosen
        // before each test.
        rpi = inst.db().OpenRecordset(QStringLiteral("RPI"));
        rpi.SetIndex(QStringLiteral("DATE"));
    }
    static vb::Date on(const char* text) { return *vb::parseDate(QString::fromUtf8(text)); }

    // Declared before the recordset on purpose: members are destroyed in reverse order, so rpi
    // goes while its database still exists.
    testdb::TempInstallation inst;
    jet::Recordset rpi;
};

// The first, a middle and the last day of June 1990 must all give the same index, for an
// acquisition as for a disposal.
TEST_F(PriceIndexTest, ADateTakesTheIndexOfItsOwnMonth)
{
    EXPECT_EQ(gains::acquisitionIndex(rpi, on("15/06/1990")), gainMoney("126.7"));
    EXPECT_EQ(gains::acquisitionIndex(rpi, on("01/06/1990")), gainMoney("126.7"));
    EXPECT_EQ(gains::disposalIndex(rpi, on("30/06/1990")), gainMoney("126.7"));
}

TEST_F(PriceIndexTest, DatesOutsideTheTable)
{
    // Before March 1982: March 1982.
    EXPECT_EQ(gains::acquisitionIndex(rpi, on("10/10/1970")), gainMoney("79.442"));
    // After the last month: the last month for a disposal, nothing for an acquisition.
    EXPECT_EQ(gains::disposalIndex(rpi, on("20/07/1998")), gainMoney("160.8"));
    EXPECT_EQ(gains::acquisitionIndex(rpi, on("20/07/1998")), std::nullopt);
}

TEST_F(PriceIndexTest, BothDatesAreNeeded)
{
    // One missing date empties the result for the other too: June 1990 is in the table, yet no
    // acquisition index is given.
    EXPECT_EQ(gains::assetIndices(rpi, on("15/06/1990"), std::nullopt).acquired, std::nullopt);
    const gains::AssetIndices both = gains::assetIndices(rpi, on("15/06/1990"), on("02/03/1998"));
    EXPECT_EQ(both.acquired, gainMoney("126.7"));
    EXPECT_EQ(both.disposed, gainMoney("160.8"));
}

TEST_F(PriceIndexTest, AnEmptyTableGivesNoIndex)
{
    inst.db().Execute(QStringLiteral("delete from RPI"));
    // The recordset was opened before the rows were deleted, so it is run again to see the empty
    // table.
    rpi.Requery();
    EXPECT_EQ(gains::acquisitionIndex(rpi, on("15/06/1990")), std::nullopt);
    EXPECT_EQ(gains::disposalIndex(rpi, on("15/06/1990")), std::nullopt);
}

TEST(TotalAssetGains, AddsThePersonsGainsAndLossesApart)
{
    testdb::TempInstallation inst;
    const jet::Database& db = inst.db();
    const std::int32_t jane = testdb::addPerson(db, QStringLiteral("Jane"));
    const std::int32_t ben = testdb::addPerson(db, QStringLiteral("Ben"));
    // The net gain is passed as a Variant so that a null can be stored as well as an amount.
    const auto add = [&](std::int32_t person, const vb::Variant& net) {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("WIZ_GAIN"));
        rs.AddNew();
        rs.SetField(QStringLiteral("PERSONNO"), person);
        rs.SetField(QStringLiteral("ASSET"), QStringLiteral("Asset"));
        rs.SetField(QStringLiteral("AMOUNTI"), net);
        rs.Update();
    };
    // Without any rows the totals are zero, not an error.
    EXPECT_EQ(gains::TotalAssetGains(db, jane), gains::GainTotals{});
    add(jane, Currency(5000));
    add(jane, Currency(-1200));
    add(jane, Currency(0));
    add(jane, vb::Null); // a row never calculated
    add(ben, Currency(7000));
    // Losses are totalled as a positive figure: -1,200 counts as 1,200 and is not set against the
    // 5,000. The zero and the null add to neither side, and Ben's 7,000 stays out.
    EXPECT_EQ(gains::TotalAssetGains(db, jane), (gains::GainTotals{Currency(5000), Currency(1200)}));
    EXPECT_EQ(gains::TotalAssetGains(db, ben), (gains::GainTotals{Currency(7000), Currency(0)}));
}

} // namespace
