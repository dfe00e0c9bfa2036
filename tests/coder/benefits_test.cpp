/*
 * Checks the benefits step of the estimate, from rows in a temporary database to the five lines
 * and their total. One test compares the sums for a person with two employments and their
 * vehicles; the other follows the recorded events to see each line shown with its running total.
 * Both go through coder::estimate, so the income and deduction steps run before the one under
 * test.
 */
#include "coder/income/check.h"
#include "coderows.h"

#include <gtest/gtest.h>

using codertest::row;

namespace {

// A vehicle row: make and model, then its columns as stored.
taxcase::Row benefitsVehicle(int copy, const char* make, testdb::Values values)
{
    taxcase::Row vehicle{.table = QStringLiteral("WIZ_VEH"), .copy = copy, .values = std::move(values)};
    // An empty make still writes the column, while the last of the BenefitsRows lacks the column
    // altogether; the estimate has to skip both.
    vehicle.values.append({QStringLiteral("VEHICLE"), QString::fromLatin1(make)});
    return vehicle;
}

const QList<taxcase::Row> BenefitsRows = {
    row("_EP1", 1, {{"1_12", "100"}, {"1_14", "1200"}, {"1_16", "3000"}, {"1_17", "800"}, {"1_22", "300"}}),
    row("_EP1", 2, {{"1_15", "400"}, {"1_18", "500"}, {"1_23", "50"}}),
    row("_TR4", 0, {{"11_1", "3000"}, {"11_2", "700"}}),
    row("_TR7", 0, {{"18_2", "250"}}),
    benefitsVehicle(1, "Saloon",
                    {{QStringLiteral("VEH_VALUE"), vb::Currency(20000)}, {QStringLiteral("MILES"), 10000},
                     {QStringLiteral("VEH_AGE"), 1}, {QStringLiteral("AVAILABLE"), 365},
                     {QStringLiteral("ENGINE"), 1400}, {QStringLiteral("PETROL"), true}}),
    benefitsVehicle(2, "Van", {{QStringLiteral("VAN"), true}, {QStringLiteral("AVAILABLE"), 365}}),
    benefitsVehicle(2, "", {{QStringLiteral("VEH_VALUE"), vb::Currency(50000)}, {QStringLiteral("PETROL"), true}}),
    {.table = QStringLiteral("WIZ_VEH"), .copy = 1, .values = {{QStringLiteral("VEH_VALUE"), vb::Currency(9000)}}},
};

} // namespace

// The same rows go to a person on each side of the one estimated. A read that ignored the person
// would triple the figures and turn 11267 into 33801.
TEST(CodeBenefits, GathersTheFiveLinesOverBothEmploymentsAndTheirVehicles)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    codertest::addRows(db, testdb::addPerson(db, QStringLiteral("Before")), BenefitsRows);
    const std::int32_t person = testdb::addPerson(db);
    codertest::addRows(db, person, BenefitsRows);
    codertest::addRows(db, testdb::addPerson(db, QStringLiteral("After")), BenefitsRows);
    // Taken after the last row is stored, so a difference at the end could only come from the
    // estimate.
    const QByteArray before = taxcase::databaseHash(installation.databasePath());

    const coder::CodeValues values = coder::estimate(db, person).values;
    EXPECT_EQ(values.lStatePension, 3000);     // 11.1 alone
    EXPECT_EQ(values.lVehicleBenefits, 5167);  // car 7000 x 2/3 = 4667, van 500; rows without a make skipped
    EXPECT_EQ(values.lFuelBenefits, 800);      // petrol 1400 cc
    EXPECT_EQ(values.lOtherBenefits, 2050);    // 100+1200+300 and 400+50; 1.16 to 1.18 not read
    EXPECT_EQ(values.lPriorYear, 250);         // 18.2 as it stands
    // 3000 + 5167 + 800 + 2050 + 250.
    EXPECT_EQ(values.lTotalBenefits, 11267);
    EXPECT_EQ(taxcase::databaseHash(installation.databasePath()), before);
}

TEST(CodeBenefits, ShowsEachLineWithTheRunningTotalAndAdvancesSixTimes)
{
    testdb::TempInstallation installation;
    const jet::Database& db = installation.db();
    const std::int32_t person = testdb::addPerson(db);
    codertest::addRows(db, person, {row("_TR4", 0, {{"11_1", "3000"}}), row("_TR7", 0, {{"18_2", "250"}})});
    const coder::CheckResult result = coder::estimate(db, person);
    std::vector<std::string> seen;
    bool inBenefits = false;
    for (const calc::RunEvent& event : result.record.events()) {
        // GetBenefits opens the filter and the next step closes it, which keeps out the events of
        // other steps.
        if (event.kind == calc::RunEvent::Kind::Step)
            inBenefits = event.control == "GetBenefits";
        else if (inBenefits && event.kind == calc::RunEvent::Kind::Show)
            seen.push_back(std::to_string(event.value) + "=" + event.text.toStdString());
        else if (inBenefits && event.kind == calc::RunEvent::Kind::Advance)
            seen.push_back("+" + std::to_string(event.value));
    }
    // Shows read index=text: 0 to 4 are the lines and 5 is the running total, which reaches 3000
    // with the pension and 3250 with the prior year. Advances start at 13 because income and
    // deductions used 12. The last, 18, has no show before it.
    const std::vector<std::string> expected = {"5=0",  "0=3000", "5=3000", "+13", "1=0",    "5=3000", "+14",
                                               "2=0",  "5=3000", "+15",    "3=0", "5=3000", "+16",    "4=250",
                                               "5=3250", "+17",  "+18"};
    EXPECT_EQ(seen, expected);
}
