// The date-range presets of the "Report Date Range" dialog, free of widgets so
// they can be checked on fixed days. Each preset works field by field on a copy
// of "now", relying on out-of-range fields carrying into the next unit.
#pragma once

#include "ledger/DateRange.h"
#include "platform/Date.h"

#include <QStringList>
#include <optional>

// "Year to Date", "Current Month", "Current Year", "Last Month", "Last Year".
const QStringList& DateRangePresetNames();

// The range of preset `index` seen from `now`; none for an index outside the list.
std::optional<ledger::DateRange> DateRangePreset(int index, const platform::Date& now);

// Number of days in the month of the given date.
int daysInMonth(const platform::Date& date);

// The moments the dialog hands over: the start day at 00:00:00, the end day at 23:59:59.
platform::Date RangeStartOfDay(const platform::Date& day);
platform::Date RangeEndOfDay(const platform::Date& day);
