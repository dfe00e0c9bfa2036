#include "ratios.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>

namespace benchratio {
namespace {

// Each benchmark repeated so often, each repetition timed for at least so long (seconds): the
// median of many short repetitions, taking turns with the other benchmarks, moves less with a
// busy spell of the machine than that of a few long ones.
constexpr int DefaultRepetitions = 21;
constexpr const char* DefaultMinTime = "0.1";

double toNanoseconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value;
    case benchmark::kMicrosecond:
        return value * 1e3;
    case benchmark::kMillisecond:
        return value * 1e6;
    case benchmark::kSecond:
        return value * 1e9;
    }
    return value;
}

// The console's report of the aggregates (each repetition is kept, not shown), and the time of
// each repetition of each benchmark kept, by elapsed and by processor time.
class Collector : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal: bench.sh keeps the report in a file.
    Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                shown.push_back(run);
                continue;
            }
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            if (run.run_type == Run::RT_Aggregate) {
                shown.push_back(run);
            } else if (run.run_type == Run::RT_Iteration) {
                Times& times = repetitions[name];
                times.real.push_back(toNanoseconds(run.GetAdjustedRealTime(), run.time_unit));
                times.processor.push_back(toNanoseconds(run.GetAdjustedCPUTime(), run.time_unit));
                if (run.repetitions <= 1)
                    shown.push_back(run);
            }
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    const std::vector<double>* find(const std::string& name, bool processor) const
    {
        const auto it = repetitions.find(name);
        if (it == repetitions.end() || it->second.real.empty())
            return nullptr;
        return processor ? &it->second.processor : &it->second.real;
    }

    struct Times
    {
        std::vector<double> real, processor;
    };
    std::map<std::string, Times> repetitions;
    bool failed = false;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// How far the ratio of the medians could move from one run of the program to the next: the
// repetitions of both benchmarks drawn again at random (a bootstrap, with a fixed seed so that the
// same times give the same spread), and half the width of the middle 90% of the ratios so drawn,
// against the ratio.
double spread(const std::vector<double>& measured, const std::vector<double>& reference, double ratio)
{
    if (measured.size() < 3 || reference.size() < 3 || ratio <= 0)
        return 0;
    std::mt19937 random(20260419);
    const auto draw = [&random](const std::vector<double>& from) {
        std::uniform_int_distribution<std::size_t> pick(0, from.size() - 1);
        std::vector<double> sample(from.size());
        for (double& value : sample)
            value = from[pick(random)];
        return median(std::move(sample));
    };
    std::vector<double> ratios;
    constexpr int Draws = 2000;
    ratios.reserve(Draws);
    for (int i = 0; i < Draws; ++i) {
        const double base = draw(reference);
        if (base > 0)
            ratios.push_back(draw(measured) / base);
    }
    if (ratios.size() < 20)
        return 0;
    std::sort(ratios.begin(), ratios.end());
    const double low = ratios[ratios.size() * 5 / 100];
    const double high = ratios[ratios.size() * 95 / 100];
    return (high - low) / 2 / ratio;
}

bool given(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
            return true;
    return false;
}

// The processors of a virtual machine can differ in speed by half, and the system moves a program
// between them: a ratio of two benchmarks that ran on different ones measures the machine. Every
// benchmark of the program (and every thread and process it starts) runs on the processor it
// started on.
void stayOnThisProcessor()
{
    const int processor = sched_getcpu();
    if (processor < 0)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    if (sched_setaffinity(0, sizeof set, &set) == 0)
        std::printf("on processor %d only\n", processor);
}

} // namespace

int run(int argc, char** argv, const std::vector<Ratio>& ratios, const std::vector<std::string>& defaults)
{
    stayOnThisProcessor();
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(DefaultRepetitions);
    std::string minTime = "--benchmark_min_time=" + std::string(DefaultMinTime);
    for (const std::string& option : defaults) {
        if (option.rfind("--benchmark_repetitions=", 0) == 0)
            repetitions = option;
        if (option.rfind("--benchmark_min_time=", 0) == 0)
            minTime = option;
    }
    if (!given(argc, argv, "--benchmark_repetitions"))
        args.push_back(repetitions.data());
    if (!given(argc, argv, "--benchmark_min_time"))
        args.push_back(minTime.data());
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    if (!given(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(interleaving.data());
    std::vector<std::string> chosen;
    chosen.reserve(defaults.size()); // the arguments point into these strings
    for (const std::string& option : defaults)
        if (option != repetitions && option != minTime && option != interleaving &&
            !given(argc, argv, option.substr(0, option.find('=')).c_str()))
            args.push_back(chosen.emplace_back(option).data());
    int count = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    int status = collector.failed ? 1 : 0;
    std::printf("\n%-58s %9s %8s %8s\n", "ratio (median against median)", "measured", "spread", "target");
    for (const Ratio& r : ratios) {
        const std::vector<double>* measured = collector.find(r.measured, r.processorTime);
        const std::vector<double>* reference = collector.find(r.reference, r.processorTime);
        const double referenceMedian = reference ? median(*reference) : 0;
        if (!measured || referenceMedian <= 0) {
            // Left out by a filter, or failed: nothing to compare.
            std::printf("%-58s %9s\n", r.what.c_str(), "-");
            continue;
        }
        const double ratio = median(*measured) / referenceMedian;
        const double within = spread(*measured, *reference, ratio);
        const char* clock = r.processorTime ? " (processor time)" : " (the time the step gives)";
        if (r.target > 0)
            std::printf("%-58s %8.2fx \u00b1%5.1f%% <= %.2fx %s%s\n", r.what.c_str(), ratio, within * 100, r.target,
                        ratio <= r.target ? "met" : "MISSED", clock);
        else
            std::printf("%-58s %8.2fx \u00b1%5.1f%%%s\n", r.what.c_str(), ratio, within * 100, clock);
    }
    std::fflush(stdout);
    return status;
}

} // namespace benchratio
