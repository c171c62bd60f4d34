// Pieces the ledger benchmarks share: the fixture ledger and the bare SQLite C API
// baselines the ledger file is measured against.
#pragma once

#include "model/cRecord.h"
#include "support/BenchMain.h"

#include <QString>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace benchledger {

constexpr int kRecords = 100000;

// count records over 2000-2019, six payees and categories, some memos and check numbers,
// in the order they were made (not register order).
std::vector<cRecordPtr> MakeLedger(int count = kRecords);

// The same records as a save leaves them: in register order, each index its position.
std::vector<cRecordPtr> MakeSavedLedger(int count = kRecords);

// The open baseline, one benchmark's loop: a bare `SELECT *` over the Records table of
// openPath, touching every column; aborts unless it read rows rows.
void RunBareSelect(benchmark::State& state, const QString& openPath, int rows = kRecords);

// The save baseline, one benchmark's loop: records converted (and let go) before timing
// starts, then each iteration removes savePath untimed, creates the Records table and
// inserts them with one prepared statement in one transaction.
void RunBareInsert(benchmark::State& state, const QString& savePath, std::vector<cRecordPtr> records);

// A bare `SELECT *` over the Records table of path through the SQLite C API, every column
// of every row read once; aborts unless it read rows rows.
void BareSelectAll(const QByteArray& path, int rows);

// The records as a plain QIF export of one bank account, and as a CSV file whose header
// row names the seven entry cells in their order (date, check, payee, category, memo,
// payment, deposit). Both as UTF-8.
QByteArray QifText(const std::vector<cRecordPtr>& records);
QByteArray CsvText(const std::vector<cRecordPtr>& records);

// "label: a ms vs b ms bare, ratio r (target t) ok|OVER"; nothing if either did not run.
void PrintRatio(const bench::RatioReporter& r, const char* label, const std::string& ours, const std::string& base,
                double target);

} // namespace benchledger
