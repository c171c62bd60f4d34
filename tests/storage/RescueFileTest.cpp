// Writing and reading the rescue file, including files this program did not write.
#include "storage/RescueFile.h"

#include "LedgerFixtures.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testledger::Day;
using testledger::MakeRecord;
using testledger::ReadAll;

// An empty ledger must write exactly the four container tags and nothing else, and those tags
// alone must read back as a valid ledger with no records.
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
    // Each record probes one risk: a later date placed first, a missing date, non-ASCII text with
    // a quote, an inexact sum, a negative check number, and a memo that looks like closing tags.
    const std::vector<cRecordPtr> records = {
        MakeRecord(Day(2021, 3, 16), "Later first in file", -12.5, 0, "Food", "", 1),
        MakeRecord(std::nullopt, QString(58, 'P'), 1000, 7, "", "", 0),
        MakeRecord(Day(2021, 3, 15), QString::fromUtf8("Café ☕ O'Brien"), 0.1 + 0.2, -1, "Salary",
                   "</Memo></Record></Records>", 5),
    };
    // nullopt means the write worked; any other value is the error message.
    ASSERT_EQ(storage::WriteRescueFile(path, records), std::nullopt);

    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(bytes.startsWith("<Ledger><Records><Record><Amount>-12.5</Amount>"));
    EXPECT_TRUE(bytes.endsWith("</Record></Records></Ledger>"));
    EXPECT_TRUE(bytes.contains("<Amount>1000</Amount>"));
    // A record with no date is written as 1/1/1899 rather than being left out.
    EXPECT_TRUE(bytes.contains("<Date>1/1/1899</Date>"));
    // The 58-byte payee encodes to 80 Base64 characters, so it is the only field long enough to be
    // wrapped.
    EXPECT_EQ(bytes.count("\r\n"), 1); // only inside the long payee's Base64
    // Every byte must be ASCII, so the café, emoji and tag-like memo all had to travel encoded.
    for (const char c : bytes)
        EXPECT_TRUE(c > 0) << "non-ASCII byte";

    const auto read = storage::ReadRescueFile(path);
    ASSERT_TRUE(read.ok()) << read.error->toStdString();
    ASSERT_EQ(read.records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) { // file order; the window sorts
        SCOPED_TRACE(i);
        EXPECT_EQ(read.records[i]->Payee, records[i]->Payee);
        // Exact equality on 0.1 + 0.2 requires the writer to print enough digits to rebuild the
        // same double.
        EXPECT_EQ(read.records[i]->Amount, records[i]->Amount);
        EXPECT_EQ(read.records[i]->CheckNumber, records[i]->CheckNumber);
        EXPECT_EQ(read.records[i]->Category, records[i]->Category);
        EXPECT_EQ(read.records[i]->Memo, records[i]->Memo);
        EXPECT_EQ(read.records[i]->index, records[i]->index);
        // DateText is compared rather than txDate because a missing date does not come back as
        // missing.
        EXPECT_EQ(read.records[i]->DateText(), records[i]->DateText());
    }
    EXPECT_EQ(read.records[1]->txDate->Year(), 1899);
}

TEST(RescueFile, ReadsOddButValidTexts)
{
    // Each case gives a text, the number of records it should yield, and the payee and amount
    // expected in the first record.
    struct Case {
        const char* text;
        size_t count;
        const char* firstPayee;
        double firstAmount;
    } cases[] = {
        // blank text between records is skipped
        {"<Ledger><Records>\r\n <Record><Payee>QQ==</Payee><Amount>2</Amount></Record>\n</Records></Ledger>", 1, "A",
         2},
        // fields in any order, white space between them, missing fields empty
        {"<Records><Record>\n <Amount>-4</Amount>\n <Payee>QQ==</Payee>\n</Record><Record></Record></Records>", 2, "A",
         -4},
        // invalid Base64 decodes to whatever its valid characters give
        {"<Records><Record><Payee>@Q@Q==!</Payee></Record></Records>", 1, "A", 0},
    };
    for (const Case& c : cases) {
        const auto read = storage::ParseRescueText(c.text);
        // Any of these oddities making the parse fail would break reading files this program did
        // not write.
        ASSERT_TRUE(read.ok()) << c.text;
        ASSERT_EQ(read.records.size(), c.count) << c.text;
        EXPECT_EQ(read.records[0]->Payee, c.firstPayee) << c.text;
        EXPECT_EQ(read.records[0]->Amount, c.firstAmount) << c.text;
    }
}

TEST(RescueFile, RefusesTextsThatAreNoRescueFile)
{
    // These texts include empty, foreign, truncated, wrongly cased and damaged files. As a const
    // char*, the SQLite header ends at its first NUL.
    const char* texts[] = {
        "",
        "just some notes",
        "<Ledger><Records><Record><Amount>1</Amount></Record>", // cut short
        "<Ledger></Records></Ledger>",
        "<ledger><records></records></ledger>",
        "SQLite format 3\0\x10\x00",
        // Damaged records: refused whole, since any record read from them is made up.
        "<Ledger><Records><Record><Amount>3</Amount></Records></Ledger>", // no </Record>
        "<Records><Record><Amount>1</Amount></Record><Record><Amount>3</Record></Records>", // no </Amount>
        "<Records><Record><Amount>1</Payee></Record></Records>", // wrong end tag
        "<Records><Record><Payee><Memo>QQ==</Memo></Payee></Record></Records>", // nested
        "<Records><Record><Record><Amount>1</Amount></Record></Record></Records>",
        "<Records><Record><Note>QQ==</Note><Amount>1</Amount></Record></Records>", // unknown tag
        "<Records><Record><payee>QQ==</payee></Record></Records>",
        "<Records><Record></Record><Extra></Extra></Records>",
        "<Records>junk<Record><Payee>QQ==</Payee></Record></Records>", // stray text
        "<Records><Record><Amount>1</Amount></Record>x</Records>",
        "<Records><Record><Amount>1</Amount>x</Record></Records>",
    };
    for (const char* text : texts) {
        const auto read = storage::ParseRescueText(text);
        EXPECT_FALSE(read.ok()) << text;
        // A refused text yields no records at all, not the records read before the damage.
        EXPECT_TRUE(read.records.empty());
    }
}

TEST(RescueFile, FileErrorsComeBackAndLeaveOldFileWhole)
{
    QTemporaryDir dir;
    // A missing file and a folder must both come back as errors.
    EXPECT_FALSE(storage::ReadRescueFile(dir.filePath("missing.cvlr")).ok());
    EXPECT_FALSE(storage::ReadRescueFile(dir.path()).ok()); // a folder

    const std::vector<cRecordPtr> one = {MakeRecord(Day(2021, 1, 1), "x", 1)};
    // The write reports an error, not nullopt, when the parent folders are absent or the path is a
    // folder.
    EXPECT_NE(storage::WriteRescueFile(dir.filePath("no/such/folder/a.cvlr"), one), std::nullopt);
    EXPECT_NE(storage::WriteRescueFile(dir.path(), one), std::nullopt);

    // A full disk (here a file-size limit) gives the system's reason, not "Unknown
    // error", and leaves nothing behind.
    std::vector<cRecordPtr> many(100, MakeRecord(Day(2021, 1, 1), QString(100, 'p'), 1));
    {
        // Each record's 100-character payee alone needs 136 Base64 characters, so 100 records
        // overrun the 1000-byte limit many times over.
        testledger::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.ok());
        const auto error = storage::WriteRescueFile(dir.filePath("full.cvlr"), many);
        // value_or("written") makes an unexpected success show up as "written", not as a wrong
        // message.
        EXPECT_EQ(error.value_or("written").toStdString(), std::strerror(EFBIG));
    }
    // No files, hidden ones included, may remain: neither the partial write nor any temporary file
    // from the failed writes.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    const QString path = dir.filePath("a.cvlr");
    ASSERT_EQ(storage::WriteRescueFile(path, one), std::nullopt);
    const QByteArray first = ReadAll(path);
    // Rewriting with no records must shrink the file to the empty form, not leave the old record's
    // bytes after it.
    ASSERT_EQ(storage::WriteRescueFile(path, {}), std::nullopt); // replaced whole, nothing left over
    EXPECT_EQ(ReadAll(path), "<Ledger><Records></Records></Ledger>");
    EXPECT_NE(first, ReadAll(path));
}

} // namespace
