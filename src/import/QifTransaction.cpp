/*
 * Reads one QIF transaction's text into a QifTransaction. ReadQifTransaction cuts the text into
 * lines and acts on each line's first letter, case ignored, handing "D" lines to ReadQifDate,
 * which turns month, day and year into a date through platform::Date::CalendarDateAt with now.
 */
#include "import/QifTransaction.h"

#include "platform/Text.h"

#include <QStringList>

namespace qif {

std::optional<platform::Date> ReadQifDate(const QString& text, const platform::Date& now)
{
    // An apostrophe date has only two slash pieces, so the year after the mark is split off as a
    // third: "3/15'21" becomes 3, 15 and 21.
    QStringList parts = text.split(u'/');
    // QIF files write years from 2000 on after an apostrophe ("3/15'21").
    if (parts.size() == 2 && parts[1].contains(u'\'')) {
        const qsizetype mark = parts[1].indexOf(u'\'');
        const QString year = parts[1].mid(mark + 1);
        parts[1].truncate(mark);
        parts.append(year);
    }
    // Fewer than three pieces, as in "3/15" or an empty text, names no date.
    if (parts.size() < 3)
        return std::nullopt;
    const std::int64_t month = platform::ValInt(parts[0]);
    const std::int64_t day = platform::ValInt(parts[1]);
    // Trailing blanks do not make a two-digit year four characters long; a leading
    // blank stays, as in "' 5" for 2005.
    QString yearText = parts[2];
    while (!yearText.isEmpty() && yearText.back().isSpace())
        yearText.chop(1);
    std::int64_t year = platform::ValInt(yearText);
    // Only a two-character year gets 2000 added: "21" gives 2021, while "2021" stays as it is.
    if (yearText.size() == 2)
        year += 2000;
    return platform::Date::CalendarDateAt(year, month, day, now);
}

QifTransaction ReadQifTransaction(const QString& text, const platform::Date& now)
{
    QifTransaction t;
    // Lines are cut at CR only; an empty piece, as between two CRs, is skipped below.
    const QStringList lines = text.split(QChar(13));
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const QString rest = line.mid(1);
        switch (line[0].toUpper().unicode()) {
        case u'D':
            // Each D line overwrites the date of the one before, so the last one decides.
            t.date = ReadQifDate(rest, now);
            break;
        case u'P':
            t.payee = rest;
            break;
        case u'T': {
            QString plain = rest;
            // Thousands commas go before Val, so "1,234.50" is read as 1234.50.
            plain.remove(u',');
            t.amount = platform::Val(plain);
            break;
        }
        case u'N':
            t.checkNumber = platform::ValInt(rest);
            break;
        case u'L':
            // A blank L line keeps whatever category an earlier L line set; the same holds for M
            // and the memo.
            if (const QString v = rest.trimmed(); !v.isEmpty())
                t.category = v;
            break;
        case u'M':
            if (const QString v = rest.trimmed(); !v.isEmpty())
                t.memo = v;
            break;
        default:
            break;
        }
    }
    return t;
}

} // namespace qif
