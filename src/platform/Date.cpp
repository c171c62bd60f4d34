#include "platform/Date.h"

#include "platform/Text.h"

#include <QDateTime>
#include <QStringView>
#include <optional>

namespace platform {
namespace {

// Howard Hinnant's civil-calendar conversions (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::optional<Date>& fixedNow()
{
    static std::optional<Date> value;
    return value;
}

} // namespace

int DaysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return days[month - 1];
}

namespace {

// "10:15", "9:05:30", "10:15 AM", "3:20pm": a time of day as banks write it after a date.
bool IsTimeOfDay(QStringView t)
{
    qsizetype i = 0;
    const auto number = [&](int minDigits, int maxDigits, int& value) {
        int n = 0;
        value = 0;
        for (; i < t.size() && n < maxDigits && t[i] >= u'0' && t[i] <= u'9'; ++i, ++n)
            value = value * 10 + (t[i].unicode() - u'0');
        return n >= minDigits;
    };
    int hour = 0, minute = 0, second = 0;
    if (!number(1, 2, hour) || i >= t.size() || t[i] != u':')
        return false;
    ++i;
    if (!number(2, 2, minute) || minute > 59)
        return false;
    if (i < t.size() && t[i] == u':') {
        ++i;
        if (!number(2, 2, second) || second > 59)
            return false;
    }
    const QStringView half = t.sliced(i).trimmed();
    if (half.isEmpty())
        return hour <= 23;
    const bool twelveHour =
        half.compare(u"AM", Qt::CaseInsensitive) == 0 || half.compare(u"PM", Qt::CaseInsensitive) == 0;
    return twelveHour && hour >= 1 && hour <= 12;
}

// The year part of a date text: the digits it begins with, blanks before them allowed.
// What may follow them depends on where the text comes from (YearEnd).
std::int64_t ReadYear(QStringView part, YearRule rule, YearEnd end)
{
    qsizetype lead = 0;
    while (lead < part.size() && part[lead].isSpace())
        ++lead;
    qsizetype stop = lead;
    while (stop < part.size() && part[stop] >= u'0' && part[stop] <= u'9')
        ++stop;
    const qsizetype digits = stop - lead;
    if (digits == 0)
        return 0;
    if (end == YearEnd::TimeOfDay) {
        const QStringView after = part.sliced(stop);
        const QStringView rest = after.trimmed();
        if (!rest.isEmpty() && !(after[0].isSpace() && IsTimeOfDay(rest)))
            return 0;
    }
    const QStringView number = part.sliced(lead, digits);
    std::int64_t year = ValInt(QString::fromRawData(number.data(), number.size()));
    if (digits == 2 || (digits == 1 && lead > 0))
        year += (rule == YearRule::TwoDigitsAre20xx || year <= 68) ? 2000 : 1900;
    else if (digits == 3)
        year += 1900; // years since 1900, as exporters of that time wrote them ("099", "101")
    return year;
}

} // namespace

std::optional<DateFields> SplitMonthDayYear(const QString& text, YearRule rule, YearEnd end)
{
    // Views into the text, read through raw-data strings: an import reads one date per
    // transaction, and splitting into a list of copies cost more than the rest of it.
    const QStringView all(text);
    const qsizetype slash1 = IndexOf(all, u'/');
    const qsizetype slash2 = slash1 < 0 ? -1 : IndexOf(all, u'/', slash1 + 1);
    if (slash2 < 0)
        return std::nullopt;
    qsizetype yearEnd = IndexOf(all, u'/', slash2 + 1);
    if (yearEnd < 0)
        yearEnd = all.size();
    const auto number = [](QStringView v) { return ValInt(QString::fromRawData(v.data(), v.size())); };
    DateFields f;
    f.month = number(all.first(slash1));
    f.day = number(all.sliced(slash1 + 1, slash2 - slash1 - 1));
    f.year = ReadYear(all.sliced(slash2 + 1, yearEnd - slash2 - 1), rule, end);
    return f;
}

bool Date::IsCalendarDate(int year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

Date Date::FromDaysAndSeconds(std::int64_t days, std::int64_t seconds)
{
    const std::int64_t extraDays = floorDiv(seconds, 86400);
    const std::int64_t secs = seconds - extraDays * 86400;
    Date r;
    int y = 0, m = 0, d = 0;
    civilFromDays(days + extraDays, y, m, d);
    r.year_ = y;
    r.month_ = std::uint8_t(m);
    r.day_ = std::uint8_t(d);
    r.hour_ = std::uint8_t(secs / 3600);
    r.minute_ = std::uint8_t((secs % 3600) / 60);
    r.second_ = std::uint8_t(secs % 60);
    return r;
}

Date Date::FromFields(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t secs = std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
    const std::int64_t months0 = std::int64_t(year) * 12 + (month - 1);
    const std::int64_t y = floorDiv(months0, 12);
    const int m = int(months0 - y * 12) + 1;
    return FromDaysAndSeconds(daysFromCivil(y, m, 1) + (day - 1), secs);
}

std::optional<Date> Date::CalendarDateAt(std::int64_t year, std::int64_t month, std::int64_t day, const Date& timeOfDay)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31
        || !IsCalendarDate(int(year), int(month), int(day)))
        return std::nullopt;
    // Checked fields need no carrying; an import builds one date per transaction.
    Date r = timeOfDay;
    r.year_ = int(year);
    r.month_ = std::uint8_t(month);
    r.day_ = std::uint8_t(day);
    return r;
}

Date Date::Now()
{
    if (fixedNow())
        return *fixedNow();
    // Asking Qt for the local time reads the zone rules each call; files with many
    // dates call this per record, so keep the zone offset for the rest of the minute.
    static std::int64_t offsetValidUntil = 0;
    static std::int64_t offsetSeconds = 0;
    // An import asks once per transaction; within one second the answer is the same.
    static std::int64_t lastUtc = -1;
    static Date last;
    const std::int64_t utc = QDateTime::currentSecsSinceEpoch();
    if (utc == lastUtc)
        return last;
    if (utc >= offsetValidUntil) {
        offsetSeconds = QDateTime::fromSecsSinceEpoch(utc).offsetFromUtc();
        offsetValidUntil = (utc / 60 + 1) * 60;
    }
    last = FromDaysAndSeconds(0, utc + offsetSeconds);
    lastUtc = utc;
    return last;
}

void Date::SetNowForTesting(const Date* fixed)
{
    if (fixed)
        fixedNow() = *fixed;
    else
        fixedNow().reset();
}

Date Date::AddSeconds(std::int64_t seconds) const { return FromDaysAndSeconds(0, TotalSeconds() + seconds); }

int Date::DayOfWeek() const
{
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    const std::int64_t n = DayNumber();
    return int(((n % 7) + 7 + 4) % 7) + 1;
}

std::int64_t Date::DayNumber() const { return daysFromCivil(year_, month_, day_); }

std::int64_t Date::TotalSeconds() const { return DayNumber() * 86400 + hour_ * 3600 + minute_ * 60 + second_; }

QString Date::ShortDate() const
{
    // A year before 1000 keeps four digits ("3/15/0097"): written as "97" it would read
    // back as 1997, since a two-digit year names the nearest century.
    const int year = Year();
    if (year >= 0 && year < 1000)
        return QStringLiteral("%1/%2/%3").arg(Month()).arg(Day()).arg(year, 4, 10, QChar(u'0'));
    return QStringLiteral("%1/%2/%3").arg(Month()).arg(Day()).arg(year);
}

QString Date::AbbreviatedDate() const
{
    static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1 %2, %3").arg(QLatin1String(names[Month() - 1])).arg(Day()).arg(Year());
}

} // namespace platform
