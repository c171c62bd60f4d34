// "Fill All" of the payee rules on a 100,000-record ledger with every tenth category
// empty, beside one case-insensitive pass over the same payees as the baseline: the
// fill must stay a small multiple of reading the ledger once (target 10x), not grow with
// its square. Also the case where no record lends: each empty one has a payee of its
// own, so every payee of the ledger is looked at.
#include "dialogs/PayeeToCategory.h"
#include "platform/Text.h"
#include "support/BenchLedger.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Fixture {
    std::vector<cRecordPtr> records = benchledger::MakeLedger();
    std::vector<cRecordPtr> noLenders = benchledger::MakeLedger();
    Fixture()
    {
        for (std::size_t i = 3; i < records.size(); i += 10) {
            records[i]->Category.clear();
            noLenders[i]->Category.clear();
            noLenders[i]->Payee = QStringLiteral("Nobody %1").arg(i);
        }
    }
    void EmptyAgain()
    {
        for (std::size_t i = 3; i < records.size(); i += 10)
            records[i]->Category.clear();
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_FillAllFromPayees(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.EmptyAgain();
        state.ResumeTiming();
        benchmark::DoNotOptimize(dialogs::FillCategoriesFromPayees(f.records));
    }
}
void BM_FillAllNoLenders(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        if (dialogs::FillCategoriesFromPayees(f.noLenders) != 0)
            std::abort();
    }
}

BENCHMARK(BM_FillAllFromPayees)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_FillAllNoLenders)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly();

// Baseline: every payee compared once, ignoring case, with another text.
void BM_OnePassNoCase(benchmark::State& state)
{
    const Fixture& f = fixture();
    const QString other = QStringLiteral("grocery barn");
    for (auto _ : state) {
        int matches = 0;
        for (const cRecordPtr& r : f.records)
            matches += platform::EqualsNoCase(r->Payee, other) ? 1 : 0;
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_OnePassNoCase)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", bench::Fastest)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d records, every tenth without a category\n", benchledger::kRecords);
        benchledger::PrintRatio(r, "Fill All (fastest runs)", "BM_FillAllFromPayees/repeats:5/real_time_min",
                                "BM_OnePassNoCase/repeats:5/real_time_min", 10.0);
        benchledger::PrintRatio(r, "Fill All, no record lends (fastest runs)",
                                "BM_FillAllNoLenders/repeats:5/real_time_min",
                                "BM_OnePassNoCase/repeats:5/real_time_min", 10.0);
    });
}
