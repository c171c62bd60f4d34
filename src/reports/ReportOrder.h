// The order and the date test the reports share: by category (letter case ignored),
// then by date, and which records fall in a chosen range. A record without a date
// counts as 1 January 1899 at 00:00:00 everywhere here, the date under which the
// register shows and sorts it and the ledger file stores it.
#pragma once

#include "model/cRecord.h"
#include "platform/Date.h"

#include <vector>

namespace reports {

// A chosen range as the date-range dialog writes it: the first day at 00:00:00, the
// last day at 23:59:59. Both ends are inclusive.
struct DateRange {
    platform::Date start;
    platform::Date end;
};

// The date a report uses for a record: its own, or 1/1/1899 at midnight without one.
platform::Date ReportDate(const cRecord& r);
bool InRange(const cRecord& r, const DateRange& range);

// 1 when a sorts after b, -1 before, 0 equal: the category alone, letter case ignored,
// leading and trailing blanks counted.
int CompareCategory(const cRecord& a, const cRecord& b);
// The category as above, then the date with its time of day.
int CompareCatDate(const cRecord& a, const cRecord& b);

// Stable sorts in the order of CompareCategory (thenByDate false) or CompareCatDate
// (true): the comparison is made once per distinct category, not once per pair of
// records, so a large selection sorts on plain keys.
void SortByCategory(std::vector<cRecordPtr>& records, bool thenByDate);

} // namespace reports
