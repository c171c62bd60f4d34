#include "import/StatementPaste.h"

#include "EntryRow.h"

#include <gtest/gtest.h>

using importer::EntryTexts;
using statement::CardRows;
using statement::CheckingMode;
using statement::CheckingRows;

namespace {

std::vector<EntryTexts> Debits(const char* text, bool lastYear = false)
{
    return CheckingRows(QString::fromUtf8(text), CheckingMode::Debit, lastYear, 2025);
}

} // namespace

TEST(StatementPaste, DebitAndCreditLines)
{
    const char* line = "12/05 45.00 CORNER MARKET, MAIN ST";
    EXPECT_EQ(Debits(line), std::vector{Row({"12/05/2025", "", "CORNER MARKET; MAIN ST", "", "", "45", ""})});
    EXPECT_EQ(CheckingRows(line, CheckingMode::Credit, false, 2025),
              std::vector{Row({"12/05/2025", "", "CORNER MARKET; MAIN ST", "", "", "", "45"})});

    const struct { const char* line; const char* date; const char* amount; const char* payee; } cases[] = {
        {"1/03 $1,234.50 A, B, C", "1/03/2025", "1234.5", "A; B, C"},
        {"1/03 1,234,567.00 BIG", "1/03/2025", "1234567", "BIG"}, // every separator goes
        {"1/03 -45.00 REFUND", "1/03/2025", "-45", "REFUND"},
        {"1/03 0.1", "1/03/2025", "0.1", ""},
        {"1/03 123456789012.34 X", "1/03/2025", "123456789012.34", "X"}, // every digit, no exponent
        {"1/03 abc X\t Y ", "1/03/2025", "0", "X\t Y"},
        {" FROM X", "/2025", "0", "X"}, // leading space: not skipped, empty date token
    };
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
    const char* text = "XXXX1234 statement\r\n"
                       "FROM 1/1 TO 1/31\r\n"
                       "from bank\r\n"
                       "Card ending 9\r\n"
                       "   \r\n"
                       "\r\n"
                       "1/05 3.00 TEA\r\n"
                       "lonely\r\n"
                       "1/06 4.00 BUN\r\n";
    const auto rows = Debits(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][ledger::ColPayee], "TEA");
    EXPECT_EQ(rows[1][ledger::ColPayee], "BUN");
    EXPECT_TRUE(Debits("").empty());
    EXPECT_EQ(Debits("XXX 1.00 Y").size(), 1u); // three letters are compared whole
}

TEST(StatementPaste, TwelveIsLastYear)
{
    const struct { const char* token; bool box; const char* date; } cases[] = {
        {"12/28", true, "12/28/2024"},
        {"1/03", true, "1/03/2025"},
        {"12/28", false, "12/28/2025"},
        {"120/1", true, "120/1/2025"},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.token) + " 1.00 X";
        EXPECT_EQ(CheckingRows(line, CheckingMode::Debit, c.box, 2025)[0][ledger::ColDate], c.date);
        EXPECT_EQ(CardRows("x " + line, c.box, 2025)[0][ledger::ColDate], c.date);
        EXPECT_EQ(CheckingRows("7 " + line, CheckingMode::Check, c.box, 2025)[0][ledger::ColDate], c.date);
    }
}

TEST(StatementPaste, CheckListsReadThreeTokensAtATime)
{
    const auto rows = CheckingRows("101 12/03 $50.00 i\n102*i 12/04 $7.25\n101.7 12/05 1,000\n", CheckingMode::Check,
                                   false, 2025);
    const std::vector<EntryTexts> expected = {
        Row({"12/03/2025", "101", "", "", "", "50", ""}),
        Row({"12/04/2025", "102", "", "", "", "7.25", ""}),
        Row({"12/05/2025", "101", "", "", "", "1000", ""}),
    };
    EXPECT_EQ(rows, expected); // the last, short group of the trailing line break is skipped
    EXPECT_TRUE(CheckingRows("", CheckingMode::Check, false, 2025).empty());
    EXPECT_EQ(CheckingRows("101 12/03 5 102 12/04", CheckingMode::Check, false, 2025).size(), 1u);
    // A line break before the first check does not shift the groups.
    EXPECT_EQ(CheckingRows("\r\n 101 12/03 5\n", CheckingMode::Check, false, 2025),
              std::vector{Row({"12/03/2025", "101", "", "", "", "5", ""})});
}

TEST(StatementPaste, CardLines)
{
    const auto rows = CardRows("12/03 12/05 7781 COFFEE SHOP DOWNTOWN 4.50\r\n"
                               "12/06 12/07 7781 $1,020.00\r\n"
                               "\r\n"
                               "  \r\n" // spaces only
                               "12/08\n",
                               false, 2025);
    const std::vector<EntryTexts> expected = {
        Row({"12/05/2025", "", "COFFEE SHOP DOWNTOWN", "", "", "4.5", ""}),
        Row({"12/07/2025", "", "", "", "", "1020", ""}),
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(CardRows("", false, 2025).empty());
}
