// The order the reports list records in: by category (letter case ignored), then by
// date, as the register core's comparators define it, sorted fast enough for a whole
// ledger. A record without a date counts as the register's undated day, 1/1/1899.
#pragma once

#include "ledger/DateRange.h"
#include "model/cRecord.h"

#include <vector>

namespace reports {

// A chosen range, both ends included: the date-range dialog writes the first day at
// 00:00:00 and the last at 23:59:59.
using DateRange = ledger::DateRange;

// Stable sorts in the order of ledger::CompareCategory (thenByDate false) or
// ledger::CompareCatDate (true). The comparator is asked once per distinct category
// rather than once per pair of records, so a large selection sorts on plain keys.
void SortByCategory(std::vector<cRecordPtr>& records, bool thenByDate);

} // namespace reports
