// The day a record counts as and ranges of days: what the register's order, the date
// filter, the entry row's placement and the reports' selections all compare. No widgets.
#pragma once

#include "model/cRecord.h"
#include "platform/Date.h"

#include <cstdint>

namespace ledger {

// ---- Days

// The day a record without a date counts as, in the register's order and in date
// ranges: 1 January 1899 at midnight (the files write it "1/1/1899").
platform::Date UndatedDay();
// The record's date and time, or the undated day.
platform::Date DateOf(const cRecord& r);
// yyyymmdd of a calendar day: orders days without building a date.
std::int64_t DayKey(const platform::Date& d);
// The day key of the record's date, or of the undated day.
std::int64_t DayKey(const cRecord& r);

// ---- Date ranges

// A range of moments, both ends included.
struct DateRange {
    platform::Date start;
    platform::Date end;
};

// Whether the record's date and time (an undated record: the undated day at midnight) lies
// in the range, both ends included. A range whose start is after its end holds nothing.
bool InRange(const cRecord& r, const DateRange& range);

} // namespace ledger
