// A civil date and time of day with no time zone, so that no daylight-saving
// shift ever moves a ledger date across midnight.
#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace platform {

class Date {
public:
    // 1 January 1 at 00:00:00; use the factories for real dates.
    Date() = default;

    // Built in one step; out-of-range fields carry into the next larger unit
    // (month 13 is January of the next year, day 0 the last day of the month before).
    static Date FromFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The calendar date it names, or false when month or day lie outside the calendar.
    static bool IsCalendarDate(int year, int month, int day);
    // Typed or imported fields at the time of day of timeOfDay; nothing unless they name a
    // calendar date from year 1 to 9999 (refused rather than carried, so a typo stays a typo).
    static std::optional<Date> CalendarDateAt(std::int64_t year, std::int64_t month, std::int64_t day,
                                              const Date& timeOfDay);

    // Current local date and time; tests may fix it.
    static Date Now();
    static void SetNowForTesting(const Date* fixed);

    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    int DayOfWeek() const; // 1 = Sunday .. 7 = Saturday

    // Field setters carry out-of-range values the way the factory does.
    void SetYear(int v) { *this = FromFields(v, month_, day_, hour_, minute_, second_); }
    void SetMonth(int v) { *this = FromFields(year_, v, day_, hour_, minute_, second_); }
    void SetDay(int v) { *this = FromFields(year_, month_, v, hour_, minute_, second_); }
    void SetHour(int v) { *this = FromFields(year_, month_, day_, v, minute_, second_); }
    void SetMinute(int v) { *this = FromFields(year_, month_, day_, hour_, v, second_); }
    void SetSecond(int v) { *this = FromFields(year_, month_, day_, hour_, minute_, v); }
    void SetTime(int hour, int minute, int second)
    {
        // A time of the day itself carries into no other day: the date stays as it is.
        if (hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60) {
            hour_ = std::uint8_t(hour);
            minute_ = std::uint8_t(minute);
            second_ = std::uint8_t(second);
            return;
        }
        *this = FromFields(year_, month_, day_, hour, minute, second);
    }

    // Days since 1970-01-01 of the calendar day, and seconds since then of the moment.
    std::int64_t DayNumber() const;
    std::int64_t TotalSeconds() const;
    Date AddSeconds(std::int64_t seconds) const;
    bool SameDay(const Date& other) const { return DayNumber() == other.DayNumber(); }

    // The one date text of the program: month/day/year, the year in full with at least
    // four digits ("3/15/2021", "3/15/0097"), so that every reader gives the same day back.
    QString ShortDate() const;
    // Abbreviated text for display ("Mar 15, 2021").
    QString AbbreviatedDate() const;

    friend bool operator==(const Date& a, const Date& b) { return a.TotalSeconds() == b.TotalSeconds(); }
    friend std::strong_ordering operator<=>(const Date& a, const Date& b)
    {
        return a.TotalSeconds() <=> b.TotalSeconds();
    }

private:
    // seconds (any sign) after the start of day `days` since 1970-01-01.
    static Date FromDaysAndSeconds(std::int64_t days, std::int64_t seconds);

    // Small fields: a ledger holds a date per record, a million of them in a large one.
    std::int32_t year_ = 1;
    std::uint8_t month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
};

int DaysInMonth(int year, int month);

// How a year written with two or three digits is read; other years are read as written
// ("7" is the year 7, "2024" the year 2024). Three digits count the years since 1900
// ("099" is 1999, "101" is 2001), as old exporters wrote them; the program itself writes
// a year before 1000 with four digits, so its own files never meet that rule.
enum class YearRule {
    // The nearest century, as POSIX reads a two-digit year: 69 to 99 are 1969 to 1999,
    // 00 to 68 are 2000 to 2068. A single digit padded with a blank (" 5", as some QIF
    // writers pad their years) is a two-digit year: 2005.
    TwoDigitsNearest,
    // Always 20yy: the QIF form that writes the years from 2000 on after an apostrophe.
    TwoDigitsAre20xx
};

// What may follow the year's digits.
enum class YearEnd {
    // Nothing but a blank and a time of day ("03/18/24 10:15", "9:05:30 PM", as banks
    // write it), which is not read; any other text makes the year 0. For typed dates, where
    // "3/15/2x" is a typo to refuse rather than a year to guess.
    TimeOfDay,
    // Anything, which is not read: dates read back from stored files ("3/15/2021 10:15:00.250",
    // "3/18/2021T10:15") and QIF "D" lines ("03/25/099Share Withdrawal"), as other readers of
    // those files take them.
    AnyText
};

// The numbers of a month/day/year text ("3/15/2021").
struct DateFields {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
};

// Splits text at "/" and reads the first three parts as month, day and year; parts after
// the third are ignored. None with fewer than three parts. Month and day are the numbers
// they begin with, cut toward zero. The year is the digits its part begins with, blanks
// before them allowed, read by rule; what may follow them is end's to say. A year part
// without digits, or followed by text that end does not allow, reads as 0. The fields are
// not checked: Date::CalendarDateAt says whether they name a day.
std::optional<DateFields> SplitMonthDayYear(const QString& text, YearRule rule, YearEnd end);

} // namespace platform
