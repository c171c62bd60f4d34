/*
 * Checks platform::Date: building a date from fields where values past their range carry into the
 * next unit, changing the month, comparing dates, checking calendar days, fixing the clock, and
 * splitting month/day/year text. Each expectation goes through ShortDate, which writes
 * month/day/year with no leading zeros. It also checks TotalSeconds and DayOfWeek. The splitting
 * test runs every case under both YearEnd modes. A case gives a second expected result only where
 * the two modes differ.
 */
#include "platform/Date.h"

#include <QDateTime>
#include <cstdlib>
#include <gtest/gtest.h>

using platform::Date;

TEST(Date, CarriesOutOfRangeFields)
{
    // Each case carries its fields into ShortDate. Month 13 of 2024 is January 2025, and month -1
    // of 2024 is November 2023. Day 0 of March is the last day of February: the 29th in 2024 and
    // the 28th in 2023.
    const struct {
        int y, m, d;
        const char* text;
    } cases[] = {
        {2024, 13, 1, "1/1/2025"}, {2024, 0, 1, "12/1/2023"}, {2024, 3, 0, "2/29/2024"},
        {2023, 3, 0, "2/28/2023"}, {2024, 1, 32, "2/1/2024"}, {2024, -1, 15, "11/15/2023"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date::FromFields(c.y, c.m, c.d).ShortDate(), c.text);
    // Time fields carry too: hour 24 of January 1 is January 2, and second -1 borrows back across
    // the year into December 31.
    EXPECT_EQ(Date::FromFields(2024, 1, 1, 24, 0, 0).ShortDate(), "1/2/2024");
    EXPECT_EQ(Date::FromFields(2024, 1, 1, 0, 0, -1).ShortDate(), "12/31/2023");
}

TEST(Date, SettingMonthOnThe31stCarries)
{
    Date d = Date::FromFields(2024, 1, 31);
    d.SetMonth(2); // 31 February is 2 March in a leap year
    EXPECT_EQ(d.ShortDate(), "3/2/2024");
}

TEST(Date, ComparesAndKnowsItsCalendar)
{
    // 1899 lies before 1900, and such a date must still compare below a later one and print its
    // four-digit year.
    EXPECT_LT(Date::FromFields(1899, 1, 1), Date::FromFields(2021, 3, 15));
    // SameDay ignores the hour, so 10:00 and 23:00 of one day match.
    EXPECT_TRUE(Date::FromFields(2021, 3, 15, 10).SameDay(Date::FromFields(2021, 3, 15, 23)));
    EXPECT_TRUE(Date::IsCalendarDate(2024, 2, 29));
    EXPECT_FALSE(Date::IsCalendarDate(2023, 2, 29));
    EXPECT_FALSE(Date::IsCalendarDate(2024, 13, 1));
    EXPECT_EQ(Date::FromFields(2026, 12, 17).DayOfWeek(), 5); // a Thursday
    EXPECT_EQ(Date::FromFields(1899, 1, 1).ShortDate(), "1/1/1899");
}

TEST(Date, NowCanBeFixed)
{
    const Date fixed = Date::FromFields(2024, 2, 29, 12, 30, 0);
    // The test hands over the address of a local date and clears it with nullptr before that local
    // goes out of scope.
    Date::SetNowForTesting(&fixed);
    EXPECT_EQ(Date::Now(), fixed);
    Date::SetNowForTesting(nullptr);
    // Once cleared, Now reads the real clock again, which only by chance would land on the fixed
    // leap-day moment.
    EXPECT_NE(Date::Now(), fixed);
}

TEST(Date, NowMatchesTheLocalClock)
{
    const QDateTime qt = QDateTime::currentDateTime();
    const Date now = Date::Now();
    const Date expected = Date::FromFields(qt.date().year(), qt.date().month(), qt.date().day(), qt.time().hour(),
                                           qt.time().minute(), qt.time().second());
    // Two seconds of slack covers the clock ticking between the Qt read and the Date read.
    EXPECT_LE(std::abs(now.TotalSeconds() - expected.TotalSeconds()), 2);
    // One second past 23:59:59 on February 28, 2024 crosses into the leap day, not March 1.
    EXPECT_EQ(Date::FromFields(2024, 2, 28, 23, 59, 59).AddSeconds(1).ShortDate(), "2/29/2024");
}

TEST(Date, SplitsMonthDayYearWithTheYearRuleAsked)
{
    using platform::YearRule;
    // Under kNearest, "68" gives 2068 and "69" gives 1969, so the cases fix where the two-digit
    // pivot lies. Under k20xx, every two-digit year is in the 2000s.
    constexpr YearRule kNearest = YearRule::TwoDigitsNearest;
    constexpr YearRule k20xx = YearRule::TwoDigitsAre20xx;
    const struct {
        const char* text;
        YearRule rule;
        const char* typed; // "month day year" with YearEnd::TimeOfDay, or "none"
        const char* stored = nullptr; // the same with YearEnd::AnyText; nullptr: as typed
    } cases[] = {
        // Two digits name the nearest century, three the years since 1900; one or four
        // digits are the year as written.
        {"3/15/69", kNearest, "3 15 1969"},
        {"3/15/99", kNearest, "3 15 1999"},
        {"3/15/00", kNearest, "3 15 2000"},
        {"3/15/68", kNearest, "3 15 2068"},
        {"3/15/ 5", kNearest, "3 15 2005"}, // padded to two characters
        {"3/15/7", kNearest, "3 15 7"},
        {"3/15/2024", kNearest, "3 15 2024"},
        {"3/15/0097", kNearest, "3 15 97"},
        {"3/25/099", kNearest, "3 25 1999"},
        {"1/2/100", kNearest, "1 2 2000"},
        {"1/2/101", k20xx, "1 2 2001"},
        {"3/15/69", k20xx, "3 15 2069"},
        {"3/15/99", k20xx, "3 15 2099"},
        {"3/15/ 4", k20xx, "3 15 2004"},
        {"3/15/7", k20xx, "3 15 7"},
        // A time of day after the year is not read; typed, any other text makes the year 0,
        // while a stored date's year is the digits it begins with.
        {"03/18/24 10:15", kNearest, "3 18 2024"},
        {"3/18/2024 9:05:30 PM", kNearest, "3 18 2024"},
        {"3/18/24\t23:59", kNearest, "3 18 2024"},
        {"03/18/24 abc", kNearest, "3 18 0", "3 18 2024"},
        {"03/18/24 24:00", kNearest, "3 18 0", "3 18 2024"},
        {"03/18/24 13:00 PM", kNearest, "3 18 0", "3 18 2024"},
        {"03/18/2410:15", kNearest, "3 18 0", "3 18 2410"},
        {"3/15/2021 10:15:00.250", kNearest, "3 15 0", "3 15 2021"},
        {"3/16/2021 1:00 PM EST", kNearest, "3 16 0", "3 16 2021"},
        {"3/17/2021.", kNearest, "3 17 0", "3 17 2021"},
        {"3/18/2021T10:15", kNearest, "3 18 0", "3 18 2021"},
        {"03/25/099Share Withdrawal", kNearest, "3 25 0", "3 25 1999"},
        {"3/15/2x", kNearest, "3 15 0", "3 15 2"},
        {"3/15/-5", kNearest, "3 15 0"},
        {"3/15/x5", kNearest, "3 15 0"},
        {" 3/15/24 ", kNearest, "3 15 2024"},
        {"3.9/15.2/2024/1", kNearest, "3 15 2024"},
        {"a/b/c", kNearest, "0 0 0"},
        {"/15/21", kNearest, "0 15 2021"},
        {"3//\t21\t/x", kNearest, "3 0 2021"},
        {"3/15/", kNearest, "3 15 0"},
        {"3/15", kNearest, "none"},
        {"", kNearest, "none"},
    };
    // Three-digit years count from 1900: "099" is 1999 and "100" is 2000.
    for (const auto& c : cases) {
        // Each case runs twice. TimeOfDay accepts only a well-formed time after the year, while
        // AnyText keeps the leading year digits whatever follows them.
        for (const platform::YearEnd end : {platform::YearEnd::TimeOfDay, platform::YearEnd::AnyText}) {
            // A result of none means the text has no third field. "3/15" and "" are such cases,
            // whereas "3/15/" gives year 0.
            const auto f = platform::SplitMonthDayYear(QString::fromUtf8(c.text), c.rule, end);
            const QString got =
                f ? QStringLiteral("%1 %2 %3").arg(f->month).arg(f->day).arg(f->year) : QStringLiteral("none");
            // Cases whose stored field is nullptr expect the same result in both modes.
            const char* expected = end == platform::YearEnd::AnyText && c.stored ? c.stored : c.typed;
            // The streamed text names the failing case and its mode in the test output.
            EXPECT_EQ(got, QString::fromUtf8(expected))
                << c.text << (end == platform::YearEnd::AnyText ? " stored" : " typed");
        }
    }
}

TEST(Date, ShortDateKeepsFourDigitsOfAnEarlyYear)
{
    // Written as "97" such a year would read back as 1997.
    EXPECT_EQ(Date::FromFields(97, 3, 15).ShortDate(), "3/15/0097");
    // Year 7 is written as "0007" for the same reason: one digit alone would read back as year 7
    // only by the one-digit rule, and padding keeps every early year unambiguous.
    EXPECT_EQ(Date::FromFields(7, 3, 15).ShortDate(), "3/15/0007");
    EXPECT_EQ(Date::FromFields(1997, 3, 5).ShortDate(), "3/5/1997");
}
