// "Fill All" of the payee rules on a 100,000-record ledger with every tenth category
// empty, beside one case-insensitive pass over the same payees as the baseline: the
// fill must stay a small multiple of reading the ledger once, not grow with its square.
#include "dialogs/PayeeToCategory.h"
#include "platform/Text.h"
#include "support/BenchLedger.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

struct Fixture {
    std::vector<cRecordPtr> records = benchledger::MakeLedger();
    std::vector<QString> categories;
    Fixture()
    {
        for (std::size_t i = 0; i < records.size(); ++i) {
            categories.push_back(records[i]->Category);
            if (i % 10 == 3)
                records[i]->Category.clear();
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
BENCHMARK(BM_FillAllFromPayees)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_OnePassNoCase)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d records, every tenth without a category\n", benchledger::kRecords);
        benchledger::PrintRatio(r, "Fill All", "BM_FillAllFromPayees/real_time", "BM_OnePassNoCase/real_time", 10.0);
    });
}
