/*
 * Fills the allowance boxes of the working sheet for one run. CalcAllowances clears two running
 * totals, TotalAllowances for what comes off income and TotalTaxAllowances for what is given as
 * tax, then calls its helpers in turn; each works out its boxes, adds to a total, shows the boxes
 * and repaints. The order matters: ageAdditions sets the married allowance that allowancesOfPage6
 * then shares and adds. TotalIncome, TotalDeductions and DeathBenefits have to be on the sheet
 * beforehand.
 */
#include "calc/rules/allowances.h"

#include "calc/rules/arithmetic.h"
#include "shell/core/checks.h"

#include <algorithm>

namespace calc {

namespace {

void showAllow(RunState& state, int index, Role role)
{
    state.record.show("mskAllow", index, state.sheet[role]);
}

void showAllTax(RunState& state, int index, Role role)
{
    state.record.show("mskAllTax", index, state.sheet[role]);
}

// The limit at which the age additions are all lost. A person without a date of birth counts as
// under 65. A married man whose wife's date of birth is empty keeps the married man's limit by his
// own age: the wife counts as under 65, so his own age decides both additions (the routine would
// treat a zero wife's date as no marriage, and it gets a copy of the tick).
std::int32_t incomeLimit(const kelbase::TaxYear& year, const Person& person)
{
    // The last day of the year stands in for a missing birth date: someone born that late is under
    // 65 throughout, so lGetIncLimit is always given a real date.
    const vb::Date under65 = kelbase::yearEnd(year);
    std::int16_t married = person.married ? vb::True : vb::False;
    const vb::Date birth = person.dob.value_or(under65);
    const vb::Date wife = person.wifeDob.value_or(under65);
    return kelbase::lGetIncLimit(married, person.female ? vb::True : vb::False, birth, wife, year);
}

// A non-resident has the personal allowances only when entitled to them and claiming them; the
// other reliefs (interest on loans, maintenance) stand whatever the residence.
bool claimsPersonalAllowances(PageSource& pages)
{
    const PageRow* nonResidence = pages.first("_NR1");
    // True without a non-residence page or with 9_2 unticked; with 9_2 ticked, only 9_7 gives the
    // allowances back.
    return !nonResidence || !nonResidence->tick("9_2") || nonResidence->tick("9_7");
}

void personalAllowance(RunState& state, bool entitled)
{
    Sheet& sheet = state.sheet;
    sheet[Role::PersonalAllowance] = entitled ? state.year.personalAllowance : 0;
    sheet[Role::TotalAllowances] = plus(sheet[Role::TotalAllowances], sheet[Role::PersonalAllowance]);
    showAllow(state, 0, Role::PersonalAllowance);
    showAllow(state, 5, Role::TotalAllowances);
    state.record.repaint();
}

void ageAdditions(RunState& state, bool entitled)
{
    Sheet& sheet = state.sheet;
    const Person& person = state.person;
    const kelbase::TaxYear& year = state.year;
    const std::int32_t personal = year.personalAllowance;
    const std::int32_t basicMarried = year.marriedAllowance;
    const std::int32_t taperStart = year.incomeLimit;
    std::int32_t& age = sheet[Role::AgeAllowance];
    std::int32_t& married = sheet[Role::MarriedAllowance];
    const kelbase::AgeBand own = kelbase::ageBandAtYearEnd(year, person.dob);
    age = entitled ? kelbase::ageAddition(year, own) : 0;
    married = 0;
    // Only a husband gets a figure here. A wife's box stays 0 until marriedShare gives her a part
    // of the basic allowance, if page 6 ticks one.
    if (entitled && person.married && !person.female) {
        // By the elder of the two.
        const kelbase::AgeBand elder = std::max(own, kelbase::ageBandAtYearEnd(year, person.wifeDob));
        married = plus(basicMarried, kelbase::marriedAddition(year, elder));
    }
    sheet[Role::IncomeLessDeductions] =
        kelbase::lMax(minus(sheet[Role::TotalIncome], sheet[Role::TotalDeductions]), 0);
    // The floor of 0 applies before the death benefits are added, so deductions beyond the income
    // do not use them up.
    const std::int32_t ageIncome = plus(sheet[Role::DeathBenefits], sheet[Role::IncomeLessDeductions]);

    // The married couple's age addition is tapered on the husband's income whatever his own age.
    if (ageIncome > taperStart && (age > 0 || married > basicMarried)) {
        if (ageIncome >= incomeLimit(year, person)) {
            age = 0;
            // The test keeps a box of 0 at 0; without it someone who is not a husband would be
            // handed the basic allowance here.
            if (married > 0)
                married = basicMarried;
        } else {
            // One pound is lost for each two pounds above the taper start. Say the personal
            // allowance is 4,000 and the age addition 1,000: with income 600 above the start, left
            // is 5,000 - 300 = 4,700 and the age addition becomes 700.
            const std::int32_t left =
                kelbase::lMax(whole(double(plus(age, personal)) - double(minus(ageIncome, taperStart)) / 2.0), 0);
            if (left >= personal) {
                age = minus(left, personal);
            } else {
                // Once the taper has used up the age addition, what is still over comes off the
                // married allowance. With the same figures and income 2,400 above the start, left
                // is 3,800, so age is 0 and married falls by 200.
                age = 0;
                if (married > 0)
                    married = minus(married, minus(personal, left));
            }
        }
    }
    // The married allowance is not added here, because page 6 may still move part of it;
    // allowancesOfPage6 adds it to the other total.
    sheet[Role::TotalAllowances] = plus(sheet[Role::TotalAllowances], age);
    showAllow(state, 1, Role::AgeAllowance);
    showAllow(state, 5, Role::TotalAllowances);
    state.record.repaint();
}

// The twelfths of the married couple's allowance due for a marriage on that date: twelve for a
// marriage before the year, none after it.
std::int32_t twelfthsFrom(const kelbase::TaxYear& year, const vb::Date& married)
{
    const vb::Date YearStart = kelbase::yearStart(year);
    if (married < YearStart)
        return 12;
    if (married > kelbase::yearEnd(year))
        return 0;
    // Months of the next calendar year are counted on from 12, and a month has passed only once
    // the year's starting day is reached in it. With a year starting on 6 April, 5 May has 0
    // months passed and gives 12 twelfths, 6 May gives 11, and 20 January is 13 - 4 = 9 passed and
    // gives 3.
    std::int32_t month = married.month() + (married.year() > YearStart.year() ? 12 : 0);
    std::int32_t passed = month - YearStart.month() - (married.day() < YearStart.day() ? 1 : 0);
    return kelbase::lMax(12 - passed, 0);
}

void shareMarriedAllowance(const PageRow& page6, RunState& state)
{
    std::int32_t& married = state.sheet[Role::MarriedAllowance];
    const MarriedTicks ticks{.husbandGivesHalf = page6.tick("16_8"),
                             .husbandGivesAll = page6.tick("16_10"),
                             .wifeTakesHalf = page6.tick("16_13"),
                             .wifeTakesAll = page6.tick("16_15")};
    married = marriedShare(state.year, state.person.female, ticks, married);
    // The share is taken first and the twelfths second, so the ticks work on a whole year's
    // allowance. A share of 1,790 with 3 twelfths due gives 447.5, rounded to 448. Without a date
    // nothing is cut.
    if (const auto date = page6.date(state.person.female ? "16_11" : "16_6"))
        married = quotient(times(married, twelfthsFrom(state.year, *date)), 12);
    state.sheet[Role::MarriedSurplus] = plusAmount(0, page6.amount("16_28"));
}

void additionalPersonal(const PageRow& page6, RunState& state)
{
    if (page6.text("16_16").isEmpty())
        return;
    state.sheet[Role::AdditionalPersonalAllowance] =
        additionalPersonalShare(state.year, page6.number("16_21"), page6.number("16_22"), page6.number("16_23"));
}

void allowancesOfPage6(RunState& state, bool entitled)
{
    Sheet& sheet = state.sheet;
    // Cleared first, since the page may be absent, or passed over for want of entitlement, and the
    // sum below adds these boxes either way.
    sheet[Role::MarriedSurplus] = 0;
    sheet[Role::AdditionalPersonalAllowance] = 0;
    sheet[Role::WidowsBereavement] = 0;
    if (const PageRow* page6 = state.pages.first("_TR6"); page6 && entitled) {
        if (state.person.married) {
            shareMarriedAllowance(*page6, state);
        } else if (const auto death = page6->date("16_24"); death && widowedFor(state.year, *death)) {
            sheet[Role::WidowsBereavement] = state.year.widowsBereavementAllowance;
        }
        additionalPersonal(*page6, state);
    }
    std::int32_t& total = sheet[Role::TotalTaxAllowances];
    for (Role role : {Role::MarriedAllowance, Role::MarriedSurplus, Role::AdditionalPersonalAllowance,
                      Role::WidowsBereavement})
        total = plus(total, sheet[role]);
    showAllTax(state, 0, Role::MarriedAllowance);
    showAllTax(state, 1, Role::MarriedSurplus);
    showAllTax(state, 2, Role::AdditionalPersonalAllowance);
    showAllTax(state, 3, Role::WidowsBereavement);
    showAllTax(state, 6, Role::TotalTaxAllowances);
    state.record.repaint();
}

void blindAndTransitional(RunState& state, bool entitled)
{
    Sheet& sheet = state.sheet;
    sheet[Role::BlindAllowance] = 0;
    sheet[Role::TransitionalAllowance] = 0;
    sheet[Role::BlindSurplus] = 0;
    if (const PageRow* page6 = state.pages.first("_TR6"); page6 && entitled) {
        // A first year's claim gives its date of registration; a continuing one the register.
        if (page6->date("16_1") || !page6->text("16_2").isEmpty())
            sheet[Role::BlindAllowance] = state.year.blindAllowance;
        sheet[Role::TransitionalAllowance] = plusAmount(0, page6->amount("16_4"));
        sheet[Role::BlindSurplus] = plusAmount(0, page6->amount("16_27"));
    }
    std::int32_t& total = sheet[Role::TotalAllowances];
    for (Role role : {Role::BlindAllowance, Role::TransitionalAllowance, Role::BlindSurplus})
        total = plus(total, sheet[role]);
    showAllow(state, 2, Role::BlindAllowance);
    showAllow(state, 3, Role::TransitionalAllowance);
    showAllow(state, 4, Role::BlindSurplus);
    showAllow(state, 5, Role::TotalAllowances);
    state.record.repaint();
}

void loansAndMaintenance(RunState& state)
{
    Sheet& sheet = state.sheet;
    sheet[Role::LoanInterest] = 0;
    sheet[Role::Maintenance] = 0;
    if (const PageRow* page5 = state.pages.first("_TR5")) {
        sheet[Role::LoanInterest] = plusAmount(0, page5->amount("15_2"));
        // Maintenance relief is given on at most the married couple's allowance under each rule.
        sheet[Role::Maintenance] = plus(relievedMaintenance(state.year, page5->amount("15_4")),
                                        relievedMaintenance(state.year, page5->amount("15_5")));
    }
    std::int32_t& total = sheet[Role::TotalTaxAllowances];
    // Maintenance holds two amounts that were capped separately: with a limit of 1,790, payments
    // of 2,000 and 500 give 1,790 + 500 = 2,290.
    total = plus(plus(sheet[Role::LoanInterest], total), sheet[Role::Maintenance]);
    showAllTax(state, 4, Role::LoanInterest);
    showAllTax(state, 5, Role::Maintenance);
    showAllTax(state, 6, Role::TotalTaxAllowances);
    state.record.repaint();
}

} // namespace

// Giving all still leaves a husband his age addition, since only the basic allowance moves: with
// 3,000 in full and a basic 1,790 he keeps 1,210, or 2,105 after giving half. A tick for all
// outranks a tick for half. Both sides use the same basic / 2, so the two parts add up even when
// the basic allowance is odd.
std::int32_t marriedShare(const kelbase::TaxYear& year, bool female, const MarriedTicks& ticks, std::int32_t full)
{
    const std::int32_t basic = year.marriedAllowance;
    if (female)
        return ticks.wifeTakesAll ? basic : ticks.wifeTakesHalf ? basic / 2 : 0;
    if (ticks.husbandGivesAll)
        return minus(full, basic);
    return ticks.husbandGivesHalf ? minus(full, basic / 2) : full;
}

std::int32_t additionalPersonalShare(const kelbase::TaxYear& year, std::optional<std::int32_t> percent,
                                     std::optional<std::int32_t> daysWithYou,
                                     std::optional<std::int32_t> daysWithOther)
{
    const std::int32_t full = year.additionalPersonalAllowance;
    if (!percent)
        return full;
    if (*percent > 0)
        return quotient(times(full, kelbase::lMin(*percent, 100)), 100);
    // Days not given count as 0. With 90 days out of 360 and a full allowance of 1,790 the result
    // is 447.5, rounded to 448.
    const std::int32_t own = daysWithYou.value_or(0);
    const std::int32_t days = plus(own, daysWithOther.value_or(0));
    if (days <= 0)
        return full;
    return whole(double(own) / double(days) * double(full));
}

bool widowedFor(const kelbase::TaxYear& year, const vb::Date& death)
{
    // With a firstYear of 1996 the window opens on 6 April 1995 and closes on the last day of the
    // year itself, both days included.
    return death >= vb::Date::fromYmd(year.firstYear - 1, 4, 6) && death <= kelbase::yearEnd(year);
}

std::int32_t relievedMaintenance(const kelbase::TaxYear& year, vb::Currency paid)
{
    return kelbase::lMin(whole(paid), year.maintenanceLimit);
}

void CalcAllowances(RunState& state)
{
    state.sheet[Role::TotalAllowances] = 0;
    showAllow(state, 5, Role::TotalAllowances);
    state.record.repaint();
    state.sheet[Role::TotalTaxAllowances] = 0;
    showAllTax(state, 6, Role::TotalTaxAllowances);
    state.record.repaint();
    const bool entitled = claimsPersonalAllowances(state.pages);
    personalAllowance(state, entitled);
    ageAdditions(state, entitled);
    allowancesOfPage6(state, entitled);
    blindAndTransitional(state, entitled);
    loansAndMaintenance(state);
}

} // namespace calc
