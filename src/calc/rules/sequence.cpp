/*
 * Holds one fixed list of tabs, ticks and steps for each calculator and plays it. The list is
 * picked by the state's calculator; runSequence walks it, records each item, and calls the
 * function that the step table holds for a step. Steps pass their figures on through the shared
 * RunState, so the order of a list decides what a step finds there.
 */
#include "calc/rules/sequence.h"

namespace calc {

namespace {

using Kind = SequenceItem::Kind;

constexpr SequenceItem tab(int n)
{
    return {Kind::Tab, n};
}
constexpr SequenceItem tick()
{
    return {Kind::Tick};
}
constexpr SequenceItem run(StepId step)
{
    return {Kind::Step, 0, step};
}

using enum StepId;

// A list must hold exactly ProgressSteps ticks. Here 3 on tab 1, 4 on tab 2 and 2 on each of tabs
// 3 to 5 make 13.
constexpr SequenceItem StandardSequence[] = {
    tab(1), tick(), run(GetIncome), tick(), run(GetDeductions), tick(),
    tab(2), tick(), run(GetReliefs), tick(), run(GetSavings), run(GetNotionalTax), tick(),
    run(CalcAllowances), tick(),
    tab(3), tick(), run(CalcIncomeTax), tick(),
    tab(4), tick(), run(CalcTaxAccount), tick(),
    tab(5), tick(), run(CalcPayments), tick(),
};

constexpr SequenceItem GainsSequence[] = {
    tab(1), tick(), run(GetIncome), tick(), run(GetDeductions), tick(),
    tab(2), tick(), run(GetReliefs), tick(), run(GetSavings), run(GetNotionalTax), tick(),
    run(CalcAllowances), tick(),
    tab(3), tick(), run(GetGains), run(CalcIncomeTax),
    tab(4), tick(), run(CalcOtherReliefs),
    tab(5), tick(), run(CalcTaxAccount), tick(),
    tab(6), tick(), run(CalcPayments), tick(),
};

constexpr SequenceItem BothSequence[] = {
    tab(1), tick(), run(GetIncome), tick(), run(GetDeductions), tick(),
    tab(2), tick(), run(GetReliefs), tick(), run(CalcAllowances), tick(),
    tab(3), tick(), run(GetGains), tick(), run(GetLumpSums), run(CalcIncomeTax),
    tab(4), tick(), run(CalcOtherReliefs),
    tab(5), tick(), run(CalcTaxAccount), tick(),
    tab(6), tick(), run(CalcPayments), tick(),
};

// The two ticks in a row on tab 3 stand where BothSequence runs GetGains between them, which keeps
// the total at 13.
constexpr SequenceItem LumpSequence[] = {
    tab(1), tick(), run(GetIncome), tick(), run(GetDeductions), tick(),
    tab(2), tick(), run(GetReliefs), tick(), run(CalcAllowances), tick(),
    tab(3), tick(), tick(), run(GetLumpSums), run(CalcIncomeTax),
    tab(4), tick(), run(CalcOtherReliefs),
    tab(5), tick(), run(CalcTaxAccount), tick(),
    tab(6), tick(), run(CalcPayments), tick(),
};

} // namespace

std::string_view stepName(StepId step)
{
    // In the order of StepId, whose value is the index: CalcIncomeTax is 8 and picks the ninth
    // name. The names are literals, so the views kept in events and in a StepError stay valid.
    constexpr std::string_view Names[StepCount] = {
        "GetIncome",      "GetDeductions", "GetReliefs",    "GetSavings",
        "GetNotionalTax", "CalcAllowances", "GetGains",     "GetLumpSums",
        "CalcIncomeTax",  "CalcOtherReliefs", "CalcTaxAccount", "CalcPayments",
    };
    return Names[std::size_t(step)];
}

std::span<const SequenceItem> sequence(Calculator calculator)
{
    switch (calculator) {
    case Calculator::Standard:
        return StandardSequence;
    case Calculator::Gains:
        return GainsSequence;
    case Calculator::Both:
        return BothSequence;
    case Calculator::Lump:
        return LumpSequence;
    }
    return {};
}

StepError::StepError(std::string_view step, const vb::Error& cause)
    : vb::Error(cause.number(), cause.description()), m_step(step)
{
}

void runSequence(const StepTable& steps, RunState& state)
{
    int progress = 0;
    for (const SequenceItem& item : sequence(state.calculator)) {
        switch (item.kind) {
        case Kind::Tab:
            state.record.selectTab(item.tab);
            break;
        case Kind::Tick:
            // Counts up before recording, so the first tick records 1 and the last 13.
            state.record.advance(++progress);
            break;
        case Kind::Step:
            // Recorded before the lookup and the call, so a step without a function and a step
            // that fails both appear in the record.
            state.record.stepStarted(stepName(item.step));
            if (StepFunction function = steps.get(item.step)) {
                try {
                    function(state);
                } catch (const StepError&) {
                    // Caught first because a StepError is itself a vb::Error: the handler below
                    // would wrap it again and replace the step name it carries.
                    throw;
                } catch (const vb::Error& error) {
                    // A std::logic_error, such as the sheet throws for an unknown box, is not a
                    // vb::Error and leaves the run without a step name.
                    throw StepError(stepName(item.step), error);
                }
            }
            break;
        }
    }
}

} // namespace calc
