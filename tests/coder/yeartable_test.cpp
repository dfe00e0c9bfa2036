// The code checker on another year's tables (taxcase::OtherYear for the code and for the return,
// taxcase::OtherVehicleYear for the car): every figure of the estimate follows them.
#include "coder/income/check.h"
#include "coderows.h"
#include "taxcase/otheryear.h"

#include <gtest/gtest.h>

TEST(CodeYearTable, EveryFigureFollowsTheYearsTables)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(
        db, QStringLiteral("Married man of 66"),
        {{QStringLiteral("DOB"), vb::Date::fromYmd(1934, 6, 1)},
         {QStringLiteral("WIFEDOB"), vb::Date::fromYmd(1960, 6, 1)},
         {QStringLiteral("MARRIED"), true}});
    codertest::addRows(db, person,
                       {codertest::row("_EP1", 1, {{"1_8", "17400"}}),
                        codertest::row("_TR5", 0, {{"15_4", "2500"}, {"15_9", "750"}}),
                        codertest::row("_TR6", 0, {{"16_1", "01/05/1990"}}),
                        {.table = QStringLiteral("WIZ_VEH"),
                         .copy = 1,
                         .values = {{QStringLiteral("VEHICLE"), QStringLiteral("Hatchback")},
                                    {QStringLiteral("VEH_VALUE"), vb::Currency(6000)},
                                    {QStringLiteral("MILES"), 20000},
                                    {QStringLiteral("VEH_AGE"), 1},
                                    {QStringLiteral("AVAILABLE"), 365},
                                    {QStringLiteral("ENGINE"), 1400},
                                    {QStringLiteral("PETROL"), true}}}});
    const coder::CodeValues v =
        coder::estimate(db, person, taxcase::OtherYear, taxcase::OtherVehicleYear, taxcase::OtherYear).values;
    EXPECT_EQ(v.lTotalDeductions, 1000);     // the covenant 750 x 100 / 75
    EXPECT_EQ(v.lNetIncome, 16400);          // 17400 - 1000
    EXPECT_EQ(v.lPersonalAllowance, 4000);
    EXPECT_EQ(v.lAgeAllowance, 800);         // 66 on 5 April 2001: 1000 - (16400 - 16000) / 2
    EXPECT_EQ(v.lBlindAllowance, 1500);
    EXPECT_EQ(v.lTotalAllowances, 6300);
    EXPECT_EQ(v.lMarriedAllowance, 3100);    // 2000 + 1100
    EXPECT_EQ(v.lMaintenance, 1900);         // 2500 relieved up to 1900
    EXPECT_EQ(v.lTotalTaxAllowances, 5000);
    EXPECT_EQ(v.lVehicleBenefits, 1000);     // 6000 x 50%, a third of it at 20000 business miles
    EXPECT_EQ(v.lFuelBenefits, 900);         // petrol up to 1400 cc
    EXPECT_EQ(v.lRestriction, 2600);         // taxable 10100, so 25%: 5000 x (25 - 12) / 25
    EXPECT_EQ(v.lReliefAt15, 600);           // 12% of 5000
    EXPECT_EQ(v.lNetAllowances, 6800);       // 6300 + 5000 - 1900 - 2600
    EXPECT_EQ(v.sTaxCode.toStdString(), "680V");
}
