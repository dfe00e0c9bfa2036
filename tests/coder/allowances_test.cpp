/*
 * Checks how allowances, the restriction on those given as tax and the final tax code follow from
 * income, benefits and boxes. Each row of a table becomes one test: its income figures go into a
 * new CodeValues, and CalcCodeAllowances, CalcRestriction and GetTaxCode run on it in that order,
 * each building on what the one before left there. The page source is empty, so a row's person,
 * boxes and incomes are its whole input. Two smaller tests enter the totals by hand to check the
 * rounding of the code and a restriction of nothing.
 */
#include "coder/rules/allowances.h"

#include <gtest/gtest.h>

#include <ostream>

using coder::AllowanceBoxes;

namespace {

// Answers each table name with the same empty rows, so a figure in a result can only have come
// from the case itself. The rows are a member because the returned reference must stay valid after
// the call.
class AllowanceNoPages final : public calc::PageSource
{
public:
    const calc::PageRows& rows(std::string_view) override { return m_none; }

private:
    calc::PageRows m_none;
};

vb::Date allowanceDate(int year, int month, int day)
{
    return vb::Date::fromYmd(year, month, day);
}

// The defaults describe a single man, so a case names only what differs. The spouse's date goes
// into wifeDob whatever the person's sex: the married women in the table pass their husband's date
// through it.
calc::Person allowancePerson(vb::Date dob, bool married = false, std::optional<vb::Date> spouse = {},
                             bool female = false)
{
    calc::Person person;
    person.dob = dob;
    person.married = married;
    person.wifeDob = spouse;
    person.female = female;
    return person;
}

// Sets the flag on its own copy, so it can be laid over boxes already filled in, as
// notResidentWithAll does.
AllowanceBoxes page6(AllowanceBoxes boxes = {})
{
    boxes.page6 = true;
    return boxes;
}

// One row of the table, filled by position. The members up to benefits are input and the rest are
// expected results. Swapping two of the number columns would still compile, but would move figures
// into the wrong column.
struct AllowanceCase
{
    const char* name;
    calc::Person person;
    AllowanceBoxes boxes;
    // Half of the income above 15600 comes off the age addition first, then off the age part of
    // the married couple's allowance. At 19000, half of 3400 is 1700: 1175 clears the first and
    // 525 cuts 1355 to 830, leaving 1830 + 830 = 2660.
    std::int32_t netIncome;
    std::int32_t incomeAfterDeductions;
    // Comes off at the end and has no part in the restriction: with maintenance 1000 and benefits
    // 3000 the restriction is still worked on 10000 - 4045 = 5955.
    std::int32_t benefits;
    // 4045 plus the age addition, 1175 from 65 and 1355 from 75, and 1280 if blind; 0 for a
    // non-resident without the claim.
    std::int32_t totalAllowances;
    // The couple's 1830 and an age part that goes by the elder of the two: a man of 38 with a wife
    // of 66 gets 1830 + 1355 = 3185, and from 75 the age part is 1395. Widow's, shared-child and
    // maintenance amounts land here too.
    std::int32_t totalTaxAllowances;
    std::int32_t restriction;
    std::int32_t netAllowances;
    // The letter goes by age and marriage, not by the amounts. In the table a single person has P
    // from 65 to 74 and L before and after; a married one has H, or V from 65 to 74. A married
    // woman has H even when none of the couple's allowance is hers.
    const char* code;
};

void PrintTo(const AllowanceCase& allowanceCase, std::ostream* out)
{
    *out << allowanceCase.name;
}

// The ages beside these dates are those reached by 5 April 1998, as the cases born on 5 and 6
// April 1933 show with 65 and 64. The constants must stay above AllowanceCases, which copies them
// while it is initialised.
const vb::Date Born1960 = allowanceDate(1960, 1, 1); // 38
const vb::Date Born1930 = allowanceDate(1930, 1, 1); // 68
const vb::Date Born1928 = allowanceDate(1928, 1, 1); // 70
const vb::Date Born1920 = allowanceDate(1920, 1, 1); // 78

// The cases for the whole allowance tick both half and all on one side, so all must win over half:
// a husband with both ticks keeps 0 of the 1830, with half alone 915.
AllowanceBoxes withTicks(bool husbandHalf, bool husbandAll, bool wifeHalf, bool wifeAll)
{
    AllowanceBoxes boxes = page6();
    boxes.husbandGivesHalf = husbandHalf;
    boxes.husbandGivesAll = husbandAll;
    boxes.wifeTakesHalf = wifeHalf;
    boxes.wifeTakesAll = wifeAll;
    return boxes;
}

// The date of death is enough for the 1830, as the cases pass a person not marked as married.
// Dates from 6 April 1996 to 5 April 1998 count, both included; a day outside on either side gives
// nothing.
AllowanceBoxes widow(vb::Date died)
{
    AllowanceBoxes boxes = page6();
    boxes.husbandDied = died;
    return boxes;
}

// Either a registration date or the name of a register brings the 1280: both cases come to 4045 +
// 1280 = 5325.
AllowanceBoxes blind(std::optional<vb::Date> registered, const char* registerName)
{
    AllowanceBoxes boxes = page6();
    boxes.blindRegistered = registered;
    boxes.blindRegister = QString::fromLatin1(registerName);
    return boxes;
}

// A percentage above 0 decides the share, 50 giving 915 of 1830. At 0 the days decide: 1830 x 100
// / (100 + 265) = 501.4, so 501.
AllowanceBoxes sharedChild(std::optional<std::int32_t> percent, std::int32_t yours, std::int32_t other)
{
    AllowanceBoxes boxes = page6();
    boxes.child = QStringLiteral("Anna");
    boxes.sharePercent = percent;
    boxes.daysWithYou = yours;
    boxes.daysWithOther = other;
    return boxes;
}

AllowanceBoxes notResident(bool claimsAllowances)
{
    AllowanceBoxes boxes;
    boxes.nonResident = true;
    boxes.claimsAllowances = claimsAllowances;
    return boxes;
}

// The amount under the new rules is capped at 1830 and the one under the old rules is added on
// top. Neither needs page 6.
AllowanceBoxes maintenance(std::int32_t newRules, std::int32_t oldRules)
{
    AllowanceBoxes boxes;
    boxes.maintenanceNew = newRules;
    boxes.maintenanceOld = oldRules;
    return boxes;
}

// Fills several boxes at once to show which survive without the claim: only the maintenance. With
// the claim, the transitional amount and the blind surplus join the deductions column, the married
// surplus and the maintenance the tax column.
AllowanceBoxes notResidentWithAll(bool claimsAllowances)
{
    AllowanceBoxes boxes = page6(notResident(claimsAllowances));
    boxes.blindRegistered = allowanceDate(1990, 5, 1);
    boxes.transitional = 200;
    boxes.blindSurplus = 150;
    boxes.marriedSurplus = 400;
    boxes.maintenanceNew = 500;
    return boxes;
}

// Columns: net income, income after deductions, benefits; then the totals given as deductions
// and as tax (T), the restriction, the net allowances and the code. The restriction keeps the
// allowances given as tax worth 15% at the highest rate m of the taxable income (net income less
// the allowances given as deductions): R = T x (m - 15) / m, m 40 above 26100, 23 above 4100, else
// 20; the net allowances are both columns less the benefits and R.
const AllowanceCase AllowanceCases[] = {
    {"single under 65: 4045", allowancePerson(Born1960), {}, 10000, 10000, 0, 4045, 0, 0, 4045, "404L"},
    {"single under 65, benefits above the allowances: 4045-5000 = -955 -> -96",
     allowancePerson(Born1960), {}, 10000, 10000, 5000, 4045, 0, 0, -955, "K96"},
    {"single 68 below the limit: 4045+1175", allowancePerson(Born1930), {}, 15000, 15000, 0, 5220, 0, 0, 5220, "522P"},
    {"single 68 at 15601: (1/2) rounds to 0", allowancePerson(Born1930), {}, 15601, 15601, 0, 5220, 0, 0, 5220, "522P"},
    {"single 68 inside the taper: 1175-200", allowancePerson(Born1930), {}, 16000, 16000, 0, 5020, 0, 0, 5020, "502P"},
    {"single 68 past the taper", allowancePerson(Born1930), {}, 20000, 20000, 0, 4045, 0, 0, 4045, "404P"},
    {"born 5 April 1933: 65", allowancePerson(allowanceDate(1933, 4, 5)), {}, 10000, 10000, 0, 5220, 0, 0, 5220, "522P"},
    {"born 6 April 1933: 64", allowancePerson(allowanceDate(1933, 4, 6)), {}, 10000, 10000, 0, 4045, 0, 0, 4045, "404L"},
    {"born 5 April 1923: 75, 4045+1355", allowancePerson(allowanceDate(1923, 4, 5)), {}, 10000, 10000, 0, 5400, 0, 0,
     5400, "540L"},
    {"born 6 April 1923: 74", allowancePerson(allowanceDate(1923, 4, 6)), {}, 10000, 10000, 0, 5220, 0, 0, 5220, "522P"},

    // Not resident (9.2): the allowances only with the claim of 9.7. A married man of 70 (wife 76)
    // with blind person's 1280, transitional 200, blind surplus 150, married surplus 400 and
    // maintenance 500 on net income 10000.
    {"not resident, no claim: only maintenance 500; taxable 10000 - 0, m 23: 500 x 8/23 = 173.9 -> 174; "
     "0 + 500 - 174 = 326",
     allowancePerson(Born1928, true, allowanceDate(1922, 1, 1)), notResidentWithAll(false), 10000, 10000, 0, 0, 500,
     174, 326, "32V"},
    {"not resident, claiming: 4045 + 1175 + 1280 + 200 + 150 = 6850; T 1830 + 1395 + 400 + 500 = 4125; taxable "
     "3150, m 20: 4125 x 5/20 = 1031.25 -> 1031; 6850 + 4125 - 1031 = 9944",
     allowancePerson(Born1928, true, allowanceDate(1922, 1, 1)), notResidentWithAll(true), 10000, 10000, 0, 6850,
     4125, 1031, 9944, "994V"},
    {"not resident, no claim, single 68 without other boxes: nothing at all", allowancePerson(Born1930),
     notResident(false), 10000, 10000, 0, 0, 0, 0, 0, "K0"},
    {"not resident, claiming the allowances: as a resident, 4045 + 1175", allowancePerson(Born1930),
     notResident(true), 10000, 10000, 0, 5220, 0, 0, 5220, "522P"},

    {"married man 68: age 1175-700 = 475; MCA 3185; taxable 17000-4520 = 12480, m 23: 3185 x 8/23 = 1107.8 -> "
     "1108; 4520 + 3185 - 1108 = 6597",
     allowancePerson(Born1930, true, allowanceDate(1938, 1, 1)), page6(), 17000, 17000, 0, 4520, 3185, 1108, 6597, "659V"},
    {"married man 68, taper into the MCA: 1700 takes 1175, then 525 off 1355: 2660; taxable 14955, m 23: "
     "2660 x 8/23 = 925.2 -> 925; 4045 + 2660 - 925 = 5780",
     allowancePerson(Born1930, true, allowanceDate(1938, 1, 1)), page6(), 19000, 19000, 0, 4045, 2660, 925, 5780, "578V"},
    {"married man 78, wife 70: the elder's 1395, 3225; taxable 4600, m 23: 3225 x 8/23 = 1121.7 -> 1122; "
     "5400 + 3225 - 1122 = 7503",
     allowancePerson(Born1920, true, allowanceDate(1928, 1, 1)), page6(), 10000, 10000, 0, 5400, 3225, 1122, 7503, "750H"},
    {"married man 38, wife 66: 3185; taxable 1955, m 20: 3185 x 5/20 = 796.25 -> 796; 4045 + 3185 - 796 = 6434",
     allowancePerson(Born1960, true, allowanceDate(1932, 1, 1)), page6(), 6000, 6000, 0, 4045, 3185, 796, 6434, "643H"},
    // A married man has the married couple's allowance from his marriage alone; page 6 only moves it.
    {"married man without a page 6 row, m 20: 1830 x 5/20 = 457.5 -> 458 (a half, to even); "
     "4045 + 1830 - 458 = 5417",
     allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)), {}, 6000, 6000, 0, 4045, 1830, 458, 5417, "541H"},
    {"married man at taxable 4100 exactly: m 20, 458 as above", allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)),
     {}, 8145, 8145, 0, 4045, 1830, 458, 5417, "541H"},
    {"married man at taxable 4101: m 23, 1830 x 8/23 = 636.5 -> 637; 4045 + 1830 - 637 = 5238",
     allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)), {}, 8146, 8146, 0, 4045, 1830, 637, 5238, "523H"},
    {"married man at taxable 26100 exactly: m 23, 637", allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)), {},
     30145, 30145, 0, 4045, 1830, 637, 5238, "523H"},
    {"married man at taxable 26101: m 40, 1830 x 25/40 = 1143.75 -> 1144; 4045 + 1830 - 1144 = 4731",
     allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)), {}, 30146, 30146, 0, 4045, 1830, 1144, 4731, "473H"},
    {"married man 68 without a page 6 row, wife's date empty: his own age gives 1830 + 1355 = 3185; taxable "
     "10000 - 5220 = 4780, m 23: 1108; 5220 + 3185 - 1108 = 7297",
     allowancePerson(Born1930, true), {}, 10000, 10000, 0, 5220, 3185, 1108, 7297, "729V"},
    {"married woman without a page 6 row: nothing moved to her", allowancePerson(Born1960, true, Born1960, true), {},
     6000, 6000, 0, 4045, 0, 0, 4045, "404H"},
    {"married woman, no tick", allowancePerson(Born1960, true, allowanceDate(1955, 1, 1), true), page6(), 6000, 6000, 0,
     4045, 0, 0, 4045, "404H"},
    {"married woman, half: 915; m 20: 915 x 5/20 = 228.75 -> 229; 4045 + 915 - 229 = 4731",
     allowancePerson(Born1960, true, allowanceDate(1955, 1, 1), true), withTicks(false, false, true, false), 6000, 6000,
     0, 4045, 915, 229, 4731, "473H"},
    {"married woman, all: 1830; m 20: 458; 5417", allowancePerson(Born1960, true, allowanceDate(1955, 1, 1), true),
     withTicks(false, false, true, true), 6000, 6000, 0, 4045, 1830, 458, 5417, "541H"},
    {"husband gave half: 1830 - 915; m 20: 229; 4045 + 915 - 229 = 4731",
     allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)), withTicks(true, false, false, false), 6000, 6000, 0,
     4045, 915, 229, 4731, "473H"},
    {"husband gave half, on 40000: taxable 35955, m 40: 915 x 25/40 = 571.875 -> 572; 4045 + 915 - 572 = 4388",
     allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)), withTicks(true, false, false, false), 40000, 40000, 0,
     4045, 915, 572, 4388, "438H"},
    {"husband gave all: 0", allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)), withTicks(true, true, false, false),
     6000, 6000, 0, 4045, 0, 0, 4045, "404H"},
    {"widow, death 6 April 1996: taxable 5955, m 23: 637; 4045 + 1830 - 637 = 5238", allowancePerson(Born1960),
     widow(allowanceDate(1996, 4, 6)), 10000, 10000, 0, 4045, 1830, 637, 5238, "523L"},
    {"widow, death 5 April 1998", allowancePerson(Born1960), widow(allowanceDate(1998, 4, 5)), 10000, 10000, 0, 4045,
     1830, 637, 5238, "523L"},
    {"widow, death 5 April 1996: too early", allowancePerson(Born1960), widow(allowanceDate(1996, 4, 5)), 10000, 10000,
     0, 4045, 0, 0, 4045, "404L"},
    {"widow, death 6 April 1998: too late", allowancePerson(Born1960), widow(allowanceDate(1998, 4, 6)), 10000, 10000,
     0, 4045, 0, 0, 4045, "404L"},
    {"blind, registered with a date", allowancePerson(Born1960), blind(allowanceDate(1990, 5, 1), ""), 10000, 10000, 0,
     5325, 0, 0, 5325, "532L"},
    {"blind, on the register only", allowancePerson(Born1960), blind(std::nullopt, "Leeds"), 10000, 10000, 0, 5325, 0,
     0, 5325, "532L"},
    {"child shared 50%: 915; m 23: 915 x 8/23 = 318.3 -> 318; 4045 + 915 - 318 = 4642", allowancePerson(Born1960),
     sharedChild(50, 0, 0), 10000, 10000, 0, 4045, 915, 318, 4642, "464L"},
    {"child shared by days 100 of 365: 501.4 -> 501; m 23: 174.3 -> 174; 4045 + 501 - 174 = 4372",
     allowancePerson(Born1960), sharedChild(0, 100, 265), 10000, 10000, 0, 4045, 501, 174, 4372, "437L"},
    {"maintenance 2000 new and 500 old: 1830 + 500 = 2330; m 23: 2330 x 8/23 = 810.4 -> 810; "
     "4045 + 2330 - 810 = 5565",
     allowancePerson(Born1960), maintenance(2000, 500), 10000, 10000, 0, 4045, 2330, 810, 5565, "556L"},
    {"maintenance 500 on 40000: m 40, 500 x 25/40 = 312.5 -> 312 (a half, to even); 4045 + 500 - 312 = 4233",
     allowancePerson(Born1960), maintenance(500, 0), 40000, 40000, 0, 4045, 500, 312, 4233, "423L"},
    {"maintenance 1000 with benefits 3000: taxable 5955, m 23: 1000 x 8/23 = 347.8 -> 348; "
     "4045 + 1000 - 3000 - 348 = 1697",
     allowancePerson(Born1960), maintenance(1000, 0), 10000, 10000, 3000, 4045, 1000, 348, 1697, "169L"},
};

class CodeAllowanceCases : public ::testing::TestWithParam<AllowanceCase>
{
};

// Owns what a CodeRun works on. The steps write their results into values through the run, so this
// object must be declared first and outlive it.
struct AllowanceRun
{
    coder::CodeValues values;
    calc::RunRecord record;
    AllowanceNoPages pages;
};

} // namespace

TEST_P(CodeAllowanceCases, GivesTheAllowancesRestrictionAndCode)
{
    const AllowanceCase& c = GetParam();
    AllowanceRun state;
    state.values.lNetIncome = c.netIncome;
    state.values.lIncomeAfterDeductions = c.incomeAfterDeductions;
    state.values.lTotalBenefits = c.benefits;
    coder::CodeRun run{state.values, state.pages, state.record, c.person};
    // Fills both totals, which the restriction is worked from, so it must come first.
    coder::CalcCodeAllowances(run, c.boxes);
    EXPECT_EQ(state.values.lTotalAllowances, c.totalAllowances);
    EXPECT_EQ(state.values.lTotalTaxAllowances, c.totalTaxAllowances);
    EXPECT_EQ(coder::CalcRestriction(run), c.restriction);
    // Takes the restriction off, so it has to follow CalcRestriction. The net allowances are
    // compared only afterwards, because this step forms them.
    EXPECT_EQ(coder::GetTaxCode(run).toStdString(), c.code);
    EXPECT_EQ(state.values.lNetAllowances, c.netAllowances);
    // Two advances from CalcCodeAllowances and one from each of the other two steps.
    EXPECT_EQ(run.progress, 4);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodeAllowanceCases, ::testing::ValuesIn(AllowanceCases));

struct CodeNumberCase
{
    std::int32_t netAllowances;
    const char* code;
};

class CodeNumbers : public ::testing::TestWithParam<CodeNumberCase>
{
};

// Calls GetTaxCode alone. With no benefits, tax allowances or restriction the net allowances equal
// lTotalAllowances, so the wanted figure can be entered there, even below zero.
TEST_P(CodeNumbers, DropTheLastDigit)
{
    AllowanceRun state;
    state.values.lTotalAllowances = GetParam().netAllowances;
    const calc::Person single = allowancePerson(Born1960);
    coder::CodeRun run{state.values, state.pages, state.record, single};
    EXPECT_EQ(coder::GetTaxCode(run).toStdString(), GetParam().code);
}

// Tens are rounded down, also below zero: 4049 gives 404, while -1234 gives -124 and so K124, not
// K123. The first figure with a plain code is 10; 9 and 0 hold no full ten and come out as K0.
INSTANTIATE_TEST_SUITE_P(Cases, CodeNumbers,
                         ::testing::Values(CodeNumberCase{4040, "404L"}, CodeNumberCase{4041, "404L"},
                                           CodeNumberCase{4042, "404L"}, CodeNumberCase{4043, "404L"},
                                           CodeNumberCase{4044, "404L"}, CodeNumberCase{4045, "404L"},
                                           CodeNumberCase{4046, "404L"}, CodeNumberCase{4047, "404L"},
                                           CodeNumberCase{4048, "404L"}, CodeNumberCase{4049, "404L"},
                                           CodeNumberCase{5215, "521L"}, CodeNumberCase{10, "1L"},
                                           CodeNumberCase{9, "K0"}, CodeNumberCase{0, "K0"},
                                           CodeNumberCase{-1, "K1"}, CodeNumberCase{-1234, "K124"}));

// An income of 40000 leaves 35955 taxable, enough for m 40, yet with nothing given as tax the
// formula yields 0 x 25/40 = 0. The relief at 15% has to be 0 as well.
TEST(CodeRestriction, NoAllowancesGivenAsTaxRestrictNothing)
{
    AllowanceRun state;
    state.values.lNetIncome = 40000;
    state.values.lIncomeAfterDeductions = 40000;
    state.values.lTotalAllowances = 4045;
    const calc::Person person = allowancePerson(Born1960);
    coder::CodeRun run{state.values, state.pages, state.record, person};
    EXPECT_EQ(coder::CalcRestriction(run), 0);
    EXPECT_EQ(state.values.lReliefAt15, 0);
}
