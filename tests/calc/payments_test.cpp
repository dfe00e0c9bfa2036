// The tax account and the payments on account of the four sheets on given lines, and the coding-out
// tick box from a full run through a click and back.
#include "calc/income/calculate.h"
#include "calc/tax/account.h"
#include "calc/tax/lumpreliefs.h"
#include "calc/tax/payments.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>

#include <map>

using calc::Calculator;
using calc::CodingChoice;

namespace {

// A return with no page rows at all.
class NoPages final : public calc::PageSource
{
public:
    // Answers with the same empty list whatever table is asked for. It is a reference to a member,
    // so this object must outlive its use.
    const calc::PageRows& rows(std::string_view) override { return m_none; }

private:
    calc::PageRows m_none;
};

struct GivenLine
{
    const char* box;
    std::int32_t value;
};

// The value is Currency for whole-pound boxes as well, so one list can mix both kinds; figure()
// brings the sheet's side to the same type.
struct Expected
{
    const char* box;
    vb::Currency value;
    const char* working;
};

// Members have defaults so that a case names only what it sets. The Class 4 share stands apart
// from the given lines because it goes into a working field and not into a box.
struct SheetCase
{
    const char* name{};
    Calculator calculator{};
    std::int32_t pfClass4Share = 0;
    std::vector<GivenLine> given{};
    std::vector<Expected> expected{};
};

void PrintTo(const SheetCase& c, std::ostream* out)
{
    *out << c.name;
}

// Runs the tax account and the payments on the given lines of an otherwise empty sheet.
struct AccountRun
{
    explicit AccountRun(Calculator calculator) : sheet(calculator) {}

    // The account runs first, since the payments build on the balance it leaves. The state refers
    // to the members, so the results stay in this object after the call, and the offer to code out
    // lands in coding.
    void run()
    {
        calc::RunState state{sheet.calculator(), sheet, fields, record, person, pages, &coding};
        calc::tax::CalcTaxAccount(state);
        calc::tax::CalcPayments(state);
    }

    calc::Sheet sheet;
    calc::WorkingFields fields;
    calc::RunRecord record;
    calc::Person person;
    NoPages pages;
    CodingChoice coding;
};

// Money boxes are read through money() and the others by index. Both come back as Currency, so
// callers can compare any box in the same way.
vb::Currency figure(const calc::Sheet& sheet, std::string_view box)
{
    return calc::isMoneyBox(box) ? sheet.money(box) : vb::Currency(sheet[box]);
}

class OtherSheets : public ::testing::TestWithParam<SheetCase>
{
};

// The payments on account are half the net payable, which leaves capital gains tax out: 4500 -
// 2000 = 2500 gives 1250 twice. The line before them is a fifth of the income tax and Class 4
// together, as 3700 / 5 = 740. In the second case the gains tax exceeds the balance, the net
// payable stops at 0 and nothing is left to halve, while the 1500 owed is kept.
const SheetCase OtherSheetCases[] = {
    {.name = "gains: the capital gains tax in the total due, out of the net payable",
     .calculator = Calculator::Gains,
     .given = {{"G64", 3000}, {"G56", 2000}, {"G70_1", 500}},
     .expected = {{"G70", 500, ""},
                  {"G70_10", 500, "a copy of the total paid at source"},
                  {"G73", 2500, "3000 - 500 before the gains tax"},
                  {"G74", 4500, "2500 + 2000"},
                  {"G83", 2000, "the gains tax"},
                  {"G84", 4500, "4500 + 0 - 0"},
                  {"G85", 2500, "4500 - 2000"},
                  {"G88", 3000, "income tax only"},
                  {"G89", 600, ""},
                  {"G90a", 1250, "2500 halved"},
                  {"G90b", 1250, ""}}},
    {.name = "gains: gains tax larger than the balance",
     .calculator = Calculator::Gains,
     .given = {{"G64", 1000}, {"G56", 2000}, {"G70_1", 1500}},
     .expected = {{"G73", -500, "1000 - 1500"},
                  {"G74", 1500, "-500 + 2000"},
                  {"G80", 1500, "owed"},
                  {"G84", 1500, "kept"},
                  {"G85", 0, "1500 - 2000 raised to 0"},
                  {"G90a", 0, ""}}},
    {.name = "with lump sums and gains: the partnership's Class 4 off the line, the gains tax out of the net",
     .calculator = Calculator::Both,
     .pfClass4Share = 300,
     .given = {{"F69", 3000}, {"F71", 1000}, {"F60C", 2000}, {"F75_1", 500}, {"F17", 1000}},
     .expected = {{"F70", 240, "1000 at 24%"},
                  {"F71", 700, "1000 - 300"},
                  {"F72", 3940, "3000 + 240 + 700"},
                  {"F75_10", 500, "a copy of the total paid at source"},
                  {"F78", 5440, "3940 - 500 + 2000"},
                  {"F86C", 2000, ""},
                  {"F87", 3440, "5440 - 2000"},
                  {"F88", 3000, ""},
                  {"F89", 700, ""},
                  {"F90", 3700, "3000 + 700"},
                  {"F91", 740, ""},
                  {"F92a", 1720, "3440 halved"},
                  {"F92b", 1720, ""}}},
    {.name = "with lump sums: the partnership's Class 4 alone leaves a negative line, no gains tax, no copy",
     .calculator = Calculator::Lump,
     .pfClass4Share = 300,
     .given = {{"L69", 3000}, {"L75_1", 500}},
     .expected = {{"L71", -300, "0 - 300"},
                  {"L72", 2700, "3000 - 300"},
                  {"L75", 500, ""},
                  {"L75_10", 0, "never set"},
                  {"L78", 2200, "2700 - 500"},
                  {"L87", 2200, "nothing taken off for gains"},
                  {"L89", -300, ""},
                  {"L90", 2700, ""},
                  {"L91", 540, ""},
                  {"L92a", 1100, ""},
                  {"L92b", 1100, ""}}},
};

} // namespace

// Sets the given lines on an otherwise empty sheet, runs the account and the payments, and checks
// the listed boxes. Boxes that are not listed are not checked.
TEST_P(OtherSheets, AccountAndPayments)
{
    const SheetCase& c = GetParam();
    AccountRun run(c.calculator);
    // Has to be set before the run, which takes it off the Class 4 line: 1000 - 300 = 700.
    run.fields.lPFClass4Share = c.pfClass4Share;
    for (const GivenLine& line : c.given)
        run.sheet[line.box] = line.value;
    run.run();
    for (const Expected& e : c.expected)
        EXPECT_EQ(figure(run.sheet, e.box), e.value) << e.box << " (" << e.working << ")";
}

INSTANTIATE_TEST_SUITE_P(Sheets, OtherSheets, ::testing::ValuesIn(OtherSheetCases));

// Index 28 of the control is the running total and 19 to 27 are the nine lines. The total is shown
// once per line even where the line is 0: 100 after the first, 150 from the third on, 157 after
// the ninth.
TEST(TaxAccount, ShowsEachLinePaidAtSourceWithTheRunningTotal)
{
    AccountRun run(Calculator::Standard);
    run.sheet["W53_1"] = 100;
    run.sheet["W53_3"] = 50;
    run.sheet["W53_9"] = 7;
    run.run();
    std::vector<QString> totals;
    std::vector<int> lines;
    for (const calc::RunEvent& event : run.record.events()) {
        // Other controls and other kinds of event are mixed into the same record and would upset
        // the two lists.
        if (event.kind != calc::RunEvent::Kind::Show || event.control != "mskCalc")
            continue;
        if (event.value == 28)
            totals.push_back(event.text);
        else if (event.value >= 19 && event.value <= 27)
            lines.push_back(event.value);
    }
    EXPECT_EQ(totals, (std::vector<QString>{"100", "100", "150", "150", "150", "150", "150", "150", "157"}));
    EXPECT_EQ(lines, (std::vector<int>{19, 20, 21, 22, 23, 24, 25, 26, 27}));
}

namespace {

// A person whose tax owed is the PAYE short of a liability of 2500, with no other lines: the
// payments on account, when due, are half the net payable (a fifth of 2500 is 500).
struct CodingFixture
{
    // Pay of 14831 gives the liability of 2500, so the tax deducted sets what is owed: "1900"
    // leaves 600.
    explicit CodingFixture(const char* paye)
    {
        person = testdb::addPerson(installation.db());
        testdb::addPageRow(installation.db(), QStringLiteral("_EP1"), person, 1,
                           {{QStringLiteral("1_8"), QStringLiteral("14831")},
                            {QStringLiteral("1_11"), QString::fromLatin1(paye)}});
    }

    // The argument is the state of the tick box before the run; left out, the box is neither
    // offered nor ticked. The person's rows stay the same between calls, so results can differ
    // only through it.
    calc::Result run(CodingChoice window = {})
    {
        return calc::calculate(installation.db(), person, Calculator::Standard,
                               calc::calculatorSteps(Calculator::Standard), window);
    }

    testdb::TempInstallation installation;
    std::int32_t person = 0;
};

struct OfferCase
{
    const char* paye;
    std::int32_t owed;
    bool offered;
};

class CodingOffer : public ::testing::TestWithParam<OfferCase>
{
};

} // namespace

// Starts each case as if an earlier run had offered the box and the user had ticked it. Only from
// that state can the test tell a tick that is kept from one that is cleared.
TEST_P(CodingOffer, OfferedForATaxOwedOf1To999AndAnEarlierTickClearedWhenWithdrawn)
{
    const OfferCase& c = GetParam();
    CodingFixture fixture(c.paye);
    const calc::Result result = fixture.run({.offered = true, .ticked = true});
    EXPECT_EQ(result.sheet["W62"], c.owed);
    EXPECT_EQ(result.coding.offered, c.offered);
    // A tick that stays offered is kept and codes out the tax owed; else it is cleared.
    EXPECT_EQ(result.coding.ticked, c.offered);
    EXPECT_EQ(result.sheet["W64B"], c.offered ? c.owed : 0);
}

// The cases stand on both sides of each limit: 0 and 1000 owed are not offered, 1 and 999 are.
INSTANTIATE_TEST_SUITE_P(Owed, CodingOffer,
                         ::testing::Values(OfferCase{"2500", 0, false}, OfferCase{"2499", 1, true},
                                           OfferCase{"1501", 999, true}, OfferCase{"1500", 1000, false}));

// Follows one result through a full run, a tick, a second full run and the clearing of the tick.
// With 600 owed, the payments are 300 each; ticking moves the 600 to W64B, so the net payable and
// all that follows from it become 0.
TEST(CodingOut, TickingCodesOutTheTaxOwedAndClearingGivesThePaymentsBack)
{
    CodingFixture fixture("1900");
    calc::Result result = fixture.run();
    // The rest of the test has no meaning if the box is not offered, so it stops here.
    ASSERT_TRUE(result.coding.offered);
    EXPECT_FALSE(result.coding.ticked);
    EXPECT_EQ(result.sheet["W62"], 600);
    EXPECT_EQ(result.sheet["W65"], 600);
    EXPECT_EQ(result.sheet.money("W70"), 300);
    EXPECT_EQ(result.fields.cSecondPayment, 300);

    // Works on the result in place: the sheet, the working fields, the record and the tick are all
    // changed by the click, without another full run.
    calc::tax::chkCode_Click(Calculator::Standard, result.sheet, result.fields, result.record, result.coding,
                             true);
    EXPECT_TRUE(result.coding.ticked);
    EXPECT_EQ(result.sheet["W64B"], 600);
    EXPECT_EQ(result.sheet["W65"], 0);
    for (const char* box : {"W66", "W67", "W68", "W69"})
        EXPECT_EQ(result.sheet[box], 0) << box;
    EXPECT_EQ(result.sheet.money("W70"), 0);
    EXPECT_EQ(result.fields.cSecondPayment, 0);
    EXPECT_EQ(result.sheet["W62"], 600) << "the tax owed is not worked again";
    // The click must end by showing the new figure, or the window would keep the old payment.
    EXPECT_EQ(result.record.events().back().kind, calc::RunEvent::Kind::Show);
    EXPECT_EQ(result.record.events().back().text, QStringLiteral("0"));

    // The next full run keeps the tick and codes out what it works out.
    const calc::Result again = fixture.run(result.coding);
    EXPECT_TRUE(again.coding.ticked);
    EXPECT_EQ(again.sheet["W64B"], 600);
    EXPECT_EQ(again.sheet["W65"], 0);
    EXPECT_EQ(again.sheet.money("W70"), 0);

    // Clearing has to bring the earlier figures back from the 600 still in W62, the fifth of the
    // liability in W69 included: 2500 / 5 = 500.
    calc::tax::chkCode_Click(Calculator::Standard, result.sheet, result.fields, result.record, result.coding,
                             false);
    EXPECT_FALSE(result.coding.ticked);
    EXPECT_EQ(result.sheet["W64B"], 0);
    EXPECT_EQ(result.sheet["W65"], 600);
    EXPECT_EQ(result.sheet["W69"], 500);
    EXPECT_EQ(result.sheet.money("W70"), 300);
    EXPECT_EQ(result.fields.cSecondPayment, 300);
}

// With 1000 owed the box is not offered, and a click that asks for a tick is ignored: nothing is
// coded out and the payment stays at 1000 / 2 = 500.
TEST(CodingOut, AClickOnATickBoxNotOfferedLeavesItClear)
{
    CodingFixture fixture("1500");
    calc::Result result = fixture.run();
    ASSERT_FALSE(result.coding.offered);
    calc::tax::chkCode_Click(Calculator::Standard, result.sheet, result.fields, result.record, result.coding,
                             true);
    EXPECT_FALSE(result.coding.ticked);
    EXPECT_EQ(result.sheet["W64B"], 0);
    EXPECT_EQ(result.sheet.money("W70"), 500);
}

// This sheet keeps the amount coded out in lCodedOut, where the standard sheet has the box W64B.
// The net payable still falls from 600 to 0.
TEST(CodingOut, TheLumpSumSheetCodesOutIntoItsWorkingField)
{
    AccountRun run(Calculator::Lump);
    run.sheet["L69"] = 600;
    run.run();
    ASSERT_TRUE(run.coding.offered);
    EXPECT_EQ(run.sheet["L87"], 600);
    calc::tax::chkCode_Click(Calculator::Lump, run.sheet, run.fields, run.record, run.coding, true);
    EXPECT_EQ(run.fields.lCodedOut, 600);
    EXPECT_EQ(run.sheet["L87"], 0);
}

// Two runs over the same rows must agree in each box, working field and recorded event, so nothing
// may carry over from the first. The person owes 2500 - 1000 + 25 = 1525, too much to be coded
// out.
TEST(StandardRun, ASecondRunGivesTheSameFiguresAndWritesNothing)
{
    CodingFixture fixture("1000");
    testdb::addPageRow(
        fixture.installation.db(), QStringLiteral("_TR7"), fixture.person, 0,
        {{QStringLiteral("18_1"), QStringLiteral("25")}, {QStringLiteral("ACCOUNT"), QStringLiteral("x")}});
    const QByteArray before = taxcase::databaseHash(fixture.installation.databasePath());
    const calc::Result first = fixture.run();
    // Takes the tick box as the first run left it, as a window would on working the sheet out
    // again.
    const calc::Result second = fixture.run(first.coding);
    for (std::string_view box : first.sheet.names())
        EXPECT_EQ(figure(first.sheet, box), figure(second.sheet, box)) << box;
    EXPECT_EQ(first.fields, second.fields);
    EXPECT_EQ(first.record.events(), second.record.events());
    EXPECT_EQ(first.sheet["W51"], 25);
    EXPECT_EQ(first.sheet["W60"], 0) << "a payment made on account that is not a number counts as 0";
    EXPECT_EQ(first.sheet["W56"], 1525);
    // Half of 1525 is not a whole number of pounds; the payment keeps the 50 pence and is not
    // rounded.
    EXPECT_EQ(first.fields.cSecondPayment, vb::Currency::fromDouble(762.5));
    EXPECT_EQ(taxcase::databaseHash(fixture.installation.databasePath()), before);
}

// Either amount fits a signed 32-bit number, but together they make 4000000000, beyond its limit
// of 2147483647. The run has to stop with the step's name and must not go on with a wrapped
// figure.
TEST(StandardRun, AnOverflowInTheTaxAccountStopsTheRunNamingTheStep)
{
    testdb::TempInstallation installation;
    const std::int32_t person = testdb::addPerson(installation.db());
    testdb::addPageRow(installation.db(), QStringLiteral("_EP1"), person, 1,
                       {{QStringLiteral("1_11"), QStringLiteral("2000000000")}});
    testdb::addPageRow(installation.db(), QStringLiteral("_TR7"), person, 0,
                       {{QStringLiteral("18_2"), QStringLiteral("2000000000")}});
    const QByteArray before = taxcase::databaseHash(installation.databasePath());
    try {
        calc::calculate(installation.db(), person, Calculator::Standard);
        // Reached only if no error was thrown; without it the test would pass on a run that
        // finished.
        FAIL() << "the run went on";
    } catch (const calc::StepError& error) {
        EXPECT_EQ(error.step(), "CalcTaxAccount");
        EXPECT_EQ(error.number(), vb::err::Overflow);
    }
    // A run that breaks off must leave the database as untouched as one that ends normally.
    EXPECT_EQ(taxcase::databaseHash(installation.databasePath()), before);
}

namespace {

// The other reliefs of a lump-sum sheet on given lines, with no page rows and no event gains.
struct LumpReliefsRun
{
    explicit LumpReliefsRun(Calculator calculator) : sheet(calculator) {}

    void run()
    {
        // No tick box is passed, as this step is run without one. The page source is empty, so no
        // event gains are found and the top slicing relief is 0.
        calc::RunState state{sheet.calculator(), sheet, fields, record, person, pages, nullptr};
        calc::tax::CalcLumpOtherReliefs(state);
    }

    calc::Sheet sheet;
    calc::WorkingFields fields;
    calc::RunRecord record;
    calc::Person person;
    NoPages pages;
};

} // namespace

// 15% of 1790 is 268.5, which goes to the even 268. The notional tax adds 200 for the 20%, the 240
// given and the 50 from a working field.
TEST(LumpOtherReliefs, TheReliefsGivenAsTaxWithTheNotionalTaxWorkedFromItsThreeParts)
{
    LumpReliefsRun run(Calculator::Lump);
    run.sheet["L60"] = 5000;
    run.sheet["L64_7"] = 1790;
    run.sheet["L30"] = 1000;
    run.sheet["L45"] = 240;
    run.fields.lPartnershipNotionalTax = 50;
    run.run();
    EXPECT_EQ(run.sheet["L61"], 0) << "no event gains: no top slicing relief";
    EXPECT_EQ(run.sheet["L64"], 1790);
    EXPECT_EQ(run.sheet["L65"], 268) << "1790 at 15%";
    EXPECT_EQ(run.sheet["L66"], 490) << "1000 at 20% + 240 + 50";
    EXPECT_EQ(run.sheet["L68"], 758) << "268 + 490";
    EXPECT_EQ(run.sheet["L69"], 4242) << "5000 - 758";

    // The same sheet is used again. The reliefs are worked afresh to 758, not added to the last
    // result, and 500 - 758 is raised to 0.
    run.sheet["L60"] = 500;
    run.run();
    EXPECT_EQ(run.sheet["L69"], 0) << "reliefs beyond the income tax are lost";
}

// The first run has the liability alone. The second adds the tax lines to it, while the 1000 in
// F28A is not itself part of the sum. 540 and not 840 shows that the 300 left in F60C by the first
// run is replaced.
TEST(LumpOtherReliefs, TheOffshoreTrustsLiabilityIsDueWithoutGainsThisYear)
{
    LumpReliefsRun run(Calculator::Both);
    run.sheet["F60A"] = 300;
    run.run();
    EXPECT_EQ(run.sheet["F60A"], 300) << "kept as the capital gains page gives it";
    EXPECT_EQ(run.sheet["F60C"], 300) << "no gains lines, the liability alone";

    run.sheet["F28A"] = 1000;
    run.sheet["F44A"] = 200;
    run.sheet["F49G"] = 40;
    run.run();
    EXPECT_EQ(run.sheet["F60C"], 540) << "40 + 200 + 0 + 300";
}
