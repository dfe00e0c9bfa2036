// The figure each benchmark program exists for: the ratio of a measured step to its reference,
// printed after the runs with the target it is held to.
#pragma once

#include <string>
#include <vector>

namespace benchratio {

struct Ratio
{
    std::string what;      // the step, as the summary names it
    std::string measured;  // benchmark names: function name, then "/" and the arguments if any
    std::string reference;
    double target = 0;     // the most the ratio may be; 0 for a ratio shown without a target
    // Compared by processor time (user and system time of the timing thread) rather than by
    // elapsed time: on a shared machine elapsed time is mostly the wait for a processor. False
    // for a step that works in other threads or processes, which times itself (manual time).
    bool processorTime = true;
};

// Runs the program's benchmarks, all on one processor, each repeated many times in short
// repetitions that take turns at random with the other benchmarks' (unless the command line says
// otherwise), and prints each ratio of the medians with its spread: how far, by the repetitions'
// own scatter, the ratio could move from one run to the next (half the middle 90% of a bootstrap).
// `defaults` are options ("--name=value") the program runs with unless its command line gives
// them. Returns the program's exit status: 1 when a benchmark failed or a ratio could not be
// formed, else 0 (a missed target is reported, not an error).
int run(int argc, char** argv, const std::vector<Ratio>& ratios, const std::vector<std::string>& defaults = {});

// For steps that make and show windows: their repetitions scatter far more than a database
// step's (each makes and frees thousands of objects), and with the usual count two runs of the
// same tree could give ratios 20-30% apart; with these many they settle within a few percent.
inline const std::string ManyRepetitions = "--benchmark_repetitions=61";

} // namespace benchratio
