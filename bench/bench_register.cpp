// The main window with a ledger of 100,000 and of 1,000,000 records, as a save leaves the
// file (register order): opening it into the register against a bare `SELECT *` of the same
// file in the same run, saving it against bare inserts, painting one screen of the register
// against the same screen of a list that holds its texts, and the resident memory of a
// window holding 100,000 records. Targets: open and fill within 1.5x, save within 1.5x, a
// screen painted in under 2 ms, under 150 MB resident. bench_memory measures peak memory.
#include "dialogs/DialogSlots.h"
#include "ledger/Ledger.h"
#include "ledger/Register.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"
#include "storage/LedgerFile.h"
#include "support/BenchLedger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

using benchledger::kRecords;

constexpr int kMillion = 1000000;

struct Data {
    QTemporaryDir dir;
    QString openPath = dir.filePath("open.cvlsf");
    QString savePath = dir.filePath("save.cvlsf");
    explicit Data(int records)
    {
        if (!storage::SaveLedger(openPath, benchledger::MakeSavedLedger(records)).ok())
            std::abort();
    }
};

// The file of a size, made once.
Data& TheData(int records = kRecords)
{
    static std::map<int, std::unique_ptr<Data>> data;
    std::unique_ptr<Data>& d = data[records];
    if (!d)
        d = std::make_unique<Data>(records);
    return *d;
}

// Errors would show as messages; a benchmark that meets one stops.
void ExpectNoMessages(const platform::ScriptedDialogs& script)
{
    if (!script.shown.empty()) {
        std::fprintf(stderr, "unexpected message: %s\n", script.Messages().join(" | ").toUtf8().constData());
        std::abort();
    }
}

// Until the view knows every row: what the user waits for before the register can paint.
void BM_WindowOpenAndFill(benchmark::State& state)
{
    const int records = int(state.range(0));
    Data& d = TheData(records);
    platform::ScopedScriptedDialogs script;
    Window1 w;
    for (auto _ : state) {
        w.mOpen(d.openPath);
        w.Listbox1()->FlushRows();
        if (w.Listbox1()->RowCount() != records)
            std::abort();
        // Dropping the previous ledger belongs to the next open, not to this one.
        state.PauseTiming();
        w.Ledger().ReplaceAll({});
        w.FillList(false); // the register lets go of its rows too
        QApplication::processEvents();
        state.ResumeTiming();
    }
    ExpectNoMessages(*script);
}

// The register's part of an open: checking the order, numbering and filling the rows.
void BM_FillList(benchmark::State& state)
{
    Data& d = TheData(int(state.range(0)));
    platform::ScopedScriptedDialogs script;
    Window1 w;
    const auto opened = storage::OpenLedger(d.openPath);
    for (auto _ : state) {
        state.PauseTiming();
        w.Ledger().ReplaceAll(opened.records);
        w.Listbox1()->DeleteAllRows();
        state.ResumeTiming();
        w.FillList(true);
        w.Listbox1()->FlushRows();
    }
    ExpectNoMessages(*script);
}

void BM_OpenBareSelect(benchmark::State& state)
{
    const int records = int(state.range(0));
    benchledger::RunBareSelect(state, TheData(records).openPath, records);
}

// A window of the usual size showing the register of a ledger, or (0) showing the same rows
// as a list that holds their texts, filled from the first 1000 records of the same ledger.
std::map<int, std::unique_ptr<Window1>>& ShownWindows()
{
    static std::map<int, std::unique_ptr<Window1>> windows;
    return windows;
}

Window1& ShownWindow(int records)
{
    std::unique_ptr<Window1>& w = ShownWindows()[records];
    if (!w) {
        w = std::make_unique<Window1>(); // at the size it opens with
        w->show();
        if (records > 0) {
            w->mOpen(TheData(records).openPath);
        } else {
            // The baseline: a list that holds its texts, as the register did.
            const auto opened = storage::OpenLedger(TheData(kRecords).openPath);
            w->Ledger().ReplaceAll({opened.records.begin(), opened.records.begin() + 1000});
            w->Listbox1()->SetRowSource(nullptr);
            for (const cRecordPtr& rec : w->myRecords) {
                platform::Listbox* list = w->Listbox1();
                list->AddRow(rec->DateText());
                for (int c = 1; c < ledger::kColumns; ++c) {
                    const double balance = 0;
                    list->SetCell(list->LastIndex(), c, ledger::RowText(*rec, &balance, c));
                }
            }
        }
        QApplication::processEvents();
    }
    return *w;
}

// One screen of rows painted: the first screen, then each iteration a page further down and
// back to the top at the end, as paging through the register does.
void BM_PaintScreen(benchmark::State& state)
{
    platform::ScopedScriptedDialogs script;
    Window1& w = ShownWindow(int(state.range(0)));
    platform::Listbox* list = w.Listbox1();
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(0);
    for (auto _ : state) {
        list->viewport()->repaint();
        state.PauseTiming();
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    ExpectNoMessages(*script);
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

// Search for a text no row has: every cell of every row is read.
void BM_SearchNotFound(benchmark::State& state)
{
    Data& d = TheData(int(state.range(0)));
    platform::ScopedScriptedDialogs script;
    Window1 w;
    w.mOpen(d.openPath);
    for (auto _ : state) {
        w.Listbox1()->SetListIndex(-1);
        Module1::gString = QStringLiteral("no such payee");
        w.doSearch();
    }
}

BENCHMARK(BM_SearchNotFound)->Arg(kRecords)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowOpenAndFill)->Arg(kRecords)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillList)->Arg(kRecords)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenBareSelect)->Arg(kRecords)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintScreen)->Arg(0)->Arg(kRecords)->Arg(kMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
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
    const int rc = bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        for (const int records : {kRecords, kMillion}) {
            const std::string n = "/" + std::to_string(records);
            std::printf("\n%d records\n", records);
            benchledger::PrintRatio(r, "Open and fill", "BM_WindowOpenAndFill" + n + "/real_time",
                                    "BM_OpenBareSelect" + n + "/real_time", 1.5);
            if (const auto fill = r.Time("BM_FillList" + n + "/real_time"))
                std::printf("FillList alone: %.1f ms\n", *fill);
            if (const auto paint = r.Time("BM_PaintScreen" + n + "/real_time")) {
                const auto ratio = r.Ratio("BM_PaintScreen" + n + "/real_time", "BM_PaintScreen/0/real_time");
                std::printf("One screen painted: %.2f ms (target under 2 ms) %s; %.2fx a list holding its texts\n",
                            *paint, *paint < 2.0 ? "ok" : "OVER", ratio.value_or(0));
            }
        }
        std::printf("\n%d records\n", kRecords);
        benchledger::PrintRatio(r, "Save", "BM_WindowSave/real_time", "BM_SaveBareInsert/real_time", 1.5);
    });
    ShownWindows().clear(); // before the application goes
    return rc;
}
