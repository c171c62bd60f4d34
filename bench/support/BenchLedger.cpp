/*
 * Builds a synthetic ledger, renders it as QIF or CSV text, and times bare SQLite C API baselines
 * for opening and saving the Records table. MakeLedger makes records in creation order, and
 * MakeSavedLedger sorts and renumbers that same set. RunBareInsert turns the records into plain
 * BareRow strings once, then each iteration deletes the file untimed and inserts every row in one
 * transaction through BareInsertAll. RunBareSelect calls BareSelectAll, which reads every column
 * of every row. PrintRatio prints a measured ratio against its target, and any SQLite error ends
 * the process through Check.
 */
#include "BenchLedger.h"

#include "ledger/Register.h"
#include "platform/Text.h"
#include "storage/LedgerFile.h"

#include <QFile>
#include <sqlite3.h>

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace benchledger {
namespace {

// Aborts with SQLite's message unless rc is OK, DONE or ROW.
void Check(int rc, sqlite3* db)
{
    // sqlite3_step reports success as SQLITE_ROW or SQLITE_DONE, so both pass alongside SQLITE_OK.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

// One record as the bare save binds it.
struct BareRow {
    // Field order differs from column order: the binds below place amount, category, check, memo,
    // payee, date and index at positions 1 to 7.
    double amount;
    std::string category, memo, payee, date;
    std::int64_t check, index;
};

void BareInsertAll(const QByteArray& path, const std::vector<BareRow>& rows)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), db);
    // BEGIN IMMEDIATE takes the write lock at once and wraps the table creation and every insert
    // in a single transaction, so the whole save is one commit.
    Check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
    Check(sqlite3_exec(db, storage::kCreateRecordsTable, nullptr, nullptr, nullptr), db);
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, "INSERT INTO Records VALUES (?1,?2,?3,?4,?5,?6,?7)", -1, &st, nullptr), db);
    for (const BareRow& r : rows) {
        sqlite3_bind_double(st, 1, r.amount);
        // SQLITE_STATIC is possible because the strings live in rows, which outlives every step
        // and the finalize.
        sqlite3_bind_text(st, 2, r.category.data(), int(r.category.size()), SQLITE_STATIC);
        sqlite3_bind_int64(st, 3, r.check);
        sqlite3_bind_text(st, 4, r.memo.data(), int(r.memo.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 5, r.payee.data(), int(r.payee.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 6, r.date.data(), int(r.date.size()), SQLITE_STATIC);
        sqlite3_bind_int64(st, 7, r.index);
        Check(sqlite3_step(st), db);
        // The reset lets the one prepared statement run again; the next row's binds overwrite
        // these.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

} // namespace

void BareSelectAll(const QByteArray& path, int rows)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* st = nullptr;
    Check(sqlite3_prepare_v2(db, "SELECT * FROM Records", -1, &st, nullptr), db);
    std::size_t sum = 0;
    int read = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        // Every column feeds sum, and sum goes to DoNotOptimize, so none of the reads can be
        // optimised away.
        sum += std::size_t(sqlite3_column_double(st, 0));
        for (int c : {1, 3, 4, 5}) {
            // Fetching the text first means sqlite3_column_bytes counts the text form of the
            // value.
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            sum += std::size_t(sqlite3_column_bytes(st, c));
        }
        sum += std::size_t(sqlite3_column_int64(st, 2)) + std::size_t(sqlite3_column_double(st, 6));
        ++read;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    // A row count other than the expected one aborts, so a short or wrong file cannot pass as a
    // fast read.
    if (read != rows)
        std::abort();
    benchmark::DoNotOptimize(sum);
}

QByteArray QifText(const std::vector<cRecordPtr>& records)
{
    QString text = QStringLiteral("!Type:Bank\n");
    for (const cRecordPtr& r : records) {
        // Each record becomes D date and T amount lines, an N line only for a positive check
        // number, P payee, L category, an M line only for a non-empty memo, and a closing caret.
        text += u'D' + r->DateText() + QStringLiteral("\nT") + platform::Str(r->Amount) + u'\n';
        if (r->CheckNumber > 0)
            text += u'N' + QString::number(r->CheckNumber) + u'\n';
        text += u'P' + r->Payee + QStringLiteral("\nL") + r->Category + u'\n';
        if (!r->Memo.isEmpty())
            text += u'M' + r->Memo + u'\n';
        text += QStringLiteral("^\n");
    }
    return text.toUtf8();
}

QByteArray CsvText(const std::vector<cRecordPtr>& records)
{
    QString text = QStringLiteral("Date,Check,Payee,Category,Memo,Payment,Deposit\n");
    for (const cRecordPtr& r : records) {
        text += r->DateText() + u',';
        if (r->CheckNumber > 0)
            text += QString::number(r->CheckNumber);
        text += u',' + r->Payee + u',' + r->Category + u',' + r->Memo + u',';
        // A negative amount fills the Payment column with its magnitude and leaves Deposit empty;
        // a positive one leaves Payment empty. For example -25 writes the magnitude of 25 then a
        // comma, and 25 writes a comma then 25.
        text += r->Amount < 0 ? platform::Str(-r->Amount) + u',' : u',' + platform::Str(r->Amount);
        text += u'\n';
    }
    return text.toUtf8();
}

std::vector<cRecordPtr> MakeLedger(int count)
{
    static const char* const payees[] = {"Grocery Mart", "O'Brien Hardware", "Electric Company",
                                         "Payroll",      "Corner Café",      "Gas Station"};
    static const char* const categories[] = {"Groceries", "Home", "Utilities", "Salary", "Dining", "Auto"};
    std::vector<cRecordPtr> records;
    records.reserve(std::size_t(count));
    // The records are spread over 20 year offsets; max(1, ...) keeps the divisor at 1 or more when
    // count is under 20. With 100,000 records perYear is 5000, so record 12345 gets year offset 2,
    // month 1 + 30 % 12 = 7 and day 1 + 949 % 28 = 26.
    const int perYear = std::max(1, count / 20);
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<cRecord>();
        r->txDate = platform::Date::FromFields(2000 + i / perYear, 1 + (i / 400) % 12, 1 + (i / 13) % 28);
        r->Payee = QString::fromUtf8(payees[i % 6]);
        r->Category = QString::fromLatin1(categories[i % 6]);
        r->Memo = i % 3 ? QString() : QStringLiteral("memo %1").arg(i);
        // Only i % 6 == 3 rows, the Payroll and Salary ones, are positive. For example i = 3 gives
        // 0.03 and i = 9 gives -0.09.
        r->Amount = (i % 6 == 3 ? 1 : -1) * (i % 100000) / 100.0;
        // Only every fourth record carries a check number, 1000 + i; the rest hold 0, which the
        // exports leave out.
        r->CheckNumber = i % 4 ? 0 : 1000 + i;
        r->index = i;
        records.push_back(std::move(r));
    }
    return records;
}

std::vector<cRecordPtr> MakeSavedLedger(int count)
{
    std::vector<cRecordPtr> records = MakeLedger(count);
    ledger::SortRegister(records);
    // Renumber runs after the sort, so each index matches the record's position in register order.
    ledger::Renumber(records);
    return records;
}

void RunBareSelect(benchmark::State& state, const QString& openPath, int rows)
{
    const QByteArray path = QFile::encodeName(openPath);
    for (auto _ : state)
        BareSelectAll(path, rows);
}

void RunBareInsert(benchmark::State& state, const QString& savePath, std::vector<cRecordPtr> records)
{
    std::vector<BareRow> rows;
    rows.reserve(records.size());
    for (const cRecordPtr& r : records)
        rows.push_back({r->Amount, r->Category.toStdString(), r->Memo.toStdString(), r->Payee.toStdString(),
                        r->DateText().toStdString(), r->CheckNumber, r->index});
    records.clear(); // the baseline holds only its rows while it runs
    const QByteArray path = QFile::encodeName(savePath);
    for (auto _ : state) {
        // The file is deleted outside the timing, so every timed insert starts with no file at
        // all.
        state.PauseTiming();
        QFile::remove(savePath);
        state.ResumeTiming();
        BareInsertAll(path, rows);
    }
}

void PrintRatio(const bench::RatioReporter& r, const char* label, const std::string& ours, const std::string& base,
                double target)
{
    const std::optional<double> ratio = r.Ratio(ours, base);
    // Nothing is printed when either benchmark is missing or the baseline time is not positive.
    if (!ratio)
        return;
    // The result reads ok when the ratio is at or below the target. For example 250 ms against 100
    // ms gives 2.50x, which is ok for a target of 3.0.
    std::printf("%s: %.1f ms vs %.1f ms bare, ratio %.2fx (target %.1fx) %s\n", label, *r.Time(ours), *r.Time(base),
                *ratio, target, *ratio <= target ? "ok" : "OVER");
}

} // namespace benchledger
