/*
 * Checks that ReadQifTransaction turns one transaction's lines into optional date, payee, amount,
 * check number, category and memo values, taking the current time as an argument. Cases cover date
 * forms, later lines replacing earlier ones, blank lines, each line ending, and text with no field
 * lines.
 */
#include "import/QifTransaction.h"

#include <gtest/gtest.h>

using platform::Date;
using qif::ReadQifTransaction;

namespace {
// Fixed clock passed to every read: a read date takes its 9:15 time of day, and two-digit years
// are read against it, so "20" gives 2020 and "99" gives 2099.
const Date kNow = Date::FromFields(2024, 1, 31, 9, 15, 0);

// Prints "none" for an unset date so set and unset dates compare as one string.
QString dateText(const std::optional<Date>& d) { return d ? d->ShortDate() : QStringLiteral("none"); }
} // namespace

TEST(QifTransaction, ReadsDates)
{
    // A "none" date means the line was refused: missing or negative year, or a month or day out of
    // range.
    const struct { const char* line; const char* date; } cases[] = {
        {"D3/15/20", "3/15/2020"},
        {"D3/15/99", "3/15/2099"},
        {"D03/05/2021", "3/5/2021"},
        {"d2/15/21", "2/15/2021"},   // lower-case letter; read on the 31st
        {"D3/15'21", "3/15/2021"},   // year after an apostrophe
        {"D3/15' 5", "3/15/2005"},
        {"D3/15/21 ", "3/15/2021"},
        {"D3/15/2021/7", "3/15/2021"},
        {"D3/15/2x", "3/15/2002"},   // two characters read as the entry row reads them
        {"D3/15/-5", "none"},
        {"D3/15", "none"},
        {"D", "none"},
        {"D2/30/2021", "none"},
        {"D13/1/21", "none"},
        {"D0/1/21", "none"},
    };
    for (const auto& c : cases) {
        const auto t = ReadQifTransaction(QString::fromUtf8(c.line), kNow);
        EXPECT_EQ(dateText(t.date), c.date) << c.line;
        // Guarded because dereferencing an empty optional is undefined.
        if (t.date) {
            EXPECT_EQ(t.date->Hour(), 9);
            EXPECT_EQ(t.date->Minute(), 15);
        }
    }
}

TEST(QifTransaction, ReadsTheFieldsOfOneTransaction)
{
    // Lines end in a bare CR; the "!Type:" header, the "X" line and the empty line set no field.
    const auto t = ReadQifTransaction(QStringLiteral("!Type:Bank\rD1/2/24\rT-1,234.56\rNATM\r"
                                                     "PCorner Shop  \rL  Groceries \rM\rXignored\r\r^"),
                                      kNow);
    EXPECT_EQ(dateText(t.date), "1/2/2024");
    EXPECT_EQ(t.amount, -1234.56);
    EXPECT_EQ(t.checkNumber, 0);
    EXPECT_EQ(t.payee, "Corner Shop  ");
    EXPECT_EQ(t.category, "Groceries");
    EXPECT_FALSE(t.memo.has_value()); // blank memo leaves the field alone
}

TEST(QifTransaction, LaterLinesReplaceEarlierOnesAndBlankOnesChangeNothing)
{
    const auto t = ReadQifTransaction(
        QStringLiteral("pFirst\rPSecond\rt1,000\rn12.9\rn-7.9\rLFood\rL   \rmNote\rM \r"), kNow);
    EXPECT_EQ(t.payee, "Second");
    EXPECT_EQ(t.amount, 1000.0);
    // "n-7.9" gives -7: only the whole part is kept, and this later line replaces 12.
    EXPECT_EQ(t.checkNumber, -7);
    EXPECT_EQ(t.category, "Food");
    EXPECT_EQ(t.memo, "Note");
    EXPECT_FALSE(t.date.has_value());
}

TEST(QifTransaction, LinesMayEndInLfOrCrLfAsInTheFile)
{
    for (const char* text : {"D1/2/24\nPShop\nT-3\n", "D1/2/24\r\nPShop\r\nT-3\r\n", "D1/2/24\rPShop\rT-3"}) {
        const auto t = ReadQifTransaction(QString::fromUtf8(text), kNow);
        EXPECT_EQ(dateText(t.date), "1/2/2024") << text;
        EXPECT_EQ(t.payee, "Shop") << text;
        EXPECT_EQ(t.amount, -3.0) << text;
    }
}

TEST(QifTransaction, TextWithoutFieldLinesSetsNothing)
{
    for (const char* text : {"", "\r\r", "!Type:Bank", "^", "Xfoo\rCX"}) {
        const auto t = ReadQifTransaction(QString::fromUtf8(text), kNow);
        // Every field is an optional, so this checks that none was set.
        EXPECT_FALSE(t.date || t.payee || t.amount || t.checkNumber || t.category || t.memo) << text;
    }
}
