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

    // The one date text of the program: month/day/year, full year ("3/15/2021").
    QString ShortDate() const;
    // Abbreviated text for display ("Mar 15, 2021").
    QString AbbreviatedDate() const;

    friend bool operator==(const Date& a, const Date& b) { return a.TotalSeconds() == b.TotalSeconds(); }
    friend std::strong_ordering operator<=>(const Date& a, const Date& b) { return a.TotalSeconds() <=> b.TotalSeconds(); }

private:
    // seconds (any sign) after the start of day `days` since 1970-01-01.
    static Date FromDaysAndSeconds(std::int64_t days, std::int64_t seconds);

    // Small fields: a ledger holds a date per record, a million of them in a large one.
    std::int32_t year_ = 1;
    std::uint8_t month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0;
};

int DaysInMonth(int year, int month);

// How the year of a month/day/year text is read.
enum class YearRule {
    AsWritten,       // the year as written ("3/15/21" is the year 21)
    TwoDigitsAre20xx // a year of exactly two characters starting with a digit means 20yy
};

// The numbers of a month/day/year text ("3/15/2021").
struct DateFields {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
};

// Splits text at "/" and reads the first three parts as month, day and year (each the
// number it begins with, cut toward zero; blanks around the year are not part of it);
// parts after the third are ignored. None with fewer than three parts. The fields are not
// checked: Date::CalendarDateAt says whether they name a day.
std::optional<DateFields> SplitMonthDayYear(const QString& text, YearRule rule);

} // namespace platform
