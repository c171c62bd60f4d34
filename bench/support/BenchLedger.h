// Pieces the ledger benchmarks share: the fixture ledger, the bare SQLite C API baselines
// the ledger file is measured against, and the reporter that prints ratios at the end.
#pragma once

#include "model/cRecord.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace benchledger {

constexpr int kRecords = 100000;

// kRecords records over 2000-2019, six payees and categories, some memos and check numbers.
std::vector<cRecordPtr> MakeLedger();

// Aborts with SQLite's message unless rc is OK, DONE or ROW.
void Check(int rc, sqlite3* db);

// The open baseline: a bare `SELECT *` over the Records table of path, touching every
// column. Aborts unless it read expectedRows rows.
void BareSelectAll(const QByteArray& path, int expectedRows);

// One record as the bare save baseline binds it, converted before timing starts.
struct BareRow {
    double amount;
    std::string category, memo, payee, date;
    std::int64_t check, index;
};
std::vector<BareRow> ToBareRows(const std::vector<cRecordPtr>& records);

// The save baseline: create the Records table at path and insert rows with one prepared
// statement in one transaction. The file must not exist yet.
void BareInsertAll(const QByteArray& path, const std::vector<BareRow>& rows);

// Keeps each benchmark's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override;
};

// "label: a ms vs b ms bare, ratio r (target t) ok|OVER"; nothing if either did not run.
void PrintRatio(const RatioReporter& r, const char* label, const std::string& ours, const std::string& base,
                double target);

} // namespace benchledger
