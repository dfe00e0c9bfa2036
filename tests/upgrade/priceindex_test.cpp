// The indexation factors of the shipped price index against the Inland Revenue's published tables,
// in a new database and in one whose index was shipped rounded to two places and then brought up
// to date: the months before 1987 at the Revenue's precision give its factors.
#include "db/testdb.h"
#include "jet/upgrade.h"
#include "pages/gains/assetgain.h"
#include "pages/gains/priceindex.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct RevenueFactor
{
    int boughtYear, boughtMonth;
    int disposedYear, disposedMonth;
    std::int32_t thousandths; // the Revenue's table
};

const RevenueFactor PublishedFactors[] = {
    // Those the index rounded to two places gave 0.001 off.
    {1985, 1, 1997, 2, 699},
    {1983, 4, 1996, 3, 797},
    {1983, 12, 1996, 3, 743},
    {1984, 8, 1996, 3, 685},
    {1983, 11, 1996, 12, 782},
    {1985, 12, 1996, 12, 608},
    // Those it already gave.
    {1982, 3, 1997, 3, 956},
    {1982, 3, 1996, 3, 907},
    {1982, 12, 1997, 4, 894},
    {1983, 6, 1996, 12, 820},
    {1984, 1, 1997, 2, 785},
    {1985, 4, 1996, 3, 598},
    {1986, 12, 1997, 1, 550},
    {1987, 1, 1997, 3, 554},
    {1988, 3, 1996, 12, 483},
    {1990, 6, 1996, 4, 204},
    {1992, 9, 1997, 2, 112},
    {1995, 3, 1996, 3, 27},
};

class RevenueFactors : public ::testing::TestWithParam<bool>
{
};

TEST_P(RevenueFactors, AreTheFactorsOfTheShippedIndex)
{
    testdb::TempInstallation inst;
    const bool upgraded = GetParam();
    QString dir = inst.paths().taxData;
    if (upgraded) {
        dir = QDir(dir).filePath(QStringLiteral("first"));
        QDir().mkpath(dir);
        install::makeDatabase(testdb::firstDataDir(), dir, inst.credentials(), testdb::firstSchemaText(), 0);
    }
    jet::Database db =
        jet::Database::open(QDir(dir).filePath(QStringLiteral("Kelodge.mdb")),
                            QDir(dir).filePath(QStringLiteral("Kelodge.mdw")), inst.credentials());
    if (upgraded)
        jet::upgradeDatabase(db);
    jet::Recordset rpi = db.OpenRecordset(QStringLiteral("RPI"), jet::RecordsetType::Table);
    rpi.SetIndex(QStringLiteral("DATE"));
    for (const RevenueFactor& f : PublishedFactors) {
        const auto bought = gains::acquisitionIndex(rpi, vb::Date::fromYmd(f.boughtYear, f.boughtMonth, 15));
        const auto disposed =
            gains::disposalIndex(rpi, vb::Date::fromYmd(f.disposedYear, f.disposedMonth, 15));
        EXPECT_EQ(gains::indexationFactor(bought, disposed), f.thousandths)
            << f.boughtMonth << "/" << f.boughtYear << " to " << f.disposedMonth << "/" << f.disposedYear;
    }
    // Bought January 1985 for 50,000, disposed of February 1997: 34,950 of indexation.
    const auto bought = gains::acquisitionIndex(rpi, vb::Date::fromYmd(1985, 1, 10));
    const auto disposed = gains::disposalIndex(rpi, vb::Date::fromYmd(1997, 2, 10));
    EXPECT_EQ(gains::indexationAllowance(gains::indexationFactor(bought, disposed), vb::Currency(50000)),
              vb::Currency(34950));
}

INSTANTIATE_TEST_SUITE_P(Databases, RevenueFactors, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Upgraded" : "New");
                         });

} // namespace
