#include "model/QifTransaction.h"

#include "model/TextInterner.h"
#include "platform/Text.h"

#include <QStringList>

namespace qif {

std::optional<platform::Date> ReadQifDate(const QString& text, const platform::Date& now)
{
    QString mdy = text;
    // QIF files write years from 2000 on after an apostrophe, padded with a blank
    // ("3/15'21", "3/15' 5" for 2005); such a year is always 20yy.
    platform::YearRule rule = platform::YearRule::TwoDigitsNearest;
    const qsizetype slash = mdy.indexOf(u'/');
    const qsizetype mark = mdy.indexOf(u'\'', slash + 1);
    if (slash >= 0 && mark > slash && mdy.count(u'/') == 1) {
        mdy[mark] = u'/';
        rule = platform::YearRule::TwoDigitsAre20xx;
    }
    // Text after the year's digits is not read, as other QIF readers take it: a bank's
    // export writes "D03/25/099Share Withdrawal".
    const std::optional<platform::DateFields> f = platform::SplitMonthDayYear(mdy, rule, platform::YearEnd::AnyText);
    if (!f)
        return std::nullopt;
    return platform::Date::CalendarDateAt(f->year, f->month, f->day, now);
}

char16_t FieldOf(QStringView line)
{
    if (line.isEmpty())
        return 0;
    // The field letters are ASCII, and no other character upper-cases to one of them.
    const char16_t c = line[0].unicode();
    const char16_t letter = c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c;
    switch (letter) {
    case u'D':
    case u'P':
    case u'T':
    case u'U':
    case u'N':
    case u'L':
    case u'M':
        return letter;
    default:
        return 0;
    }
}

QifTransaction ReadQifTransaction(const QString& text, const platform::Date& now, TextInterner* shared)
{
    // Lines and fields are read as views of the text: a file of many transactions comes
    // through here once per transaction, and copies would cost more than the reading.
    const auto asString = [](QStringView v) { return QString::fromRawData(v.data(), v.size()); };
    const auto copy = [shared](QStringView v) { return shared ? shared->From(v) : v.toString(); };
    QifTransaction t;
    for (qsizetype begin = 0, end; begin < text.size(); begin = end + 1) {
        end = begin;
        while (end < text.size() && text[end] != QChar(13) && text[end] != QChar(10))
            ++end;
        const QStringView line = QStringView(text).sliced(begin, end - begin);
        if (line.isEmpty())
            continue;
        const QStringView rest = line.sliced(1);
        const char16_t field = FieldOf(line);
        switch (field) {
        case u'D':
            t.date = ReadQifDate(asString(rest), now);
            t.dateLine = begin;
            break;
        case u'P':
            t.payee = copy(rest);
            break;
        case u'T':
        case u'U':
            // Read by its leading number, "$20.00" or "(8.00)" would be 0 without a word.
            if (!platform::IsAmountText(rest)) {
                if (!t.badAmountLine)
                    t.badAmountLine = begin;
            } else if (field == u'T') {
                if (rest.contains(u','))
                    t.amount = platform::Val(rest.toString().remove(u','));
                else
                    t.amount = platform::Val(asString(rest));
            }
            break;
        case u'N':
            t.checkNumber = platform::ValInt(asString(rest));
            break;
        case u'L':
            if (const QStringView v = rest.trimmed(); !v.isEmpty())
                t.category = copy(v);
            break;
        case u'M':
            if (const QStringView v = rest.trimmed(); !v.isEmpty())
                t.memo = v.toString();
            break;
        default:
            break;
        }
    }
    return t;
}

} // namespace qif
