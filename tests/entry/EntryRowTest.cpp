// The entry row driven as a user drives it: real key events into the cell editors,
// button clicks, and the dialogs answered by a script.
#include "LedgerFixtures.h"
#include "entry/Completion.h"
#include "ledger/Ledger.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/MenuBar.h"
#include "register/Window1.h"
#include "storage/LedgerFile.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <random>

using platform::Date;

// Lets gtest print QString values, quoted and converted to UTF-8, in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The check number defaults to 0 for records that have none.
cRecordPtr rec(int m, int d, int y, const QString& payee, const QString& category, const QString& memo, double amount,
               std::int64_t check = 0)
{
    // index -1, as a record not yet placed in the register
    return testledger::MakeRecord(Date::FromFields(y, m, d), payee, amount, check, category, memo, -1);
}

// Each test gets a fresh window. The clock is fixed at 3/20/2024 10:30, five categories are set,
// and four March records are loaded. Their running balances are 2,500.00, 2,419.75, 2,379.75 and
// 2,364.75.
class EntryRow : public ::testing::Test {
protected:
    // The scripted dialogs record each message shown and answer from `buttons` in order; the tests
    // assert on Messages() and on `shown`.
    platform::ScopedScriptedDialogs dialogs;
    std::unique_ptr<Window1> w;
    // SetNowForTesting is given this member's address, so the fixed clock stays valid for the
    // fixture's whole lifetime.
    const Date today = Date::FromFields(2024, 3, 20, 10, 30, 0);

    void SetUp() override
    {
        Date::SetNowForTesting(&today);
        w = std::make_unique<Window1>();
        // Entries are separated by "\r" and written as "flag,name".
        Module1::CreateCategories(QStringLiteral("0,Auto\r0,Books\r1,Bonus\r0,Food\r1,Salary"));
        w->Ledger().ReplaceAll({
            rec(3, 1, 2024, "Acme Payroll", "Salary", "March", 2500),
            rec(3, 5, 2024, "Grocery Barn", "Food", "weekly shop", -80.25),
            rec(3, 9, 2024, "Gas & Go", "Auto", "fuel", -40),
            rec(3, 12, 2024, "Book Nook", "Books", "novel", -15),
        });
        w->FillList(true);
        // Every test starts with no unsaved changes, which the Escape and refusal tests check is
        // still so.
        w->isDirty = false;
        // The window is made active and exposed so that QApplication::focusWidget and the key
        // clicks reach its widgets.
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    void TearDown() override
    {
        // The window is destroyed while the fixed clock is still set, and the clock is handed back
        // to real time afterwards.
        w->isDirty = false;
        w.reset();
        Date::SetNowForTesting(nullptr);
    }

    // row() is the one-row entry list, reg() is the register, and editor() is the open cell's line
    // edit or null when no cell is open.
    platform::Listbox* row() { return w->lbNewRecord(); }
    platform::Listbox* reg() { return w->Listbox1(); }
    QLineEdit* editor() { return row()->ActiveTextControl(); }

    // Keys go where the user's keys go: to the open cell editor.
    void type(const QString& text)
    {
        ASSERT_NE(editor(), nullptr);
        QTest::keyClicks(editor(), text);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        ASSERT_NE(editor(), nullptr);
        QTest::keyClick(editor(), k, mods);
    }
    // Selecting everything first makes the typed keys replace the cell's text, as a user's would.
    void replaceText(const QString& text)
    {
        ASSERT_NE(editor(), nullptr);
        editor()->selectAll();
        type(text);
    }
    // Returns "<no editor>" when no cell is open, so a comparison fails with a readable value
    // instead of dereferencing null.
    QString selected() { return editor() ? editor()->selectedText() : QString("<no editor>"); }
};

TEST_F(EntryRow, TypesAWholeTransactionWithCompletionAndRecordsItOnReturn)
{
    // Opening a row puts the editor on the date with today's date, leaves the deposit empty,
    // disables the register and New Record, and enables Record.
    QTest::mouseClick(w->btnNewRecord(), Qt::LeftButton);
    ASSERT_EQ(row()->RowCount(), 1);
    EXPECT_EQ(row()->EditColumn(), 0);
    EXPECT_EQ(editor()->text(), "3/20/2024");
    EXPECT_EQ(row()->Cell(0, 6), "");
    EXPECT_FALSE(reg()->isEnabled());
    EXPECT_FALSE(w->btnNewRecord()->isEnabled());
    EXPECT_TRUE(w->btnRecord()->isEnabled());

    key(Qt::Key_Tab);
    EXPECT_EQ(row()->EditColumn(), 1);
    type("1001");
    key(Qt::Key_Tab);
    EXPECT_EQ(row()->EditColumn(), 2);

    // Columns are 0 date, 1 number, 2 payee, 3 category, 4 memo, 5 payment, 6 deposit, 7 balance.
    type("g");
    // The newest payee beginning with G, the rest selected, its other cells copied.
    EXPECT_EQ(editor()->text(), "Gas & Go");
    EXPECT_EQ(selected(), "as & Go");
    EXPECT_EQ(row()->Cell(0, 3), "Auto");
    EXPECT_EQ(row()->Cell(0, 4), "fuel");
    EXPECT_EQ(row()->Cell(0, 5), "40.00");
    // Adding "r" searches again: the newest payee beginning with "Gr" is Grocery Barn, and its
    // cells replace Gas & Go's.
    type("r");
    EXPECT_EQ(editor()->text(), "Grocery Barn");
    EXPECT_EQ(selected(), "ocery Barn");
    EXPECT_EQ(row()->Cell(0, 3), "Food");
    EXPECT_EQ(row()->Cell(0, 4), "weekly shop");
    EXPECT_EQ(row()->Cell(0, 5), "80.25");

    key(Qt::Key_Tab);
    EXPECT_EQ(row()->EditColumn(), 3);
    EXPECT_EQ(row()->Cell(0, 2), "Grocery Barn");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(row()->EditColumn(), 5);
    // The copied payment 80.25 is overwritten, so the record keeps the copied category and memo
    // with its own amount.
    replaceText("92.10");
    key(Qt::Key_Tab);
    EXPECT_EQ(row()->EditColumn(), 6);
    key(Qt::Key_Tab); // the deposit cell is the last that Tab reaches
    EXPECT_EQ(row()->EditColumn(), 6);

    key(Qt::Key_Return);
    EXPECT_TRUE(dialogs->Messages().isEmpty()) << dialogs->Messages().join("|").toStdString();
    ASSERT_EQ(w->myRecords.size(), 5u);
    const cRecord& r = *w->myRecords.back();
    EXPECT_EQ(r.DateText(), "3/20/2024");
    EXPECT_EQ(r.CheckNumber, 1001);
    EXPECT_EQ(r.Payee, "Grocery Barn");
    EXPECT_EQ(r.Category, "Food");
    EXPECT_EQ(r.Memo, "weekly shop");
    EXPECT_DOUBLE_EQ(r.Amount, -92.10);
    EXPECT_EQ(row()->RowCount(), 0);
    EXPECT_EQ(reg()->RowCount(), 5);
    // The running balance is 2,364.75 − 92.10 = 2,272.65, and today's balance matches because the
    // record is dated today.
    EXPECT_EQ(reg()->Cell(4, 7), "2,272.65");
    EXPECT_EQ(w->lblBalanceToday()->text(), "$2,272.65");
    EXPECT_EQ(reg()->ListIndex(), 4);
    EXPECT_TRUE(reg()->isEnabled());
    EXPECT_TRUE(w->btnNewRecord()->isEnabled());
    EXPECT_TRUE(w->btnEditRecord()->isEnabled()); // the selection made by the commit
    EXPECT_FALSE(w->btnRecord()->isEnabled());
    EXPECT_TRUE(w->isDirty);
}

TEST_F(EntryRow, RecordsAreEnteredWithTheKeyboardAlone)
{
    // Keys go wherever the focus is, as a user's do: Return outside a cell presses the
    // default button ("New Record", then "Record" while a row is open).
    const auto press = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    };
    const auto typeHere = [](const QString& text) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClicks(QApplication::focusWidget(), text);
    };
    const struct {
        const char* date;
        const char* payee;
        const char* payment;
    } entries[] = {{"3/21/2024", "Rent Co", "900"}, {"", "Water Works", "31.50"}, {"3/22/2024", "Corner Cafe", "4.75"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.payee);
        press(Qt::Key_Return);
        ASSERT_EQ(row()->EditColumn(), 0);
        if (*e.date) {
            // Ctrl+A selects the proposed date so the typed one replaces it.
            press(Qt::Key_A, Qt::ControlModifier);
            typeHere(e.date);
        }
        // Two Tabs go from the date to the payee, and three more go to the payment.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        typeHere(e.payee);
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Tab);
        typeHere(e.payment);
        press(Qt::Key_Return);
        EXPECT_EQ(row()->RowCount(), 0);
    }
    EXPECT_TRUE(dialogs->Messages().isEmpty()) << dialogs->Messages().join("|").toStdString();
    ASSERT_EQ(w->myRecords.size(), 7u);
    EXPECT_EQ(w->myRecords[4]->Payee, "Rent Co");
    EXPECT_EQ(w->myRecords[5]->DateText(), "3/21/2024"); // the last entered day, kept
    EXPECT_EQ(w->myRecords[5]->Payee, "Water Works");
    EXPECT_DOUBLE_EQ(w->myRecords[5]->Amount, -31.5);
    EXPECT_EQ(w->myRecords[6]->DateText(), "3/22/2024");
    // The balance is 2,364.75 − 900 − 31.50 − 4.75 = 1,428.50 on the last of the seven rows.
    EXPECT_EQ(reg()->Cell(6, 7), "1,428.50");

    // Return on a row opened without a cell editor records it; the row's cells are the
    // entry row's own, so nothing else presses a button.
    w->NewRecordPushed(true);
    row()->SetCell(0, 2, "Late fee");
    row()->SetCell(0, 5, "5");
    press(Qt::Key_Return);
    ASSERT_EQ(w->myRecords.size(), 8u);
    EXPECT_EQ(w->myRecords.back()->Payee, "Late fee");
}

TEST_F(EntryRow, BackspaceRemovesTheProposalAndTheNextLetterSearchesAgain)
{
    w->btnNewRecord()->click();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type("b");
    // "b" proposes Book Nook, the only B payee, and copies its cells.
    EXPECT_EQ(editor()->text(), "Book Nook");
    key(Qt::Key_Backspace);
    // Backspace removes the selected tail, and no new proposal is made for the remaining "B".
    EXPECT_EQ(editor()->text(), "B");
    EXPECT_EQ(row()->Cell(0, 3), "Books"); // left as the proposal filled it
    // The flag set by Backspace is already cleared by the step that followed it.
    EXPECT_FALSE(w->didBackKey);
    type("x");
    EXPECT_EQ(editor()->text(), "Bx");
    EXPECT_EQ(row()->Cell(0, 3), ""); // no payee: the copied cells go again
    EXPECT_EQ(row()->Cell(0, 5), "");
}

TEST_F(EntryRow, UndoInACellNeverBringsInAnotherRecord)
{
    w->btnNewRecord()->click();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    // The text typed is "Zed".
    type("Zed"); // no payee begins so: the rest of the row stays empty
    // Undone back to an empty payee, completion would propose the newest record and
    // copy its category, memo and amount into the row.
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Z, Qt::ControlModifier);
    // Four Ctrl+Z presses and then Ctrl+Shift+Z leave the editor showing "Zed".
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor()->text(), "Zed");
    // The menu's EditUndo does not trigger while the cell is open.
    EXPECT_FALSE(w->CurrentMenuBar()->Trigger("EditUndo"));
    EXPECT_EQ(editor()->text(), "Zed");
    for (int c = 3; c <= 6; ++c)
        EXPECT_EQ(row()->Cell(0, c), "") << c;
    // The record keeps only what was typed: no category and an amount of 0.
    key(Qt::Key_Return);
    ASSERT_EQ(w->myRecords.size(), 5u);
    EXPECT_EQ(w->myRecords.back()->Payee, "Zed");
    EXPECT_EQ(w->myRecords.back()->Category, "");
    EXPECT_DOUBLE_EQ(w->myRecords.back()->Amount, 0);
}

TEST_F(EntryRow, CategoryAndMemoCompleteAndTypingMarksTheRow)
{
    w->btnNewRecord()->click();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    // A payee no record has, so category completion falls back to the list.
    type("Someone New");
    key(Qt::Key_Tab);
    // Tabbing out of the payee does not mark the row as touched.
    EXPECT_FALSE(w->newRecordIsTouched);
    type("bo");
    // No record of this payee: the category list in its own order.
    EXPECT_EQ(editor()->text(), "Books");
    EXPECT_EQ(selected(), "oks");
    EXPECT_TRUE(w->newRecordIsTouched);
    EXPECT_FALSE(w->newRecordMemoIsTouched);
    key(Qt::Key_Tab);
    // "FU" becomes "fuel", the newest memo with that prefix, and typing in the memo sets
    // newRecordMemoIsTouched.
    type("FU");
    EXPECT_EQ(editor()->text(), "fuel");
    EXPECT_TRUE(w->newRecordMemoIsTouched);
}

TEST_F(EntryRow, ShiftTabMovesLeftAndStopsAtTheDate)
{
    w->btnNewRecord()->click();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(row()->EditColumn(), 3);
    EXPECT_FALSE(w->newRecordIsTouched);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(row()->EditColumn(), 2);
    // Shift-Tab out of the category marks the row as touched.
    EXPECT_TRUE(w->newRecordIsTouched); // Shift-Tab out of the category marks the row
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(row()->EditColumn(), 0);
    // Shift-Tab in the date cell keeps the editor there and the row open.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(row()->EditColumn(), 0);
    EXPECT_EQ(row()->RowCount(), 1);
}

TEST_F(EntryRow, EscapeCancelsAndStoresNothing)
{
    // Row 1 is selected first, so the test can check that the selection comes back after Escape.
    reg()->SetListIndex(1);
    w->btnNewRecord()->click();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type("Grocery");
    key(Qt::Key_Escape);
    EXPECT_EQ(row()->RowCount(), 0);
    EXPECT_EQ(w->myRecords.size(), 4u);
    EXPECT_FALSE(w->isDirty);
    EXPECT_TRUE(reg()->isEnabled());
    EXPECT_TRUE(w->btnNewRecord()->isEnabled());
    // Edit is still disabled after Escape even though row 1 is selected again.
    EXPECT_FALSE(w->btnEditRecord()->isEnabled());
    EXPECT_FALSE(w->btnCancel()->isEnabled());
    EXPECT_EQ(reg()->ListIndex(), 1);
}

TEST_F(EntryRow, DateWithoutThreePartsIsRefusedAndTheCellReopened)
{
    w->btnNewRecord()->click();
    // The date has only two parts, so leaving the cell refuses it.
    replaceText("3/15");
    key(Qt::Key_Tab);
    EXPECT_EQ(dialogs->Messages(), QStringList{"Invalid Date"});
    // QTRY_COMPARE is used because the date cell may reopen only after later events are processed;
    // the typed text is kept for correction.
    QTRY_COMPARE(row()->EditColumn(), 0);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "3/15");

    dialogs->shown.clear();
    // Return both records and ends the cell's editing, yet the bad date is reported once and
    // nothing is stored.
    key(Qt::Key_Return); // records and ends the cell's editing: one message all the same
    EXPECT_EQ(dialogs->Messages(), QStringList{"Invalid Date"});
    EXPECT_EQ(w->myRecords.size(), 4u);
    EXPECT_EQ(row()->RowCount(), 1);
    EXPECT_FALSE(w->isDirty);

    QTRY_VERIFY(editor() != nullptr);
    // A two-digit year is accepted, and the row is recorded and closed.
    replaceText("3/15/24");
    key(Qt::Key_Return);
    ASSERT_EQ(w->myRecords.size(), 5u);
    EXPECT_EQ(row()->RowCount(), 0);
}

TEST_F(EntryRow, EveryWayOutOfABadDateSaysSoOnceAndComesBackToIt)
{
    // Shift-Tab from the date cell opens the date cell itself: the re-opening must not
    // take that for leaving the cell again, or the message never stops.
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } ways[] = {{"Shift-Tab", Qt::Key_Backtab, Qt::ShiftModifier},
                {"Tab", Qt::Key_Tab, Qt::NoModifier},
                {"Return", Qt::Key_Return, Qt::NoModifier}};
    w->btnNewRecord()->click();
    // Ctrl+A selects the proposed date so "3/9" replaces it.
    key(Qt::Key_A, Qt::ControlModifier);
    type("3/9");
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        dialogs->shown.clear();
        key(way.key, way.mods);
        // The wait lets any reopening of the cell happen before the messages are counted, so a
        // repeated message would show here.
        QTest::qWait(50);
        EXPECT_EQ(dialogs->Messages(), QStringList{"Invalid Date"});
        ASSERT_EQ(row()->EditColumn(), 0);
        EXPECT_EQ(editor()->text(), "3/9");
        EXPECT_EQ(QApplication::focusWidget(), editor());
    }
    EXPECT_EQ(w->myRecords.size(), 4u);

    // The close box is answered as ever: the row typed is offered for saving, and
    // "Don't Save" lets the window close.
    dialogs->shown.clear();
    // Alternate is the "Don't Save" answer, so close() succeeds after asking once.
    dialogs->buttons = {platform::DialogButton::Alternate};
    EXPECT_TRUE(w->close());
    QTest::qWait(20);
    EXPECT_EQ(dialogs->Messages(), QStringList{"Save Changes?"});
}

TEST_F(EntryRow, ABadDateLeftOpenStillLetsTheCloseBoxAskToSave)
{
    // isDirty is set so that closing has something to offer for saving.
    w->isDirty = true;
    w->btnNewRecord()->click();
    key(Qt::Key_A, Qt::ControlModifier);
    type("3/9");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    // The short wait lets the bad date's message and the cell's reopening finish before the close
    // is tried.
    QTest::qWait(20);
    dialogs->shown.clear();
    // Cancel on the save prompt makes close() fail; the window stays and the row keeps "3/9".
    dialogs->buttons = {platform::DialogButton::Cancel};
    EXPECT_FALSE(w->close());
    QTest::qWait(20);
    EXPECT_EQ(dialogs->Messages(), QStringList{"Save Changes?"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(row()->Cell(0, 0), "3/9");
}

TEST_F(EntryRow, DateOutsideTheCalendarIsRefusedAtRecord)
{
    w->btnNewRecord()->click();
    replaceText("13/45/2024");
    // "13/45/2024" has three parts, so leaving the cell says nothing; the calendar check happens
    // only when recording.
    key(Qt::Key_Tab); // three parts: leaving the cell says nothing
    EXPECT_TRUE(dialogs->Messages().isEmpty());
    QTest::mouseClick(w->btnRecord(), Qt::LeftButton);
    EXPECT_EQ(dialogs->Messages(), QStringList{"Invalid Date"});
    EXPECT_EQ(w->myRecords.size(), 4u);
    EXPECT_EQ(row()->RowCount(), 1);
    // A refused record does not become the day proposed for the next new row.
    EXPECT_FALSE(w->lastEnteredDate.has_value());
    QTRY_COMPARE(row()->EditColumn(), 0); // opened again for correction
    EXPECT_EQ(editor()->text(), "13/45/2024");

    // Return in the date cell: one message, the cell opened again.
    dialogs->shown.clear();
    key(Qt::Key_Return);
    EXPECT_EQ(dialogs->Messages(), QStringList{"Invalid Date"});
    QTRY_COMPARE(row()->EditColumn(), 0);
    EXPECT_EQ(w->myRecords.size(), 4u);
}

TEST_F(EntryRow, NextNewRecordProposesTheLastEnteredDayWithTheDaySelected)
{
    w->btnNewRecord()->click();
    // The two-digit year is stored and shown as 2024.
    replaceText("3/7/24");
    w->btnRecord()->click();
    w->btnNewRecord()->click();
    EXPECT_EQ(editor()->text(), "3/7/2024");
    // Only the day is selected, so typing replaces just the day.
    EXPECT_EQ(selected(), "7");
    key(Qt::Key_Escape);

    // A commit dated today: the next row shows today with nothing selected.
    w->btnNewRecord()->click();
    replaceText("3/20/2024");
    w->btnRecord()->click();
    w->btnNewRecord()->click();
    EXPECT_EQ(editor()->text(), "3/20/2024");
    // A row dated today selects nothing.
    EXPECT_EQ(selected(), "");
}

TEST_F(EntryRow, RecordDatedOnOrAfterTheLastIsAppendedWithoutRefill)
{
    // A refill would rewrite this cell; an append leaves the rows above alone.
    reg()->SetCell(0, 4, "untouched");
    w->NewRecordPushed(true);
    row()->SetCell(0, 0, "3/12/2024"); // the last record's day
    row()->SetCell(0, 2, "Corner Cafe");
    row()->SetCell(0, 5, "4.50");
    w->RecordPushed();
    EXPECT_EQ(reg()->Cell(0, 4), "untouched");
    ASSERT_EQ(reg()->RowCount(), 5);
    EXPECT_EQ(reg()->Cell(4, 2), "Corner Cafe");
    // The running balance is 2,364.75 − 4.50 = 2,360.25; the new record takes index 4 and is
    // selected.
    EXPECT_EQ(reg()->Cell(4, 7), "2,360.25");
    EXPECT_EQ(w->myRecords.back()->index, 4);
    EXPECT_EQ(reg()->ListIndex(), 4);
}

TEST_F(EntryRow, EarlierRecordIsSortedInAndTheRegisterRefilled)
{
    reg()->SetCell(0, 4, "untouched");
    w->NewRecordPushed(true);
    row()->SetCell(0, 0, "3/5/24");
    row()->SetCell(0, 2, "Corner Cafe");
    // The deposit "1,000" with a thousands separator is read as 1000.
    row()->SetCell(0, 6, "1,000");
    w->RecordPushed();
    // The hand-written cell is back to "March", which shows the register was refilled.
    EXPECT_EQ(reg()->Cell(0, 4), "March");
    ASSERT_EQ(w->myRecords.size(), 5u);
    // After every record of its day, then the later days.
    EXPECT_EQ(w->myRecords[2]->Payee, "Corner Cafe");
    EXPECT_EQ(reg()->Cell(2, 2), "Corner Cafe");
    // The new row's balance is 2,419.75 + 1,000 = 3,419.75, and today's balance is 2,364.75 +
    // 1,000 = 3,364.75.
    EXPECT_EQ(reg()->Cell(2, 7), "3,419.75");
    EXPECT_EQ(reg()->ListIndex(), 2);
    // After the sort, every record's index equals its position in myRecords.
    for (std::size_t p = 0; p < w->myRecords.size(); ++p)
        EXPECT_EQ(w->myRecords[p]->index, std::int64_t(p));
    EXPECT_EQ(w->lblBalanceToday()->text(), "$3,364.75");
}

TEST_F(EntryRow, EditRecordChangesTheRecordInPlace)
{
    reg()->SetListIndex(1);
    const cRecordPtr grocery = w->myRecords[1];
    w->btnEditRecord()->click();
    ASSERT_EQ(row()->RowCount(), 1);
    EXPECT_EQ(row()->Cell(0, 2), "Grocery Barn");
    // The edit row shows the record's running balance of 2,419.75.
    EXPECT_EQ(row()->Cell(0, 7), "2,419.75");
    EXPECT_TRUE(w->isEdit);
    // An edited row starts touched, so completion later proposes only the payee.
    EXPECT_TRUE(w->newRecordIsTouched);

    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    editor()->selectAll();
    type("Gas"); // an edited row keeps its own category and amount
    EXPECT_EQ(editor()->text(), "Gas & Go");
    EXPECT_EQ(row()->Cell(0, 3), "Food");
    EXPECT_EQ(row()->Cell(0, 5), "80.25");
    key(Qt::Key_Return);

    ASSERT_EQ(w->myRecords.size(), 4u);
    // The same shared pointer is still in position 1: the record is changed in place, not
    // replaced.
    EXPECT_EQ(w->myRecords[1], grocery);
    EXPECT_EQ(grocery->Payee, "Gas & Go");
    EXPECT_DOUBLE_EQ(grocery->Amount, -80.25);
    EXPECT_EQ(reg()->Cell(1, 2), "Gas & Go");
    EXPECT_EQ(reg()->ListIndex(), 1);
    EXPECT_FALSE(w->isEdit);
    EXPECT_TRUE(w->isDirty);
}

TEST_F(EntryRow, EditIsRecordedIntoTheOpenedRecordWhateverTheRegisterSelectsMeanwhile)
{
    reg()->SetListIndex(1);
    const cRecordPtr grocery = w->myRecords[1];
    w->btnEditRecord()->click();
    row()->SetCell(0, 5, "81.00");
    // A search while the row is open selects another row; a refill selects none.
    reg()->SetListIndex(3);
    w->RecordPushed();
    ASSERT_EQ(w->myRecords.size(), 4u);
    EXPECT_DOUBLE_EQ(grocery->Amount, -81);
    EXPECT_EQ(w->myRecords[3]->Payee, "Book Nook");
    EXPECT_DOUBLE_EQ(w->myRecords[3]->Amount, -15);
    // After recording, the selection returns to the edited record.
    EXPECT_EQ(reg()->ListIndex(), 1);

    reg()->SetListIndex(0);
    w->btnEditRecord()->click();
    row()->SetCell(0, 2, "Acme Payroll Ltd");
    // The register is refilled while the edit is open, and the opened record is still the one
    // recorded into.
    w->FillList(true);
    w->RecordPushed();
    ASSERT_EQ(w->myRecords.size(), 4u);
    EXPECT_EQ(w->myRecords[0]->Payee, "Acme Payroll Ltd");
}

TEST_F(EntryRow, NewRecordDuringAnEditDoesNotOverwriteTheEditedRecord)
{
    reg()->SetListIndex(0);
    w->btnEditRecord()->click();
    // An import starts while the edit is open.
    w->NewRecordPushed(true);
    row()->SetCell(0, 0, "3/20/2024");
    row()->SetCell(0, 2, "Imported");
    row()->SetCell(0, 5, "7");
    w->RecordPushed();
    ASSERT_EQ(w->myRecords.size(), 5u);
    EXPECT_EQ(w->myRecords[0]->Payee, "Acme Payroll");
    EXPECT_DOUBLE_EQ(w->myRecords[0]->Amount, 2500);
    EXPECT_EQ(w->myRecords[4]->Payee, "Imported");
    EXPECT_FALSE(w->isEdit);
}

TEST_F(EntryRow, DeleteAsksFirstAndCancelKeepsTheRecord)
{
    reg()->SetListIndex(1);
    // Cancel on the confirmation keeps the record and leaves the ledger unchanged.
    dialogs->buttons = {platform::DialogButton::Cancel};
    w->btnDeleteRecord()->click();
    // The prompt names the record's date, payee and amount; the amount has no sign and uses
    // thousands separators.
    EXPECT_EQ(dialogs->Messages(), QStringList{"Delete Record: 3/5/2024 Grocery Barn 80.25"});
    EXPECT_EQ(dialogs->shown.back().detail, "Delete Record");
    EXPECT_EQ(w->myRecords.size(), 4u);
    EXPECT_FALSE(w->isDirty);

    reg()->SetListIndex(0);
    w->btnDeleteRecord()->click(); // an empty script answers with the action button
    EXPECT_EQ(dialogs->Messages().last(), "Delete Record: 3/1/2024 Acme Payroll 2,500.00");
    ASSERT_EQ(w->myRecords.size(), 3u);
    EXPECT_EQ(w->myRecords[0]->Payee, "Grocery Barn");
    EXPECT_EQ(reg()->RowCount(), 3);
    // With Acme's 2,500 deposit gone, the first row's balance is −80.25.
    EXPECT_EQ(reg()->Cell(0, 7), "-80.25");
    EXPECT_TRUE(w->isDirty);
}

TEST_F(EntryRow, RecordingWhileFilteredShowsTheRangeAgain)
{
    // The range runs from 3/5 to 3/10 23:59:59, which shows Grocery Barn and Gas & Go.
    w->startDate = Date::FromFields(2024, 3, 5);
    w->endDate = Date::FromFields(2024, 3, 10, 23, 59, 59);
    w->ShowDateRange();
    ASSERT_EQ(reg()->RowCount(), 2);

    w->NewRecordPushed(true);
    row()->SetCell(0, 0, "3/6/2024");
    row()->SetCell(0, 2, "In Range");
    row()->SetCell(0, 5, "10");
    w->RecordPushed();
    ASSERT_EQ(reg()->RowCount(), 3);
    EXPECT_EQ(reg()->Cell(1, 2), "In Range");
    // The record is dated inside the range, so the filtered view is shown again with it: 2,419.75
    // − 10 = 2,409.75, then 2,409.75 − 40 = 2,369.75 for Gas & Go.
    EXPECT_EQ(reg()->Cell(1, 7), "2,409.75");
    EXPECT_EQ(reg()->Cell(2, 7), "2,369.75");
    EXPECT_EQ(reg()->ListIndex(), 1);

    w->NewRecordPushed(true);
    row()->SetCell(0, 0, "4/1/2024");
    row()->SetCell(0, 2, "Outside");
    row()->SetCell(0, 6, "5");
    w->RecordPushed();
    // A record outside the range is stored but not shown, and the filter label stays visible.
    EXPECT_EQ(reg()->RowCount(), 3);
    EXPECT_EQ(w->myRecords.back()->Payee, "Outside");
    // Dated after today (3/20), so not part of today's balance.
    EXPECT_EQ(w->lblBalanceToday()->text(), "$2,354.75");
    EXPECT_FALSE(w->lblFiltered()->isHidden());
}

TEST_F(EntryRow, CategoryMenuOffersTheListInTheCategoryColumnOnly)
{
    w->btnNewRecord()->click();
    // The list is replaced after the row opened, so the menu is built from the list as it is now.
    Module1::CreateCategories(QStringLiteral("0,Auto\r0,Gas & Oil\r0,Food"));
    const int categoryX = row()->columnViewportPosition(3) + 5;
    QMenu menu;
    // A click position in the payee column builds no menu and adds no actions.
    EXPECT_FALSE(w->lbNewRecord_ConstructContextualMenu(&menu, row()->columnViewportPosition(2) + 5, 5));
    EXPECT_TRUE(menu.actions().isEmpty());
    EXPECT_TRUE(w->lbNewRecord_ConstructContextualMenu(&menu, categoryX, 5));
    ASSERT_EQ(menu.actions().size(), 3);

    row()->EditCell(0, 3);
    // Choosing the second action while the category cell is open puts that category into the
    // editor.
    w->lbNewRecord_ContextualMenuAction(menu.actions()[1]);
    EXPECT_EQ(editor()->text(), "Gas & Oil");
}

TEST_F(EntryRow, PaymentAndDepositEmptyEachOtherAtTheEndOfEditing)
{
    w->btnNewRecord()->click();
    row()->EditCell(0, 6);
    type("100");
    // Moving to the payment cell alone does not change the deposit.
    row()->EditCell(0, 5);
    EXPECT_EQ(row()->Cell(0, 6), "100");
    type("12");
    // Typing in the payment clears the deposit.
    EXPECT_EQ(row()->Cell(0, 6), ""); // typing in the payment clears the deposit
    row()->SetCell(0, 6, "3");
    row()->EditCell(0, 6); // leaving the payment with 12 empties the deposit
    EXPECT_EQ(row()->Cell(0, 6), "");
}

} // namespace

namespace {

// Each row is committed without a cell editor. "3-15-2024" and the impossible 2/30 are refused as
// dates, and "$20.00" and "(8.00)" are refused as amounts. Each refusal is reported once and its
// row dropped; only Good and Blank are stored.
TEST_F(EntryRow, ImportedRowsWithBadDatesOrAmountsAreEachReportedOnceAndDropped)
{
    const struct {
        const char* date;
        const char* payee;
        const char* payment;
        const char* deposit;
    } rows[] = {{"3-15-2024", "Bad one", "", "1"},      {"2/30/2024", "Bad two", "", "1"},
                {"3/21/24", "Bad three", "$20.00", ""}, {"3/21/24", "Bad four", "", "(8.00)"},
                {"3/21/24", "Good", "", "1"},           {"3/22/24", "Blank", " ", ""}};
    for (const auto& r : rows) {
        w->NewRecordPushed(true);
        row()->SetCell(0, 0, r.date);
        row()->SetCell(0, 2, r.payee);
        row()->SetCell(0, 5, r.payment);
        row()->SetCell(0, 6, r.deposit);
        w->RecordPushed();
    }
    EXPECT_EQ(dialogs->Messages(), (QStringList{"Invalid Date", "Invalid Date", "Invalid Amount", "Invalid Amount"}));
    ASSERT_EQ(w->myRecords.size(), 6u);
    EXPECT_EQ(w->myRecords[4]->Payee, "Good");
    EXPECT_EQ(w->myRecords[4]->DateText(), "3/21/2024");
    EXPECT_DOUBLE_EQ(w->myRecords[4]->Amount, 1);
    // An amount cell holding only a space is stored as an amount of 0.
    EXPECT_EQ(w->myRecords[5]->Payee, "Blank"); // blank amount cells are 0
    EXPECT_DOUBLE_EQ(w->myRecords[5]->Amount, 0);
    // No refused row stays open after the batch.
    EXPECT_EQ(row()->RowCount(), 0);
}

TEST_F(EntryRow, AnAmountThatIsNotANumberIsRefusedAndItsCellReopened)
{
    w->btnNewRecord()->click();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type("Corner Cafe");
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Tab);
    type("$20.00");
    key(Qt::Key_Tab);
    // Return is pressed from the deposit cell, yet the refused payment cell is the one reopened
    // and focused.
    key(Qt::Key_Return); // from the deposit cell
    EXPECT_EQ(dialogs->Messages(), QStringList{"Invalid Amount"});
    EXPECT_EQ(w->myRecords.size(), 4u);
    EXPECT_FALSE(w->isDirty);
    QTRY_COMPARE(row()->EditColumn(), 5);
    EXPECT_EQ(editor()->text(), "$20.00");
    EXPECT_EQ(QApplication::focusWidget(), editor());

    replaceText("20.00");
    key(Qt::Key_Return);
    // The message list is not cleared, so the same single entry shows that the corrected amount
    // raised nothing new.
    EXPECT_EQ(dialogs->Messages(), QStringList{"Invalid Amount"});
    ASSERT_EQ(w->myRecords.size(), 5u);
    EXPECT_DOUBLE_EQ(w->myRecords.back()->Amount, -20);
}

TEST_F(EntryRow, ClosingWhileARowIsBeingTypedOffersToSaveItAndBacksOutWithIt)
{
    // A row opened and left as it came holds nothing to lose: nothing is asked.
    w->btnNewRecord()->click();
    // PromptForSave returns false here and shows nothing, because the untouched row has nothing to
    // lose.
    EXPECT_FALSE(w->PromptForSave());
    EXPECT_TRUE(dialogs->shown.empty());

    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type("Corner Cafe");
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Tab);
    type("abc");

    // Escape on the prompt: the window stays with the row as typed.
    dialogs->buttons = {platform::DialogButton::Cancel};
    // close() with Cancel scripted fails after one prompt and leaves the typed cells as they were.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(dialogs->Messages(), QStringList{"Save Changes?"});
    EXPECT_EQ(row()->Cell(0, entry::ColPayee), "Corner Cafe");
    EXPECT_EQ(row()->Cell(0, entry::ColPayment), "abc");

    // "Save" records the row first; a row the entry row refuses keeps the close waiting.
    dialogs->shown.clear();
    dialogs->buttons = {platform::DialogButton::Action};
    // With Save scripted, PromptForSave tries to record the row first. The amount "abc" is
    // refused, the payment cell is reopened and the ledger is unchanged.
    EXPECT_TRUE(w->PromptForSave());
    EXPECT_EQ(dialogs->Messages(), QStringList({"Save Changes?", "Invalid Amount"}));
    EXPECT_EQ(w->myRecords.size(), 4u);
    EXPECT_EQ(row()->Cell(0, entry::ColPayee), "Corner Cafe");
    QTRY_COMPARE(row()->EditColumn(), int(entry::ColPayment));

    // Mended, it goes into the ledger and the ledger into the file the user picks.
    QTemporaryDir dir;
    const QString file = dir.filePath("Typed.cvlsf");
    replaceText("4.50");
    dialogs->shown.clear();
    dialogs->buttons = {platform::DialogButton::Action};
    // The scripted file answers the save-file dialog, so saving writes to the temporary directory.
    dialogs->files = {file};
    EXPECT_FALSE(w->PromptForSave());
    EXPECT_EQ(row()->RowCount(), 0);
    ASSERT_EQ(w->myRecords.size(), 5u);
    // Reading the file back shows that the mended row reached both the ledger and the file.
    const storage::LedgerOpenResult saved = storage::OpenLedger(file);
    ASSERT_TRUE(saved.ok());
    ASSERT_EQ(saved.records.size(), 5u);
    EXPECT_EQ(saved.records.back()->Payee, "Corner Cafe");
    EXPECT_DOUBLE_EQ(saved.records.back()->Amount, -4.5);
}

TEST_F(EntryRow, OpeningAnotherLedgerClosesTheRowOpenedOnThisOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Other.cvlsf");
    // A one-record ledger is written for mOpen to load.
    ASSERT_TRUE(storage::SaveLedger(file, {rec(1, 2, 2023, "Elsewhere", "Food", "", -1)}).ok());
    reg()->SetListIndex(1);
    w->btnEditRecord()->click();
    ASSERT_EQ(row()->RowCount(), 1);
    // Opening another ledger closes the edit row, re-enables the register and New Record, and
    // replaces the records.
    w->mOpen(file);
    EXPECT_EQ(row()->RowCount(), 0);
    EXPECT_TRUE(reg()->isEnabled());
    EXPECT_TRUE(w->btnNewRecord()->isEnabled());
    EXPECT_FALSE(w->btnRecord()->isEnabled());
    ASSERT_EQ(w->myRecords.size(), 1u);
    EXPECT_EQ(w->myRecords[0]->Payee, "Elsewhere");
}

} // namespace

namespace {

// Returns a cell's centre in viewport coordinates for mouse clicks; FlushRows is called before the
// rectangle is measured.
QPoint cellCenter(platform::Listbox* list, int row, int column)
{
    list->FlushRows();
    return list->visualRect(list->model()->index(row, column)).center();
}

TEST_F(EntryRow, ClickOpensAnyCellButTheBalance)
{
    w->btnNewRecord()->click();
    QTest::mouseClick(row()->viewport(), Qt::LeftButton, {}, cellCenter(row(), 0, 4));
    EXPECT_EQ(row()->EditColumn(), 4);
    // A click on the balance column closes any editor: EditColumn is −1.
    QTest::mouseClick(row()->viewport(), Qt::LeftButton, {}, cellCenter(row(), 0, 7));
    EXPECT_EQ(row()->EditColumn(), -1);
    QTest::mouseClick(row()->viewport(), Qt::LeftButton, {}, cellCenter(row(), 0, 6));
    EXPECT_EQ(row()->EditColumn(), 6);
}

TEST_F(EntryRow, RightClickInTheCategoryCellOffersTheCategories)
{
    Module1::CreateCategories(QStringLiteral("0,Auto\r0,Gas & Oil\r0,Food"));
    QStringList offered;
    // The context-menu runner is swapped for one that records the offered texts and returns the
    // second action without showing a menu; the original is restored at the end.
    const auto previous = platform::Listbox::RunContextMenu;
    platform::Listbox::RunContextMenu = [&offered](QMenu* menu, const QPoint&) -> QAction* {
        for (QAction* a : menu->actions())
            offered << a->text();
        return menu->actions().value(1);
    };
    w->btnNewRecord()->click();
    row()->EditCell(0, 3);
    QContextMenuEvent onEditor(QContextMenuEvent::Mouse, QPoint(3, 3), editor()->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(editor(), &onEditor);
    // "Gas & Oil" appears as "Gas && Oil" because Qt reads a single "&" in action text as a
    // mnemonic marker; choosing it still sets the plain name.
    EXPECT_EQ(offered, (QStringList{"Auto", "Gas && Oil", "Food"}));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), "Gas & Oil");

    offered.clear();
    row()->EditCell(0, 4);
    QContextMenuEvent onMemo(QContextMenuEvent::Mouse, QPoint(3, 3), editor()->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(editor(), &onMemo);
    // The memo cell offers no categories.
    EXPECT_TRUE(offered.isEmpty());
    platform::Listbox::RunContextMenu = previous;
}

TEST_F(EntryRow, DoubleClickOnTheRegisterEditsInTheClickedColumn)
{
    const QPoint payee = cellCenter(reg(), 2, 2);
    // The first click selects row 2, and the double-click then opens it for editing with the payee
    // cell open.
    QTest::mouseClick(reg()->viewport(), Qt::LeftButton, {}, payee);
    QTest::mouseDClick(reg()->viewport(), Qt::LeftButton, {}, payee);
    ASSERT_EQ(row()->RowCount(), 1);
    EXPECT_TRUE(w->isEdit);
    EXPECT_EQ(row()->Cell(0, 2), "Gas & Go");
    EXPECT_EQ(row()->EditColumn(), 2);
    EXPECT_FALSE(reg()->isEnabled());
}

} // namespace

namespace {

TEST_F(EntryRow, AHugePayeeSurvivesEditingAndCompletionWhole)
{
    // Longer than a cell editor holds, as another program may write it.
    const QString huge = QStringLiteral("Zed ") + QString(60000, u'z');
    w->myRecords.back()->Payee = huge;
    w->FillList(false);
    reg()->SetListIndex(3);
    w->btnEditRecord()->click();
    // Six Tabs pass through the editors of every cell up to the deposit, and the payee still
    // reaches the record whole.
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_Tab);
    key(Qt::Key_Return);
    ASSERT_EQ(w->myRecords.size(), 4u);
    EXPECT_EQ(w->myRecords[3]->Payee, huge);

    // Proposed by completion, it is recorded whole too.
    w->btnNewRecord()->click();
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    // "ze" proposes the huge payee, the newest beginning with "Ze", and recording it keeps every
    // character.
    type("ze");
    key(Qt::Key_Return);
    ASSERT_EQ(w->myRecords.size(), 5u);
    EXPECT_EQ(w->myRecords[4]->Payee, huge);
}

} // namespace

namespace {

// Completion in the window follows the ledger through records typed at the end and
// before it, edited and deleted: after each change, what typing proposes is what a scan
// of the ledger from its end proposes.
TEST_F(EntryRow, CompletionFollowsTheLedgerThroughRandomAddsEditsAndDeletes)
{
    const QStringList payees = {"Grocery", "GROCERY Barn", "Gas", "gas & go", "Book Nook", "Bookworm", "Zed"};
    const QStringList categories = {"Food", "food:out", "Auto", "Books", ""};
    const QStringList memos = {"", "weekly", "Weekly shop", "fuel", "memo 1", "Memo 12"};
    // The fixed seed makes the sequence of operations the same on every run.
    std::mt19937 rng(5);
    // pick(n) draws uniformly from 0 to n − 1, and any() draws an element of a list.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const auto any = [&](const QStringList& l) { return l[pick(int(l.size()))]; };

    // The row's cells written as an importer writes them, then recorded.
    const auto commit = [&](const QString& date) {
        row()->SetCell(0, 0, date);
        row()->SetCell(0, 2, any(payees));
        row()->SetCell(0, 3, any(categories));
        row()->SetCell(0, 4, any(memos));
        // Every committed amount is a payment from 1 to 90, with the deposit left null.
        row()->SetCell(0, 5, QString::number(1 + pick(90)));
        row()->SetCell(0, 6, QString());
        w->RecordPushed();
        // Every generated date and amount is valid, so the row must close; any message shown is
        // printed on failure.
        ASSERT_EQ(row()->RowCount(), 0) << dialogs->Messages().join(" | ").toStdString();
    };
    // Typed into a fresh row's cell: the editor shows what the scan proposes.
    const auto expectProposal = [&](int column, const QString& typed, const QString& payee) {
        w->NewRecordPushed(false);
        // Category completion depends on the payee cell, so that cell is set before the category
        // is tried.
        if (column == entry::ColCategory)
            row()->SetCell(0, entry::ColPayee, payee);
        row()->EditCell(0, column);
        entry::RowTexts cells;
        for (int c = 0; c < int(cells.size()); ++c)
            cells[std::size_t(c)] = row()->Cell(0, c);
        cells[std::size_t(column)] = typed;
        // The expected answer is computed from the same records and categories the window holds,
        // with the row's current cells and the typed text in place.
        entry::EntryFlags flags; // a fresh row: nothing touched
        const entry::CompletionStep scan =
            entry::CompleteChange(w->Records(), Module1::myCategories, column, cells, flags);
        // setText goes through the editor's change handling like typing; when nothing is proposed,
        // the editor keeps the typed text.
        editor()->setText(typed);
        EXPECT_EQ(editor()->text(), scan.proposes ? scan.text : typed)
            << "column " << column << " typed " << typed.toStdString();
        // The row is cancelled so that each try starts fresh and nothing is stored.
        w->btnCancel_Action();
    };

    for (int step = 0; step < 60; ++step) {
        const int op = pick(4);
        const int n = int(w->myRecords.size());
        // Records are added until there are at least three, so edits and deletes always have a row
        // to pick.
        if (op == 0 || n < 3) {
            w->NewRecordPushed(true);
            commit(QStringLiteral("4/%1/2024").arg(1 + pick(28))); // after every record so far
        } else if (op == 1) {
            w->NewRecordPushed(true);
            commit(QStringLiteral("2/%1/2024").arg(1 + pick(28))); // before them: the register is sorted again
        } else if (op == 2) {
            reg()->SetListIndex(pick(n));
            w->btnEditRecord_Action();
            // An edit may redate the record to any day from February to April, so the record can
            // move anywhere in the register.
            commit(QStringLiteral("%1/%2/2024").arg(2 + pick(3)).arg(1 + pick(28)));
        } else {
            reg()->SetListIndex(pick(n));
            // The confirmation is answered with Action, so the delete goes ahead and the count
            // drops by one.
            dialogs->buttons.push_back(platform::DialogButton::Action);
            w->btnDeleteRecord_Action();
            ASSERT_EQ(int(w->myRecords.size()), n - 1);
        }
        for (const QString& typed : {QStringLiteral("g"), QStringLiteral("GRO"), QStringLiteral("b"),
                                     QStringLiteral("z"), QStringLiteral("q")})
            expectProposal(entry::ColPayee, typed, {});
        for (const QString& typed : {QStringLiteral("w"), QStringLiteral("MEMO 1"), QStringLiteral("f")})
            expectProposal(entry::ColMemo, typed, {});
        for (const QString& payee : {QStringLiteral("grocery"), QStringLiteral("Gas & Go"), QStringLiteral("Zed")})
            expectProposal(entry::ColCategory, QStringLiteral("f"), payee);
        // The test stops at the first failing step so the later ones do not repeat the same
        // difference.
        if (HasFailure())
            return;
    }
}

} // namespace
