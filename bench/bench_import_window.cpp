// Imports into a main window, each against a baseline of the same run:
// - a 100,000-transaction QIF file into an empty window (read, parse, append, one
//   FillList) against opening a ledger file of the same records into it: within 2x;
// - the same records as a CSV file through the wizard (file read, lines, mapping, every
//   line read and committed as the entry row commits it) against that QIF import:
//   within 1.5x;
// - newest-first lines committed through the entry row, as the CSV wizard and the
//   statement windows commit them: 10,000 lines within 12x of 1,000 (linear), with the
//   cost of a line beside one typed record appended, and the same lines typed one by one
//   for comparison;
// - the resident memory a QIF import keeps: one copy of the file text beside the records.
#include "dialogs/DialogSlots.h"
#include "import/EntryRowCommit.h"
#include "import/frmCSVImport.h"
#include "import/frmQIFImport.h"
#include "ledger/Ledger.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"
#include "storage/LedgerFile.h"
#include "support/BenchLedger.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

using benchledger::kRecords;

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// The fixture ledger as a plain QIF export and as a CSV export, and the same records as
// a ledger file.
struct Data {
    QTemporaryDir dir;
    QString qifPath = dir.filePath("export.qif");
    QString csvPath = dir.filePath("export.csv");
    QString ledgerPath = dir.filePath("same.cvlsf");
    qsizetype textChars = 0;
    Data()
    {
        const std::vector<cRecordPtr> records = benchledger::MakeLedger();
        if (!storage::SaveLedger(ledgerPath, records).ok())
            std::abort();
        const QByteArray bytes = benchledger::QifText(records);
        textChars = QString::fromUtf8(bytes).size();
        WriteFile(qifPath, bytes);
        WriteFile(csvPath, benchledger::CsvText(records));
    }
};

Data& TheData()
{
    static Data data;
    return data;
}

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// The import window's own steps: the file chosen, read and listed, then "Import".
void ImportQif(Window1& w, platform::ScriptedDialogs& script, const QString& path)
{
    frmQIFImport f;
    script.files.push_back(path);
    f.Timer1_Action();
    Module1::useMyParent = &w;
    f.PushButton1_Action();
}

void EmptyWindow(Window1& w)
{
    w.Ledger().ReplaceAll({});
    w.Listbox1()->DeleteAllRows();
}

void BM_QifImportIntoEmptyWindow(benchmark::State& state)
{
    Data& d = TheData();
    platform::ScopedScriptedDialogs script;
    Window1 w;
    for (auto _ : state) {
        ImportQif(w, *script, d.qifPath);
        if (w.Listbox1()->RowCount() != kRecords || !script->Messages().isEmpty())
            Fail("QIF import did not fill the register");
        state.PauseTiming();
        EmptyWindow(w);
        state.ResumeTiming();
    }
}

// The wizard's own steps: the file chosen and read, page 1 with its presets and the header
// box ticked, "Import".
void BM_CsvImportIntoEmptyWindow(benchmark::State& state)
{
    Data& d = TheData();
    platform::ScopedScriptedDialogs script;
    Window1 w;
    Module1::useMyParent = &w;
    for (auto _ : state) {
        frmCSVImport f;
        script->files.push_back(d.csvPath);
        f.Event_Open();
        f.CheckBox1()->setChecked(true);
        f.PushButton2_Action();
        if (w.Listbox1()->RowCount() != kRecords || !script->Messages().isEmpty())
            Fail("CSV import did not fill the register");
        state.PauseTiming();
        EmptyWindow(w);
        state.ResumeTiming();
    }
}

void BM_OpenSameLedger(benchmark::State& state)
{
    Data& d = TheData();
    platform::ScopedScriptedDialogs script;
    Window1 w;
    for (auto _ : state) {
        w.mOpen(d.ledgerPath);
        if (w.Listbox1()->RowCount() != kRecords)
            Fail("open did not fill the register");
        state.PauseTiming();
        EmptyWindow(w);
        state.ResumeTiming();
    }
}

// Bank exports list the newest line first: every line sorts before the ones before it.
std::vector<importer::EntryTexts> NewestFirst(int lines)
{
    std::vector<importer::EntryTexts> rows;
    for (int i = 0; i < lines; ++i) {
        const platform::Date day = platform::Date::FromFields(2000, 1, 1 + (lines - 1 - i) / 3);
        rows.push_back({day.ShortDate(), QString(), QStringLiteral("Shop #%1").arg(i % 97), QString(), QString(),
                        QStringLiteral("12.34"), QString()});
    }
    return rows;
}

// Arg: lines.
void BM_CommitNewestFirst(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const std::vector<importer::EntryTexts> rows = NewestFirst(lines);
    platform::ScopedScriptedDialogs script;
    Window1 w;
    for (auto _ : state) {
        if (importer::CommitThroughEntryRow(w, rows) || int(w.myRecords.size()) != lines)
            Fail("rows were refused");
        state.PauseTiming();
        EmptyWindow(w);
        state.ResumeTiming();
    }
}

// The same lines committed one by one without an import around them, as typed: every
// line that sorts first refills the register (for comparison only).
void BM_TypedNewestFirst(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const std::vector<importer::EntryTexts> rows = NewestFirst(lines);
    platform::ScopedScriptedDialogs script;
    Window1 w;
    for (auto _ : state) {
        for (const importer::EntryTexts& row : rows) {
            w.NewRecordPushed(true);
            for (int c = 0; c < importer::kEntryCells; ++c)
                w.lbNewRecord()->SetCell(0, c, row[std::size_t(c)]);
            w.RecordPushed();
        }
        state.PauseTiming();
        EmptyWindow(w);
        state.ResumeTiming();
    }
}

// One typed record appended after the last, in a ledger of 10,000: the plain commit.
void BM_TypedAppend(benchmark::State& state)
{
    platform::ScopedScriptedDialogs script;
    Window1 w;
    if (importer::CommitThroughEntryRow(w, NewestFirst(10000)))
        Fail("rows were refused");
    for (auto _ : state) {
        w.NewRecordPushed(true);
        w.lbNewRecord()->SetCell(0, 0, QStringLiteral("12/31/2099"));
        w.lbNewRecord()->SetCell(0, 2, QStringLiteral("Corner Cafe"));
        w.lbNewRecord()->SetCell(0, 5, QStringLiteral("12.50"));
        w.RecordPushed();
    }
}

// The fastest of several runs: the machine is shared, and a run slowed by other work
// says nothing about the code.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

BENCHMARK(BM_QifImportIntoEmptyWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_CsvImportIntoEmptyWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_OpenSameLedger)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_CommitNewestFirst)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(3)
    ->ComputeStatistics("min", Fastest)
    ->ReportAggregatesOnly();
BENCHMARK(BM_TypedNewestFirst)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_TypedAppend)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Bytes the program holds on the heap now: the allocator's own count, which unlike the
// resident size does not depend on whether freed memory went back to the system.
double HeapKb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / 1024.0;
}

// What the window holds once the file is read (the text), what the import adds (records
// and register rows), and what goes when the window closes: the text it kept.
void PrintMemoryNote()
{
    Data& d = TheData();
    platform::ScopedScriptedDialogs script;
    Window1 w;
    const double start = HeapKb();
    auto f = std::make_unique<frmQIFImport>();
    script->files.push_back(d.qifPath);
    f->Timer1_Action();
    const double read = HeapKb();
    Module1::useMyParent = &w;
    f->PushButton1_Action();
    const double imported = HeapKb();
    f.reset();
    const double closed = HeapKb();
    const double textKb = double(d.textChars) * sizeof(QChar) / 1024.0;
    std::printf("Memory (heap in use): text %.0f kB; file read into the window +%.0f kB (%.2f texts); import +%.0f "
                "kB (records and register rows); window closed -%.0f kB. Kept beside the records while the window "
                "is open: %.2f texts (target at most 1)\n",
                textKb, read - start, (read - start) / textKb, imported - read, imported - closed,
                (imported - closed) / textKb);
}

void PrintLineCosts(const bench::RatioReporter& r)
{
    const std::string small = "BM_CommitNewestFirst/1000/repeats:3/real_time_min";
    const std::string large = "BM_CommitNewestFirst/10000/repeats:3/real_time_min";
    const std::optional<double> ratio = r.Ratio(large, small);
    const std::optional<double> append = r.Time("BM_TypedAppend/real_time");
    if (!ratio || !append)
        return;
    const double perLineUs = *r.Time(large) * 1000.0 / 10000.0;
    std::printf("CSV or statement lines through the entry row, newest first: 10,000 lines %.1f ms vs 1,000 lines "
                "%.1f ms, ratio %.2fx (target 12x) %s; %.1f us a line vs %.1f us for one typed record appended "
                "(%.2fx)\n",
                *r.Time(large), *r.Time(small), *ratio, *ratio <= 12.0 ? "ok" : "OVER", perLineUs, *append,
                perLineUs / *append);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    PrintMemoryNote(); // first, while the process has not yet grown its heap
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d QIF transactions\n", kRecords);
        benchledger::PrintRatio(r, "QIF import into an empty window vs open of the same ledger (fastest runs)",
                                "BM_QifImportIntoEmptyWindow/repeats:5/real_time_min",
                                "BM_OpenSameLedger/repeats:5/real_time_min", 2.0);
        benchledger::PrintRatio(r, "CSV import of the same records vs the QIF import (fastest runs)",
                                "BM_CsvImportIntoEmptyWindow/repeats:5/real_time_min",
                                "BM_QifImportIntoEmptyWindow/repeats:5/real_time_min", 1.5);
        PrintLineCosts(r);
        if (const std::optional<double> typed = r.Ratio("BM_TypedNewestFirst/1000", "BM_TypedNewestFirst/500"))
            std::printf("For comparison, the same lines typed one by one: 1,000 vs 500 lines ratio %.2fx "
                        "(a refill per line)\n",
                        *typed);
    });
}
