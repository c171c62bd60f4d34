// Text and number conversions shared by the whole program: locale-independent,
// so a ledger reads the same on every machine.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string_view>

namespace platform {

// The leading number of a text: optional blanks, optional sign, digits with at most
// one decimal point. No exponent, hex, inf or nan. 0 when the text does not begin
// with a number.
double Val(const QString& text);

// Shortest text that reads back through Val to the same double, "." as decimal point,
// no grouping and never an exponent. -0 is written "0".
QString Str(double value);
QString Str(std::int64_t value);
inline QString Str(int value) { return Str(std::int64_t(value)); }

// Whether text is an amount as the entry row and the importers take it: blank (none), or
// a plain number (blanks around it, an optional sign, digits with at most one point) that
// a double holds, below 10,000,000,000,000 in size. A comma may only group thousands: it
// follows a digit of a whole part that is not all zeros and stands before exactly three
// digits ("1,234.56", "1,234,567"), and is then not read. "abc", "$20.00", "(8.00)",
// "1e3", "12,34", "-5,00", "0,500" and "1,2,3" are not amounts.
// The most digits an amount's whole part has: from ten thousand billion on, a double no
// longer keeps every cent of a balance.
inline constexpr int kAmountWholeDigits = 13;
bool IsAmountText(QStringView text);

// A plain number text ("-1234567.89": an optional "-", digits, then an optional point and
// decimals; ASCII) with its whole digits grouped by threes: "-1,234,567.89". Every money
// text is written through this.
QString GroupThousands(std::string_view plain);

// Outside text shown in a message or a narrow control: cut after chars characters with
// "…" (never inside a character), so a field of megabytes still shows, and quickly.
inline constexpr qsizetype kExcerptChars = 60;
QString Excerpt(QStringView text, qsizetype chars = kExcerptChars);
// Outside text as a message quotes it: its excerpt in double quotes.
QString QuotedExcerpt(QStringView text);

// Val cut toward zero to an integer (saturating at the 64-bit range).
std::int64_t ValInt(const QString& text);

// One UTF-16 unit of a text case-folded, as every comparison here that ignores case
// folds it (and as QString::compare with Qt::CaseInsensitive does): a low surrogate after
// a high one folds as their pair, every other unit on its own. last carries the unit
// before it (0 at the start of a text). Texts compare ignoring case as the sequences of
// these values compare, then by length.
inline char32_t FoldCase(char16_t unit, char16_t& last)
{
    const char16_t before = last;
    last = unit;
    if (unit < 0x80) // ASCII: upper case to lower
        return unit >= u'A' && unit <= u'Z' ? char32_t(unit + 32) : char32_t(unit);
    char32_t code = unit;
    if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(before))
        code = QChar::surrogateToUcs4(before, unit);
    return QChar::toCaseFolded(code);
}

// Case-insensitive helpers (payees, categories, search text, preference keys), all
// folding through FoldCase.
bool EqualsNoCase(const QString& a, const QString& b);
// Position of needle in haystack from 'from', ignoring case, or -1.
qsizetype FindNoCase(const QString& haystack, const QString& needle, qsizetype from = 0);
// A null text begins with no text but a null one, as QString::startsWith has it.
bool StartsWithNoCase(const QString& text, const QString& prefix);
int CompareNoCase(const QString& a, const QString& b); // -1, 0, 1
// Where the unit c first stands in text from position from on, or -1. For the short texts
// of a record's fields: Qt searches a single character as it searches a text, at many
// times the cost.
qsizetype IndexOf(QStringView text, char16_t c, qsizetype from = 0);
// A hash of a text's folded units: texts for which EqualsNoCase holds hash alike.
std::uint64_t HashNoCase(const QString& text);

// Standard Base64. Encoding wraps lines at lineLength characters with CR LF
// between lines (none after the last); decoding skips every character outside the alphabet.
QByteArray EncodeBase64(const QByteArray& bytes, int lineLength = 76);
QByteArray DecodeBase64(const QByteArray& text);

// Windows Latin-1 bytes to text.
QString DecodeWindows1252(const QByteArray& bytes);

} // namespace platform
