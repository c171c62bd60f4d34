/*
 * Gives each record a day to sort and filter by, with undated records counted as 1899, 1, 1.
 */
#include "ledger/DateRange.h"

namespace ledger {

// ---- Days

platform::Date UndatedDay() { return platform::Date::FromFields(1899, 1, 1); }

platform::Date DateOf(const cRecord& r) { return r.txDate ? *r.txDate : UndatedDay(); }

// The key packs year*10000 + month*100 + day, so the undated day gives 18990101 and keys order as
// the dates do.
std::int64_t DayKey(const platform::Date& d) { return std::int64_t(d.Year()) * 10000 + d.Month() * 100 + d.Day(); }

std::int64_t DayKey(const cRecord& r)
{
    // Computed once, on the first call.
    static const std::int64_t undated = DayKey(UndatedDay());
    return r.txDate ? DayKey(*r.txDate) : undated;
}

// ---- Date ranges

bool InRange(const cRecord& r, const DateRange& range)
{
    const platform::Date when = DateOf(r);
    // Both ends of the range are inclusive.
    return !(when < range.start) && !(when > range.end);
}

} // namespace ledger
