// The date-range presets on fixed days: month ends, leap years, the turn of the year.
#include "ledger/DateRangePresets.h"

#include <gtest/gtest.h>

using platform::Date;

namespace {
// Dates compare as their short text, month/day/year with no leading zeros, such as "6/18/2025";
// the time of day is not compared.
QString Text(const Date& d) { return d.ShortDate(); }
} // namespace

TEST(DateRangePresets, RangesOnFixedDays)
{
    struct Case {
        Date now;
        int preset;
        const char* start;
        const char* end;
    } cases[] = {
        {Date::FromFields(2025, 6, 18, 14, 30, 5), 0, "1/1/2025", "6/18/2025"}, // Year to Date
        {Date::FromFields(2024, 2, 10, 9), 1, "2/1/2024", "2/29/2024"}, // Current Month, leap
        {Date::FromFields(2023, 2, 10, 9), 1, "2/1/2023", "2/28/2023"},
        {Date::FromFields(2025, 12, 31, 23, 59, 59), 1, "12/1/2025", "12/31/2025"},
        {Date::FromFields(2025, 3, 31), 2, "1/1/2025", "12/31/2025"}, // Current Year
        {Date::FromFields(2025, 1, 15), 3, "12/1/2024", "12/31/2024"}, // Last Month in January
        {Date::FromFields(2025, 3, 31), 3, "2/1/2025", "2/28/2025"}, // from a 31st
        {Date::FromFields(2024, 3, 31), 3, "2/1/2024", "2/29/2024"},
        {Date::FromFields(2024, 5, 31), 3, "4/1/2024", "4/30/2024"},
        {Date::FromFields(2024, 2, 29), 4, "1/1/2023", "12/31/2023"}, // Last Year from a leap day
        {Date::FromFields(2025, 1, 1), 4, "1/1/2024", "12/31/2024"},
    };
    for (const Case& c : cases) {
        // From March 31 "Last Month" ends on February 28 or 29, so the range comes from the month,
        // not from stepping back from the day.
        const auto r = DateRangePreset(c.preset, c.now);
        ASSERT_TRUE(r) << c.preset;
        EXPECT_EQ(Text(r->start), c.start) << c.now.ShortDate().toStdString() << " preset " << c.preset;
        EXPECT_EQ(Text(r->end), c.end) << c.now.ShortDate().toStdString() << " preset " << c.preset;
    }
}

TEST(DateRangePresets, UnknownIndexChangesNothing)
{
    // Indexes outside the five presets give an empty result instead of a range.
    EXPECT_FALSE(DateRangePreset(-1, Date::FromFields(2025, 1, 1)));
    EXPECT_FALSE(DateRangePreset(5, Date::FromFields(2025, 1, 1)));
    EXPECT_EQ(DateRangePresetNames(),
              QStringList({"Year to Date", "Current Month", "Current Year", "Last Month", "Last Year"}));
}

TEST(DateRangePresets, DaysInMonthAndDayBounds)
{
    EXPECT_EQ(daysInMonth(Date::FromFields(2024, 12, 17)), 31);
    EXPECT_EQ(daysInMonth(Date::FromFields(2024, 2, 1)), 29);
    // 2100 is not a leap year but 2000 is, by the century rule.
    EXPECT_EQ(daysInMonth(Date::FromFields(2100, 2, 1)), 28);
    EXPECT_EQ(daysInMonth(Date::FromFields(2000, 2, 1)), 29);
    EXPECT_EQ(daysInMonth(Date::FromFields(2025, 4, 30)), 30);

    const Date picked = Date::FromFields(2025, 5, 10, 13, 45, 12);
    // The range bounds cover the whole picked day, from midnight to its last second.
    EXPECT_EQ(RangeStartOfDay(picked), Date::FromFields(2025, 5, 10, 0, 0, 0));
    EXPECT_EQ(RangeEndOfDay(picked), Date::FromFields(2025, 5, 10, 23, 59, 59));
}
