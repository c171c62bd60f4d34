// Category reports over a 100,000-record ledger: building each report's rows for the
// whole range against one stable sort of the same records by category and date
// (target at most 3x), and printing a detail report of 100,000 records to PDF against
// one of 10,000 (at most 12x: printing stays linear).
#include "ledger/Register.h"
#include "model/Module1.h"
#include "platform/print/PrinterSetup.h"
#include "platform/print/QtPrinting.h"
#include "printing/tpPrinterCommon.h"
#include "reports/BuildReport.h"
#include "reports/ReportPrinting.h"
#include "support/BenchLedger.h"

#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using reports::ReportKind;

const ledger::DateRange kWholeRange{platform::Date::FromFields(2000, 1, 1),
                                     platform::Date::FromFields(2019, 12, 31, 23, 59, 59)};

const std::vector<cRecordPtr>& Ledger()
{
    static const std::vector<cRecordPtr> records = [] {
        Module1::CreateCategories(QStringLiteral("1,Salary\r0,Groceries\r0,Home\r0,Utilities\r0,Dining\r0,Auto\r"));
        return benchledger::MakeLedger();
    }();
    return records;
}

void BM_StableSortByCategoryAndDate(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<cRecordPtr> records = Ledger();
        state.ResumeTiming();
        std::stable_sort(records.begin(), records.end(), [](const cRecordPtr& a, const cRecordPtr& b) {
            return ledger::CompareCatDate(*a, *b) < 0;
        });
        benchmark::DoNotOptimize(records.data());
    }
}

void BuildRows(benchmark::State& state, ReportKind kind, int minRows)
{
    for (auto _ : state) {
        const reports::Report report = reports::BuildReport(kind, Ledger(), kWholeRange);
        if (report.RowCount() < minRows)
            std::abort();
        benchmark::DoNotOptimize(report.Rows().data());
    }
}

void BM_DetailRows(benchmark::State& state) { BuildRows(state, ReportKind::CategoryDetail, benchledger::kRecords); }
void BM_ExpenseRows(benchmark::State& state) { BuildRows(state, ReportKind::CategoryExpense, 8); }
void BM_ExpenseByMonthRows(benchmark::State& state) { BuildRows(state, ReportKind::CategoryExpenseByMonth, 240); }

// Prints the detail report of the first `records` records of the ledger to a PDF file.
void BM_PrintDetailPdf(benchmark::State& state)
{
    const std::vector<cRecordPtr> part(Ledger().begin(), Ledger().begin() + state.range(0));
    const reports::Report report = reports::BuildReport(ReportKind::CategoryDetail, part, kWholeRange);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("detail.pdf"));
    platform::print::ScopedScriptedPrintDialogs dialogs;
    for (auto _ : state) {
        dialogs->answers.push_back([path](platform::print::PrinterSetup& s) { return platform::print::OpenPdf(path, s); });
        reports::Print2(report);
    }
    if (QFile(path).size() == 0)
        std::abort();
    state.counters["rows"] = report.RowCount();
}

BENCHMARK(BM_StableSortByCategoryAndDate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetailRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpenseRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpenseByMonthRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintDetailPdf)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)
    ->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d records over their whole range\n", benchledger::kRecords);
        const std::string sort = "BM_StableSortByCategoryAndDate/real_time";
        benchledger::PrintRatio(r, "Detail rows vs sort", "BM_DetailRows/real_time", sort, 3.0);
        benchledger::PrintRatio(r, "Expense rows vs sort", "BM_ExpenseRows/real_time", sort, 3.0);
        benchledger::PrintRatio(r, "By-month rows vs sort", "BM_ExpenseByMonthRows/real_time", sort, 3.0);
        benchledger::PrintRatio(r, "Detail PDF 100,000 vs 10,000",
                                "BM_PrintDetailPdf/100000/iterations:1/repeats:3/real_time_median",
                                "BM_PrintDetailPdf/10000/iterations:1/repeats:3/real_time_median", 12.0);
    });
}
