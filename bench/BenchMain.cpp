/*
 * Runs the Google Benchmark cases linked into the binary, then prints two tables from their times:
 * ratios between paired benchmarks, and figures judged against a bound. The benchmark sources
 * queue their pairs and targets during static initialisation, before main starts. The reporter
 * gathers times by benchmark name during the run, and main then joins the two by exact name. An
 * entry whose benchmark did not run, for instance under a filter, is left out of the tables. A
 * missed target is only printed: the exit code stays 0.
 */
#include "Comparison.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <thread>

namespace {

// The function-local static is built on the first call, so a registration from another source's
// static initialiser finds a live vector whatever order the sources are initialised in.
std::vector<Comparison>& registry()
{
    static std::vector<Comparison> all;
    return all;
}

std::vector<Target>& targets()
{
    static std::vector<Target> all;
    return all;
}

// Keeps the time per iteration of every benchmark, in nanoseconds: the fastest repetition, as
// interference on a shared machine only ever slows a run down. Shows one line per benchmark
// (the median when repeated).
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            // Only measured runs enter the map, not aggregates. Repetitions of 5, 4 and 6 ms leave
            // 4e6 ns in the map, while the line shown is their median, 5 ms.
            if (run.run_type == Run::RT_Iteration) {
                const std::string name = run.run_name.str();
                // The adjusted time is per iteration but in the benchmark's own display unit;
                // without the factor, a pair with different units would give a meaningless ratio.
                const double time = run.GetAdjustedRealTime() * unitFactor(run.time_unit);
                const auto known = nanoseconds.find(name);
                if (known == nanoseconds.end() || time < known->second)
                    nanoseconds[name] = time;
                if (run.repetitions <= 1)
                    shown.push_back(run);
            } else if (run.aggregate_name == "median") {
                shown.push_back(run);
            }
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

private:
    static double unitFactor(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1.0;
        }
    }
};

}  // namespace

bool addComparison(Comparison comparison)
{
    registry().push_back(std::move(comparison));
    return true;
}

const std::vector<Comparison>& comparisons()
{
    return registry();
}

bool addTarget(Target target)
{
    targets().push_back(std::move(target));
    return true;
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool header = false;
    for (const Comparison& c : comparisons()) {
        const auto ours = reporter.nanoseconds.find(c.ours);
        const auto baseline = reporter.nanoseconds.find(c.baseline);
        if (ours == reporter.nanoseconds.end() || baseline == reporter.nanoseconds.end())
            continue;
        if (!header) {
            std::printf("\n%-52s %14s %14s %8s\n", "comparison", "ours", "baseline", "ratio");
            header = true;
        }
        // Dividing both columns by the same count leaves the ratio alone; a ratio below 1 means
        // ours is the faster.
        const double perItem = c.itemsPerIteration;
        std::printf("%-52s %9.2f ns/%s %9.2f ns/%s %8.2f\n", c.label.c_str(), ours->second / perItem, c.item.c_str(),
                    baseline->second / perItem, c.item.c_str(), ours->second / baseline->second);
    }
    header = false;
    for (const Target& t : targets()) {
        const auto ours = reporter.nanoseconds.find(t.benchmark);
        const auto baseline = reporter.nanoseconds.find(t.baseline);
        // An empty baseline marks a plain time, so failing to find that name is no reason to skip
        // the target.
        if (ours == reporter.nanoseconds.end() || (!t.baseline.empty() && baseline == reporter.nanoseconds.end()))
            continue;
        if (!header) {
            std::printf("\n%-52s %12s %12s  (on %u cores)\n", "figure", "measured", "target",
                        std::thread::hardware_concurrency());
            header = true;
        }
        if (t.baseline.empty()) {
            const double ms = ours->second / 1e6;
            std::printf("%-52s %9.2f ms %9s%.0f ms  %s\n", t.label.c_str(), ms, "<= ", t.bound,
                        ms <= t.bound ? "met" : "MISSED");
        } else if (t.costlier) {
            const double ratio = ours->second / baseline->second;
            std::printf("%-52s %10.2f x %9s%.1f x %s\n", t.label.c_str(), ratio, "<= ", t.bound,
                        ratio <= t.bound ? "met" : "MISSED");
        } else {
            // Inverted against the costlier case, so that larger is better: 60 ms beside a
            // baseline of 300 ms gives 5, which meets a bound of 5.
            const double ratio = baseline->second / ours->second;
            std::printf("%-52s %10.2f x %9s%.0f x   %s\n", t.label.c_str(), ratio, ">= ", t.bound,
                        ratio >= t.bound ? "met" : "MISSED");
        }
    }
    return 0;
}
