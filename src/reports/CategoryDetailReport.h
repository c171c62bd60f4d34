// The category detail report: income records with their total, expense records in
// category groups with subtotals, the income/expense total, transfers with their
// total, and the net of all three.
#pragma once

#include "reports/ReportOrder.h"
#include "reports/ReportRows.h"

#include <vector>

namespace reports {

// The grid of a selection made by SelectDetail (sorted by category, then date).
// A record that is both income and a transfer is listed and counted once, under
// Transfers, so the net counts every record once.
Report CategoryDetailReport(const std::vector<cRecordPtr>& selection, const DateRange& range);

// A payee or category of exactly "Transfer", letter case ignored.
bool IsTransfer(const cRecord& r);

} // namespace reports
