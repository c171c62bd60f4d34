#include "import/QifFile.h"

#include <gtest/gtest.h>

using platform::Date;
using qif::ReadQifAccount;
using qif::ReadQifAccountNames;

namespace {

const Date kNow = Date::FromFields(2024, 1, 31, 9, 15, 0);

class QifFile : public ::testing::Test {
protected:
    void SetUp() override { Date::SetNowForTesting(&kNow); }
    void TearDown() override { Date::SetNowForTesting(nullptr); }
};

// Multi-account export: the leading block lists the accounts, each later block holds one.
const char* const kWithList = "!Option:AutoSwitch\n"
                              "!Account\nNChecking\nTBank\n^\nNSavings\nTBank\n^\n"
                              "!Clear:AutoSwitch\n"
                              "!Account\nNChecking\nTBank\n^\n!Type:Bank\n"
                              "D1/2/24\nT-1,234.56\nPRent\nLHousing\n^\n"
                              "D1/15/2024\nT2,000.00\nPPayroll\nN101\n^\n"
                              "!Account\nNSavings\nTBank\n^\n!Type:Bank\n"
                              "D2/1/24\nT+50\nPTransfer\n^\n";

// Accounts one after another without a leading list, the first one included.
const char* const kNoList = "!Account\nNFirst\nTBank\n^\n!Type:Bank\nD1/1/24\nPa\n^\n"
                            "!Account\nNSecond\nTCCard\n^\n!Type:CCard\nD1/2/24\nPb\n^\n";

// The usual single-account export: no "!Account" at all.
const char* const kPlainExport = "!Type:Bank\nD3/15/21\nT-45.00\nPCorner Shop\n^\n"
                                 "d3/16/2021\nt1,000\npRefund  \nmnote \n^\n";

QString Fixture(const char* text, const char* lineEnd = "\n")
{
    return QString::fromUtf8(text).replace(u'\n', QString::fromLatin1(lineEnd));
}

QStringList Payees(const qif::QifAccountRead& read)
{
    QStringList payees;
    for (const cRecordPtr& r : read.records)
        payees << r->Payee;
    return payees;
}

} // namespace

TEST_F(QifFile, ListsTheAccountsWhateverTheLineEnds)
{
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {kWithList, {"Checking", "Savings"}},
        // Without a leading list the first account holds transactions and is offered too.
        {kNoList, {"First", "Second"}},
        {"!Account\nNOnly\nTBank\n^\n!type:Bank\nD1/1/24\n^\n", {"Only"}},
        // A first block without a "!Type:" line is a list of accounts, not one of them.
        {"!Account\nNFirst\n^\nD1/1/24\n^\n!Account\nNSecond\n^\nD1/2/24\n^\n", {"Second"}},
        {"!Account\nNOnly\n^\nD1/1/24\n^\n", {}},
        {"!Account\nNA\n^\nPx !Type:y\n^\n!Account\nNB\n^\n", {"B"}}, // not at a line start
        {kPlainExport, {"Bank Export"}},
        // Only a line that starts with "!Account" is one.
        {"!Type:Bank\nD1/1/24\nMmoved from !Account Savings\n^\nP!Account\n^\n", {"Bank Export"}},
        // A first block with a list but no register is no account either.
        {"!Account\nNA\n^\n!Type:Cat\nNFood\n^\n!Account\nNB\n^\n", {"B"}},
        {"", {"Bank Export"}},
        {"!Account\nN\n^\n!Account\n^\n!Account", {"", ""}}, // headers without a name line
    };
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        for (const auto& c : cases)
            EXPECT_EQ(ReadQifAccountNames(Fixture(c.text, lineEnd), "/home/u/Bank Export.qif"), c.names)
                << c.text << " line end " << QByteArray(lineEnd).toHex().constData();
    }
}

TEST_F(QifFile, ImportsEveryTransactionOfTheChosenAccount)
{
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        const QString text = Fixture(kWithList, lineEnd);
        const auto checking = ReadQifAccount(text, 0);
        ASSERT_TRUE(checking.ok());
        ASSERT_EQ(checking.records.size(), 2u) << lineEnd;
        const cRecord& rent = *checking.records[0];
        EXPECT_EQ(rent.DateText(), "1/2/2024");
        EXPECT_EQ(rent.Amount, -1234.56);
        EXPECT_EQ(rent.Payee, "Rent");
        EXPECT_EQ(rent.Category, "Housing");
        EXPECT_EQ(rent.index, 0);
        EXPECT_EQ(rent.txDate->Hour(), 9); // the time of day of the import
        const cRecord& pay = *checking.records[1];
        EXPECT_EQ(pay.DateText(), "1/15/2024");
        EXPECT_EQ(pay.Amount, 2000.0);
        EXPECT_EQ(pay.CheckNumber, 101);

        EXPECT_EQ(Payees(ReadQifAccount(text, 1)), QStringList{"Transfer"});
        EXPECT_EQ(ReadQifAccount(text, 1).records[0]->Amount, 50.0);
    }
}

TEST_F(QifFile, PicksTheBlockOfARowLikeTheList)
{
    const QString noList = Fixture("!Account\nNFirst\n^\nPa\n^\n!Account\nNSecond\n^\nPb\n^\n");
    EXPECT_EQ(Payees(ReadQifAccount(noList, 0)), QStringList{"b"});
    EXPECT_EQ(Payees(ReadQifAccount(noList, -1)), QStringList{"a"}); // nothing chosen
    EXPECT_TRUE(ReadQifAccount(noList, 1).records.empty()); // past the list

    // Without a leading list row 0 is the first account.
    EXPECT_EQ(Payees(ReadQifAccount(Fixture(kNoList), 0)), QStringList{"a"});
    EXPECT_EQ(Payees(ReadQifAccount(Fixture(kNoList), 1)), QStringList{"b"});
    EXPECT_TRUE(ReadQifAccount(Fixture(kNoList), 2).records.empty());

    // One "!Account" without "!Type:": an empty list, and "Import" takes that account.
    EXPECT_EQ(Payees(ReadQifAccount(Fixture("!Account\nNOnly\n^\nPa\n^\nPb\n^\n"), -1)), (QStringList{"a", "b"}));

    // No "!Account": the whole file is the account, its first transaction included.
    for (int row : {0, -1})
        EXPECT_EQ(Payees(ReadQifAccount(Fixture(kPlainExport), row)), (QStringList{"Corner Shop", "Refund  "}));
}

TEST_F(QifFile, ListsBeforeOrAfterTheTransactionsAreNotRead)
{
    const struct {
        const char* text;
        QStringList payees;
    } cases[] = {
        {"!Type:Bank\nD6/17/97\nPA\nMmoved from !Account Savings\n^\nD8/ 1/97\nPB\n^\n"
         "!Type:Cat\nNGroceries and dining\nDGroceries and dining\nE\n^\n"
         "!Type:Memorized\nKP\nPRent\nT-900.00\n^\n",
         {"A", "B"}},
        {"!Type:Cat\nNFood\nDFood\n^\n!Type:Bank\nD1/1/24\nPa\n^\n", {"a"}},
        {"!Account\nNChecking\nTBank\n^\n!Type:Bank\nD1/1/24\nPa\n^\n!Type:Class\nNHome\n^\n"
         "!Type:CCard\nD1/2/24\nPb\n^\n",
         {"a", "b"}},
        {"!type:oth a\nD1/1/24\nPa\n^\n!Type:Oth L \nPb\n^\n!Type:Cash\nPc\n^\n!Type:Invst\nPd\n^\n",
         {"a", "b", "c", "d"}},
        {"!Type:Bank\nD1/1/24\nPa\n!Type:Memorized\nPRent\nT-900\n^\n", {"a"}}, // no "^" before the list
        {"!Type:Security\nNAcme\n^\n!Type:Prices\nD1/1/24\n^\n!Type:Budget\nPx\n^\n", {}},
        {"!Type:Invitem\nPx\n^\n!Type:Template\nPy\n^\n!Type:Class\nPz\n^\n", {}},
        // Lists that current exports write, named by their first word whatever its case.
        {"!Type:Tag\nNVacation\nDTrips abroad\n^\n!Type:Bank\nD1/1/24\nPa\nT-1.00\n^\n", {"a"}},
        {"!Type:Bank\nD1/1/24\nPa\n^\n!Type:Tag\nNVacation\nDTrips abroad\n^\n", {"a"}},
        {"!Type:Payee\nPCorner Shop\nLFood\n^\n!Type:Category\nNFood\nDGroceries\nE\n^\n"
         "!Type:Bank\nD1/1/24\nPa\n^\n!Type:Memorized Payee\nKP\nPRent\nT-900.00\n^\n"
         "!type:memorised\nPRent\n^\n!Type:TAG \nNx\n^\n",
         {"a"}},
        // Registers go by any other name.
        {"!Type:Taggy\nD1/1/24\nPt\n^\n!Type:Categorized\nPu\n^\n", {"t", "u"}},
        {"!Type:Checking\nD1/1/24\nPa\n^\n!Type:Credit Card\nPb\n^\n!Type:Savings\nPc\n^\n"
         "!Type:Cat\nNFood\n^\n!Type:Brokerage\nPd\n^\n",
         {"a", "b", "c", "d"}},
    };
    for (const char* lineEnd : {"\n", "\r\n"}) {
        for (const auto& c : cases) {
            const auto read = ReadQifAccount(Fixture(c.text, lineEnd), 0);
            EXPECT_TRUE(read.ok()) << c.text;
            EXPECT_EQ(Payees(read), c.payees) << c.text;
        }
    }
}

TEST_F(QifFile, ReadsEachTransactionAsTheRecordReaderDoes)
{
    const auto read = ReadQifAccount(Fixture(kPlainExport, "\r\n"), 0);
    ASSERT_EQ(read.records.size(), 2u);
    const cRecord& r = *read.records[1]; // lower-case letters, separators, trailing blanks
    EXPECT_EQ(r.DateText(), "3/16/2021");
    EXPECT_EQ(r.Amount, 1000.0);
    EXPECT_EQ(r.Payee, "Refund  ");
    EXPECT_EQ(r.Memo, "note");
    EXPECT_EQ(read.records[0]->DateText(), "3/15/2021");
}

// As a ledger's open shares them: a payee or category that repeats is one text, and its
// copies in the records do not hold the file's text.
TEST_F(QifFile, RepeatedPayeesAndCategoriesAreOneSharedText)
{
    QString text = QStringLiteral("!Type:Bank\nD1/2/24\nPRent\nLHousing\n^\nD1/3/24\nPRent\nL Housing \n^\n"
                                  "D1/4/24\nPRent \nLHousing\n^\n");
    const auto read = ReadQifAccount(text, 0);
    ASSERT_EQ(read.records.size(), 3u);
    const cRecord &a = *read.records[0], &b = *read.records[1], &c = *read.records[2];
    EXPECT_EQ(b.Payee.constData(), a.Payee.constData());
    EXPECT_EQ(b.Category.constData(), a.Category.constData());
    EXPECT_EQ(c.Category.constData(), a.Category.constData());
    EXPECT_EQ(c.Payee, "Rent "); // payees are not trimmed
    text.fill(u'x');
    EXPECT_EQ(a.Payee, "Rent");
    EXPECT_EQ(b.Category, "Housing");
}

TEST_F(QifFile, SkipsBlankPartsAndKeepsAFinalCaretWithoutLineEnd)
{
    const struct {
        const char* text;
        QStringList payees;
    } cases[] = {
        {"PA\n^\n  \n^\n\n^\nPB\n^", {"A", "B"}}, // "^" at the very end closes nothing
        {"PA\n^\nPB", {"A", "B"}},
        {"PA\n^\n   \n", {"A"}},
        {"PA^\nPB\n^\n", {"A", "B"}}, // "^" ends a transaction at the end of any line
        {"", {}},
        {"\n\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Payees(ReadQifAccount(Fixture(c.text), 0)), c.payees) << c.text;
}

TEST_F(QifFile, ATransactionWithoutDateLineHasNoDate)
{
    const auto read = ReadQifAccount(Fixture("PNo date\nT-5\n^\n"), 0);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_FALSE(read.records[0]->txDate.has_value());
    EXPECT_EQ(read.records[0]->DateText(), "1/1/1899");
}

// A part without a line of a transaction's fields would be a blank record dated 1/1/1899.
TEST_F(QifFile, APartWithoutFieldLinesIsNoTransaction)
{
    const struct {
        const char* text;
        QStringList payees;
    } cases[] = {
        {"hello world", {}},
        {"hello world\nsecond line\n", {}},
        {"PA\n^\nXother\nCx\n^\n", {"A"}},
        {"!Type:Bank\n^\nCX\n^\nt-5\n^\n", {""}}, // any field line makes a transaction
    };
    for (const auto& c : cases) {
        const auto read = ReadQifAccount(Fixture(c.text), 0);
        EXPECT_TRUE(read.ok()) << c.text;
        EXPECT_EQ(Payees(read), c.payees) << c.text;
    }
}

// The array of records is made for the transactions the file can hold, not for its carets.
TEST_F(QifFile, CaretsWithoutTransactionsReserveNothing)
{
    for (const char* caret : {"^\n", "^\r\n", "^"}) {
        QString text = QString::fromLatin1(caret).repeated(100000) + QStringLiteral("\nPA\n^\n");
        const auto read = ReadQifAccount(text, 0);
        EXPECT_EQ(Payees(read), QStringList{"A"}) << caret;
        EXPECT_LT(read.records.capacity(), 100u) << caret;
    }
}

TEST_F(QifFile, AnAccountWithoutTransactionsImportsNothing)
{
    // Its "!Type:" line, and the list's closing "!Clear:AutoSwitch", are no transactions.
    const QString text = Fixture("!Option:AutoSwitch\n!Account\nNEmpty\n^\nNFull\n^\n!Clear:AutoSwitch\n"
                                 "!Account\nNEmpty\nTBank\n^\n!Type:Bank\n\n"
                                 "!Account\nNFull\nTBank\n^\n!Type:Bank\nD1/2/24\nPa\n^\n");
    for (const char* lineEnd : {"\n", "\r\n"}) {
        const QString t = QString(text).replace(u'\n', QString::fromLatin1(lineEnd));
        EXPECT_EQ(ReadQifAccountNames(t, "x.qif"), (QStringList{"Empty", "Full"}));
        const auto empty = ReadQifAccount(t, 0);
        EXPECT_TRUE(empty.ok());
        EXPECT_TRUE(empty.records.empty());
        EXPECT_EQ(Payees(ReadQifAccount(t, 1)), QStringList{"a"});
    }
}

TEST_F(QifFile, AnUnreadableDateOrAmountImportsNothingAndSaysWhere)
{
    const struct {
        const char* text;
        int transaction;
        int line;
        const char* refused;
        bool amount = false;
    } cases[] = {
        {"!Type:Bank\nD1/2/24\nPA\n^\nD3/15\nPB\n^\nD1/3/24\n^\n", 2, 5, "3/15"},
        {"D13/1/2024\n^\n", 1, 1, "13/1/2024"},
        {"D2/30/24\n^\n", 1, 1, "2/30/24"},
        {"D0/5/24\n^\n", 1, 1, "0/5/24"},
        {"D\n^\n", 1, 1, ""},
        {"D1/2/24\nDsoon\n^\n", 1, 2, "soon"}, // the last "D" line decides
        {"PA\n^\n\n\n^\nPB\nd1-2-24\n^\n", 2, 7, "1-2-24"}, // blank parts are not counted
        {"!Type:Bank\nD1/2/24\nT-5\n^\nD1/3/24\nT$20.00\n^\n", 2, 6, "$20.00", true},
        {"D1/2/24\nT(8.00)\n^\n", 1, 2, "(8.00)", true},
        {"D1/2/24\ntabc\n^\n", 1, 2, "abc", true},
        {"D1/2/24\nT-8.00\nU-8,00x\n^\n", 1, 3, "-8,00x", true},
        {"D1/2/24\nT(1)\nD1/99/24\n^\n", 1, 2, "(1)", true}, // the first refused line is named
        {"D1/99/24\nT(1)\n^\n", 1, 1, "1/99/24"},
    };
    for (const char* lineEnd : {"\n", "\r\n"}) {
        for (const auto& c : cases) {
            const auto read = ReadQifAccount(Fixture(c.text, lineEnd), 0);
            ASSERT_FALSE(read.ok()) << c.text;
            EXPECT_TRUE(read.records.empty());
            EXPECT_EQ(read.error->transaction, c.transaction) << c.text;
            EXPECT_EQ(read.error->line, c.line) << c.text;
            EXPECT_EQ(read.error->text, c.refused) << c.text;
            EXPECT_EQ(read.error->amount, c.amount) << c.text;
        }
    }
    // A bad date before a good one is replaced by it.
    EXPECT_TRUE(ReadQifAccount(Fixture("Dsoon\nD1/2/24\n^\n"), 0).ok());
    // The failing account alone decides: another account of the file still imports.
    const QString twoAccounts = Fixture("!Account\n^\n!Account\nNA\n^\nD1/99/24\n^\n!Account\nNB\n^\nD1/9/24\n^\n");
    EXPECT_FALSE(ReadQifAccount(twoAccounts, 0).ok());
    EXPECT_EQ(ReadQifAccount(twoAccounts, 1).records.size(), 1u);
}

TEST_F(QifFile, ErrorMessageNamesTheTransactionLineAndText)
{
    EXPECT_EQ(qif::QifRefusalMessage({3, 17, false, "13/45/2021"}),
              "Transaction 3 (line 17) has a date that cannot be read: \"13/45/2021\". Nothing was imported.");
    EXPECT_EQ(qif::QifRefusalMessage({2, 5, true, "$20.00"}),
              "Transaction 2 (line 5) has an amount that cannot be read: \"$20.00\". Nothing was imported.");
}

TEST_F(QifFile, RecordConstructorOfOtherKindsAndWithoutDate)
{
    const cRecord qif(2, QStringLiteral("PShop\rT-3"));
    EXPECT_FALSE(qif.txDate.has_value());
    EXPECT_EQ(qif.index, 0);
    EXPECT_EQ(qif.Amount, -3.0);
    const cRecord other(3, QStringLiteral("PShop"));
    EXPECT_EQ(other.index, 0);
    EXPECT_TRUE(other.Payee.isEmpty());
}

TEST_F(QifFile, ReadsTheFileInItsOwnEncoding)
{
    // The file's bytes as read from disk: UTF-8 when they all read as UTF-8 (a byte-order mark
    // left out), Windows-1252 otherwise, the whole file alike.
    const QByteArray accounts = "!Account\nN\xc3\x89pargne\nTBank\n^\n!Type:Bank\n"
                                "D1/2/24\nT-5\nPCaf\xc3\xa9 \xe2\x82\xac\nLD\xc3\xaener\n^\n";
    const qif::QifText utf8(accounts);
    EXPECT_EQ(ReadQifAccountNames(utf8, "x.qif"), QStringList{QStringLiteral(u"Épargne")});
    EXPECT_EQ(Payees(ReadQifAccount(utf8, 0)), QStringList{QStringLiteral(u"Café €")});
    EXPECT_EQ(ReadQifAccount(utf8, 0).records[0]->Category, QStringLiteral(u"Dîner"));

    const qif::QifText bom(QByteArray("\xef\xbb\xbf") + "PNa\xc3\xafve\n^\n");
    EXPECT_EQ(Payees(ReadQifAccount(bom, 0)), QStringList{QStringLiteral(u"Naïve")});

    // One byte that is not UTF-8, far from the start, makes the whole file Windows-1252.
    const QByteArray w1252 = "!Account\nN\xc9pargne\nTBank\n^\n!Type:Bank\n"
                             "D1/2/24\nT-5\nPCaf\xe9 \x80\n^\n"
        + QByteArray("D1/3/24\nPx\n^\n").repeated(10'000) + "D1/4/24\nP\x93quoted\x94\n^\n";
    const qif::QifText other(w1252);
    EXPECT_EQ(ReadQifAccountNames(other, "x.qif"), QStringList{QStringLiteral(u"Épargne")});
    const auto read = ReadQifAccount(other, 0);
    ASSERT_EQ(read.records.size(), 10'002u);
    EXPECT_EQ(read.records.front()->Payee, QStringLiteral(u"Café €"));
    EXPECT_EQ(read.records.back()->Payee, QStringLiteral(u"“quoted”"));

    // A refused line is named by its line in the file, past multi-byte characters and CR LF pairs.
    const auto refused = ReadQifAccount(qif::QifText(QByteArray("PCaf\xc3\xa9\r\n^\r\nPb\r\nD1/99/24\r\n^\r\n")), 0);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error->line, 4);
    EXPECT_EQ(refused.error->transaction, 2);
}
