/*
 * Tests ReadQifTransaction, which turns one transaction's text into optional fields plus the
 * position of the first amount line it refused. The first letter of each line, in either case,
 * picks the field. Later lines replace earlier ones, blank category and memo lines change nothing,
 * and lines with letters it does not use set no field. Lines may end in CR, LF or CRLF, and an
 * accepted date takes its time of day from the now passed in.
 */
#include "model/QifTransaction.h"

#include <gtest/gtest.h>

using platform::Date;
using qif::ReadQifTransaction;

namespace {
// This is the 31st of a month, so a date built field by field on today's day would spill into the
// next month. Every accepted date takes its 9:15.
const Date kNow = Date::FromFields(2024, 1, 31, 9, 15, 0);

QString dateText(const std::optional<Date>& d) { return d ? d->ShortDate() : QStringLiteral("none"); }
} // namespace

TEST(QifTransaction, ReadsDates)
{
    // Relative to 2024, 99 gives 1999 and 20 gives 2020. Reading stops at the first non-digit, so
    // 2x gives year 2 and an unpadded 7 gives year 7. A missing or negative year, month 0 or 13,
    // or 30 February gives no date.
    const struct {
        const char* line;
        const char* date;
    } cases[] = {
        {"D3/15/20", "3/15/2020"},
        {"D3/15/99", "3/15/1999"}, // two digits: the nearest century
        {"D6/17/97", "6/17/1997"},
        {"D8/ 1/97", "8/1/1997"},
        {"D3/15/ 5", "3/15/2005"}, // a year padded with a blank is two digits
        {"D3/15/7", "3/15/0007"},
        {"D03/05/2021", "3/5/2021"},
        {"d2/15/21", "2/15/2021"}, // lower-case letter; read on the 31st
        {"D3/15'21", "3/15/2021"}, // year after an apostrophe
        {"D3/15' 5", "3/15/2005"},
        {"D1/ 5'04", "1/5/2004"},
        {"D3/15'69", "3/15/2069"}, // after an apostrophe always 20yy
        {"D3/15/21 ", "3/15/2021"},
        {"D3/15/2021/7", "3/15/2021"},
        // Text after the year's digits is not read, as other QIF readers take it; three
        // digits count the years since 1900.
        {"D03/25/099Share Withdrawal", "3/25/1999"},
        {"D1/2/100", "1/2/2000"},
        {"D1/2/101 ", "1/2/2001"},
        {"D3/18/24 noon", "3/18/2024"},
        {"D3/15/2x", "3/15/0002"},
        {"D3/15/x", "none"},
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
        if (t.date) {
            EXPECT_EQ(t.date->Hour(), 9);
            EXPECT_EQ(t.date->Minute(), 15);
        }
    }
}

TEST(QifTransaction, ReadsTheFieldsOfOneTransaction)
{
    const auto t = ReadQifTransaction(QStringLiteral("!Type:Bank\rD1/2/24\rT-1,234.56\rNATM\r"
                                                     "PCorner Shop  \rL  Groceries \rM\rXignored\r\r^"),
                                      kNow);
    // Traced: ATM is no number, so the check number is set to 0. The payee keeps its trailing
    // blanks while the category is trimmed, and the !Type, X and ^ lines set nothing.
    EXPECT_EQ(dateText(t.date), "1/2/2024");
    EXPECT_EQ(t.amount, -1234.56);
    EXPECT_EQ(t.checkNumber, 0);
    EXPECT_EQ(t.payee, "Corner Shop  ");
    EXPECT_EQ(t.category, "Groceries");
    EXPECT_FALSE(t.memo.has_value()); // blank memo leaves the field alone
}

TEST(QifTransaction, AmountsThatAreNoNumberSetNothingAndSayWhere)
{
    const struct {
        const char* text;
        std::optional<double> amount;
        std::optional<qsizetype> bad;
    } cases[] = {
        {"PA\rT$20.00", std::nullopt, 3},
        {"T(8.00)\rPA", std::nullopt, 0},
        {"Tabc", std::nullopt, 0},
        {"T-5\rUabc", -5.0, 4}, // "U" is checked, never read
        {"T-5\rU-5.00", -5.0, std::nullopt},
        {"T1,234.50\rT$1\rTx", 1234.5, 10}, // the first refused line is named
        {"T", 0.0, std::nullopt}, // blank: no amount, as in the entry row
    };
    // badAmountLine is the character offset where the refused line starts. In PA\rT$20.00, the T
    // line starts after three characters; in the three-line case, the refused line starts at 10.
    for (const auto& c : cases) {
        const auto t = ReadQifTransaction(QString::fromUtf8(c.text), kNow);
        EXPECT_EQ(t.amount, c.amount) << c.text;
        EXPECT_EQ(t.badAmountLine, c.bad) << c.text;
    }
}

TEST(QifTransaction, LaterLinesReplaceEarlierOnesAndBlankOnesChangeNothing)
{
    // Check numbers drop the fraction toward zero, so n-7.9 gives -7 and replaces the earlier 12.
    const auto t =
        ReadQifTransaction(QStringLiteral("pFirst\rPSecond\rt1,000\rn12.9\rn-7.9\rLFood\rL   \rmNote\rM \r"), kNow);
    EXPECT_EQ(t.payee, "Second");
    EXPECT_EQ(t.amount, 1000.0);
    EXPECT_EQ(t.checkNumber, -7);
    EXPECT_EQ(t.category, "Food");
    EXPECT_EQ(t.memo, "Note");
    EXPECT_FALSE(t.date.has_value());
}

TEST(QifTransaction, LinesMayEndInLfOrCrLfAsInTheFile)
{
    // LF, CRLF and bare CR endings must all give the same fields.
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
        EXPECT_FALSE(t.date || t.payee || t.amount || t.checkNumber || t.category || t.memo) << text;
    }
}
