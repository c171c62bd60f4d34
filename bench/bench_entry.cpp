// Entry row in a 100,000-record ledger: one completion lookup per keystroke from the index
// (/1) against the scan it replaced (/0), building the index, and recording a new record at
// the end of the register with the index kept in step (/1) against none kept (/0); a full
// FillList of the same ledger for scale. Then one huge cell (a 10 MB payee written by
// another program): the first paint of the register and a keystroke in the entry row, each
// on the same small ledger without (/0) and with (/1) the huge payee.
#include "entry/Completion.h"
#include "ledger/Ledger.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"
#include "storage/LedgerFile.h"
#include "support/BenchLedger.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRecords = 100000;

std::vector<cRecordPtr> makeLedger()
{
    static const char* const payees[] = {"Grocery Barn", "Gas & Go",    "Acme Payroll", "City Water",
                                         "Book Nook",    "Corner Cafe", "Hardware Hub", "Pharmacy Plus"};
    static const char* const cats[] = {"Food", "Auto", "Salary", "Utilities", "Books", "Dining", "Home", "Health"};
    std::vector<cRecordPtr> ledger;
    ledger.reserve(kRecords);
    const platform::Date start = platform::Date::FromFields(1960, 1, 1);
    for (int i = 0; i < kRecords; ++i) {
        auto r = std::make_shared<cRecord>();
        platform::Date d = start;
        d.SetDay(1 + i / 4); // four records a day, carried into later months
        r->txDate = d;
        // Many distinct payees, so a prefix narrows as it would in a real ledger.
        r->Payee = QString::fromLatin1(payees[i % 8]) + QStringLiteral(" #") + QString::number(i % 997);
        r->Category = QString::fromLatin1(cats[i % 8]);
        r->Memo = QStringLiteral("memo %1").arg(i % 1500);
        r->Amount = (i % 8 == 2) ? 2500.0 : -(10.0 + i % 90);
        r->index = i;
        ledger.push_back(std::move(r));
    }
    ledger.front()->Payee = QStringLiteral("Zephyr Antiques"); // used once, at the very start
    return ledger;
}

const std::vector<cRecordPtr>& ledger()
{
    static const std::vector<cRecordPtr> l = makeLedger();
    return l;
}

const entry::CompletionIndex& index()
{
    static const entry::CompletionIndex i = [] {
        entry::CompletionIndex built;
        if (!built.Build(ledger()))
            std::abort();
        return built;
    }();
    return i;
}

// One keystroke's completion: from the index (range(0) 1) or by the scan (0).
void Complete(benchmark::State& state, int column, const entry::RowTexts& cells)
{
    const entry::CompletionIndex* i = state.range(0) ? &index() : nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(entry::CompleteChange(ledger(), Module1::myCategories, column, cells, {}, i));
}

// The scan's worst case: nothing matches, so the whole ledger is scanned.
void BM_CompletionPayeeNoMatch(benchmark::State& state)
{
    entry::RowTexts cells;
    cells[entry::ColPayee] = QStringLiteral("Zq");
    Complete(state, entry::ColPayee, cells);
}

// A payee first used long ago: most of the ledger is scanned before it is found.
void BM_CompletionPayeeOldMatch(benchmark::State& state)
{
    entry::RowTexts cells;
    cells[entry::ColPayee] = QStringLiteral("zeph");
    Complete(state, entry::ColPayee, cells);
}

// Category with a payee no record has: every record is tried, then the category list.
void BM_CompletionCategoryNoMatch(benchmark::State& state)
{
    entry::RowTexts cells;
    cells[entry::ColPayee] = QStringLiteral("Nobody at all");
    cells[entry::ColCategory] = QStringLiteral("Fo");
    Complete(state, entry::ColCategory, cells);
}

// The index's worst case: one letter begun by every one of the 1,500 memos, whose newest
// record is looked for among all of them.
void BM_CompletionMemoWideRun(benchmark::State& state)
{
    entry::RowTexts cells;
    cells[entry::ColMemo] = QStringLiteral("m");
    Complete(state, entry::ColMemo, cells);
}

// Making the index, as the first keystroke after a ledger is opened does: for the ledger
// above (range(0) 0), and for the benchmark ledger of range(0) records read from its file,
// whose payees and categories the file's reader shares and whose memos are mostly unique.
void BM_CompletionIndexBuild(benchmark::State& state)
{
    std::vector<cRecordPtr> opened;
    if (state.range(0) > 0) {
        QTemporaryDir dir;
        const QString path = dir.filePath("ledger.cvlsf");
        if (!storage::SaveLedger(path, benchledger::MakeSavedLedger(int(state.range(0)))).ok())
            std::abort();
        opened = storage::OpenLedger(path).records;
    }
    const std::vector<cRecordPtr>& records = state.range(0) > 0 ? opened : ledger();
    for (auto _ : state) {
        entry::CompletionIndex built;
        benchmark::DoNotOptimize(built.Build(records));
    }
}

Window1& window()
{
    static Window1* w = [] {
        auto* win = new Window1();
        win->Ledger().ReplaceAll(ledger());
        win->FillList(true);
        return win;
    }();
    return *w;
}

void BM_FillList(benchmark::State& state)
{
    Window1& w = window();
    for (auto _ : state)
        w.FillList(true);
}

// New Record, cells typed, Record: a record dated after the last one is appended as one
// register row with its balance continued from the row above. Each variant appends to a
// window of its own holding a copy of the ledger: with range(0) 1 a keystroke in the payee
// cell has made completion's index first, which each record then keeps in step. Runs of a
// fixed length, repeated, keep the two ledgers the same size run for run.
Window1& appendWindow(bool indexed)
{
    static Window1* windows[2] = {};
    Window1*& w = windows[indexed];
    if (!w) {
        w = new Window1();
        std::vector<cRecordPtr> copy;
        for (const cRecordPtr& r : ledger())
            copy.push_back(std::make_shared<cRecord>(*r));
        w->Ledger().ReplaceAll(std::move(copy));
        w->FillList(true);
        if (indexed) {
            w->NewRecordPushed(false);
            w->lbNewRecord()->EditCell(0, entry::ColPayee);
            w->lbNewRecord()->ActiveTextControl()->setText(QStringLiteral("c"));
            w->btnCancel_Action();
        }
        w->Listbox1()->FlushRows();
        QApplication::processEvents();
    }
    return *w;
}

void BM_RecordAppend(benchmark::State& state)
{
    Window1& w = appendWindow(state.range(0) != 0);
    platform::Listbox* row = w.lbNewRecord();
    for (auto _ : state) {
        w.NewRecordPushed(true);
        row->SetCell(0, entry::ColDate, QStringLiteral("12/31/2099"));
        row->SetCell(0, entry::ColPayee, QStringLiteral("Corner Cafe #1"));
        row->SetCell(0, entry::ColCategory, QStringLiteral("Dining"));
        row->SetCell(0, entry::ColPayment, QStringLiteral("12.50"));
        const int rowsBefore = w.Listbox1()->RowCount();
        w.RecordPushed();
        if (w.Listbox1()->RowCount() != rowsBefore + 1 || w.lbNewRecord()->RowCount() != 0) {
            state.SkipWithError("record was not appended as one row");
            break;
        }
    }
    state.counters["records"] = double(w.myRecords.size());
}

BENCHMARK(BM_CompletionPayeeNoMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompletionPayeeOldMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompletionCategoryNoMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompletionMemoWideRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CompletionIndexBuild)->Arg(0)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecordAppend)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- One huge cell

constexpr int kSmallRecords = 2000;
constexpr int kHugeRow = kSmallRecords - 10; // in sight once the last row is selected

std::vector<cRecordPtr> makeSmallLedger(bool huge)
{
    static const char* const payees[] = {"Grocery Barn", "Gas & Go",    "Acme Payroll", "City Water",
                                         "Book Nook",    "Corner Cafe", "Hardware Hub", "Pharmacy Plus"};
    std::vector<cRecordPtr> ledger;
    const platform::Date start = platform::Date::FromFields(2020, 1, 1);
    for (int i = 0; i < kSmallRecords; ++i) {
        auto r = std::make_shared<cRecord>();
        platform::Date d = start;
        d.SetDay(1 + i / 4);
        r->txDate = d;
        r->Payee = QString::fromLatin1(payees[i % 8]);
        r->Category = QStringLiteral("Food");
        r->Memo = QStringLiteral("memo %1").arg(i);
        r->Amount = -(10.0 + i % 90);
        ledger.push_back(std::move(r));
    }
    if (huge) {
        // Words, as text layout looks for line breaks; no payee typed below completes to it.
        const qsizetype size = 10 * 1024 * 1024;
        QString text;
        text.reserve(size);
        while (text.size() < size)
            text += QStringLiteral("Quite long payee text ");
        text.truncate(size);
        ledger[std::size_t(kHugeRow)]->Payee = text;
    }
    return ledger;
}

// A window and its ledger per variant, shown as opening a file leaves it: last row selected.
Window1& hugeCellWindow(bool huge)
{
    static Window1* windows[2] = {};
    static std::vector<cRecordPtr> ledgers[2];
    Window1*& w = windows[huge];
    if (!w) {
        ledgers[huge] = makeSmallLedger(huge);
        w = new Window1();
        QApplication::setActiveWindow(w);
    }
    w->Ledger().ReplaceAll(ledgers[huge]);
    w->FillList(true);
    w->Listbox1()->SetListIndex(int(w->myRecords.size()) - 1);
    return *w;
}

// What the user sees after a key: the register and the entry row painted again.
void paint(Window1& w)
{
    w.Listbox1()->viewport()->repaint();
    w.lbNewRecord()->viewport()->repaint();
    QApplication::processEvents();
}

void press(QWidget* to, Qt::Key key, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &up);
}

void BM_FirstPaint(benchmark::State& state)
{
    const bool huge = state.range(0) != 0;
    hugeCellWindow(huge); // made before the timing starts
    for (auto _ : state)
        paint(hugeCellWindow(huge));
}

// A letter typed into the payee cell of a new record (completion proposes a payee and
// fills the row); cleared again untimed, so every iteration types the same letter.
void BM_KeystrokeNewRecord(benchmark::State& state)
{
    Window1& w = hugeCellWindow(state.range(0) != 0);
    w.NewRecordPushed(false);
    platform::Listbox* row = w.lbNewRecord();
    row->EditCell(0, entry::ColPayee);
    paint(w);
    for (auto _ : state) {
        QLineEdit* editor = row->ActiveTextControl();
        press(editor, Qt::Key_C, QStringLiteral("c"));
        paint(w);
        state.PauseTiming();
        editor->selectAll();
        press(editor, Qt::Key_Backspace);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    w.btnCancel_Action();
}

// The record holding the huge payee opened by Edit Record; a digit typed in its date
// cell and taken back.
void BM_KeystrokeEditing(benchmark::State& state)
{
    Window1& w = hugeCellWindow(state.range(0) != 0);
    w.Listbox1()->SetListIndex(kHugeRow);
    w.btnEditRecord_Action();
    QLineEdit* editor = w.lbNewRecord()->ActiveTextControl();
    editor->end(false);
    paint(w);
    for (auto _ : state) {
        press(editor, Qt::Key_1, QStringLiteral("1"));
        paint(w);
        state.PauseTiming();
        press(editor, Qt::Key_Backspace);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    w.btnCancel_Action();
}

BENCHMARK(BM_FirstPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeystrokeNewRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeystrokeEditing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Medians when the runs were repeated (--benchmark_repetitions): a few milliseconds on a
// shared machine vary more than the difference measured.
void PrintHugeCell(const bench::RatioReporter& r, const char* label, const std::string& name)
{
    const std::string suffix = r.ms.count(name + "/0/real_time_median") ? "/real_time_median" : "/real_time";
    benchledger::PrintRatio(r, label, name + "/1" + suffix, name + "/0" + suffix, 1.5);
}

// A keystroke's completion from the index against the scan, and against the 0.1 ms limit.
void PrintCompletion(const bench::RatioReporter& r, const char* label, const std::string& name)
{
    const std::optional<double> indexed = r.Time(name + "/1/real_time"), scan = r.Time(name + "/0/real_time");
    if (!indexed || !scan)
        return;
    std::printf("%-30s %8.4f ms from the index (limit 0.1 ms) %s; the scan %.3f ms, %.0fx longer\n", label, *indexed,
                *indexed < 0.1 ? "ok" : "OVER", *scan, *scan / *indexed);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    platform::ScopedScriptedDialogs dialogs; // nothing modal may block a benchmark
    // Records appended at the end are dated on or before today, as typed records mostly are;
    // the label's balance then needs no walk back over post-dated records.
    const platform::Date today = platform::Date::FromFields(2100, 1, 1);
    platform::Date::SetNowForTesting(&today);
    Module1::CreateCategories(
        QStringLiteral("0,Auto\r0,Books\r0,Dining\r0,Food\r0,Health\r0,Home\r1,Salary\r0,Utilities"));

    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d records\n", kRecords);
        PrintCompletion(r, "Completion, payee, no match", "BM_CompletionPayeeNoMatch");
        PrintCompletion(r, "Completion, payee, old", "BM_CompletionPayeeOldMatch");
        PrintCompletion(r, "Completion, category", "BM_CompletionCategoryNoMatch");
        PrintCompletion(r, "Completion, memo, wide run", "BM_CompletionMemoWideRun");
        for (const char* n : {"0", "100000", "1000000"}) {
            if (const auto build = r.Time(std::string("BM_CompletionIndexBuild/") + n + "/real_time"))
                std::printf("%-30s %8.2f ms (%s), at the first keystroke after a ledger is opened or replaced\n",
                            "Completion index made", *build, *n == '0' ? "the ledger above" : n);
        }
        const std::string kept = "BM_RecordAppend/1/iterations:2000/real_time";
        const std::string none = "BM_RecordAppend/0/iterations:2000/real_time";
        if (const auto ratio = r.Ratio(kept, none))
            std::printf("%-30s %8.3f ms with the index kept in step, %.3f ms without: %.3fx (limit 1.10x) %s\n",
                        "Record, appended", *r.Time(kept), *r.Time(none), *ratio, *ratio <= 1.10 ? "ok" : "OVER");
        if (const auto fill = r.Time("BM_FillList/real_time"))
            std::printf("%-30s %8.2f ms\n", "FillList, for scale", *fill);
        std::printf("\n%d records, with a 10 MB payee against without (\"bare\")\n", kSmallRecords);
        PrintHugeCell(r, "First paint", "BM_FirstPaint");
        PrintHugeCell(r, "Keystroke, new record", "BM_KeystrokeNewRecord");
        PrintHugeCell(r, "Keystroke, editing", "BM_KeystrokeEditing");
    });
}
