// A report's rows straight from a ledger and a range, every step in one call: what
// the three report roads show, without the register's part in them.
#pragma once

#include "reports/ReportOrder.h"
#include "reports/ReportRows.h"

#include <vector>

namespace reports {

Report BuildReport(ReportKind kind, const std::vector<cRecordPtr>& ledger, const DateRange& range);

} // namespace reports
