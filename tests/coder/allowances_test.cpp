#include "coder/rules/allowances.h"

#include <gtest/gtest.h>

#include <ostream>

using coder::AllowanceBoxes;

namespace {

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

AllowanceBoxes page6(AllowanceBoxes boxes = {})
{
    boxes.page6 = true;
    return boxes;
}

struct AllowanceCase
{
    const char* name;
    calc::Person person;
    AllowanceBoxes boxes;
    std::int32_t netIncome;
    std::int32_t incomeAfterDeductions;
    std::int32_t benefits;
    std::int32_t totalAllowances;
    std::int32_t totalTaxAllowances;
    std::int32_t restriction;
    std::int32_t netAllowances;
    const char* code;
};

void PrintTo(const AllowanceCase& allowanceCase, std::ostream* out)
{
    *out << allowanceCase.name;
}

const vb::Date Born1960 = allowanceDate(1960, 1, 1); // 38
const vb::Date Born1930 = allowanceDate(1930, 1, 1); // 68
const vb::Date Born1920 = allowanceDate(1920, 1, 1); // 78

AllowanceBoxes withTicks(bool husbandHalf, bool husbandAll, bool wifeHalf, bool wifeAll)
{
    AllowanceBoxes boxes = page6();
    boxes.husbandGivesHalf = husbandHalf;
    boxes.husbandGivesAll = husbandAll;
    boxes.wifeTakesHalf = wifeHalf;
    boxes.wifeTakesAll = wifeAll;
    return boxes;
}

AllowanceBoxes widow(vb::Date died)
{
    AllowanceBoxes boxes = page6();
    boxes.husbandDied = died;
    return boxes;
}

AllowanceBoxes blind(std::optional<vb::Date> registered, const char* registerName)
{
    AllowanceBoxes boxes = page6();
    boxes.blindRegistered = registered;
    boxes.blindRegister = QString::fromLatin1(registerName);
    return boxes;
}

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

AllowanceBoxes maintenance(std::int32_t newRules, std::int32_t oldRules)
{
    AllowanceBoxes boxes;
    boxes.maintenanceNew = newRules;
    boxes.maintenanceOld = oldRules;
    return boxes;
}

// Columns: net income, income after deductions, benefits; then the totals given as deductions
// and as tax, the restriction, the net allowances and the code.
const AllowanceCase AllowanceCases[] = {
    {"single under 65: 4045", allowancePerson(Born1960), {}, 10000, 10000, 0, 4045, 0, 0, 4045, "404L"},
    {"single under 65, benefits above the allowances: 4045-5000 = -955 -> -96",
     allowancePerson(Born1960), {}, 10000, 10000, 5000, 4045, 0, 0, -955, "K96"},
    {"single 68 below the limit: 4045+1175", allowancePerson(Born1930), {}, 15000, 15000, 0, 5220, 0, 0, 5220, "522P"},
    {"single 68 at 15601: (1/2) rounds to 0", allowancePerson(Born1930), {}, 15601, 15601, 0, 5220, 0, 0, 5220, "522P"},
    {"single 68 inside the taper: 1175-200", allowancePerson(Born1930), {}, 16000, 16000, 0, 5020, 0, 0, 5020, "502P"},
    {"single 68 past the taper", allowancePerson(Born1930), {}, 20000, 20000, 0, 4045, 0, 0, 4045, "404P"},
    {"not resident, no claim: no personal allowance; the age addition stays", allowancePerson(Born1930),
     notResident(false), 10000, 10000, 0, 1175, 0, 0, 1175, "117P"},
    {"not resident, claiming the allowances: as a resident, 4045 + 1175", allowancePerson(Born1930),
     notResident(true), 10000, 10000, 0, 5220, 0, 0, 5220, "522P"},
    {"born 5 April 1933: 65", allowancePerson(allowanceDate(1933, 4, 5)), {}, 10000, 10000, 0, 5220, 0, 0, 5220, "522P"},
    {"born 6 April 1933: 64", allowancePerson(allowanceDate(1933, 4, 6)), {}, 10000, 10000, 0, 4045, 0, 0, 4045, "404L"},
    {"born 5 April 1923: 75, 4045+1355", allowancePerson(allowanceDate(1923, 4, 5)), {}, 10000, 10000, 0, 5400, 0, 0,
     5400, "540L"},
    {"born 6 April 1923: 74", allowancePerson(allowanceDate(1923, 4, 6)), {}, 10000, 10000, 0, 5220, 0, 0, 5220, "522P"},
    {"married man 68: age 1175-700; MCA 3185, 15% 477.75 -> 478; band tax covers it: 1160",
     allowancePerson(Born1930, true, allowanceDate(1938, 1, 1)), page6(), 17000, 17000, 0, 4520, 3185, 1160, 7227, "722V"},
    {"married man 68, taper into the MCA: 1700 takes 1175, then 525 off 1355; 2660 x 15% = 399",
     allowancePerson(Born1930, true, allowanceDate(1938, 1, 1)), page6(), 19000, 19000, 0, 4045, 2660, 1160, 6306, "630V"},
    {"married man 78, wife 70: the elder's 1395, 3225 x 15% = 484; row 75+: 1183",
     allowancePerson(Born1920, true, allowanceDate(1928, 1, 1)), page6(), 10000, 10000, 0, 5400, 3225, 1183, 8141, "814H"},
    {"married man 38, wife 66: 3185; flat 447", allowancePerson(Born1960, true, allowanceDate(1932, 1, 1)), page6(),
     6000, 6000, 0, 4045, 3185, 447, 6752, "675H"},
    // A married man has the married couple's allowance from his marriage alone; page 6 only moves it.
    {"married man without a page 6 row: MCA 1830, 15% 274.5 -> 274; 4045 + 1830 - 274 = 5601; flat 447",
     allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)), {}, 6000, 6000, 0, 4045, 1830, 447, 5601, "560H"},
    {"married man of 45 on 20000 without a page 6 row: 5601 as above; basic band tax 3657 covers 274: 670",
     allowancePerson(allowanceDate(1952, 6, 1), true, allowanceDate(1954, 1, 1)), {}, 20000, 20000, 0, 4045, 1830, 670,
     5601, "560H"},
    {"married man 68 without a page 6 row, wife's date empty: his own age gives 1830 + 1355 = 3185, 15% 478; "
     "5220 + 3185 - 478 = 7927; band tax 1357 covers 478: 1160",
     allowancePerson(Born1930, true), {}, 10000, 10000, 0, 5220, 3185, 1160, 7927, "792V"},
    {"married woman without a page 6 row: nothing moved to her", allowancePerson(Born1960, true, Born1960, true), {},
     6000, 6000, 0, 4045, 0, 0, 4045, "404H"},
    {"married woman, no tick", allowancePerson(Born1960, true, allowanceDate(1955, 1, 1), true), page6(), 6000, 6000, 0,
     4045, 0, 0, 4045, "404H"},
    {"married woman, half: 915, 15% 137.25 -> 137", allowancePerson(Born1960, true, allowanceDate(1955, 1, 1), true),
     withTicks(false, false, true, false), 6000, 6000, 0, 4045, 915, 447, 4823, "482H"},
    {"married woman, all: 1830, 15% 274.5 -> 274", allowancePerson(Born1960, true, allowanceDate(1955, 1, 1), true),
     withTicks(false, false, true, true), 6000, 6000, 0, 4045, 1830, 447, 5601, "560H"},
    {"husband gave half: 1830-915", allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)),
     withTicks(true, false, false, false), 6000, 6000, 0, 4045, 915, 447, 4823, "482H"},
    {"husband gave all: 0", allowancePerson(Born1960, true, allowanceDate(1962, 1, 1)), withTicks(true, true, false, false),
     6000, 6000, 0, 4045, 0, 0, 4045, "404H"},
    {"widow, death 6 April 1996; band tax 1357 covers 274: 670", allowancePerson(Born1960),
     widow(allowanceDate(1996, 4, 6)), 10000, 10000, 0, 4045, 1830, 670, 5601, "560L"},
    {"widow, death 5 April 1998", allowancePerson(Born1960), widow(allowanceDate(1998, 4, 5)), 10000, 10000, 0, 4045,
     1830, 670, 5601, "560L"},
    {"widow, death 5 April 1996: too early", allowancePerson(Born1960), widow(allowanceDate(1996, 4, 5)), 10000, 10000,
     0, 4045, 0, 0, 4045, "404L"},
    {"widow, death 6 April 1998: too late", allowancePerson(Born1960), widow(allowanceDate(1998, 4, 6)), 10000, 10000,
     0, 4045, 0, 0, 4045, "404L"},
    {"blind, registered with a date", allowancePerson(Born1960), blind(allowanceDate(1990, 5, 1), ""), 10000, 10000, 0,
     5325, 0, 0, 5325, "532L"},
    {"blind, on the register only", allowancePerson(Born1960), blind(std::nullopt, "Leeds"), 10000, 10000, 0, 5325, 0,
     0, 5325, "532L"},
    {"child shared 50%: 915", allowancePerson(Born1960), sharedChild(50, 0, 0), 10000, 10000, 0, 4045, 915, 670, 4823,
     "482L"},
    {"child shared by days 100 of 365: 501.4 -> 501, 15% 75.15 -> 75", allowancePerson(Born1960),
     sharedChild(0, 100, 265), 10000, 10000, 0, 4045, 501, 670, 4471, "447L"},
    {"maintenance 2000 new and 500 old: 1830+500, 15% 349.5 -> 350", allowancePerson(Born1960), maintenance(2000, 500),
     10000, 10000, 0, 4045, 2330, 670, 6025, "602L"},
};

class CodeAllowanceCases : public ::testing::TestWithParam<AllowanceCase>
{
};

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
    coder::CalcCodeAllowances(run, c.boxes);
    EXPECT_EQ(state.values.lTotalAllowances, c.totalAllowances);
    EXPECT_EQ(state.values.lTotalTaxAllowances, c.totalTaxAllowances);
    EXPECT_EQ(coder::CalcRestriction(run), c.restriction);
    EXPECT_EQ(coder::GetTaxCode(run).toStdString(), c.code);
    EXPECT_EQ(state.values.lNetAllowances, c.netAllowances);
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

TEST_P(CodeNumbers, DropTheLastDigit)
{
    AllowanceRun state;
    state.values.lTotalAllowances = GetParam().netAllowances;
    const calc::Person single = allowancePerson(Born1960);
    coder::CodeRun run{state.values, state.pages, state.record, single};
    EXPECT_EQ(coder::GetTaxCode(run).toStdString(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Cases, CodeNumbers,
                         ::testing::Values(CodeNumberCase{4040, "404L"}, CodeNumberCase{4041, "404L"},
                                           CodeNumberCase{4042, "404L"}, CodeNumberCase{4043, "404L"},
                                           CodeNumberCase{4044, "404L"}, CodeNumberCase{4045, "404L"},
                                           CodeNumberCase{4046, "404L"}, CodeNumberCase{4047, "404L"},
                                           CodeNumberCase{4048, "404L"}, CodeNumberCase{4049, "404L"},
                                           CodeNumberCase{5215, "521L"}, CodeNumberCase{10, "1L"},
                                           CodeNumberCase{9, "K0"}, CodeNumberCase{0, "K0"},
                                           CodeNumberCase{-1, "K1"}, CodeNumberCase{-1234, "K124"}));

struct RestrictionCase
{
    const char* name;
    vb::Date dob;
    std::int32_t netIncome;
    std::int32_t incomeAfterDeductions;
    std::int32_t restriction;
};

void PrintTo(const RestrictionCase& restrictionCase, std::ostream* out)
{
    *out << restrictionCase.name;
}

class CodeRestrictions : public ::testing::TestWithParam<RestrictionCase>
{
};

// Tax allowances of 1830 throughout: 274 at 15%.
TEST_P(CodeRestrictions, FollowTheAgeRowAndTheBands)
{
    AllowanceRun state;
    state.values.lReliefAt15 = 1830;
    state.values.lNetIncome = GetParam().netIncome;
    state.values.lIncomeAfterDeductions = GetParam().incomeAfterDeductions;
    const calc::Person person = allowancePerson(GetParam().dob);
    coder::CodeRun run{state.values, state.pages, state.record, person};
    EXPECT_EQ(coder::CalcRestriction(run), GetParam().restriction);
    EXPECT_EQ(state.values.lReliefAt15, 274);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CodeRestrictions,
    ::testing::Values(
        RestrictionCase{"under 65 at 5000", Born1960, 5000, 5000, 0},
        RestrictionCase{"under 65 at 5001", Born1960, 5001, 5001, 447},
        RestrictionCase{"under 65 at 7665", Born1960, 7665, 7665, 447},
        RestrictionCase{"under 65 at 7666: basic tax 820 covers 274", Born1960, 7666, 7666, 670},
        RestrictionCase{"basic tax 207 of 274: f 0.7555, 506 + 109.3", Born1960, 5000, 7666, 615},
        RestrictionCase{"higher tax 40 of 274: f 0.146, 163 + 572.2", Born1960, 26200, 26200, 735},
        RestrictionCase{"higher tax covers it", Born1960, 40000, 40000, 1118},
        RestrictionCase{"65 to 74 at 7200", Born1930, 7200, 7200, 0},
        RestrictionCase{"65 to 74 at 7201", Born1930, 7201, 7201, 778},
        RestrictionCase{"65 to 74 at 8810", Born1930, 8810, 8810, 778},
        RestrictionCase{"65 to 74 at 8811", Born1930, 8811, 8811, 1160},
        RestrictionCase{"75 and over at 7450", Born1920, 7450, 7450, 0},
        RestrictionCase{"75 and over at 7451", Born1920, 7451, 7451, 788},
        RestrictionCase{"75 and over at 8990", Born1920, 8990, 8990, 788},
        RestrictionCase{"75 and over, higher band", Born1920, 50000, 50000, 1183},
        RestrictionCase{"born after the year: no age row", allowanceDate(1998, 5, 1), 6000, 6000, 0}));

TEST(CodeRestriction, NoAllowancesGivenAsTaxRestrictNothing)
{
    AllowanceRun state;
    state.values.lNetIncome = 40000;
    state.values.lIncomeAfterDeductions = 40000;
    const calc::Person person = allowancePerson(Born1960);
    coder::CodeRun run{state.values, state.pages, state.record, person};
    EXPECT_EQ(coder::CalcRestriction(run), 0);
    EXPECT_EQ(state.values.lReliefAt15, 0);
}
