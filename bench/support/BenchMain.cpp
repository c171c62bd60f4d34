/*
 * Records the adjusted real time of each benchmark run by name before passing the runs on to
 * console printing, so ratios between benchmarks can be worked out after all of them have run.
 * Time and Ratio look up these stored times. RunBenchmarks initialises Google Benchmark, runs the
 * benchmarks with the reporter, calls summary with it and then shuts down. Process memory and
 * processor time are read from /proc and getrusage.
 */
#include "BenchMain.h"

#include <algorithm>
#include <fstream>
#include <sys/resource.h>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs)
        ms[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> RatioReporter::Time(const std::string& prefix) const
{
    if (const auto exact = ms.find(prefix); exact != ms.end())
        return exact->second;
    // Repeated runs (--benchmark_repetitions) report aggregates: the median stands for them.
    if (const auto median = ms.find(prefix + "_median"); median != ms.end())
        return median->second;
    // As a last resort the map is searched in name order, so the alphabetically first name that
    // starts with the prefix wins; for example "BM_Save" matches "BM_Save/real_time".
    for (const auto& [name, t] : ms)
        if (name.rfind(prefix, 0) == 0)
            return t;
    return std::nullopt;
}

std::optional<double> RatioReporter::Ratio(const std::string& ours, const std::string& base) const
{
    const std::optional<double> a = Time(ours), b = Time(base);
    // A base time of zero or less gives no ratio instead of a division by zero.
    if (!a || !b || *b <= 0)
        return std::nullopt;
    return *a / *b;
}

// Requires a non-empty vector, because min_element of an empty range returns end.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

int RunBenchmarks(int& argc, char** argv, const std::function<void(const RatioReporter&)>& summary)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}

double StatusKB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string k;
    // The file is read as whitespace-separated tokens; after a key that does not match, getline
    // skips the rest of its line.
    while (status >> k) {
        if (k == key) {
            double kb = 0;
            status >> kb;
            return kb;
        }
        std::getline(status, k);
    }
    return 0;
}

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // User and system time are added together, seconds and microseconds separately.
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

} // namespace bench
