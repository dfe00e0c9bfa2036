// The calculation sequence: for each calculator its steps in a fixed order, the tab selected
// before each group of them and the thirteen advances of the progress bar; and the runner that
// runs a sequence over one sheet.
#pragma once

#include "calc/rules/pagerows.h"
#include "calc/rules/record.h"
#include "calc/rules/sheet.h"
#include "shell/core/taxyear.h"
#include "vb/error.h"

#include <array>
#include <span>
#include <string_view>

namespace calc {

enum class StepId {
    GetIncome,
    GetDeductions,
    GetReliefs,
    GetSavings,
    GetNotionalTax,
    CalcAllowances,
    GetGains,
    GetLumpSums,
    CalcIncomeTax,
    CalcOtherReliefs,
    CalcTaxAccount,
    CalcPayments,
};
inline constexpr int StepCount = 12;

std::string_view stepName(StepId step);

// One item of a sequence: select a tab, advance the progress bar by 1, or run a step.
struct SequenceItem
{
    enum class Kind { Tab, Tick, Step };
    Kind kind;
    int tab = 0;
    StepId step = StepId::GetIncome;
};

// The progress bar's maximum: every sequence advances it this many times.
inline constexpr int ProgressSteps = 13;

std::span<const SequenceItem> sequence(Calculator calculator);

// The coding-out tick box of a calculator window: whether it is offered (else greyed) and whether it
// is ticked. It keeps its state from one run to the next while the window is open; a window opens
// with it offered and clear.
struct CodingChoice
{
    bool offered = true;
    bool ticked = false;

    bool operator==(const CodingChoice&) const = default;
};

// Everything a step reads and writes.
struct RunState
{
    Calculator calculator;
    Sheet& sheet;
    WorkingFields& fields;
    RunRecord& record;
    const Person& person;
    PageSource& pages;
    // The window's tick box; none stands for a window just opened.
    CodingChoice* coding = nullptr;
    // The figures of the return's year that every rule reads.
    const kelbase::TaxYear& year = kelbase::Year1996_97;
};

using StepFunction = void (*)(RunState& state);

// The step procedures of one calculator; a step without one does nothing.
class StepTable
{
public:
    void set(StepId step, StepFunction function) { m_functions[std::size_t(step)] = function; }
    StepFunction get(StepId step) const { return m_functions[std::size_t(step)]; }

private:
    std::array<StepFunction, StepCount> m_functions{};
};

// A step that failed: the run-time error it raised, with the step's name.
class StepError : public vb::Error
{
public:
    StepError(std::string_view step, const vb::Error& cause);
    std::string_view step() const noexcept { return m_step; }

private:
    std::string_view m_step;
};

// Runs the calculator's sequence from its first item to its last, recording the tabs, the advances
// and each step as it starts. An error in a step stops the run at once: no later step runs, and the
// error comes out as a StepError.
void runSequence(const StepTable& steps, RunState& state);

} // namespace calc
