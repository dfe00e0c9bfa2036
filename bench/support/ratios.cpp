#include "ratios.h"

#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace benchratio {
namespace {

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

// The console's report, and the time of each benchmark kept: its median over the repetitions, or
// its one run when it is not repeated.
class Collector : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty())
                name += "/" + run.run_name.args;
            const Times times{toNanoseconds(run.GetAdjustedRealTime(), run.time_unit),
                              toNanoseconds(run.GetAdjustedCPUTime(), run.time_unit)};
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = times;
            else if (run.run_type == Run::RT_Iteration)
                singles[name] = times;
        }
    }

    bool find(const std::string& name, bool processor, double* ns) const
    {
        auto pick = [&](const Times& t) { return processor ? t.processor : t.real; };
        if (auto it = medians.find(name); it != medians.end())
            return *ns = pick(it->second), true;
        if (auto it = singles.find(name); it != singles.end())
            return *ns = pick(it->second), true;
        return false;
    }

    struct Times
    {
        double real = 0, processor = 0;
    };
    std::map<std::string, Times> medians;
    std::map<std::string, Times> singles;
    bool failed = false;
};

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
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    for (const std::string& option : defaults)
        if (option.rfind("--benchmark_repetitions=", 0) == 0)
            repetitions = option;
    if (!given(argc, argv, "--benchmark_repetitions")) {
        args.push_back(repetitions.data());
        if (!given(argc, argv, "--benchmark_report_aggregates_only"))
            args.push_back(aggregates.data());
    }
    std::vector<std::string> chosen;
    chosen.reserve(defaults.size()); // the arguments point into these strings
    for (const std::string& option : defaults)
        if (option != repetitions && !given(argc, argv, option.substr(0, option.find('=')).c_str()))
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
    std::printf("\n%-58s %9s %8s\n", "ratio (median against median)", "measured", "target");
    for (const Ratio& r : ratios) {
        double measured = 0, reference = 0;
        if (!collector.find(r.measured, r.processorTime, &measured) ||
            !collector.find(r.reference, r.processorTime, &reference) ||
            reference <= 0) {
            // Left out by a filter, or failed: nothing to compare.
            std::printf("%-58s %9s %7s\n", r.what.c_str(), "-", "");
            continue;
        }
        const double ratio = measured / reference;
        const char* clock = r.processorTime ? " (processor time)" : "";
        if (r.target > 0)
            std::printf("%-58s %8.2fx <= %.2fx %s%s\n", r.what.c_str(), ratio, r.target,
                        ratio <= r.target ? "met" : "MISSED", clock);
        else
            std::printf("%-58s %8.2fx%s\n", r.what.c_str(), ratio, clock);
    }
    std::fflush(stdout);
    return status;
}

} // namespace benchratio
