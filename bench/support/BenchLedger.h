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

// kRecords records over 2000-2019, six payees and categories, some memos and check numbers.
std::vector<cRecordPtr> MakeLedger();

// The open baseline, one benchmark's loop: a bare `SELECT *` over the Records table of
// openPath, touching every column; aborts unless it read kRecords rows.
void RunBareSelect(benchmark::State& state, const QString& openPath);

// The save baseline, one benchmark's loop: records converted (and let go) before timing
// starts, then each iteration removes savePath untimed, creates the Records table and
// inserts them with one prepared statement in one transaction.
void RunBareInsert(benchmark::State& state, const QString& savePath, std::vector<cRecordPtr> records);

// "label: a ms vs b ms bare, ratio r (target t) ok|OVER"; nothing if either did not run.
void PrintRatio(const bench::RatioReporter& r, const char* label, const std::string& ours, const std::string& base,
                double target);

} // namespace benchledger
