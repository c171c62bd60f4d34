/*
 * Checks how pasted statement text becomes entry rows: checking lines in debit, credit or check
 * mode, card lines, and the message Refusal gives for an unreadable date or amount. Helpers reduce
 * each StatementRow to its cells for comparison with Row(...) and fix the year at 2025, which
 * month/day tokens get appended. Cases show which lines are skipped, how runs of blanks and tabs
 * split tokens, how a December date moves to the year before when asked, and which line number a
 * refusal names.
 */
#include "import/StatementPaste.h"

#include "EntryRow.h"

#include <gtest/gtest.h>

using importer::EntryTexts;
using statement::CardRows;
using statement::CheckingMode;
using statement::CheckingRows;
using statement::StatementRow;

namespace {

// Keeps only each row's cells, so results compare directly with vectors built by Row.
std::vector<EntryTexts> Cells(const std::vector<StatementRow>& rows)
{
    std::vector<EntryTexts> cells;
    for (const StatementRow& row : rows)
        cells.push_back(row.cells);
    return cells;
}

// Debit-mode reading for 2025; lastYear is the flag that, as TwelveIsLastYear shows, moves
// December dates to 2024.
std::vector<EntryTexts> Debits(const char* text, bool lastYear = false)
{
    return Cells(CheckingRows(QString::fromUtf8(text), CheckingMode::Debit, lastYear, 2025));
}

// "CC" reads card lines, "Check" and "Credit" pick those modes, and any other name reads as Debit;
// all use lastYear false and 2025.
std::vector<StatementRow> Read(const char* layout, const char* text)
{
    const QString t = QString::fromUtf8(text);
    const QString l = QString::fromUtf8(layout);
    if (l == "CC")
        return CardRows(t, false, 2025);
    const CheckingMode mode = l == "Check" ? CheckingMode::Check
        : l == "Credit"                    ? CheckingMode::Credit
                                           : CheckingMode::Debit;
    return CheckingRows(t, mode, false, 2025);
}

} // namespace

TEST(StatementPaste, DebitAndCreditLines)
{
    const char* line = "12/05 45.00 CORNER MARKET, MAIN ST";
    // Debit fills the payment column and credit the deposit; "45.00" is written "45", and the
    // payee's first comma becomes a semicolon (the case "A, B, C" keeps its later comma).
    EXPECT_EQ(Debits(line), std::vector{Row({"12/05/2025", "", "CORNER MARKET; MAIN ST", "", "", "45", ""})});
    EXPECT_EQ(Cells(CheckingRows(line, CheckingMode::Credit, false, 2025)),
              std::vector{Row({"12/05/2025", "", "CORNER MARKET; MAIN ST", "", "", "", "45"})});

    const struct {
        const char* line;
        const char* date;
        const char* amount;
        const char* payee;
    } cases[] = {
        {"1/03 $1,234.50 A, B, C", "1/03/2025", "1234.5", "A; B, C"},
        {"1/03 1,234,567.00 BIG", "1/03/2025", "1234567", "BIG"}, // every separator goes
        {"1/03 -45.00 REFUND", "1/03/2025", "-45", "REFUND"},
        {"1/03 0.1", "1/03/2025", "0.1", ""},
        {"1/03 123456789012.34 X", "1/03/2025", "123456789012.34", "X"}, // every digit, no exponent
        {" FROM X", "/2025", "0", "X"}, // leading space: not skipped, empty date token
        // Columns copied from a statement page: runs of blanks and tabs part tokens as one blank.
        {"12/5  45.00  CORNER", "12/5/2025", "45", "CORNER"},
        {"12/5\t45.00\tCORNER  MARKET\t", "12/5/2025", "45", "CORNER MARKET"},
        {"12/5 \t 45.00 \t\t CORNER \t ", "12/5/2025", "45", "CORNER"},
    };
    // Each line must give exactly one row; the checks cover the date with the year appended, the
    // payment without separators or trailing zeros, and the payee.
    for (const auto& c : cases) {
        const auto rows = Debits(c.line);
        ASSERT_EQ(rows.size(), 1u) << c.line;
        EXPECT_EQ(rows[0][ledger::ColDate], c.date) << c.line;
        EXPECT_EQ(rows[0][ledger::ColPayment], c.amount) << c.line;
        EXPECT_EQ(rows[0][ledger::ColPayee], c.payee) << c.line;
    }
}

TEST(StatementPaste, SkipsHeadingBlankAndShortLines)
{
    // Skipped: heading lines beginning "XXXX", "FROM", "from" or "Card", lines of blanks and tabs
    // only, empty lines, and "lonely", which has one token; only the TEA and BUN lines remain.
    const char* text = "XXXX1234 statement\r\n"
                       "FROM 1/1 TO 1/31\r\n"
                       "from bank\r\n"
                       "Card ending 9\r\n"
                       "   \r\n"
                       " \t \r\n"
                       "\r\n"
                       "1/05 3.00 TEA\r\n"
                       "lonely  \r\n"
                       "1/06 4.00 BUN\r\n";
    const auto rows = Debits(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][ledger::ColPayee], "TEA");
    EXPECT_EQ(rows[1][ledger::ColPayee], "BUN");
    EXPECT_TRUE(Debits("").empty());
    // "XXX 1.00 Y" is read, so a heading word has to match whole, not by prefix.
    EXPECT_EQ(Debits("XXX 1.00 Y").size(), 1u); // three letters are compared whole
}

TEST(StatementPaste, TwelveIsLastYear)
{
    // box is the lastYear flag: with it set, "12/28" becomes 2024, while January stays 2025.
    const struct {
        const char* token;
        bool box;
        const char* date;
    } cases[] = {
        {"12/28", true, "12/28/2024"},
        {"1/03", true, "1/03/2025"},
        {"12/28", false, "12/28/2025"},
        {"120/1", true, "120/1/2025"},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.token) + " 1.00 X";
        // "120/1" stays 2025, so only the month 12 counts as December, not text that merely starts
        // with "12".
        EXPECT_EQ(CheckingRows(line, CheckingMode::Debit, c.box, 2025)[0].cells[ledger::ColDate], c.date);
        // A card line's date is its second token and a check line's its second after the check
        // number, so a leading token is added on each of these roads.
        EXPECT_EQ(CardRows("x " + line, c.box, 2025)[0].cells[ledger::ColDate], c.date);
        EXPECT_EQ(CheckingRows("7 " + line, CheckingMode::Check, c.box, 2025)[0].cells[ledger::ColDate], c.date);
    }
}

TEST(StatementPaste, CheckListsReadThreeTokensAtATime)
{
    // Groups are read as check number, date and amount; the extra token "i" is ignored, "102*i"
    // and "101.7" keep only their leading digits, and "1,000" becomes 1000.
    const std::vector<EntryTexts> expected = {
        Row({"12/03/2025", "101", "", "", "", "50", ""}),
        Row({"12/04/2025", "102", "", "", "", "7.25", ""}),
        Row({"12/05/2025", "101", "", "", "", "1000", ""}),
    };
    // The last, short group of the trailing line break is skipped.
    EXPECT_EQ(Cells(Read("Check", "101 12/03 $50.00 i\n102*i 12/04 $7.25\n101.7 12/05 1,000\n")), expected);
    // The same list with tabs and runs of blanks must give the same rows.
    EXPECT_EQ(Cells(Read("Check", "101\t12/03\t$50.00\ti\n102*i  12/04\t\t$7.25 \t\n101.7   12/05 \t1,000\t\n")),
              expected);
    EXPECT_TRUE(Read("Check", "").empty());
    // Five tokens make one full group and a short one, and the short group gives no row.
    EXPECT_EQ(Read("Check", "101 12/03 5 102 12/04").size(), 1u);
    // A line break before the first check does not shift the groups.
    EXPECT_EQ(Cells(Read("Check", "\r\n 101 12/03 5\n")), std::vector{Row({"12/03/2025", "101", "", "", "", "5", ""})});
}

TEST(StatementPaste, CardLines)
{
    // Card lines keep the second date; the third token is not in any cell; the amount is the last
    // token and the words between are the payee, so "$1,020.00" with no words leaves the payee
    // empty.
    const auto rows = Read("CC",
                           "12/03 12/05 7781 COFFEE SHOP DOWNTOWN 4.50\r\n"
                           "12/06 12/07 7781 $1,020.00\r\n"
                           "\r\n"
                           "  \r\n" // spaces only
                           "12/08\t12/09\t7781\tTEA  HOUSE\t3.25 \t\n" // tabs, and blanks after the amount
                           "12/08\n");
    const std::vector<EntryTexts> expected = {
        Row({"12/05/2025", "", "COFFEE SHOP DOWNTOWN", "", "", "4.5", ""}),
        Row({"12/07/2025", "", "", "", "", "1020", ""}),
        Row({"12/09/2025", "", "TEA HOUSE", "", "", "3.25", ""}),
    };
    EXPECT_EQ(Cells(rows), expected);
    // Empty text gives no rows.
    EXPECT_TRUE(Read("CC", "").empty());
}

// One refused transaction refuses the import, and the message names its line (or its
// place in a check list) and quotes the date or amount as it was pasted.
TEST(StatementPaste, RefusalNamesTheLineAndQuotesThePastedText)
{
    // Line numbers count every pasted line, skipped ones included: in the Credit case "FROM BANK",
    // an empty line and an OK line come first, so the bad line is 4. In "12/01 CHECK 1006 45.00"
    // the second token is the amount, hence "CHECK" is quoted. "9,999,999,999,999.99" is the
    // largest accepted amount, and 17 nines are refused.
    const platform::Date now = platform::Date::FromFields(2025, 6, 1, 9, 0, 0);
    const struct {
        const char* layout;
        const char* text;
        const char* message;
    } cases[] = {
        {"Debit", "12/05 45.00 A\n12/01 -45 B\n1/2 $0.50 C\n1/3 .5 D", nullptr},
        {"Debit", "12/01 CHECK 1006 45.00", "Line 1 has an amount that cannot be read: \"CHECK\"."},
        {"Credit", "FROM BANK\n\n12/05 45.00 OK\n12/06 $ BAD", "Line 4 has an amount that cannot be read: \"$\"."},
        {"Debit", "12/05 (45.00) X", "Line 1 has an amount that cannot be read: \"(45.00)\"."},
        {"Debit", "12/05 45.00 OK\r\n\r\n12/05/24 10.00 X", "Line 3 has a date that cannot be read: \"12/05/24\"."},
        // The date is looked at before the amount, as the entry row does.
        {"Debit", "13/40 abc X", "Line 1 has a date that cannot be read: \"13/40\"."},
        // Copied from a web page's table: the columns are one token off.
        {"Debit", "  12/5 1.00 X", "Line 1 starts with a blank or a tab, so its columns cannot be read."},
        {"Credit", "12/5 1.00 X\n\t12/6 2.00 Y", "Line 2 starts with a blank or a tab, so its columns cannot be read."},
        {"CC", " 12/03 12/05 7781 COFFEE 4.50", "Line 1 starts with a blank or a tab, so its columns cannot be read."},
        // A comma only groups thousands, and an amount stays below ten thousand billion.
        {"Debit", "12/05 $1,234.50 A\n12/06 1,234,567.00 B", nullptr},
        {"Debit", "12/05 45,00 EUROPEAN", "Line 1 has an amount that cannot be read: \"45,00\"."},
        {"CC", "12/03 12/05 7781 COFFEE 4,5", "Line 1 has an amount that cannot be read: \"4,5\"."},
        {"Check", "101 12/03 1,2,3", "Check 1 in the list has an amount that cannot be read: \"1,2,3\"."},
        {"Debit", "12/05 99999999999999999 HUGE", "Line 1 has an amount that cannot be read: \"99999999999999999\"."},
        {"Debit", "12/05 9,999,999,999,999.99 LARGEST", nullptr},
        {"CC", "12/03 12/05 7781 COFFEE 4.50\n12/03 12/06 7781 COFFEE N/A",
         "Line 2 has an amount that cannot be read: \"N/A\"."},
        {"Check", "101 12/03 50\n102 12/04 abc\n", "Check 2 in the list has an amount that cannot be read: \"abc\"."},
        {"Check", "101 12/3/24 50", "Check 1 in the list has a date that cannot be read: \"12/3/24\"."},
        {"Debit", "12/05 45.00 %1 %2", nullptr},
    };
    for (const auto& c : cases) {
        // Refusal gives nullopt when all rows are readable, otherwise a message ending " Nothing
        // was imported.".
        const auto refusal = statement::Refusal(Read(c.layout, c.text), now);
        if (!c.message) {
            EXPECT_EQ(refusal, std::nullopt) << c.text;
            continue;
        }
        // value_or makes a missing refusal show up as an unequal text instead of failing on
        // access.
        EXPECT_EQ(refusal.value_or("(none)"), QString::fromUtf8(c.message) + " Nothing was imported.") << c.text;
    }
    // A pasted line of a megabyte without a blank is quoted cut short.
    const QString longLine(1 << 20, u'x');
    // The megabyte line has no blank, so it is one token read as the amount; the quote is cut,
    // keeping the message under 200 characters.
    const auto refusal = statement::Refusal(CheckingRows("12/5 " + longLine, CheckingMode::Debit, false, 2025), now);
    ASSERT_TRUE(refusal);
    EXPECT_LT(refusal->size(), 200);
}
