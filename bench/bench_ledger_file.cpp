// Opening and saving a 100,000-record ledger file against the bare SQLite C API on the
// same data in the same run. Targets: open within 3x, save within 1.5x.
#include "storage/LedgerFile.h"
#include "support/BenchLedger.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using benchledger::kRecords;

// Fixture shared by all four benchmarks; dir must stay declared before both paths, since members
// are built in declaration order and the paths are taken from it.
struct Data {
    QTemporaryDir dir;
    std::vector<cRecordPtr> records = benchledger::MakeLedger();
    QString openPath = dir.filePath("open.cvlsf");
    QString savePath = dir.filePath("save.cvlsf");
    Data()
    {
        // The file both open benchmarks read is written once here; aborting on failure keeps them
        // from timing a missing or partial file.
        if (!storage::SaveLedger(openPath, records).ok())
            std::abort();
    }
};

Data& TheData()
{
    // Built on the first call, which each benchmark makes before its timed loop, so writing the
    // file is never timed.
    static Data data;
    return data;
}

void BM_OpenLedger(benchmark::State& state)
{
    Data& d = TheData();
    for (auto _ : state) {
        auto opened = storage::OpenLedger(d.openPath);
        // Any count other than kRecords aborts rather than report a time for an incomplete read.
        if (opened.records.size() != size_t(kRecords))
            std::abort();
        benchmark::DoNotOptimize(opened.records.data());
        // Freeing the ledger is the next open's or the window's cost, not this one's.
        state.PauseTiming();
        // Dropping the records while timing is paused keeps their freeing out of the measurement.
        opened = {};
        state.ResumeTiming();
    }
}

void BM_OpenBareSelect(benchmark::State& state) { benchledger::RunBareSelect(state, TheData().openPath); }

void BM_SaveLedger(benchmark::State& state)
{
    Data& d = TheData();
    for (auto _ : state) {
        state.PauseTiming();
        // Removing the last save outside the timer means every timed save starts with no file at
        // the path.
        QFile::remove(d.savePath);
        state.ResumeTiming();
        if (!storage::SaveLedger(d.savePath, d.records).ok())
            std::abort();
    }
}

void BM_SaveBareInsert(benchmark::State& state)
{
    Data& d = TheData();
    benchledger::RunBareInsert(state, d.savePath, d.records);
}

// Each benchmark runs five repetitions on wall time, and bench::Fastest adds the "min" aggregate
// that main's ratios read.
BENCHMARK(BM_OpenLedger)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_OpenBareSelect)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_SaveLedger)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_SaveBareInsert)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d records\n", kRecords);
        // These keys are the reported names of the min aggregates, so they must follow any change
        // to the registrations above.
        benchledger::PrintRatio(r, "Open (fastest runs)", "BM_OpenLedger/repeats:5/real_time_min",
                                "BM_OpenBareSelect/repeats:5/real_time_min", 3.0);
        benchledger::PrintRatio(r, "Save (fastest runs)", "BM_SaveLedger/repeats:5/real_time_min",
                                "BM_SaveBareInsert/repeats:5/real_time_min", 1.5);
    });
}
