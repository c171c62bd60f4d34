// Reading one QIF transaction (lines separated by CR; an LF also ends a line) into its
// fields: a pure function of the text, which the record type (cRecord's QIF constructor)
// copies in and the QIF importer reads each transaction of a file with.
#pragma once

#include "platform/Date.h"

#include <QString>
#include <cstdint>
#include <optional>

class TextInterner;

namespace qif {

// The fields the transaction's lines set; a field without a line stays empty.
struct QifTransaction {
    // Set when a "D" line named a calendar date; a "D" line that names none leaves it empty.
    std::optional<platform::Date> date;
    std::optional<QString> payee;
    std::optional<double> amount;
    std::optional<std::int64_t> checkNumber;
    std::optional<QString> category;
    std::optional<QString> memo;
    // Where the lines that a file import refuses for stand in the text (offsets of their
    // letters): the last "D" line, which decides the date, and the first "T" or "U" line
    // whose text is no amount (platform::IsAmountText). Such a "T" sets no amount.
    std::optional<qsizetype> dateLine;
    std::optional<qsizetype> badAmountLine;
};

// Reads the lines in order; the first letter of a line (any case) selects the field:
// D date, P payee (untrimmed), T amount (thousands separators ignored; "U", the same
// amount written again, is only checked), N check number,
// L category and M memo (trimmed, ignored when blank). Later lines replace earlier ones.
// A dated transaction takes the time of day of 'now'. The text may be a view into a whole
// file (QString::fromRawData), so the fields are copies and nothing keeps the text itself.
// With shared, payees and categories are copies shared with the transactions read before.
QifTransaction ReadQifTransaction(const QString& text, const platform::Date& now, TextInterner* shared = nullptr);

// The field a transaction's line sets, by its first letter in any case: u'D', u'P',
// u'T', u'U', u'N', u'L' or u'M'; 0 for a line the reader passes over (an empty one, "!",
// "^", or any other letter).
char16_t FieldOf(QStringView line);

// A QIF date text "M/D/Y" (also "M/D'Y"). A two-digit year names the nearest century as
// in the entry row ("6/17/97" is 1997), but after an apostrophe it is always 20yy.
// Empty when the text names no calendar date.
std::optional<platform::Date> ReadQifDate(const QString& text, const platform::Date& now);

} // namespace qif
