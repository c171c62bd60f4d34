/*
 * Checks that FirstRefusedRow and ReadRows pick the same refused entry row, that refusal messages
 * quote the refused cell cut to sixty characters, and that accepted rows become records with
 * trimmed texts. Each case pairs some rows with the 1-based transaction expected to be refused (0
 * for none) and that row's refused text. The loop runs both entry points on every case and checks
 * that the refusal's cell index points at that text in its row. The last test reads three good
 * rows and checks each record's fields, and that repeated payees and categories share one string's
 * data.
 */
#include "import/RowCheck.h"
#include "platform/Text.h"

#include "EntryRow.h"

#include <gtest/gtest.h>

using importer::FirstRefusedRow;

TEST(RowCheck, NamesTheFirstRowTheEntryRowWouldRefuse)
{
    // A fixed now keeps results independent of the clock; the last test shows its hour carried
    // into each record's date.
    const platform::Date now = platform::Date::FromFields(2024, 1, 31, 9, 0, 0);
    const auto good = Row({"3/15/2024", "", "Shop", "", "", "45", ""});
    const struct {
        std::vector<importer::EntryTexts> rows;
        int transaction; // 0: none refused
        const char* text;
    } cases[] = {
        {{}, 0, ""},
        {{good, Row({"2/29/24"})}, 0, ""},
        {{good, Row({"2/30/2024"}), Row({"x"})}, 2, "2/30/2024"},
        {{Row({"12/05/24/2024"})}, 1, "12/05/24/2024"},
        {{good, good, Row({""})}, 3, ""},
        // Amounts as Record reads them: a plain number with commas, blanks around it.
        {{Row({"3/1/24", "", "", "", "", " 1,234.50 ", ""}), Row({"3/1/24", "", "", "", "", "", "-7"})}, 0, ""},
        {{good, Row({"3/1/24", "", "", "", "", "(8.00)", ""})}, 2, "(8.00)"},
        {{Row({"3/1/24", "", "", "", "", "", "1e3"})}, 1, "1e3"},
        {{Row({"3/1/24", "", "", "", "", "$5", "x"})}, 1, "$5"}, // the payment is looked at first
        {{Row({"3/32/24", "", "", "", "", "x", ""})}, 1, "3/32/24"}, // and the date before it
    };
    for (const auto& c : cases) {
        const auto refused = FirstRefusedRow(c.rows, now);
        // A missing refusal counts as 0, so a case's 0 matches only when no row is refused.
        EXPECT_EQ(refused ? refused->transaction : 0, c.transaction) << c.text;
        // Reading the rows into records refuses the same row, and then makes no records.
        const importer::RowRecords read = importer::ReadRows(importer::RowsOf(c.rows), now);
        EXPECT_EQ(read.refused ? read.refused->transaction : 0, c.transaction) << c.text;
        // Any refused row means no records at all; otherwise there is one record per row, so the
        // empty case expects 0 either way.
        EXPECT_EQ(read.records.size(), refused ? 0u : c.rows.size());
        if (refused) {
            // transaction is 1-based, so the row index is one less: in the case {good,
            // "2/30/2024", "x"} transaction 2 is row 1, and the later row "x" is never reached.
            const importer::EntryTexts& row = c.rows[size_t(refused->transaction - 1)];
            EXPECT_EQ(refused->text, QString::fromUtf8(c.text));
            // The cell index must select exactly the quoted text in that row, tying the refusal to
            // one column.
            EXPECT_EQ(row[size_t(refused->cell)], refused->text);
        }
    }
    // The quoted text holds "%1" and must come out literally, not as a placeholder.
    EXPECT_EQ(importer::RefusalMessage({2, ledger::ColDate, "%1/2"}),
              "Transaction 2 has a date that cannot be read: \"%1/2\". Nothing was imported.");
    EXPECT_EQ(importer::RefusalMessage({4, ledger::ColDeposit, "1e3"}),
              "Transaction 4 has an amount that cannot be read: \"1e3\". Nothing was imported.");
}

TEST(RowCheck, MessagesQuoteAtMostSixtyCharactersOfTheRefusedText)
{
    const QString sixty(60, u'x');
    // One emoji takes two UTF-16 units, so after 59 x's it spans units 60 and 61; the expected
    // quote drops the whole pair rather than keeping half of it.
    const QString pair = QStringLiteral(u"\U0001F600");
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {"12/05/24", "\"12/05/24\""},
        {"", "\"\""},
        {sixty, u'"' + sixty + u'"'},
        {sixty + u'y', u'"' + sixty + QStringLiteral(u"\u2026\"")},
        {QString(59, u'x') + pair, u'"' + QString(59, u'x') + QStringLiteral(u"\u2026\"")}, // never half a character
        {QString(1'000'000, u'z'), u'"' + QString(60, u'z') + QStringLiteral(u"\u2026\"")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::QuotedExcerpt(c.text), c.quoted) << c.text.size();
    // RefusalMessage applies the same sixty-character cut as QuotedExcerpt.
    EXPECT_EQ(importer::RefusalMessage({1, ledger::ColDate, QString(100'000, u'9')}),
              "Transaction 1 has a date that cannot be read: \"" + QString(60, u'9')
                  + QStringLiteral(u"\u2026\". Nothing was imported."));
}

// The records an import commits are the ones Record would make of the same cells, and the
// payees and categories that repeat are one shared text each.
TEST(RowCheck, ReadsRowsIntoTheRecordsRecordWouldMake)
{
    const platform::Date now = platform::Date::FromFields(2024, 1, 31, 9, 0, 0);
    const std::vector<importer::EntryTexts> rows = {
        Row({" 3/15/24 ", "101", " Corner Shop ", "Food ", " lunch ", "1,234.50", ""}),
        Row({"3/16/2024", "", "Corner Shop", "Food", "", "", "20"}),
        Row({"3/17/2024", "x", "Payroll", "", "", "0", "2000"}),
    };
    const importer::RowRecords read = importer::ReadRows(importer::RowsOf(rows), now);
    ASSERT_EQ(read.records.size(), 3u);
    const cRecord &a = *read.records[0], &b = *read.records[1], &c = *read.records[2];
    EXPECT_EQ(a.DateText(), "3/15/2024");
    EXPECT_EQ(a.txDate->Hour(), 9);
    EXPECT_EQ(a.CheckNumber, 101);
    EXPECT_EQ(a.Payee, "Corner Shop");
    EXPECT_EQ(a.Category, "Food");
    EXPECT_EQ(a.Memo, "lunch");
    // The payment "1,234.50" gives a negative amount and row b's deposit "20" a positive one; row
    // c has payment "0" and deposit "2000", giving 2000.
    EXPECT_EQ(a.Amount, -1234.5);
    EXPECT_EQ(a.index, -1); // placed when committed
    EXPECT_EQ(b.Amount, 20);
    EXPECT_EQ(c.CheckNumber, 0);
    EXPECT_EQ(c.Amount, 2000);
    // Equal data pointers show row b's payee and category reuse row a's strings, even though row
    // a's cells were padded with blanks before trimming.
    EXPECT_EQ(b.Payee.constData(), a.Payee.constData());
    EXPECT_EQ(b.Category.constData(), a.Category.constData());
    EXPECT_NE(&a, &b);
}
