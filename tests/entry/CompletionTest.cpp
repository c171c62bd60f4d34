/*
 * Tests the completion rules on their own, without a window. CompleteChange receives the ledger
 * (oldest first, newest last), the category list, the column being edited, every cell's text and
 * the entry flags. It returns a CompletionStep that says whether a text is proposed, what to
 * select in it, which other cells to write and whether didBackKey is to be cleared. The helpers
 * build bare records and rows in which only the edited cell is typed. MatchesTyped and
 * FindNewestRecord are also tested directly for the case-blind prefix rule underneath.
 */
#include "entry/Completion.h"
#include "entry/EntryRules.h"

#include <gtest/gtest.h>

using namespace entry;

// Lets gtest print QString values, quoted and converted to UTF-8, in failure messages and
// SCOPED_TRACE output.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Sets only the four fields completion reads; every other field keeps cRecord's default.
cRecordPtr rec(const QString& payee, const QString& category, const QString& memo, double amount)
{
    auto r = std::make_shared<cRecord>();
    r->Payee = payee;
    r->Category = category;
    r->Memo = memo;
    r->Amount = amount;
    return r;
}

// Register order: the last element is the newest.
std::vector<cRecordPtr> fixtureLedger()
{
    // "gas & go" (Auto:Fuel) is newest, so it wins over "Gas & Go" for any prefix both share. Gift
    // Shop has an empty memo and a zero amount for the edge cases.
    return {
        rec("Grocery Barn", "Food", "weekly shop", -80.25),
        rec("Gas & Go", "Auto", "fuel", -40),
        rec("Acme Payroll", "Salary", "March", 2500),
        rec("Groceries Online", "Food", "delivery", -55.5),
        rec("Gift Shop", "Gifts", "", 0),
        rec("gas & go", "Auto:Fuel", "fuel 2", -42),
    };
}

// The list is not alphabetical: Books comes before Bonus, so "b" and "bo" show that the list is
// searched in its own order.
std::vector<cCategory> fixtureCategories()
{
    return {cCategory(QStringLiteral("0,Auto")), cCategory(QStringLiteral("0,Books")),
            cCategory(QStringLiteral("1,Bonus")), cCategory(QStringLiteral("0,Food"))};
}

// Returns "<untouched>" for a column the step does not write, so an expected "" proves the step
// empties that column rather than leaving it alone.
QString fillOf(const CompletionStep& s, int column)
{
    for (const auto& [c, text] : s.fills)
        if (c == column)
            return text;
    return QStringLiteral("<untouched>");
}

// Only the given column is set; every other cell stays a null QString, as in a row that nobody has
// typed into.
RowTexts row(int column, const QString& typed)
{
    RowTexts cells;
    cells[size_t(column)] = typed;
    return cells;
}

} // namespace

// The first argument is the stored text and the second is what was typed. Typed text longer than
// the stored text, text from the middle of it, or text with a trailing space never matches.
TEST(CompletionMatch, PrefixIgnoringCaseOnly)
{
    EXPECT_TRUE(MatchesTyped("Grocery", ""));
    EXPECT_TRUE(MatchesTyped("Grocery", "gRO"));
    EXPECT_TRUE(MatchesTyped("Grocery", "GROCERY"));
    EXPECT_FALSE(MatchesTyped("Gro", "Groc"));
    EXPECT_FALSE(MatchesTyped("Grocery", "rocery"));
    EXPECT_FALSE(MatchesTyped("Grocery", "Grocery "));
}

TEST(CompletionMatch, EmptyTextMatchesEvenAnUnsetField)
{
    // A cell emptied by Cut reads as "", a field never set as a null text: still a match,
    // so the newest record is proposed and no older one jumps ahead of it.
    EXPECT_TRUE(MatchesTyped(QString(), QStringLiteral("")));
    // A default record is added as the newest, with a memo that was never set. Typing "" in the
    // memo must propose that record's empty memo, not an older non-empty one.
    auto ledger = fixtureLedger();
    ledger.push_back(std::make_shared<cRecord>());
    const CompletionStep s = CompleteChange(ledger, {}, ColMemo, row(ColMemo, QStringLiteral("")), {});
    EXPECT_TRUE(s.proposes);
    EXPECT_EQ(s.text, "");
    EXPECT_EQ(s.selectionLength, 0);
}

TEST(CompletionPayee, TableOfTypedPrefixes)
{
    struct Case {
        const char* typed;
        const char* proposed; // nullptr: no proposal
        int selectionStart;
        int selectionLength;
    };
    // The selection starts at the typed length and covers the rest of the proposal. For example
    // "gr" gives "Groceries Online" (16 characters), so the start is 2 and the length 14. A whole
    // match such as "acme payroll" still proposes, with length 0.
    const Case cases[] = {
        {"G", "gas & go", 1, 7}, // newest of several, not the shortest or first
        {"gi", "Gift Shop", 2, 7},
        {"gr", "Groceries Online", 2, 14}, // newer than Grocery Barn
        {"GROCERY", "Grocery Barn", 7, 5},
        {"ga", "gas & go", 2, 6}, // stored case wins
        {"acme payroll", "Acme Payroll", 12, 0},
        {"", "gas & go", 0, 8}, // empty text matches the newest record
        {"Acme Payroll Inc", nullptr, 0, 0},
        {"x", nullptr, 0, 0},
    };
    const auto ledger = fixtureLedger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const CompletionStep s = CompleteChange(ledger, {}, ColPayee, row(ColPayee, c.typed), {});
        // The step proposes exactly when the table names a text; a nullptr row checks only that
        // nothing is proposed.
        EXPECT_EQ(s.proposes, c.proposed != nullptr);
        if (!c.proposed)
            continue;
        EXPECT_EQ(s.text, QString::fromUtf8(c.proposed));
        EXPECT_EQ(s.selectionStart, c.selectionStart);
        EXPECT_EQ(s.selectionLength, c.selectionLength);
        // A step that proposes never asks for the back-key flag to be cleared.
        EXPECT_FALSE(s.clearBackKey);
    }
}

TEST(CompletionPayee, FreshRowCopiesCategoryMemoAndAmount)
{
    const auto ledger = fixtureLedger();
    // A fresh row copies the record's other cells. A positive amount goes to the deposit with
    // thousands separators and two decimals (2500 gives "2,500.00"), and the payment is emptied.
    CompletionStep s = CompleteChange(ledger, {}, ColPayee, row(ColPayee, "acme"), {});
    EXPECT_EQ(fillOf(s, ColCategory), "Salary");
    EXPECT_EQ(fillOf(s, ColMemo), "March");
    EXPECT_EQ(fillOf(s, ColPayment), "");
    EXPECT_EQ(fillOf(s, ColDeposit), "2,500.00");

    s = CompleteChange(ledger, {}, ColPayee, row(ColPayee, "Groc"), {});
    // A negative amount is shown as a positive payment: -55.5 from Groceries Online, the newest
    // "Groc" match, gives "55.50".
    EXPECT_EQ(fillOf(s, ColPayment), "55.50");
    EXPECT_EQ(fillOf(s, ColDeposit), "");

    // A zero amount is a deposit of 0.00.
    s = CompleteChange(ledger, {}, ColPayee, row(ColPayee, "Gif"), {});
    EXPECT_EQ(fillOf(s, ColPayment), "");
    EXPECT_EQ(fillOf(s, ColDeposit), "0.00");
}

TEST(CompletionPayee, TouchedRowOnlyProposesThePayee)
{
    // Once the row is touched, the payee is still proposed but no other cell is written.
    EntryFlags touched;
    touched.newRecordIsTouched = true;
    const CompletionStep s = CompleteChange(fixtureLedger(), {}, ColPayee, row(ColPayee, "acme"), touched);
    EXPECT_TRUE(s.proposes);
    EXPECT_TRUE(s.fills.empty());
}

TEST(CompletionPayee, NoMatchEmptiesWhatTheUserDidNotType)
{
    const auto ledger = fixtureLedger();
    // With no match in a fresh row, every cell completion would have filled is emptied, and
    // didBackKey is cleared because nothing was proposed.
    CompletionStep s = CompleteChange(ledger, {}, ColPayee, row(ColPayee, "zz"), {});
    EXPECT_FALSE(s.proposes);
    EXPECT_EQ(fillOf(s, ColCategory), "");
    EXPECT_EQ(fillOf(s, ColMemo), "");
    EXPECT_EQ(fillOf(s, ColPayment), "");
    EXPECT_EQ(fillOf(s, ColDeposit), "");
    EXPECT_TRUE(s.clearBackKey);

    // A touched row whose memo the user typed gets no fills at all.
    EntryFlags memoTyped;
    memoTyped.newRecordIsTouched = true;
    memoTyped.newRecordMemoIsTouched = true;
    s = CompleteChange(ledger, {}, ColPayee, row(ColPayee, "zz"), memoTyped);
    EXPECT_TRUE(s.fills.empty());

    // An edited record (touched, memo not typed in) loses only its memo.
    EntryFlags editing;
    editing.newRecordIsTouched = true;
    s = CompleteChange(ledger, {}, ColPayee, row(ColPayee, "zz"), editing);
    ASSERT_EQ(s.fills.size(), 1u);
    EXPECT_EQ(fillOf(s, ColMemo), "");
}

TEST(CompletionBackKey, ProposesNothingClearsNothingAndResetsTheFlag)
{
    EntryFlags back;
    back.didBackKey = true;
    // Walks every column from date to deposit, relying on those column constants being consecutive
    // integers.
    for (int column = ColDate; column <= ColDeposit; ++column) {
        SCOPED_TRACE(column);
        // Right after Backspace, no column proposes or writes anything, even where "G" would
        // match, and the flag is cleared so the next key completes again.
        const CompletionStep s = CompleteChange(fixtureLedger(), fixtureCategories(), column, row(column, "G"), back);
        EXPECT_FALSE(s.proposes);
        EXPECT_TRUE(s.fills.empty());
        EXPECT_TRUE(s.clearBackKey);
    }
}

TEST(CompletionCategory, TableOfTypedPrefixes)
{
    struct Case {
        const char* payeeCell;
        const char* typed;
        bool memoTouched;
        const char* proposed;
    };
    // The payee cell is compared whole and without case against each record's payee. The category
    // is taken from the newest record of that payee whose category matches; otherwise the category
    // list gives the first entry that matches.
    const Case cases[] = {
        {"Gas & Go", "a", false, "Auto:Fuel"}, // newest record of that payee
        {"GAS & GO", "auto:", false, "Auto:Fuel"},
        {"Gas & Go", "Auto", false, "Auto:Fuel"},
        {"Grocery Barn", "F", false, "Food"},
        {"Grocery Barn", "A", false, "Auto"}, // no record of that payee: category list
        {"Gas & Go ", "A", false, "Auto"}, // payee compared whole, not trimmed
        {"Nobody", "b", false, "Books"}, // list order, first match
        {"Nobody", "bo", false, "Books"},
        {"Nobody", "bon", false, "Bonus"},
        {"Nobody", "q", false, nullptr},
        {"Nobody", "Auto:", true, "Auto:Fuel"}, // memo typed: the last record only
        {"Nobody", "Au", true, "Auto:Fuel"},
        {"Nobody", "F", true, nullptr}, // older record and list not searched
        {"Nobody", "B", true, nullptr},
    };
    const auto ledger = fixtureLedger();
    const auto cats = fixtureCategories();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.payeeCell) + " / " + c.typed);
        RowTexts cells = row(ColCategory, c.typed);
        cells[ColPayee] = c.payeeCell;
        EntryFlags flags;
        flags.newRecordMemoIsTouched = c.memoTouched;
        // Only newRecordMemoIsTouched is set here; the row is otherwise fresh.
        const CompletionStep s = CompleteChange(ledger, cats, ColCategory, cells, flags);
        EXPECT_EQ(s.proposes, c.proposed != nullptr);
        if (c.proposed) {
            EXPECT_EQ(s.text, QString::fromUtf8(c.proposed));
        }
        // Memo typed in: the search ends at the last record and leaves didBackKey alone.
        EXPECT_EQ(s.clearBackKey, !s.proposes && !c.memoTouched);
    }
}

TEST(CompletionCategory, RecordProposalFillsBlankMemoAndZeroAmounts)
{
    const auto ledger = fixtureLedger();
    // A memo of three spaces counts as blank and is filled from the record; the blank payment
    // takes 80.25 and the deposit is emptied.
    RowTexts cells = row(ColCategory, "F");
    cells[ColPayee] = "Grocery Barn";
    cells[ColMemo] = "   ";
    CompletionStep s = CompleteChange(ledger, {}, ColCategory, cells, {});
    EXPECT_EQ(fillOf(s, ColMemo), "weekly shop");
    EXPECT_EQ(fillOf(s, ColPayment), "80.25");
    EXPECT_EQ(fillOf(s, ColDeposit), "");

    // A typed memo and a non-zero payment are both kept, so the proposal writes nothing else.
    cells[ColMemo] = "mine";
    cells[ColPayment] = "12.00";
    s = CompleteChange(ledger, {}, ColCategory, cells, {});
    EXPECT_TRUE(s.proposes);
    EXPECT_TRUE(s.fills.empty());

    // A payment reading "0.00" counts as empty and is filled again even though the deposit holds
    // "abc".
    cells[ColPayment] = "0.00";
    cells[ColDeposit] = "abc";
    s = CompleteChange(ledger, {}, ColCategory, cells, {});
    EXPECT_EQ(fillOf(s, ColPayment), "80.25");
}

TEST(CompletionCategory, EmptyLedgerUsesTheListWhateverTheMemo)
{
    // With no records there is nothing to restrict, so the list answers "f" with Food whether or
    // not the memo was typed. A list proposal never writes other cells.
    for (bool memoTouched : {false, true}) {
        EntryFlags flags;
        flags.newRecordMemoIsTouched = memoTouched;
        const CompletionStep s = CompleteChange({}, fixtureCategories(), ColCategory, row(ColCategory, "f"), flags);
        EXPECT_TRUE(s.proposes);
        EXPECT_EQ(s.text, "Food");
        EXPECT_TRUE(s.fills.empty());
    }
}

TEST(CompletionMemo, NewestMemoAndNothingElse)
{
    const auto ledger = fixtureLedger();
    // Memo completion takes the newest matching memo and never copies other cells. "FUEL" gives
    // "fuel 2", so the selection covers its last 2 of 6 characters, from position 4.
    CompletionStep s = CompleteChange(ledger, {}, ColMemo, row(ColMemo, "FUEL"), {});
    EXPECT_EQ(s.text, "fuel 2");
    EXPECT_EQ(s.selectionStart, 4);
    EXPECT_EQ(s.selectionLength, 2);
    EXPECT_TRUE(s.fills.empty());

    // Memos come only from records; the category list is never searched for them.
    s = CompleteChange({}, fixtureCategories(), ColMemo, row(ColMemo, "F"), {});
    EXPECT_FALSE(s.proposes);
    EXPECT_TRUE(s.clearBackKey);
}

TEST(CompletionAmounts, PaymentAndDepositEmptyEachOther)
{
    // Any text in the payment, even "abc", empties the deposit, and the reverse also holds; each
    // writes exactly one cell.
    CompletionStep s = CompleteChange({}, {}, ColPayment, row(ColPayment, "abc"), {});
    ASSERT_EQ(s.fills.size(), 1u);
    EXPECT_EQ(fillOf(s, ColDeposit), "");
    s = CompleteChange({}, {}, ColDeposit, row(ColDeposit, "5"), {});
    ASSERT_EQ(s.fills.size(), 1u);
    EXPECT_EQ(fillOf(s, ColPayment), "");
    // Date and number cells have no completion: no proposal, no fills, and the back-key flag is
    // cleared.
    for (int column : {ColDate, ColNumber}) {
        s = CompleteChange(fixtureLedger(), fixtureCategories(), column, row(column, "G"), {});
        EXPECT_FALSE(s.proposes);
        EXPECT_TRUE(s.fills.empty());
        EXPECT_TRUE(s.clearBackKey);
    }
}

TEST(CompletionMatch, LettersBeyondAsciiMatchInEitherCase)
{
    const std::vector<cRecordPtr> ledger = {rec(QString::fromUtf8("Édith Café"), "", "", 0),
                                            rec(QString::fromUtf8("𐐀 Deseret"), "", "", 0), rec("Zed", "", "", 0)};
    // FindNewestRecord returns the register index of the newest match, or -1 when none matches.
    // "éD" matches "Édith Café" through case folding beyond ASCII.
    EXPECT_EQ(FindNewestRecord(ledger, Field::Payee, QString::fromUtf8("éD")), 0);
    // This letter lies outside the Basic Multilingual Plane, so UTF-16 holds it as two code units.
    EXPECT_EQ(FindNewestRecord(ledger, Field::Payee, QString::fromUtf8("𐐨")), 1); // folds as a pair
    EXPECT_EQ(FindNewestRecord(ledger, Field::Payee, "z"), 2);
    EXPECT_EQ(FindNewestRecord(ledger, Field::Payee, QString::fromUtf8("ü")), -1);
}
