#include "calc/income/calculate.h"
#include "calc/rules/arithmetic.h"
#include "db/testdb.h"
#include "taxcase/taxcase.h"

#include <gtest/gtest.h>
#include <string>

using calc::Calculator;
using calc::RunEvent;
using calc::StepId;

namespace {

// The run's tabs, advances and steps as "Tab 2", "tick" and the step's name; the advances are
// checked to count 1, 2, 3 and so on.
std::vector<std::string> calculateTrace(const calc::RunRecord& record)
{
    std::vector<std::string> trace;
    // Counts the advances of this one record, so every call starts again from 0.
    int progress = 0;
    for (const RunEvent& event : record.events()) {
        switch (event.kind) {
        case RunEvent::Kind::SelectTab:
            trace.push_back("Tab " + std::to_string(event.value));
            break;
        case RunEvent::Kind::Advance:
            // The count goes up before the comparison, so the first advance must carry 1.
            // EXPECT_EQ notes a mismatch without leaving the function, and the trace is still
            // completed.
            EXPECT_EQ(event.value, ++progress);
            trace.push_back("tick");
            break;
        case RunEvent::Kind::Step:
            trace.emplace_back(event.control);
            break;
        // Other events, such as Show and Repaint, are left out, so a trace compares the order of
        // the work and not what was displayed.
        default:
            break;
        }
    }
    return trace;
}

struct SequenceCase
{
    Calculator calculator;
    std::vector<std::string> trace;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter, so a
// failing case is named by its result table.
void PrintTo(const SequenceCase& c, std::ostream* out)
{
    *out << calc::resultTable(c.calculator);
}

class CalculateSequence : public ::testing::TestWithParam<SequenceCase>
{
};

} // namespace

TEST_P(CalculateSequence, RunsTheStepsInOrderWithThirteenAdvancesOnAnEmptyReturn)
{
    const SequenceCase& c = GetParam();
    testdb::TempInstallation installation;
    const std::int32_t person = testdb::addPerson(installation.db());
    // Taken after addPerson, whose own write would otherwise count as a change made by the run.
    const QByteArray before = taxcase::databaseHash(installation.databasePath());

    const calc::Result result = calc::calculate(installation.db(), person, c.calculator);
    ASSERT_TRUE(result.found);
    EXPECT_EQ(calculateTrace(result.record), c.trace);
    // This counts the ticks of the expected list, not of the record; the comparison above ties the
    // two together. It catches a list edited to match a run that advances too often or too seldom.
    EXPECT_EQ(std::count(c.trace.begin(), c.trace.end(), "tick"), calc::ProgressSteps);
    // Nothing but the personal allowance, which everyone resident has, and its line of the
    // income tax ladder (box 25 on every sheet).
    const std::string_view personal = calc::boxOf(c.calculator, calc::Role::PersonalAllowance);
    const std::string_view allowances = calc::boxOf(c.calculator, calc::Role::TotalAllowances);
    // The sheet's letter is taken from the name of the allowance box, so the Standard calculator,
    // whose boxes begin with W, gives W25.
    const std::string lessAllowances = std::string(1, personal.front()) + "25";
    // Money boxes and whole-pound boxes are read through different accessors, and both sides are
    // brought to Currency so that one comparison serves every box. Three boxes must hold 3765 and
    // the rest 0.
    for (std::string_view box : result.sheet.names())
        EXPECT_EQ(calc::isMoneyBox(box) ? result.sheet.money(box) : vb::Currency(result.sheet[box]),
                  vb::Currency(box == personal || box == allowances || box == lessAllowances ? 3765 : 0))
            << box;
    EXPECT_EQ(result.fields, calc::WorkingFields{});
    EXPECT_EQ(taxcase::databaseHash(installation.databasePath()), before);
}

// The lists differ in more than their steps: GetSavings and GetNotionalTax run for Standard and
// Gains alone, and Lump has two ticks in a row on Tab 3 where Both has GetGains between them.
// Adding or removing an advance in one sequence must be balanced elsewhere to keep the total.
INSTANTIATE_TEST_SUITE_P(
    Calculators, CalculateSequence,
    ::testing::Values(
        SequenceCase{Calculator::Standard,
                     {"Tab 1", "tick", "GetIncome", "tick", "GetDeductions", "tick",                 //
                      "Tab 2", "tick", "GetReliefs", "tick", "GetSavings", "GetNotionalTax", "tick", //
                      "CalcAllowances", "tick",                                                      //
                      "Tab 3", "tick", "CalcIncomeTax", "tick",                                      //
                      "Tab 4", "tick", "CalcTaxAccount", "tick",                                     //
                      "Tab 5", "tick", "CalcPayments", "tick"}},
        SequenceCase{Calculator::Gains,
                     {"Tab 1", "tick", "GetIncome", "tick", "GetDeductions", "tick",                 //
                      "Tab 2", "tick", "GetReliefs", "tick", "GetSavings", "GetNotionalTax", "tick", //
                      "CalcAllowances", "tick",                                                      //
                      "Tab 3", "tick", "GetGains", "CalcIncomeTax",                                  //
                      "Tab 4", "tick", "CalcOtherReliefs",                                           //
                      "Tab 5", "tick", "CalcTaxAccount", "tick",                                     //
                      "Tab 6", "tick", "CalcPayments", "tick"}},
        SequenceCase{Calculator::Both,
                     {"Tab 1", "tick", "GetIncome", "tick", "GetDeductions", "tick",          //
                      "Tab 2", "tick", "GetReliefs", "tick", "CalcAllowances", "tick",        //
                      "Tab 3", "tick", "GetGains", "tick", "GetLumpSums", "CalcIncomeTax",    //
                      "Tab 4", "tick", "CalcOtherReliefs",                                    //
                      "Tab 5", "tick", "CalcTaxAccount", "tick",                              //
                      "Tab 6", "tick", "CalcPayments", "tick"}},
        SequenceCase{Calculator::Lump,
                     {"Tab 1", "tick", "GetIncome", "tick", "GetDeductions", "tick",   //
                      "Tab 2", "tick", "GetReliefs", "tick", "CalcAllowances", "tick", //
                      "Tab 3", "tick", "tick", "GetLumpSums", "CalcIncomeTax",         //
                      "Tab 4", "tick", "CalcOtherReliefs",                             //
                      "Tab 5", "tick", "CalcTaxAccount", "tick",                       //
                      "Tab 6", "tick", "CalcPayments", "tick"}}));

TEST(Calculate, APersonWithoutAPersonsRowIsNotFoundAndNoStepRuns)
{
    testdb::TempInstallation installation;
    const std::int32_t person = testdb::addPerson(installation.db());
    for (Calculator calculator : calc::Calculators) {
        // One past the id just added serves as an id without a row.
        const calc::Result result = calc::calculate(installation.db(), person + 1, calculator);
        EXPECT_FALSE(result.found);
        EXPECT_TRUE(result.record.events().empty());
    }
    EXPECT_EQ(calc::PersonNotFound, QStringLiteral("Person record,not found."));
}

namespace {

// Set by calculateLater and read by the overflow test. A step is handed nothing but the RunState,
// so it reports through this flag.
bool calculateLaterStepRan = false;

void calculateAddHundred(calc::RunState& state)
{
    // Adds to what the box already holds instead of assigning, so a sheet or field carried over
    // from an earlier run would show up as 200 or 14 in place of 100 or 7.
    state.sheet["W12"] = calc::plus(state.sheet["W12"], 100);
    state.fields.lCodedOut = calc::plus(state.fields.lCodedOut, 7);
    state.record.show("mskIncome", 11, state.sheet["W12"]);
}

void calculateShowNegative(calc::RunState& state)
{
    state.sheet["W25_6"] = -150;
    state.record.show("mskCalc", 3, state.sheet["W25_6"]);
    state.record.repaint();
}

void calculateOverflow(calc::RunState& state)
{
    state.sheet["W21"] = 2147483647;
    // The box holds the largest 32-bit value, so plus raises the error here and the assignment is
    // never made.
    state.sheet["W21"] = calc::plus(state.sheet["W21"], 1);
}

void calculateLater(calc::RunState&)
{
    calculateLaterStepRan = true;
}

} // namespace

TEST(Calculate, EveryRunStartsFromAZeroedSheetAndRecordsWhatItShows)
{
    testdb::TempInstallation installation;
    const std::int32_t person = testdb::addPerson(installation.db());
    calc::StepTable steps;
    // GetIncome comes before CalcAllowances in the Standard sequence, which fixes the order of the
    // shown values expected below.
    steps.set(StepId::GetIncome, calculateAddHundred);
    steps.set(StepId::CalcAllowances, calculateShowNegative);

    // The second pass is the real check: it uses the same person and the same StepTable, and must
    // give the same figures as the first.
    for (int run = 0; run < 2; ++run) {
        const calc::Result result = calc::calculate(installation.db(), person, Calculator::Standard, steps);
        EXPECT_EQ(result.sheet["W12"], 100);
        EXPECT_EQ(result.fields.lCodedOut, 7);
        // The record also holds tabs, advances and steps, which are filtered out here. Comparing
        // the whole remaining list also fails if some other step shows a value.
        std::vector<RunEvent> shown;
        for (const RunEvent& event : result.record.events())
            if (event.kind == RunEvent::Kind::Show || event.kind == RunEvent::Kind::Repaint)
                shown.push_back(event);
        const std::vector<RunEvent> expected = {
            {RunEvent::Kind::Show, "mskIncome", 11, QStringLiteral("100")},
            {RunEvent::Kind::Show, "mskCalc", 3, QStringLiteral("-150")},
            {RunEvent::Kind::Repaint, {}, 0, {}},
        };
        EXPECT_EQ(shown, expected);
    }
}

TEST(Calculate, AnOverflowStopsTheRunAtOnceNamingTheStep)
{
    testdb::TempInstallation installation;
    const std::int32_t person = testdb::addPerson(installation.db());
    const QByteArray before = taxcase::databaseHash(installation.databasePath());
    calc::StepTable steps;
    steps.set(StepId::CalcAllowances, calculateOverflow);
    // CalcIncomeTax and CalcPayments both come after CalcAllowances in the Standard sequence, so
    // either one running would mean the error had not ended the run.
    steps.set(StepId::CalcIncomeTax, calculateLater);
    steps.set(StepId::CalcPayments, calculateLater);
    // The flag outlives a test, so it is cleared here in case the tests are repeated in one
    // process.
    calculateLaterStepRan = false;

    // Caught by hand because the step's name, number and description are all checked. FAIL covers
    // a run that returns normally; an exception of another type passes this handler and GoogleTest
    // reports it.
    try {
        calc::calculate(installation.db(), person, Calculator::Standard, steps);
        FAIL() << "the run went on";
    } catch (const calc::StepError& error) {
        EXPECT_EQ(error.step(), "CalcAllowances");
        EXPECT_EQ(error.number(), vb::err::Overflow);
        EXPECT_EQ(error.description(), QStringLiteral("Overflow"));
    }
    EXPECT_FALSE(calculateLaterStepRan);
    // A run broken off halfway must leave the database as it was, just like one that finishes.
    EXPECT_EQ(taxcase::databaseHash(installation.databasePath()), before);
}
