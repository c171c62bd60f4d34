// Saving and opening the SQLite ledger file, and every way it can fail.
#include "storage/LedgerFile.h"
#include "storage/RescueFile.h"

#include "LedgerFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

using storage::LedgerStage;
using testledger::Day;
using testledger::MakeRecord;
using testledger::RawDb;

// Each test gets its own QTemporaryDir, which is deleted with the fixture, so file names can
// repeat across tests without clashing. Path turns a Latin-1 name into a full path inside that
// folder.
class LedgerFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Records are compared field by field, because an opened ledger holds new record objects
    // rather than the saved ones. ASSERT_EQ on the sizes ends only this helper, so the calling
    // test carries on. Dates are compared through DateText, so an undated record that was saved
    // matches the 1/1/1899 record that comes back.
    static void ExpectSame(const std::vector<cRecordPtr>& got, const std::vector<cRecordPtr>& want)
    {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i]->Payee, want[i]->Payee);
            EXPECT_EQ(got[i]->Amount, want[i]->Amount);
            EXPECT_EQ(got[i]->CheckNumber, want[i]->CheckNumber);
            EXPECT_EQ(got[i]->Category, want[i]->Category);
            EXPECT_EQ(got[i]->Memo, want[i]->Memo);
            EXPECT_EQ(got[i]->index, want[i]->index);
            // The record read back must always hold a date value, even when the record it is
            // compared with has none.
            ASSERT_TRUE(got[i]->txDate); // undated records come back as 1/1/1899
            EXPECT_EQ(got[i]->DateText(), want[i]->DateText());
        }
    }

    // Six records that between them cover every hard case. The quote in O'Brien and the already
    // doubled quotes in the memo must be escaped. Three records share one day and differ only in
    // index. One record is undated. Texts run to 300, 256 and 1000 characters. The amount 0.1 +
    // 0.2 is not exactly 0.3, so it only round-trips at full precision. There is a negative check
    // number, payee text that looks like SQL and contains non-ASCII characters, and a memo with an
    // embedded NUL.
    std::vector<cRecordPtr> Ledger() const
    {
        return {
            MakeRecord(Day(2021, 3, 15), "O'Brien", -12.5, 0, "Groceries", "it''s", 0),
            MakeRecord(Day(2021, 3, 15), "Same day, second", 1000, 101, "Salary", "", 1),
            MakeRecord(Day(2021, 3, 15), "Same day, third", -0.01, 102, "", "", 2),
            MakeRecord(std::nullopt, "Undated", 3.5, 0, "", "", 3),
            MakeRecord(Day(2022, 1, 2), QString(300, 'p'), 0.1 + 0.2, -5, QString(256, 'c'), QString(1000, 'm'), 4),
            MakeRecord(Day(2022, 1, 3), QString::fromUtf8("Café ☕ \"quoted\"; DROP TABLE Records;--"), 1e15, 0, "",
                       QStringLiteral("nul\0inside"), 5),
        };
    }
};

// A full save followed by an open must give back every field of every record in the Ledger
// fixture.
TEST_F(LedgerFile, SaveAndOpenRoundTrip)
{
    const auto records = Ledger();
    const auto saved = storage::SaveLedger(Path("a.cvlsf"), records);
    ASSERT_TRUE(saved.ok()) << saved.error->Text().toStdString();
    // A save that succeeds returns with its database still held in the result.
    EXPECT_TRUE(saved.db);

    auto opened = storage::OpenLedger(Path("a.cvlsf"));
    ASSERT_TRUE(opened.ok()) << opened.error->Text().toStdString();
    ExpectSame(opened.records, records);
    // Index 3 is the fixture's undated record, and it comes back with the year 1899.
    EXPECT_EQ(opened.records[3]->txDate->Year(), 1899);
    EXPECT_FALSE(opened.damage.any()); // "1/1/1899" is a record without a date, not damage
    EXPECT_EQ(storage::DamageMessage(opened.damage), "");

    // A record borrowed by someone else outlives the ledger it was read into.
    cRecordPtr kept = opened.records[1];
    // Assigning {} drops the result's records vector. kept holds its own cRecordPtr, and the test
    // reads through it afterwards.
    opened = {};
    EXPECT_EQ(kept->Payee, "Same day, second");
}

TEST_F(LedgerFile, WritesTheExactTableAndColumnTypes)
{
    ASSERT_TRUE(storage::SaveLedger(Path("a.cvlsf"), {MakeRecord(Day(2021, 3, 15), "x", -2, 7, "", "", 3)}).ok());
    RawDb db(Path("a.cvlsf"));
    // sqlite_master stores the CREATE statement without its closing semicolon, so one is appended
    // before comparing it with kCreateRecordsTable.
    EXPECT_EQ(db.Text("SELECT sql FROM sqlite_master WHERE name='Records'") + ";",
              std::string(storage::kCreateRecordsTable));
    // typeof shows that RecordIndex is stored as a real even though the index 3 is a whole number,
    // so it prints as "3.0". The date is written as month/day/year with no leading zeros.
    EXPECT_EQ(db.Text("SELECT typeof(RecordIndex) || ' ' || RecordIndex || ' ' || RecordDate FROM Records"),
              "real 3.0 3/15/2021");
}

TEST_F(LedgerFile, EmptyLedgerSavesAnEmptyTable)
{
    // A full ledger is written first, so the empty save that follows must replace it rather than
    // write into a fresh file.
    ASSERT_TRUE(storage::SaveLedger(Path("e.cvlsf"), Ledger()).ok());
    ASSERT_TRUE(storage::SaveLedger(Path("e.cvlsf"), {}).ok()); // replaces, leaves nothing behind
    const auto opened = storage::OpenLedger(Path("e.cvlsf"));
    ASSERT_TRUE(opened.ok());
    EXPECT_TRUE(opened.records.empty());
    // With no records, the script is just the transaction around nothing.
    EXPECT_EQ(storage::SaveScript({}), "BEGIN TRANSACTION;\nCOMMIT;\n");
}

TEST_F(LedgerFile, SaveScriptIsValidSqlGivingTheSameRows)
{
    const auto records = Ledger();
    const QString script = storage::SaveScript(records);
    // Columns go in the order Amount, Category, CheckNumber, Memo, Payee, RecordDate, RecordIndex.
    // The memo already holds two quotes, and each is doubled again, giving four. The single quote
    // in O'Brien is doubled.
    EXPECT_TRUE(script.contains("VALUES (-12.5,'Groceries',0,'it''''s','O''Brien','3/15/2021',0);\n"));
    // The undated record at index 3 is written with the date text 1/1/1899.
    EXPECT_TRUE(script.contains("'1/1/1899',3);\n"));

    // The literal script minus the NUL-holding record, which literal SQL text cannot carry.
    const std::vector<cRecordPtr> plain(records.begin(), records.end() - 1);
    // The table is created by hand because the script holds only the transaction and its INSERTs,
    // with no CREATE.
    RawDb db(Path("s.cvlsf"));
    ASSERT_EQ(db.Exec(storage::kCreateRecordsTable), "");
    // Exec returns empty text on success, which is what every use in this file checks for.
    ASSERT_EQ(db.Exec(storage::SaveScript(plain).toUtf8().constData()), "");
    const auto opened = storage::OpenLedger(Path("s.cvlsf"));
    ASSERT_TRUE(opened.ok());
    ExpectSame(opened.records, plain);
}

// Saving over a file must replace only Records and leave other tables alone.
TEST_F(LedgerFile, SaveAsKeepsOtherTables)
{
    {
        RawDb db(Path("o.cvlsf"));
        // The old Records table has a single Amount column. The save replaces it with the full
        // schema, while Notes stays as it is.
        ASSERT_EQ(db.Exec("CREATE TABLE Notes (t TEXT); INSERT INTO Notes VALUES ('keep me');"
                          "CREATE TABLE Records (Amount FLOAT); INSERT INTO Records VALUES (99);"),
                  "");
    }
    const std::vector<cRecordPtr> one = {MakeRecord(Day(2021, 1, 1), "New", 5)};
    ASSERT_TRUE(storage::SaveLedger(Path("o.cvlsf"), one).ok());
    EXPECT_EQ(RawDb(Path("o.cvlsf")).Text("SELECT t FROM Notes"), "keep me");
    const auto opened = storage::OpenLedger(Path("o.cvlsf"));
    ASSERT_TRUE(opened.ok());
    ExpectSame(opened.records, one);
}

// Values that are NULL, empty, or numbers stored as text must each read back as something.
TEST_F(LedgerFile, ReadsEmptyValuesAndNumbersStoredAsText)
{
    {
        RawDb db(Path("v.cvlsf"));
        ASSERT_EQ(db.Exec(storage::kCreateRecordsTable), "");
        // Row 1 is all NULL and row 2 is all empty text. Row 3 holds numbers and a zero-padded
        // date as text. Row 4 holds a real amount too large for plain notation and a negative
        // fractional check number.
        ASSERT_EQ(db.Exec("INSERT INTO Records VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
                          "INSERT INTO Records VALUES ('', '', '', '', '', '', '');"
                          "INSERT INTO Records VALUES ('-4.25', 'c', '12.9', 'm', 'p', '03/05/2021', '3.0');"
                          "INSERT INTO Records VALUES (-1e16, 'c', -7.9, 'm', 'p', '1/1/1899', 2.0);"),
                  "");
    }
    const auto opened = storage::OpenLedger(Path("v.cvlsf"));
    ASSERT_TRUE(opened.ok());
    ASSERT_EQ(opened.records.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        const cRecord& r = *opened.records[i];
        EXPECT_EQ(r.Amount, 0);
        EXPECT_EQ(r.CheckNumber, 0);
        EXPECT_EQ(r.index, 0);
        EXPECT_EQ(r.Payee, "");
        EXPECT_FALSE(r.txDate); // an empty date is no date; a save writes it as 1/1/1899
    }
    // Those two could not be read; the plain number stored as text could.
    EXPECT_EQ(opened.damage.count, 2u);
    EXPECT_EQ(opened.damage.first, 1u);
    EXPECT_EQ(opened.damage.date, "");
    EXPECT_EQ(opened.damage.amount, "");
    EXPECT_EQ(opened.records[2]->Amount, -4.25);
    EXPECT_EQ(opened.records[2]->CheckNumber, 12);
    EXPECT_EQ(opened.records[2]->index, 3);
    EXPECT_EQ(opened.records[2]->DateText(), "3/5/2021");
    EXPECT_EQ(opened.records[3]->Amount, -1e16); // the engine's text would be "-1.0e+16"
    EXPECT_EQ(opened.records[3]->CheckNumber, -7);
    EXPECT_EQ(opened.records[3]->index, 2);
}

// Other programs store more after the year; the day is kept through an open, a save and
// another open, and so is the rescue file's copy.
TEST_F(LedgerFile, StoredDatesWithTextAfterTheYearKeepTheirDay)
{
    // Each case pairs a stored date text with the date expected after opening. The two-digit year
    // in '03/19/21' reads as 2021, while the four-digit '0097' stays year 97.
    const struct {
        const char* stored;
        const char* date;
    } cases[] = {
        {"3/15/2021 10:15:00.250", "3/15/2021"}, {"3/16/2021 1:00 PM EST", "3/16/2021"}, {"3/17/2021.", "3/17/2021"},
        {"3/18/2021T10:15", "3/18/2021"},        {"03/19/21 08:00", "3/19/2021"},        {"3/20/0097", "3/20/0097"},
    };
    {
        RawDb db(Path("d.cvlsf"));
        ASSERT_EQ(db.Exec(storage::kCreateRecordsTable), "");
        for (const auto& c : cases)
            ASSERT_EQ(db.Exec(QStringLiteral("INSERT INTO Records VALUES (-1, '', 0, '', 'p', '%1', 0);")
                                  .arg(QString::fromUtf8(c.stored))
                                  .toStdString()
                                  .c_str()),
                      "");
    }
    // Collects every record's DateText in order, so each read path can be compared against the
    // want list in one check.
    const auto dates = [](const std::vector<cRecordPtr>& records) {
        QStringList texts;
        for (const cRecordPtr& r : records)
            texts << r->DateText();
        return texts;
    };
    QStringList want;
    for (const auto& c : cases)
        want << QString::fromUtf8(c.date);

    const auto opened = storage::OpenLedger(Path("d.cvlsf"));
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(dates(opened.records), want);
    // The opened records are saved over the same file and opened again, and the day must still be
    // there.
    ASSERT_TRUE(storage::SaveLedger(Path("d.cvlsf"), opened.records).ok());
    EXPECT_EQ(dates(storage::OpenLedger(Path("d.cvlsf")).records), want);

    // WriteRescueFile returns nullopt when the write succeeds.
    ASSERT_EQ(storage::WriteRescueFile(Path("d.cvlr"), opened.records), std::nullopt);
    EXPECT_EQ(dates(storage::ReadRescueFile(Path("d.cvlr")).records), want);
    // A rescue file written by hand or by another program, its dates as stored above.
    QByteArray text = storage::RescueText(opened.records);
    for (const auto& c : cases)
        text.replace("<Date>" + QByteArray(c.date) + "</Date>", "<Date>" + QByteArray(c.stored) + "</Date>");
    EXPECT_EQ(dates(storage::ParseRescueText(text).records), want);
}

// Rows whose date or amount cannot be read are kept and counted. They do not make the open fail.
TEST_F(LedgerFile, DamagedRowsOpenAndAreCounted)
{
    {
        RawDb db(Path("d.cvlsf"));
        ASSERT_EQ(db.Exec(storage::kCreateRecordsTable), "");
        // Rows 0 and 1 are sound: 1/1/1899 is how an undated record is stored. The other nine each
        // have a bad, NULL or empty date, a bad or missing amount, or both.
        ASSERT_EQ(db.Exec("INSERT INTO Records VALUES (5, 'c', 0, 'm', 'good', '3/1/2021', 0);"
                          "INSERT INTO Records VALUES (-2, 'c', 0, 'm', 'undated', '1/1/1899', 1);"
                          "INSERT INTO Records VALUES (7, 'c', 0, 'm', 'bad day', '13/45/2024', 2);"
                          "INSERT INTO Records VALUES ('abc', 'c', 0, 'm', 'bad amount', '3/2/2021', 3);"
                          "INSERT INTO Records VALUES (8, 'c', 0, 'm', 'null day', NULL, 4);"
                          "INSERT INTO Records VALUES (9, 'c', 0, 'm', 'empty day', '', 5);"
                          "INSERT INTO Records VALUES (10, 'c', 0, 'm', 'one slash', '3/2021', 6);"
                          "INSERT INTO Records VALUES ('', 'c', 0, 'm', 'empty amount', '3/3/2021', 7);"
                          "INSERT INTO Records VALUES (NULL, 'c', 0, 'm', 'null amount', '3/4/2021', 8);"
                          "INSERT INTO Records VALUES ('12abc', 'c', 0, 'm', 'trailing text', '3/5/2021', 9);"
                          "INSERT INTO Records VALUES ('x', 'c', 0, 'm', 'both', 'never', 10);"),
                  "");
    }
    const auto opened = storage::OpenLedger(Path("d.cvlsf"));
    ASSERT_TRUE(opened.ok()) << opened.error->Text().toStdString(); // never refused for this
    ASSERT_EQ(opened.records.size(), 11u);
    const auto& r = opened.records;
    EXPECT_EQ(r[0]->DateText(), "3/1/2021");
    EXPECT_EQ(r[1]->txDate->Year(), 1899);
    // Rows 2, 4, 5, 6 and 10 have a date that cannot be used: out of range, NULL, empty, missing a
    // part, or not a date.
    for (int i : {2, 4, 5, 6, 10}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(r[i]->txDate); // shown without a date, saved as 1/1/1899
        EXPECT_EQ(r[i]->DateText(), "1/1/1899");
    }
    EXPECT_EQ(r[2]->Amount, 7);
    for (int i : {3, 7, 8, 10})
        EXPECT_EQ(r[i]->Amount, 0) << i;
    EXPECT_EQ(r[9]->Amount, 12); // what Val reads, as before; still counted
    EXPECT_EQ(r[3]->DateText(), "3/2/2021");
    EXPECT_EQ(r[3]->Payee, "bad amount");

    // Nine rows are counted, because only rows 0 and 1 are whole. Record 3, which is r[2], is the
    // first damaged one. Its amount was fine, so amount is nullopt: each field of the damage
    // describes the first damaged record only.
    EXPECT_EQ(opened.damage.count, 9u);
    EXPECT_EQ(opened.damage.first, 3u);
    EXPECT_EQ(opened.damage.date, "13/45/2024");
    EXPECT_EQ(opened.damage.amount, std::nullopt);
    EXPECT_EQ(storage::DamageMessage(opened.damage),
              "9 records could not be read: they are shown without their stored date or amount, and saving writes them "
              "as shown. The first is record 3, with the payee \"bad day\": its date \"13/45/2024\" is not a date, so "
              "it is shown as 1/1/1899 at the top of the register.");
}

TEST_F(LedgerFile, TextAmountsAreReadWhenTheyArePlainNumbers)
{
    // Another program's table that keeps its amounts as text.
    {
        RawDb db(Path("t.cvlsf"));
        // Amount is declared TEXT, so by SQLite's column affinity even the numeric values 12 and
        // 2.5 are stored as text.
        ASSERT_EQ(db.Exec("CREATE TABLE Records (Amount TEXT, Category TEXT, CheckNumber INTEGER, Memo TEXT, "
                          "Payee TEXT, RecordDate TEXT, RecordIndex DOUBLE)"),
                  "");
        // Texts that must read as numbers: plain, padded with spaces, with a leading plus, with a
        // leading or trailing point, and -0 padded with tabs.
        ASSERT_EQ(db.Exec("INSERT INTO Records VALUES ('-4.25', '', 0, '', '', '3/1/2021', 0),"
                          "(' 7 ', '', 0, '', '', '3/1/2021', 1), ('+3', '', 0, '', '', '3/1/2021', 2),"
                          "('.5', '', 0, '', '', '3/1/2021', 3), ('5.', '', 0, '', '', '3/1/2021', 4),"
                          "('	-0	', '', 0, '', '', '3/1/2021', 5), (12, '', 0, '', '', '3/1/2021', 6),"
                          "(2.5, '', 0, '', '', '3/1/2021', 7)"),
                  "");
    }
    auto opened = storage::OpenLedger(Path("t.cvlsf"));
    ASSERT_TRUE(opened.ok());
    ASSERT_EQ(opened.records.size(), 8u);
    // If any of these were counted as damage, the message is printed to show which.
    EXPECT_FALSE(opened.damage.any()) << storage::DamageMessage(opened.damage).toStdString();
    EXPECT_EQ(opened.records[0]->Amount, -4.25);
    EXPECT_EQ(opened.records[1]->Amount, 7);
    EXPECT_EQ(opened.records[3]->Amount, 0.5);

    // Each of these must count as damage. They include grouping commas, a currency sign, an
    // exponent, a lone sign or point, two points, an inner space, parentheses, a leading newline,
    // and a space after the sign.
    const char* const damaged[] = {"1,234.50", "$5", "1e3", "-", ".", "1.2.3", "5 5", "(8.00)", "\n5", "- 5"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        {
            RawDb db(Path("t.cvlsf"));
            ASSERT_EQ(db.Exec("DELETE FROM Records"), "");
            // Row 1 is always '1', which is sound, so the text under test is record 2 and is the
            // only damage.
            ASSERT_EQ(db.Exec(("INSERT INTO Records VALUES ('1', '', 0, '', '', '3/1/2021', 0), ('" + std::string(text)
                               + "', '', 0, '', '', '3/1/2021', 1)")
                                  .c_str()),
                      "");
        }
        opened = storage::OpenLedger(Path("t.cvlsf"));
        ASSERT_TRUE(opened.ok());
        EXPECT_EQ(opened.damage.count, 1u);
        EXPECT_EQ(opened.damage.first, 2u);
        // damage.amount quotes the stored text exactly as it is.
        EXPECT_EQ(opened.damage.amount, QString::fromUtf8(text));
        EXPECT_EQ(opened.damage.date, std::nullopt);
    }
}

TEST_F(LedgerFile, DamageMessageNamesTheFirstRecordAndQuotesItsTexts)
{
    storage::LedgerDamage damage;
    damage.count = 1;
    damage.first = 4;
    damage.amount = "12abc";
    damage.payee = "Corner Shop";
    // shownAmount is the value the record shows, and the message prints it with two decimals, as
    // 12.00.
    damage.shownAmount = 12;
    EXPECT_EQ(storage::DamageMessage(damage),
              "1 record could not be read: it is shown without its stored date or amount, and saving writes it as "
              "shown. It is record 4, with the payee \"Corner Shop\": its amount \"12abc\" is not a number, so it "
              "shows 12.00.");

    // With a count of 2 the sentence becomes plural and says "The first is". Empty texts are
    // reported as "is empty" rather than quoted, and an empty payee reads "with no payee".
    damage.count = 2;
    damage.date = "";
    damage.amount = "";
    damage.payee = "";
    damage.shownAmount = 0;
    EXPECT_EQ(storage::DamageMessage(damage),
              "2 records could not be read: they are shown without their stored date or amount, and saving writes them "
              "as shown. The first is record 4, with no payee: its date is empty and its amount is empty, so it is "
              "shown as 1/1/1899 at the top of the register and shows 0.00.");

    // A long text is cut to 60 characters, as every message quotes outside text; a "%1"
    // in it stays as it is.
    damage.date = QString(100, 'd');
    damage.amount = "%1 %2";
    damage.payee = "%1 & %2";
    EXPECT_EQ(storage::DamageMessage(damage),
              "2 records could not be read: they are shown without their stored date or amount, and saving writes them "
              "as shown. The first is record 4, with the payee \"%1 & %2\": its date \""
                  + QString(60, 'd') + QChar(0x2026)
                  + "\" is not a date and its amount \"%1 %2\" is not a number, so it is shown as 1/1/1899 at the top "
                    "of the register and shows 0.00.");

    // A default LedgerDamage has a count of zero and gives no message.
    EXPECT_EQ(storage::DamageMessage({}), "");
}

TEST_F(LedgerFile, RowIdsFarAboveTheRowCountReserveNoMemoryForMissingRows)
{
    // The file is large (another table fills it), so its size does not bound the estimate.
    const auto make = [&](const char* name, const char* lastRowId) {
        RawDb db(Path(name));
        ASSERT_EQ(db.Exec(storage::kCreateRecordsTable), "");
        // A 4,000,000-byte blob makes the file far larger than its 41 records. The recursive CTE
        // then inserts rows 1 to 40 with matching rowids.
        ASSERT_EQ(db.Exec("CREATE TABLE Padding (b BLOB); INSERT INTO Padding VALUES (zeroblob(4000000));"), "");
        ASSERT_EQ(db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                          "INSERT INTO Records (rowid, Amount, Category, CheckNumber, Memo, Payee, RecordDate, "
                          "RecordIndex) SELECT i, i, '', 0, '', 'p', '3/1/2021', i FROM n"),
                  "");
        // With a rowid given, row 41 is placed there. Without one, it takes the next rowid, which
        // is 41.
        if (lastRowId)
            ASSERT_EQ(db.Exec(("INSERT INTO Records (rowid, Amount, Category, CheckNumber, Memo, Payee, RecordDate, "
                               "RecordIndex) VALUES ("
                               + std::string(lastRowId) + ", 41, '', 0, '', 'last', '3/2/2021', 41)")
                                  .c_str()),
                      "");
        else
            ASSERT_EQ(db.Exec("INSERT INTO Records VALUES (41, '', 0, '', 'last', '3/2/2021', 41)"), "");
    };
    make("dense.cvlsf", nullptr);
    make("far.cvlsf", "4611686018427387904"); // 2^62: above anything the file could hold
    make("gaps.cvlsf", "300000"); // within what the file could hold, but rows 41 to 299999 are missing
    // Gaps that a few looked-up row ids do not show (every 10,000th row is there): the
    // array made for 160,000 rows is given back once 56 have been read.
    make("hidden.cvlsf", "160000");
    // Fifteen more rows at rowids 10000, 20000 and so on up to 150000 bring hidden.cvlsf to 41 +
    // 15 = 56 rows.
    ASSERT_EQ(RawDb(Path("hidden.cvlsf"))
                  .Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 15) "
                        "INSERT INTO Records (rowid, Amount, Category, CheckNumber, Memo, Payee, RecordDate, "
                        "RecordIndex) SELECT 10000 * i, i, '', 0, '', 'p', '3/1/2021', i FROM n"),
              "");
    const struct {
        const char* file;
        std::size_t rows;
    } cases[] = {{"dense.cvlsf", 41}, {"far.cvlsf", 41}, {"gaps.cvlsf", 41}, {"hidden.cvlsf", 56}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto opened = storage::OpenLedger(Path(c.file));
        ASSERT_TRUE(opened.ok()) << opened.error->Text().toStdString();
        ASSERT_EQ(opened.records.size(), c.rows);
        EXPECT_EQ(opened.records.back()->Payee, "last");
        // Capacity may be at most twice the record count, so an array sized from a large last
        // rowid must not be kept when the rows turn out to be few.
        EXPECT_LE(opened.records.capacity(), 2 * opened.records.size());
    }
    // A table numbered 1 to n is made at its size at once.
    EXPECT_EQ(storage::OpenLedger(Path("dense.cvlsf")).records.capacity(), 41u);
}

TEST_F(LedgerFile, ReadsEveryRowHoweverTheTableNumbersThem)
{
    // The open sizes its array from the last row id; other programs' tables may number
    // rows far apart or below zero, have no row ids, or be a view.
    const char* const columns = "Amount FLOAT, Category TEXT, CheckNumber INTEGER, Memo TEXT, Payee TEXT, "
                                "RecordDate TEXT, RecordIndex DOUBLE";
    const std::string rows = "(1, '', 0, '', 'first', '3/1/2021', 0), (2, '', 0, '', 'second', '3/2/2021', 1)";
    {
        RawDb db(Path("sparse.cvlsf"));
        ASSERT_EQ(db.Exec(storage::kCreateRecordsTable), "");
        // Two rows with rowids -5 and 9000000000000000000: one below zero and one with a gap far
        // larger than any array the file could fill.
        ASSERT_EQ(db.Exec("INSERT INTO Records (rowid, Amount, Category, CheckNumber, Memo, Payee, RecordDate, "
                          "RecordIndex) VALUES (-5, 1, '', 0, '', 'first', '3/1/2021', 0), "
                          "(9000000000000000000, 2, '', 0, '', 'second', '3/2/2021', 1)"),
                  "");
    }
    {
        RawDb db(Path("norowid.cvlsf"));
        // A WITHOUT ROWID table needs a primary key. Appended after the column list, it applies to
        // the last column, RecordIndex.
        ASSERT_EQ(db.Exec(("CREATE TABLE Records (" + std::string(columns) + " PRIMARY KEY) WITHOUT ROWID").c_str()),
                  "");
        ASSERT_EQ(db.Exec(("INSERT INTO Records VALUES " + rows).c_str()), "");
    }
    {
        RawDb db(Path("view.cvlsf"));
        ASSERT_EQ(db.Exec(("CREATE TABLE Base (" + std::string(columns) + ")").c_str()), "");
        ASSERT_EQ(db.Exec(("INSERT INTO Base VALUES " + rows).c_str()), "");
        // A view has no rowids of its own, yet it must read the same two rows as Base.
        ASSERT_EQ(db.Exec("CREATE VIEW Records AS SELECT * FROM Base"), "");
    }
    // In each file the two rows must come back in order, first then second.
    for (const char* file : {"sparse.cvlsf", "norowid.cvlsf", "view.cvlsf"}) {
        const auto opened = storage::OpenLedger(Path(file));
        ASSERT_TRUE(opened.ok()) << file << ": " << opened.error->Text().toStdString();
        ASSERT_EQ(opened.records.size(), 2u) << file;
        EXPECT_EQ(opened.records[0]->Payee, "first") << file;
        EXPECT_EQ(opened.records[1]->Payee, "second") << file;
    }
}

TEST_F(LedgerFile, LargeLedgerRoundTripsAndItsRecordsOutliveIt)
{
    // Enough rows for the records to be made in several large blocks.
    std::vector<cRecordPtr> records;
    for (int i = 0; i < 60000; ++i)
        records.push_back(MakeRecord(Day(2000 + i / 5000, 1 + i % 12, 1 + i % 28),
                                     QStringLiteral("Payee %1").arg(i % 7), -i / 100.0, i % 5 ? 0 : i,
                                     QStringLiteral("Cat %1").arg(i % 3),
                                     i % 2 ? QString() : QStringLiteral("memo %1").arg(i), i));
    ASSERT_TRUE(storage::SaveLedger(Path("large.cvlsf"), records).ok());
    auto opened = storage::OpenLedger(Path("large.cvlsf"));
    ASSERT_TRUE(opened.ok());
    ExpectSame(opened.records, records);

    // Record 30001 is odd, so its memo is empty, and 30001 % 3 = 1 gives "Cat 1". Record 59998 is
    // even and keeps "memo 59998".
    std::vector<cRecordPtr> kept{opened.records.front(), opened.records[30001], opened.records[59998]};
    opened = {};
    EXPECT_EQ(kept[0]->Payee, "Payee 0");
    EXPECT_EQ(kept[1]->Memo, "");
    EXPECT_EQ(kept[1]->Category, "Cat 1");
    EXPECT_EQ(kept[2]->Memo, "memo 59998");
    EXPECT_EQ(kept[2]->index, 59998);
}

TEST_F(LedgerFile, OpenFailuresNameTheStage)
{
    // 2048 bytes of 'x' do not form a SQLite header, so the open fails with "file is not a
    // database".
    QFile text(Path("notes.cvlsf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(2048, 'x'));
    text.close();
    RawDb(Path("other.cvlsf")).Exec("CREATE TABLE Notes (t TEXT)");
    // This Records table lacks CheckNumber, so reading it fails by naming that column.
    RawDb(Path("narrow.cvlsf")).Exec("CREATE TABLE Records (Amount FLOAT, Category VARCHAR(255), Payee TEXT)");
    for (const char* file : {"inf.cvlsf", "minusinf.cvlsf"}) {
        RawDb db(Path(file));
        db.Exec(storage::kCreateRecordsTable);
        db.Exec("INSERT INTO Records VALUES (5, '', 0, '', 'ok', '3/1/2021', 0)");
        // 9e999 is beyond the range of a double. The first file stores it as a numeric literal,
        // and the second quotes it as text with a minus sign. Both opens are expected to be
        // refused, naming record 2 as Inf or -Inf.
        db.Exec(file[0] == 'i' ? "INSERT INTO Records VALUES (9e999, '', 0, '', 'big', '3/2/2021', 1)"
                               : "INSERT INTO Records VALUES ('-9e999', '', 0, '', 'big', '3/2/2021', 1)");
    }

    // Unlike damage, these cases refuse the open. They report a stage and SQLite's message, and
    // they leave records empty.
    struct Case {
        const char* file;
        LedgerStage stage;
        const char* message;
    } cases[] = {
        {"missing.cvlsf", LedgerStage::OpenFile, "unable to open database file"},
        {"notes.cvlsf", LedgerStage::OpenFile, "file is not a database"},
        {"other.cvlsf", LedgerStage::ReadRecords, "no such table: Records"},
        {"narrow.cvlsf", LedgerStage::ReadRecords, "table Records has no column named CheckNumber"},
        {"inf.cvlsf", LedgerStage::ReadRecords, "the amount of record 2 is not a finite number (Inf)"},
        {"minusinf.cvlsf", LedgerStage::ReadRecords, "the amount of record 2 is not a finite number (-Inf)"},
    };
    for (const Case& c : cases) {
        const auto opened = storage::OpenLedger(Path(c.file));
        ASSERT_FALSE(opened.ok()) << c.file;
        EXPECT_EQ(opened.error->stage, c.stage) << c.file;
        EXPECT_EQ(opened.error->message, c.message);
        EXPECT_TRUE(opened.records.empty());
    }
    EXPECT_FALSE(QFile::exists(Path("missing.cvlsf"))); // opening never creates a file
    // Text puts the stage's wording, here "Error reading records:", before the message.
    EXPECT_EQ(storage::OpenLedger(Path("other.cvlsf")).error->Text(), "Error reading records: no such table: Records");
}

TEST_F(LedgerFile, SaveFailuresNameTheStageAndKeepTheFile)
{
    const QByteArray notDb(2048, 'x');
    QFile text(Path("notes.cvlsf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(notDb);
    text.close();

    // The folder part of the path is a plain file: nothing can be created there.
    auto saved = storage::SaveLedger(Path("notes.cvlsf") + "/ledger.cvlsf", Ledger());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error->stage, LedgerStage::CreateDatabase);
    EXPECT_EQ(saved.error->Text(), "Error creating database: unable to open database file");

    saved = storage::SaveLedger(Path("notes.cvlsf"), Ledger());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error->Text(), "Error creating table: file is not a database");
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), notDb);
}

TEST_F(LedgerFile, FullDiskLeavesNoNewFileAndKeepsAnOldOne)
{
    const auto good = Ledger();
    ASSERT_TRUE(storage::SaveLedger(Path("old.cvlsf"), good).ok());
    const QByteArray oldBytes = testledger::ReadAll(Path("old.cvlsf"));
    std::vector<cRecordPtr> many;
    for (int i = 0; i < 200; ++i)
        many.push_back(MakeRecord(Day(2021, 1, 1), QString(100, 'p'), i, 0, "", "", i));

    storage::LedgerSaveResult toNew, toOld;
    {
        // The limit is set from the old file's size plus 4096 bytes. Both saves run while it is
        // held, and both are expected to fail.
        testledger::FileSizeLimit limit(oldBytes.size() + 4096);
        ASSERT_TRUE(limit.ok());
        toNew = storage::SaveLedger(Path("new.cvlsf"), many);
        toOld = storage::SaveLedger(Path("old.cvlsf"), many);
    }
    ASSERT_FALSE(toNew.ok());
    EXPECT_FALSE(toNew.db); // closed, so the file could go
    EXPECT_FALSE(QFile::exists(Path("new.cvlsf")));
    // A failed save of a new file must leave neither the file nor its rollback journal behind.
    EXPECT_FALSE(QFile::exists(Path("new.cvlsf-journal")));
    ASSERT_FALSE(toOld.ok());
    // The failed result, and any database it holds, is cleared before the old file is read back.
    toOld = {};
    EXPECT_EQ(testledger::ReadAll(Path("old.cvlsf")), oldBytes);
    const auto opened = storage::OpenLedger(Path("old.cvlsf"));
    ASSERT_TRUE(opened.ok());
    ExpectSame(opened.records, good);
}

TEST_F(LedgerFile, LockedFileFailsAndKeepsTheLastGoodCopy)
{
    const auto good = Ledger();
    ASSERT_TRUE(storage::SaveLedger(Path("l.cvlsf"), good).ok());
    const std::vector<cRecordPtr> next = {MakeRecord(Day(2023, 5, 5), "Next", 1)};
    {
        // Another program is writing: the save cannot even begin.
        RawDb writer(Path("l.cvlsf"));
        // BEGIN IMMEDIATE takes the write lock at once, so the save cannot start its own write.
        ASSERT_EQ(writer.Exec("BEGIN IMMEDIATE"), "");
        const auto saved = storage::SaveLedger(Path("l.cvlsf"), next, 50);
        ASSERT_FALSE(saved.ok());
        // The save fails at the CreateTable stage.
        EXPECT_EQ(saved.error->Text(), "Error creating table: database is locked");
    }
    {
        // Another program is reading: the rows go in, but the commit is refused, and
        // the drop must be rolled back with them.
        RawDb reader(Path("l.cvlsf"));
        // An open read transaction holds a shared lock. Other writes can proceed, but the commit
        // cannot.
        ASSERT_EQ(reader.Exec("BEGIN; SELECT count(*) FROM Records;"), "");
        const auto saved = storage::SaveLedger(Path("l.cvlsf"), next, 50);
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error->Text(), "Error saving record: database is locked");
    }
    const auto opened = storage::OpenLedger(Path("l.cvlsf"));
    ASSERT_TRUE(opened.ok());
    ExpectSame(opened.records, good);
}

TEST_F(LedgerFile, OpensTheLastSavedLedgerAfterASaveWasCutShort)
{
    std::vector<cRecordPtr> good;
    for (int i = 0; i < 500; ++i)
        good.push_back(MakeRecord(Day(2021, 1, 1 + i % 28), QString(200, 'p'), i, 0, "", QString(200, 'm'), i));
    ASSERT_TRUE(storage::SaveLedger(Path("c.cvlsf"), good).ok());
    {
        // A save in progress with pages already written to the file: copying the file
        // and its journal now gives what a crash or power cut leaves behind.
        RawDb writer(Path("c.cvlsf"));
        // With a cache of only 2 pages, SQLite writes changed pages into the database file before
        // the commit, while the journal keeps the original pages.
        ASSERT_EQ(writer.Exec("PRAGMA cache_size=2; BEGIN; DELETE FROM Records;"), "");
        // The journal must exist at this point, or the copies would not show a save that was cut
        // short.
        ASSERT_TRUE(QFile::exists(Path("c.cvlsf-journal")));
        ASSERT_TRUE(QFile::copy(Path("c.cvlsf"), Path("crashed.cvlsf")));
        ASSERT_TRUE(QFile::copy(Path("c.cvlsf-journal"), Path("crashed.cvlsf-journal")));
        ASSERT_EQ(writer.Exec("ROLLBACK"), "");
    }
    const auto opened = storage::OpenLedger(Path("crashed.cvlsf"));
    ASSERT_TRUE(opened.ok()) << opened.error->Text().toStdString();
    ExpectSame(opened.records, good);
    // Opening the copy rolls back its journal, which leaves the last committed ledger and removes
    // the journal file.
    EXPECT_FALSE(QFile::exists(Path("crashed.cvlsf-journal")));
}

// File permissions do not bind root, so as root the checks run in a child process
// that has become the unprivileged user "nobody": a user who may read the ledger and
// its folder but write neither.
void BecomeUserWithoutRights()
{
    // A process that is not root is already bound by file permissions, so nothing changes.
    if (geteuid() != 0)
        return;
    const passwd* nobody = getpwnam("nobody");
    // If the lookup finds no "nobody" entry, 65534 is used as both the user and the group id.
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    // Groups are dropped and set before the user, because once the user is no longer root the
    // process can no longer change its groups.
    if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0) {
        std::fprintf(stderr, "could not drop root rights: %s\n", std::strerror(errno));
        // _Exit ends the child without destructors or atexit handlers. Code 2 cannot pass for the
        // 0 that the death test expects.
        std::_Exit(2);
    }
}

TEST_F(LedgerFile, ReadOnlyFileAndFolderFailWithoutChange)
{
    const auto good = Ledger();
    ASSERT_TRUE(storage::SaveLedger(Path("r.cvlsf"), good).ok());
    const QByteArray bytes = testledger::ReadAll(Path("r.cvlsf"));
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto exec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(Path("r.cvlsf"), readOnly));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readOnly | exec));

    // EXPECT_EXIT runs the block in a child process. Each failed check is gathered and printed to
    // stderr, and the child exits with 1 if any failed, 0 otherwise.
    EXPECT_EXIT(
        {
            BecomeUserWithoutRights();
            QStringList failures;
            const auto saved = storage::SaveLedger(Path("r.cvlsf"), {});
            if (saved.ok() || saved.error->stage != LedgerStage::CreateTable)
                failures << "save over a read-only file: " + (saved.ok() ? "written" : saved.error->Text());
            const auto opened = storage::OpenLedger(Path("r.cvlsf")); // a read-only ledger still opens
            if (!opened.ok() || opened.records.size() != good.size())
                failures << "open of a read-only file: " + (opened.ok() ? "records lost" : opened.error->Text());
            const auto created = storage::SaveLedger(Path("new.cvlsf"), good);
            if (created.ok() || created.error->stage != LedgerStage::CreateDatabase)
                failures << "save into a read-only folder: " + (created.ok() ? "written" : created.error->Text());
            if (!failures.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(failures.join('\n')));
            std::_Exit(failures.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    // Deleting entries from a folder needs write rights on it, so the owner's write right is
    // restored before the temporary directory is removed.
    QFile::setPermissions(dir.path(), readOnly | exec | QFile::WriteOwner);
    // The read-only ledger must be byte for byte as it was, and the read-only folder must hold no
    // new file.
    EXPECT_EQ(testledger::ReadAll(Path("r.cvlsf")), bytes);
    EXPECT_FALSE(QFile::exists(Path("new.cvlsf")));
}

} // namespace
