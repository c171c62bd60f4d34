// What every benchmark program shares: a reporter that keeps each benchmark's time, so
// ratios against a baseline measured in the same run can be printed at the end, and the
// tail of main that runs the benchmarks with it.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Time per iteration in the benchmark's own unit, by name ("BM_Save/real_time").
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override;

    // The time of the benchmark of that name, else its median over repetitions, else of the
    // first whose name starts with it; none if it did not run.
    std::optional<double> Time(const std::string& prefix) const;
    // ours / base, none unless both ran.
    std::optional<double> Ratio(const std::string& ours, const std::string& base) const;
};

// The fastest of several runs, as the statistic ComputeStatistics("min", bench::Fastest):
// the machine is shared, and a run slowed by other work says nothing about the code.
double Fastest(const std::vector<double>& times);

// A line of /proc/self/status in kB ("VmRSS:", "VmHWM:"); 0 when it is missing.
double StatusKB(const char* key);

// Processor time of this process so far, in seconds: on a shared machine, waiting for a
// core is no part of what is measured.
double CpuSeconds();

// Runs the benchmarks chosen on the command line with a RatioReporter, then summary to
// print the ratios. Returns main's exit code.
int RunBenchmarks(int& argc, char** argv, const std::function<void(const RatioReporter&)>& summary);

} // namespace bench
