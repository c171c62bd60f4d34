// The main window with a 100,000-record ledger: opening a file into the register and
// saving it, against the bare SQLite C API on the same file in the same run, and the
// resident memory of a window holding the ledger. Targets: open and fill within 3x,
// save within 1.5x, under 150 MB resident.
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"
#include "storage/LedgerFile.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kRecords = 100000;

std::vector<cRecordPtr> MakeLedger()
{
    static const char* const payees[] = {"Grocery Mart", "O'Brien Hardware", "Electric Company", "Payroll",
                                         "Corner Café", "Gas Station"};
    static const char* const categories[] = {"Groceries", "Home", "Utilities", "Salary", "Dining", "Auto"};
    std::vector<cRecordPtr> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        auto r = std::make_shared<cRecord>();
        r->txDate = platform::Date::FromFields(2000 + i / 5000, 1 + (i / 400) % 12, 1 + (i / 13) % 28);
        r->Payee = QString::fromUtf8(payees[i % 6]);
        r->Category = QString::fromLatin1(categories[i % 6]);
        r->Memo = i % 3 ? QString() : QStringLiteral("memo %1").arg(i);
        r->Amount = (i % 6 == 3 ? 1 : -1) * (i % 100000) / 100.0;
        r->CheckNumber = i % 4 ? 0 : 1000 + i;
        r->index = i;
        records.push_back(std::move(r));
    }
    return records;
}

struct Data {
    QTemporaryDir dir;
    QString openPath = dir.filePath("open.cvlsf");
    QString savePath = dir.filePath("save.cvlsf");
    Data()
    {
        if (!storage::SaveLedger(openPath, MakeLedger()).ok())
            std::abort();
    }
};

Data& TheData()
{
    static Data data;
    return data;
}

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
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
    Data& d = TheData();
    const QByteArray path = QFile::encodeName(d.openPath);
    for (auto _ : state) {
        sqlite3* db = nullptr;
        Check(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
        sqlite3_stmt* st = nullptr;
        Check(sqlite3_prepare_v2(db, "SELECT * FROM Records", -1, &st, nullptr), db);
        std::size_t sum = 0;
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += std::size_t(sqlite3_column_double(st, 0));
            for (int c : {1, 3, 4, 5}) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                sum += std::size_t(sqlite3_column_bytes(st, c));
            }
            sum += std::size_t(sqlite3_column_int64(st, 2)) + std::size_t(sqlite3_column_double(st, 6));
            ++rows;
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (rows != kRecords)
            std::abort();
        benchmark::DoNotOptimize(sum);
    }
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
    struct Row {
        double amount;
        std::string category, memo, payee, date;
        std::int64_t check, index;
    };
    std::vector<Row> rows;
    {
        const auto opened = storage::OpenLedger(d.openPath);
        rows.reserve(opened.records.size());
        for (const cRecordPtr& r : opened.records)
            rows.push_back({r->Amount, r->Category.toStdString(), r->Memo.toStdString(), r->Payee.toStdString(),
                            r->DateText().toStdString(), r->CheckNumber, r->index});
    }
    const QByteArray path = QFile::encodeName(d.savePath);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(d.savePath);
        state.ResumeTiming();
        sqlite3* db = nullptr;
        Check(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), db);
        Check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        Check(sqlite3_exec(db, storage::kCreateRecordsTable, nullptr, nullptr, nullptr), db);
        sqlite3_stmt* st = nullptr;
        Check(sqlite3_prepare_v2(db, "INSERT INTO Records VALUES (?1,?2,?3,?4,?5,?6,?7)", -1, &st, nullptr), db);
        for (const Row& r : rows) {
            sqlite3_bind_double(st, 1, r.amount);
            sqlite3_bind_text(st, 2, r.category.data(), int(r.category.size()), SQLITE_STATIC);
            sqlite3_bind_int64(st, 3, r.check);
            sqlite3_bind_text(st, 4, r.memo.data(), int(r.memo.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 5, r.payee.data(), int(r.payee.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 6, r.date.data(), int(r.date.size()), SQLITE_STATIC);
            sqlite3_bind_int64(st, 7, r.index);
            Check(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_close(db);
    }
}

BENCHMARK(BM_WindowOpenAndFill)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenBareSelect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveBareInsert)->Unit(benchmark::kMillisecond)->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            ms[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatio(const RatioReporter& r, const char* label, const std::string& ours, const std::string& base,
                double target)
{
    const auto a = r.ms.find(ours), b = r.ms.find(base);
    if (a == r.ms.end() || b == r.ms.end() || b->second <= 0)
        return;
    const double ratio = a->second / b->second;
    std::printf("%s: %.1f ms vs %.1f ms bare, ratio %.2fx (target %.1fx) %s\n", label, a->second, b->second, ratio,
                target, ratio <= target ? "ok" : "OVER");
}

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
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%d records\n", kRecords);
    PrintRatio(reporter, "Open and fill", "BM_WindowOpenAndFill/real_time", "BM_OpenBareSelect/real_time", 3.0);
    PrintRatio(reporter, "Save", "BM_WindowSave/real_time", "BM_SaveBareInsert/real_time", 1.5);
    benchmark::Shutdown();
    return 0;
}
