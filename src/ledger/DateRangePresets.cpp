/*
 * Turns a preset's place in the dialog's list into a range of moments seen from a given now, and
 * widens chosen days to whole days. Each preset edits a copy of now one field at a time, so the
 * order of the sets decides the result.
 */
#include "ledger/DateRangePresets.h"

using ledger::DateRange;
using platform::Date;

const QStringList& DateRangePresetNames()
{
    static const QStringList names = {QStringLiteral("Year to Date"), QStringLiteral("Current Month"),
                                      QStringLiteral("Current Year"), QStringLiteral("Last Month"),
                                      QStringLiteral("Last Year")};
    return names;
}

int daysInMonth(const Date& date) { return platform::DaysInMonth(date.Year(), date.Month()); }

std::optional<DateRange> DateRangePreset(int index, const Date& now)
{
    Date work = now;
    DateRange r;
    switch (index) {
    case 0: // Year to Date
        work.SetMonth(1);
        work.SetDay(1);
        r.start = work;
        // Year to Date ends at now itself, its time of day included, not at the end of the day.
        r.end = now;
        return r;
    case 1: // Current Month
        work.SetDay(1);
        r.start = work;
        work.SetDay(daysInMonth(work));
        r.end = work;
        return r;
    case 2: // Current Year
        work.SetMonth(1);
        work.SetDay(1);
        r.start = work;
        work.SetMonth(12);
        work.SetDay(31);
        r.end = work;
        return r;
    case 3: // Last Month
        // The day goes to 1 before the month moves back, so 31 March gives 1 February rather than
        // a 31 February that would carry on into March; in January, month 0 carries back to
        // December of the year before.
        work.SetDay(1);
        work.SetMonth(work.Month() - 1);
        r.start = work;
        work.SetDay(daysInMonth(work));
        r.end = work;
        return r;
    case 4: // Last Year
        work.SetMonth(1);
        work.SetDay(1);
        work.SetYear(work.Year() - 1);
        r.start = work;
        work.SetMonth(12);
        work.SetDay(31);
        r.end = work;
        return r;
    default:
        return std::nullopt;
    }
}

Date RangeStartOfDay(const Date& day) { return Date::FromFields(day.Year(), day.Month(), day.Day(), 0, 0, 0); }

Date RangeEndOfDay(const Date& day) { return Date::FromFields(day.Year(), day.Month(), day.Day(), 23, 59, 59); }
