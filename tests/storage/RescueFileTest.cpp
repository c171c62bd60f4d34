// Writing and reading the rescue file, including files this program did not write.
#include "storage/RescueFile.h"

#include "LedgerFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testledger::Day;
using testledger::MakeRecord;
using testledger::ReadAll;

TEST(RescueFile, EmptyLedgerIsFourTags)
{
    EXPECT_EQ(storage::RescueText({}), "<Ledger><Records></Records></Ledger>");
    const auto read = storage::ParseRescueText("<Ledger><Records></Records></Ledger>");
    EXPECT_TRUE(read.ok());
    EXPECT_TRUE(read.records.empty());
}

TEST(RescueFile, RoundTripThroughAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvale.cvlr");
    const std::vector<cRecordPtr> records = {
        MakeRecord(Day(2021, 3, 16), "Later first in file", -12.5, 0, "Food", "", 1),
        MakeRecord(std::nullopt, QString(58, 'P'), 1000, 7, "", "", 0),
        MakeRecord(Day(2021, 3, 15), QString::fromUtf8("Café ☕ O'Brien"), 0.1 + 0.2, -1, "Salary",
                   "</Memo></Record></Records>", 5),
    };
    ASSERT_EQ(storage::WriteRescueFile(path, records), std::nullopt);

    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(bytes.startsWith("<Ledger><Records><Record><Amount>-12.5</Amount>"));
    EXPECT_TRUE(bytes.endsWith("</Record></Records></Ledger>"));
    EXPECT_TRUE(bytes.contains("<Amount>1000</Amount>"));
    EXPECT_TRUE(bytes.contains("<Date>1/1/1899</Date>"));
    EXPECT_EQ(bytes.count("\r\n"), 1); // only inside the long payee's Base64
    for (const char c : bytes)
        EXPECT_TRUE(c > 0) << "non-ASCII byte";

    const auto read = storage::ReadRescueFile(path);
    ASSERT_TRUE(read.ok()) << read.error->toStdString();
    ASSERT_EQ(read.records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) { // file order; the window sorts
        SCOPED_TRACE(i);
        EXPECT_EQ(read.records[i]->Payee, records[i]->Payee);
        EXPECT_EQ(read.records[i]->Amount, records[i]->Amount);
        EXPECT_EQ(read.records[i]->CheckNumber, records[i]->CheckNumber);
        EXPECT_EQ(read.records[i]->Category, records[i]->Category);
        EXPECT_EQ(read.records[i]->Memo, records[i]->Memo);
        EXPECT_EQ(read.records[i]->index, records[i]->index);
        EXPECT_EQ(read.records[i]->DateText(), records[i]->DateText());
    }
    EXPECT_EQ(read.records[1]->txDate->Year(), 1899);
}

TEST(RescueFile, ReadsOddButValidTexts)
{
    struct Case {
        const char* text;
        size_t count;
        const char* firstPayee;
        double firstAmount;
    } cases[] = {
        // blank text between records is skipped
        {"<Ledger><Records>\r\n <Record><Payee>QQ==</Payee><Amount>2</Amount></Record>\n</Records></Ledger>", 1, "A", 2},
        // non-blank text before the first record becomes a record of its own
        {"<Ledger><Records>junk<Record><Payee>QQ==</Payee></Record></Records></Ledger>", 2, "", 0},
        // invalid Base64 decodes to whatever its valid characters give
        {"<Records><Record><Payee>@Q@Q==!</Payee></Record></Records>", 1, "A", 0},
        // the last record without its end tag still yields its fields
        {"<Records><Record><Amount>3</Amount></Records>", 1, "", 3},
    };
    for (const Case& c : cases) {
        const auto read = storage::ParseRescueText(c.text);
        ASSERT_TRUE(read.ok()) << c.text;
        ASSERT_EQ(read.records.size(), c.count) << c.text;
        EXPECT_EQ(read.records[0]->Payee, c.firstPayee) << c.text;
        EXPECT_EQ(read.records[0]->Amount, c.firstAmount) << c.text;
    }
    const auto junk = storage::ParseRescueText("<Records>junk<Record></Record></Records>");
    EXPECT_EQ(junk.records[0]->index, 0);
    EXPECT_EQ(junk.records[0]->CheckNumber, 0);
}

TEST(RescueFile, RefusesTextsThatAreNoRescueFile)
{
    const char* texts[] = {
        "",
        "just some notes",
        "<Ledger><Records><Record><Amount>1</Amount></Record>", // cut short
        "<Ledger></Records></Ledger>",
        "<ledger><records></records></ledger>",
        "SQLite format 3\0\x10\x00",
    };
    for (const char* text : texts) {
        const auto read = storage::ParseRescueText(text);
        EXPECT_FALSE(read.ok()) << text;
        EXPECT_TRUE(read.records.empty());
    }
}

TEST(RescueFile, FileErrorsComeBackAndLeaveOldFileWhole)
{
    QTemporaryDir dir;
    EXPECT_FALSE(storage::ReadRescueFile(dir.filePath("missing.cvlr")).ok());
    EXPECT_FALSE(storage::ReadRescueFile(dir.path()).ok()); // a folder

    const std::vector<cRecordPtr> one = {MakeRecord(Day(2021, 1, 1), "x", 1)};
    EXPECT_NE(storage::WriteRescueFile(dir.filePath("no/such/folder/a.cvlr"), one), std::nullopt);
    EXPECT_NE(storage::WriteRescueFile(dir.path(), one), std::nullopt);

    const QString path = dir.filePath("a.cvlr");
    ASSERT_EQ(storage::WriteRescueFile(path, one), std::nullopt);
    const QByteArray first = ReadAll(path);
    ASSERT_EQ(storage::WriteRescueFile(path, {}), std::nullopt); // replaced whole, nothing left over
    EXPECT_EQ(ReadAll(path), "<Ledger><Records></Records></Ledger>");
    EXPECT_NE(first, ReadAll(path));
}

} // namespace
