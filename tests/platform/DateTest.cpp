#include "platform/Date.h"

#include <QDateTime>
#include <cstdlib>
#include <gtest/gtest.h>

using platform::Date;

TEST(Date, CarriesOutOfRangeFields)
{
    const struct { int y, m, d; const char* text; } cases[] = {
        {2024, 13, 1, "1/1/2025"}, {2024, 0, 1, "12/1/2023"}, {2024, 3, 0, "2/29/2024"},
        {2023, 3, 0, "2/28/2023"}, {2024, 1, 32, "2/1/2024"}, {2024, -1, 15, "11/15/2023"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Date::FromFields(c.y, c.m, c.d).ShortDate(), c.text);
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
    EXPECT_LT(Date::FromFields(1899, 1, 1), Date::FromFields(2021, 3, 15));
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
    Date::SetNowForTesting(&fixed);
    EXPECT_EQ(Date::Now(), fixed);
    Date::SetNowForTesting(nullptr);
    EXPECT_NE(Date::Now(), fixed);
}

TEST(Date, NowMatchesTheLocalClock)
{
    const QDateTime qt = QDateTime::currentDateTime();
    const Date now = Date::Now();
    const Date expected = Date::FromFields(qt.date().year(), qt.date().month(), qt.date().day(),
                                           qt.time().hour(), qt.time().minute(), qt.time().second());
    EXPECT_LE(std::abs(now.TotalSeconds() - expected.TotalSeconds()), 2);
    EXPECT_EQ(Date::FromFields(2024, 2, 28, 23, 59, 59).AddSeconds(1).ShortDate(), "2/29/2024");
}

TEST(Date, SplitsMonthDayYearWithTheYearRuleAsked)
{
    using platform::YearRule;
    const struct {
        const char* text;
        YearRule rule;
        const char* fields; // "month day year", or "none"
    } cases[] = {
        {"3/15/2021", YearRule::AsWritten, "3 15 2021"},
        {"3/15/21", YearRule::AsWritten, "3 15 21"},
        {"3/15/21", YearRule::TwoDigitsAre20xx, "3 15 2021"},
        {"03/05/07", YearRule::TwoDigitsAre20xx, "3 5 2007"},
        {"3/15/7", YearRule::TwoDigitsAre20xx, "3 15 7"},
        {" 3/15/24 ", YearRule::TwoDigitsAre20xx, "3 15 2024"},
        {"3/15/2x", YearRule::TwoDigitsAre20xx, "3 15 2002"},
        {"3/15/-5", YearRule::TwoDigitsAre20xx, "3 15 -5"},
        {"3.9/15.2/2024/1", YearRule::AsWritten, "3 15 2024"},
        {"a/b/c", YearRule::AsWritten, "0 0 0"},
        {"/15/21", YearRule::TwoDigitsAre20xx, "0 15 2021"},
        {"3//\t21\t/x", YearRule::TwoDigitsAre20xx, "3 0 2021"},
        {"3/15/", YearRule::TwoDigitsAre20xx, "3 15 0"},
        {"3/15", YearRule::AsWritten, "none"},
        {"", YearRule::TwoDigitsAre20xx, "none"},
    };
    for (const auto& c : cases) {
        const auto f = platform::SplitMonthDayYear(QString::fromUtf8(c.text), c.rule);
        const QString got = f ? QStringLiteral("%1 %2 %3").arg(f->month).arg(f->day).arg(f->year) : QStringLiteral("none");
        EXPECT_EQ(got, QString::fromUtf8(c.fields)) << c.text;
    }
}
