/*
 * Computes the date ranges offered as presets, chosen by their index in the names list and
 * measured from a given now, plus helpers that stretch a day to its first and last second. Ranges
 * are built by setting fields on a copy of now, so results depend on how platform::Date treats
 * month 13 and day 0.
 */
#include "register/DateRangePresets.h"

using platform::Date;

const QStringList& DateRangePresetNames()
{
    static const QStringList names = {QStringLiteral("Year to Date"), QStringLiteral("Current Month"),
                                      QStringLiteral("Current Year"), QStringLiteral("Last Month"),
                                      QStringLiteral("Last Year")};
    return names;
}

int daysInMonth(const Date& date)
{
    Date d = date;
    // Day 1 is set before the month advances, so a 31st cannot spill past a shorter next month;
    // reading back day 0 of the next month gives e.g. 29 for February in a leap year.
    d.SetDay(1);
    d.SetMonth(d.Month() + 1);
    d.SetDay(d.Day() - 1); // day 0: the last day of the month before
    return d.Day();
}

std::optional<DateRange> DateRangePreset(int index, const Date& now)
{
    Date work = now;
    DateRange r;
    switch (index) {
    case 0: // Year to Date
        work.SetMonth(1);
        work.SetDay(1);
        r.start = work;
        // The end is now itself, time of day included.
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
        // Day 1 is set before the month steps back, so the day cannot overflow the earlier month.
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

// The day is kept and its time set to 00:00:00 here and to 23:59:59 below.
Date RangeStartOfDay(const Date& day) { return Date::FromFields(day.Year(), day.Month(), day.Day(), 0, 0, 0); }

Date RangeEndOfDay(const Date& day) { return Date::FromFields(day.Year(), day.Month(), day.Day(), 23, 59, 59); }
