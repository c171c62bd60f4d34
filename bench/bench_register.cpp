// The main window with a 100,000-record ledger: opening a file into the register and
// saving it, against the bare SQLite C API on the same file in the same run, and the
// resident memory of a window holding the ledger. Targets: open and fill within 3x,
// save within 1.5x, under 150 MB resident.
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"
#include "storage/LedgerFile.h"
#include "support/BenchLedger.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using benchledger::kRecords;

struct Data {
    QTemporaryDir dir;
    QString openPath = dir.filePath("open.cvlsf");
    QString savePath = dir.filePath("save.cvlsf");
    Data()
    {
        if (!storage::SaveLedger(openPath, benchledger::MakeLedger()).ok())
            std::abort();
    }
};

Data& TheData()
{
    static Data data;
    return data;
}

// Errors would show as messages; a benchmark that meets one stops.
void ExpectNoMessages(const platform::ScriptedDialogs& script)
{
    if (!script.shown.empty()) {
        std::fprintf(stderr, "unexpected message: %s\n", script.Messages().join(" | ").toUtf8().constData());
        std::abort();
    }
}

void BM_WindowOpenAndFill(benchmark::State& state)
{
    Data& d = TheData();
    platform::ScopedScriptedDialogs script;
    Window1 w;
    for (auto _ : state) {
        w.mOpen(d.openPath);
        if (w.Listbox1()->RowCount() != kRecords)
            std::abort();
        // Dropping the previous ledger belongs to the next open, not to this one.
        state.PauseTiming();
        w.myRecords.clear();
        w.Listbox1()->DeleteAllRows();
        state.ResumeTiming();
    }
    ExpectNoMessages(*script);
}

// The register's part of an open: sorting, numbering and filling 100,000 rows.
void BM_FillList(benchmark::State& state)
{
    Data& d = TheData();
    platform::ScopedScriptedDialogs script;
    Window1 w;
    const auto opened = storage::OpenLedger(d.openPath);
    for (auto _ : state) {
        state.PauseTiming();
        w.myRecords = opened.records;
        w.Listbox1()->DeleteAllRows();
        state.ResumeTiming();
        w.FillList(true);
    }
    ExpectNoMessages(*script);
}

void BM_OpenBareSelect(benchmark::State& state)
{
    benchledger::RunBareSelect(state, TheData().openPath);
}

void BM_WindowSave(benchmark::State& state)
{
    Data& d = TheData();
    platform::ScopedScriptedDialogs script;
    Window1 w;
    w.mOpen(d.openPath);
    w.myFile = d.savePath;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(d.savePath);
        state.ResumeTiming();
        if (w.mSave(false))
            std::abort();
    }
    ExpectNoMessages(*script);
}

void BM_SaveBareInsert(benchmark::State& state)
{
    Data& d = TheData();
    // The file's connection is closed before the loop; only the records go on.
    std::vector<cRecordPtr> records = storage::OpenLedger(d.openPath).records;
    benchledger::RunBareInsert(state, d.savePath, std::move(records));
}

BENCHMARK(BM_WindowOpenAndFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenBareSelect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveBareInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

// Resident set size of this process in MB, from /proc.
double ResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        std::getline(status, key);
    }
    return 0;
}

void PrintResidentMemory()
{
    Data& d = TheData();
    platform::ScopedScriptedDialogs script;
    const double before = ResidentMB();
    auto w = std::make_unique<Window1>();
    w->mOpen(d.openPath);
    QApplication::processEvents();
    const double held = ResidentMB();
    std::printf("Memory: %.1f MB resident with %zu records in a window (%.1f MB before the window; target < 150 MB) "
                "%s\n",
                held, w->myRecords.size(), before, held < 150.0 ? "ok" : "OVER");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // Measured first, in a fresh process, so the runs below do not inflate it.
    PrintResidentMemory();
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d records\n", kRecords);
        benchledger::PrintRatio(r, "Open and fill", "BM_WindowOpenAndFill/real_time", "BM_OpenBareSelect/real_time", 3.0);
        benchledger::PrintRatio(r, "Save", "BM_WindowSave/real_time", "BM_SaveBareInsert/real_time", 1.5);
    });
}
