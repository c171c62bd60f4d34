// Reading and parsing a 100,000-transaction QIF file against reading the same file and
// splitting it into lines, in the same run. Target: within 2x. A memory note follows:
// the parse may hold the file text once beside the records, no more.
#include "import/ImportText.h"
#include "import/QifFile.h"
#include "support/BenchLedger.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kTransactions = 100000;

struct Data {
    QTemporaryDir dir;
    QString path = dir.filePath("export.qif");
    Data()
    {
        static const char* const payees[] = {"Grocery Mart", "O'Brien Hardware",   "Electric Company",
                                             "Payroll",      "Corner Caf\xc3\xa9", "Gas Station"};
        QByteArray text = "!Type:Bank\n";
        for (int i = 0; i < kTransactions; ++i) {
            text += "D" + QByteArray::number(1 + (i / 400) % 12) + "/" + QByteArray::number(1 + (i / 13) % 28) + "/"
                + QByteArray::number(2000 + i / 5000) + "\n";
            text += i % 6 == 3 ? "T" : "T-";
            text += QByteArray::number(i / 100) + "." + QByteArray::number(10 + i % 90) + "\n";
            if (i % 4 == 0)
                text += "N" + QByteArray::number(1000 + i) + "\n";
            text += QByteArray("P") + payees[i % 6] + "\n";
            text += "LCategory " + QByteArray::number(i % 6) + "\n";
            if (i % 3 == 0)
                text += "Mmemo " + QByteArray::number(i) + "\n";
            text += "^\n";
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            std::abort();
    }
};

Data& TheData()
{
    static Data data;
    return data;
}

qif::QifAccountRead ReadAndParse(const QString& path)
{
    std::optional<QByteArray> bytes = importer::ReadImportedBytes(path);
    if (!bytes)
        std::abort();
    const qif::QifText text(std::move(*bytes));
    const QStringList accounts = qif::ReadQifAccountNames(text, path);
    benchmark::DoNotOptimize(accounts.size());
    return qif::ReadQifAccount(text, 0);
}

void BM_QifReadAndParse(benchmark::State& state)
{
    const QString& path = TheData().path;
    for (auto _ : state) {
        qif::QifAccountRead read = ReadAndParse(path);
        if (!read.ok() || read.records.size() != size_t(kTransactions))
            std::abort();
        // Freeing the records is the ledger's cost later, not the parse's.
        state.PauseTiming();
        read = {};
        state.ResumeTiming();
    }
}

void BM_ReadAndSplitLines(benchmark::State& state)
{
    const QString& path = TheData().path;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        const QString text = QString::fromUtf8(file.readAll());
        QStringList lines = text.split(u'\n');
        benchmark::DoNotOptimize(lines.size());
        state.PauseTiming();
        lines = {};
        state.ResumeTiming();
    }
}

// The fastest of several runs: the machine is shared, and a run slowed by other work
// says nothing about the code.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(BM_QifReadAndParse)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ReadAndSplitLines)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly();

// Resident memory in kB from /proc/self/status ("VmRSS" now, "VmHWM" peak).
long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::string(key).size() + 1));
    }
    return -1;
}

// The parse's peak above what it leaves behind (text + records), against the text's size.
void PrintMemoryNote()
{
    const QString path = TheData().path;
    std::optional<QByteArray> bytes = importer::ReadImportedBytes(path);
    if (!bytes)
        return;
    const qif::QifText text(std::move(*bytes));
    std::ofstream("/proc/self/clear_refs") << "5"; // restart the peak from here
    const long before = StatusKb("VmRSS:");
    const qif::QifAccountRead read = qif::ReadQifAccount(text, 0);
    const long after = StatusKb("VmRSS:"), peak = StatusKb("VmHWM:");
    if (before < 0 || after < 0 || peak < 0)
        return;
    const double textKb = double(text.Bytes().size()) / 1024.0;
    std::printf("Memory: file %.0f kB; records %ld kB; parse peak above file + records %ld kB = %.2f files "
                "(target under 1)\n",
                textKb, after - before, peak - after, double(peak - after) / textKb);
    benchmark::DoNotOptimize(read.records.size());
}

} // namespace

int main(int argc, char** argv)
{
    PrintMemoryNote(); // first, while the process has not yet grown its heap
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d QIF transactions\n", kTransactions);
        benchledger::PrintRatio(r, "QIF read and parse (fastest runs)", "BM_QifReadAndParse/repeats:7/real_time_min",
                                "BM_ReadAndSplitLines/repeats:7/real_time_min", 2.0);
    });
}
