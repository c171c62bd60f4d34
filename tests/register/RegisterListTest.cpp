// The register: cell texts, running balances, register order, tint and the list's events.
#include "ModelCheck.h"
#include "RegisterFixture.h"

#include "ledger/Register.h"
#include "model/Module1.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace regtest;
using Align = platform::Listbox::Align;

using RegisterList = WindowTest;

TEST_F(RegisterList, CellTextsBalancesAndAlignment)
{
    // Rec's arguments run date, payee, amount, index, check number, category, memo, so Rent
    // carries check 101 and Nothing carries check -3.
    Load({
        Rec(Day(2021, 3, 15), "Rent", -1200.5, 0, 101, "Housing", "March"),
        Rec(Day(2021, 3, 16), "Salary", 1000, 1, 0, "Pay", ""),
        Rec(Day(2021, 3, 17), "Nothing", 0, 2, -3),
        Rec(Day(2021, 3, 18), "Minus zero", -0.0, 3),
        Rec(Day(2021, 3, 19), "Big", 12345678.9, 4),
    });
    // A negative amount shows unsigned in the payment column (5) with the deposit column (6) left
    // empty; column 7 is the running balance, here -1,200.50 after the first row.
    EXPECT_EQ(Row(*w, 0), (QStringList{"3/15/2021", "101", "Rent", "Housing", "March", "1,200.50", "", "-1,200.50"}));
    EXPECT_EQ(Row(*w, 1), (QStringList{"3/16/2021", "", "Salary", "Pay", "", "", "1,000.00", "-200.50"}));
    // A check number of 0 or below stays empty; a zero amount, also -0, is a deposit.
    EXPECT_EQ(Row(*w, 2), (QStringList{"3/17/2021", "", "Nothing", "", "", "", "0.00", "-200.50"}));
    EXPECT_EQ(Row(*w, 3), (QStringList{"3/18/2021", "", "Minus zero", "", "", "", "0.00", "-200.50"}));
    // The balance carries on: -200.50 plus 12,345,678.90 gives 12,345,478.40, grouped in
    // thousands.
    EXPECT_EQ(w->Listbox1()->Cell(4, 7), "12,345,478.40");
    // The label shows the same total with a dollar sign in front.
    EXPECT_EQ(w->lblBalanceToday()->text(), "$12,345,478.40");

    // Date, check number and the three money columns are right-aligned; payee, category and memo
    // are left-aligned.
    const Align expected[8] = {Align::Right, Align::Right, Align::Left,  Align::Left,
                               Align::Left,  Align::Right, Align::Right, Align::Right};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(w->Listbox1()->CellAlignment(1, c), expected[c]) << c;
    // Loading renumbers each record's index to its place in the register.
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(w->myRecords[p]->index, p);
}

TEST_F(RegisterList, EmptyLedgerShowsZeroBalance)
{
    Load({Rec(Day(2021, 1, 1), "x", 5)});
    // Replacing the ledger with an empty one clears the rows left by the first load.
    Load({});
    EXPECT_EQ(w->Listbox1()->RowCount(), 0);
    // An emptied ledger still sets the label, to $0.00, unlike a window that was never filled,
    // which shows a bare $.
    EXPECT_EQ(w->lblBalanceToday()->text(), "$0.00");
}

TEST_F(RegisterList, RegisterOrderByDayThenIndex)
{
    Load({
        Rec(Day(2021, 5, 1, 18, 30), "May late index", 1, 9),
        Rec(Day(2021, 5, 1, 6, 0), "May early index", 2, 3),
        Rec(std::nullopt, "Undated high", 3, 8),
        Rec(Day(1899, 1, 1, 12), "Dated 1899", 4, 5),
        Rec(std::nullopt, "Undated low", 5, 1),
        Rec(Day(2020, 12, 31), "New year's eve", 6, 0),
    });
    // Undated records sort as 1/1/1899, so the undated index 1, the 1899 record with index 5 and
    // the undated index 8 fall in index order on that one day; on May 1, index 3 comes before
    // index 9.
    EXPECT_EQ(Column(*w, 2),
              (QStringList{"Undated low", "Dated 1899", "Undated high", "New year's eve", "May early index",
                           "May late index"}));
    // An undated record shows 1/1/1899 in the date column.
    EXPECT_EQ(Column(*w, 0).first(), "1/1/1899");
    // The last balance is 1+2+3+4+5+6 = 21, whatever the order.
    EXPECT_EQ(Column(*w, 7).last(), "21.00");
    for (std::size_t p = 0; p < w->myRecords.size(); ++p) {
        const cRecord& r = *w->myRecords[p];
        EXPECT_EQ(r.index, std::int64_t(p));
        if (r.txDate) { // sorting leaves every date at midnight
            EXPECT_EQ(r.txDate->Hour() * 3600 + r.txDate->Minute() * 60 + r.txDate->Second(), 0);
        }
    }
    EXPECT_FALSE(w->myRecords[0]->txDate); // still undated after the sort
}

TEST_F(RegisterList, ComparatorsFollowTheirKeys)
{
    // The undated record compares as 1/1/1899, the same day as old.
    cRecord undated = *Rec(std::nullopt, "", 0, 2);
    cRecord old = *Rec(Day(1899, 1, 1, 15), "", 0, 1);
    EXPECT_EQ(Window1::CompareDateIndex(undated, old), 1); // same day, index decides
    // CompareDateIndex moves the dates it compares to midnight, although old was made at 15:00.
    EXPECT_EQ(old.txDate->Hour(), 0);
    cRecord a = *Rec(Day(2021, 1, 1, 10), "", 0, 0, 0, "food");
    cRecord b = *Rec(Day(2021, 1, 1, 9), "", 0, 0, 0, "Food");
    // Once both are at midnight they fall on the same day with index 0, so the hours 10 and 9 no
    // longer matter.
    EXPECT_EQ(Window1::CompareDateIndex(a, b), 0);
    a.txDate = Day(2021, 1, 1, 10);
    b.txDate = Day(2021, 1, 1, 9);
    // CompareDate compares the full date and time, so 10:00 after 9:00 gives 1.
    EXPECT_EQ(Window1::CompareDate(a, b), 1);
    EXPECT_EQ(a.txDate->Hour(), 10); // not changed by CompareDate
    // Categories compare without regard to case, so food equals Food.
    EXPECT_EQ(Window1::CompareCategory(a, b), 0);
    b.Category = "Gas";
    EXPECT_EQ(Window1::CompareCategory(a, b), -1);
    // Category comes first: food sorts before Gas whatever the dates are.
    EXPECT_EQ(Window1::CompareCatDate(a, b), -1);
    b.Category = "FOOD";
    // With food and FOOD equal, the later time of a decides.
    EXPECT_EQ(Window1::CompareCatDate(a, b), 1);
    b.txDate = a.txDate;
    // Date comes first, then category; being equal on both gives 0.
    EXPECT_EQ(Window1::CompareDateCat(a, b), 0);
    cRecord u1 = *Rec(std::nullopt, "", 0, 0, 0, "b"), u2 = *Rec(std::nullopt, "", 0, 0, 0, "A");
    // Two undated records tie on date, so category decides without case: b comes after A.
    EXPECT_EQ(Window1::CompareDateCat(u1, u2), 1);
}

TEST_F(RegisterList, EvenRowsAreTinted)
{
    Load({Rec(Day(2021, 1, 1), "a", 1), Rec(Day(2021, 1, 2), "b", 1)});
    // Rows 2 and 7 lie past the two loaded rows; the tint follows only whether the row number is
    // even.
    for (int row : {0, 1, 2, 7}) {
        QImage img(10, 10, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        // The handler paints the background itself and returns false.
        EXPECT_FALSE(w->Listbox1_CellBackgroundPaint(p, QRect(0, 0, 10, 10), row, row % 8));
        p.end();
        // Even rows get the tint F3F6FA, and odd rows keep the white fill.
        const QColor want = row % 2 == 0 ? QColor(0xF3, 0xF6, 0xFA) : QColor(Qt::white);
        EXPECT_EQ(img.pixelColor(0, 0), want) << row;
        EXPECT_EQ(img.pixelColor(9, 9), want) << row;
    }
}

TEST_F(RegisterList, AppendedRecordIsRebalancedFromTheExactBalanceAbove)
{
    // The balance above the appended row is 10.004 - 3 = 7.004, which shows as 7.00.
    Load({Rec(Day(2021, 1, 1), "a", 10.004), Rec(Day(2021, 1, 2), "b", -3)});
    auto rec = Rec(Day(2021, 1, 3), "c", 0.004, 2);
    w->Ledger().Append(rec);
    w->FillListRecord(rec, w->Listbox1());
    w->reBalance(2, 2);
    // Continues from the exact 7.004, not from the displayed "7.00".
    EXPECT_EQ(w->Listbox1()->Cell(2, 7), "7.01");
    EXPECT_EQ(w->lblBalanceToday()->text(), "$7.01");

    // The first record of an empty register: row 0 keeps what FillListRecord wrote.
    Load({});
    auto first = Rec(Day(2021, 1, 1), "first", -4.5, 0);
    w->Ledger().Append(first);
    // FillListRecord returns the running balance through the record it writes.
    EXPECT_DOUBLE_EQ(w->FillListRecord(first, w->Listbox1()), -4.5);
    w->reBalance(0, 0);
    EXPECT_EQ(w->Listbox1()->Cell(0, 7), "-4.50");
    // A negative label puts the minus after the dollar sign.
    EXPECT_EQ(w->lblBalanceToday()->text(), "$-4.50");
}

TEST_F(RegisterList, AppendedBalancesMatchARefill)
{
    // Five records of 0.004 appended one at a time show what a refill (or a reopen) shows.
    Load({});
    // Each pass appends one record and rebalances only its own row.
    for (int i = 0; i < 5; ++i) {
        auto rec = Rec(Day(2021, 1, 1 + i), QStringLiteral("r%1").arg(i), 0.004, i);
        w->Ledger().Append(rec);
        w->FillListRecord(rec, w->Listbox1());
        w->reBalance(i, i);
    }
    const QStringList appended = Column(*w, 7);
    // The exact sums 0.004, 0.008, 0.012, 0.016 and 0.020 round to these cents.
    EXPECT_EQ(appended, (QStringList{"0.00", "0.01", "0.01", "0.02", "0.02"}));
    const QString label = w->lblBalanceToday()->text();
    // A full refill must reproduce both the column and the label.
    w->FillList(true);
    EXPECT_EQ(Column(*w, 7), appended);
    EXPECT_EQ(w->lblBalanceToday()->text(), label);
    EXPECT_EQ(label, "$0.02");
}

TEST_F(RegisterList, BalanceTodayLeavesOutRecordsDatedAfterToday)
{
    const platform::Date today = Day(2024, 3, 20, 10, 30);
    // Pins the clock so that today is March 20.
    platform::Date::SetNowForTesting(&today);
    Load({Rec(Day(2024, 3, 1), "pay", 1000, 0), Rec(Day(2024, 3, 20), "today", -20, 1),
          Rec(Day(2024, 3, 21), "post-dated check", -500, 2)});
    EXPECT_EQ(Column(*w, 7), (QStringList{"1,000.00", "980.00", "480.00"})); // the column is unchanged
    // The label sums only up to today, 1000 - 20 = 980, and leaves out the post-dated -500.
    EXPECT_EQ(w->lblBalanceToday()->text(), "$980.00");

    // An appended post-dated record leaves the label alone; one dated today moves it.
    auto later = Rec(Day(2024, 4, 1), "later", -1, 3);
    w->Ledger().Append(later);
    w->FillListRecord(later, w->Listbox1());
    w->reBalance(3, 3);
    // The column carries on: 480 - 1 = 479.
    EXPECT_EQ(w->Listbox1()->Cell(3, 7), "479.00");
    EXPECT_EQ(w->lblBalanceToday()->text(), "$980.00");
    // Unpins the clock for later tests.
    platform::Date::SetNowForTesting(nullptr);
}

TEST_F(RegisterList, FillListRecordSumsTheWholeLedgerWhateverListItFills)
{
    Load({Rec(Day(2021, 1, 1), "a", 10), Rec(Day(2021, 1, 2), "b", 5)});
    // Record 1, written into the entry list, still gets the whole-ledger balance through index 1:
    // 10 + 5 = 15.
    EXPECT_DOUBLE_EQ(w->FillListRecord(w->myRecords[1], w->lbNewRecord()), 15);
    EXPECT_EQ(w->lbNewRecord()->Cell(0, 7), "15.00");
    auto fresh = std::make_shared<cRecord>(); // index -1: no balance cell
    // Nothing is summed for it, and its date cell reads 1/1/1899.
    EXPECT_DOUBLE_EQ(w->FillListRecord(fresh, w->lbNewRecord()), 0);
    EXPECT_EQ(w->lbNewRecord()->Cell(1, 7), "");
    EXPECT_EQ(w->lbNewRecord()->Cell(1, 0), "1/1/1899");

    auto stray = Rec(Day(2021, 1, 3), "beyond", 1, 7); // index past the ledger
    // An index beyond the two-record ledger returns 0 and reports exactly one message.
    EXPECT_DOUBLE_EQ(w->FillListRecord(stray, w->lbNewRecord()), 0);
    EXPECT_EQ(Messages(), QStringList{"Error filling list record."});
}

TEST_F(RegisterList, SelectionSetsTheButtons)
{
    Load({Rec(Day(2021, 1, 1), "a", 1), Rec(Day(2021, 1, 2), "b", 1)});
    // Selecting a row while nothing is being edited enables New, Edit and Delete, while Cancel and
    // Record stay off.
    w->Listbox1()->SetListIndex(1);
    EXPECT_TRUE(w->btnNewRecord()->isEnabled());
    EXPECT_TRUE(w->btnEditRecord()->isEnabled());
    EXPECT_TRUE(w->btnDeleteRecord()->isEnabled());
    EXPECT_FALSE(w->btnCancel()->isEnabled());
    EXPECT_FALSE(w->btnRecord()->isEnabled());
    // Clearing the selection with -1 turns Edit and Delete off again.
    w->Listbox1()->SetListIndex(-1);
    EXPECT_FALSE(w->btnEditRecord()->isEnabled());
    EXPECT_FALSE(w->btnDeleteRecord()->isEnabled());
}

TEST_F(RegisterList, HeadingsSortOnlyAFilteredView)
{
    EXPECT_EQ(w->Listbox1()->Heading(0), "Date");
    EXPECT_EQ(w->Listbox1()->Heading(7), "Balance");
    // The handler returns true while the whole ledger is shown and false once a date range is
    // shown.
    EXPECT_TRUE(w->Listbox1_HeaderPressed(2));
    w->startDate = Day(2021, 1, 1);
    w->endDate = Day(2021, 12, 31);
    w->ShowDateRange();
    EXPECT_FALSE(w->Listbox1_HeaderPressed(2));
    EXPECT_FALSE(w->Listbox1_SortColumn(2));
    w->FillList(true); // a refill leaves the register filtered
    EXPECT_FALSE(w->Listbox1_HeaderPressed(2));
    w->_mnuFilterShowAll_Action();
    EXPECT_TRUE(w->Listbox1_HeaderPressed(2));
}

TEST_F(RegisterList, ClickRemembersColumnAndDoubleClickNeedsAnEnabledEdit)
{
    Load({Rec(Day(2021, 1, 1), "a", 1)});
    // The clicked column starts at 0.
    EXPECT_EQ(w->ledgerClickColumn, 0);
    // A cell click stores its column (4) and returns false.
    EXPECT_FALSE(w->Listbox1_CellClick(0, 4, 3, 3));
    EXPECT_EQ(w->ledgerClickColumn, 4);
    // Nothing selected: Edit Record is disabled, the double-click does nothing.
    w->Listbox1_DoubleClick();
    EXPECT_EQ(w->lbNewRecord()->EditRow(), -1);
}

TEST_F(RegisterList, TwoWindowsKeepSeparateLedgers)
{
    // A second window, created and never filled.
    Window1 other;
    Load({Rec(Day(2021, 1, 1), "mine", 1)});
    EXPECT_EQ(other.Listbox1()->RowCount(), 0);
    EXPECT_TRUE(other.myRecords.empty());
    // Because it was never filled, its label holds only the dollar sign.
    EXPECT_EQ(other.lblBalanceToday()->text(), "$");
    EXPECT_EQ(other.windowTitle(), "Corvale");
}

TEST_F(RegisterList, DoubleClickEditsInTheClickedColumnUnlessFiltered)
{
    Load({Rec(Day(2021, 1, 1), "a", 1), Rec(Day(2021, 1, 2), "b", -2)});
    w->startDate = Day(2021, 1, 1);
    w->endDate = Day(2021, 1, 2, 23, 59, 59);
    w->ShowDateRange();
    w->Listbox1()->SetListIndex(1);
    // This remembers column 4 before the double-click.
    w->Listbox1_CellClick(1, 4, 3, 3);
    w->Listbox1_DoubleClick();
    // Under a date filter the double-click opens no editor.
    EXPECT_EQ(w->lbNewRecord()->EditRow(), -1);
    EXPECT_FALSE(w->isEdit);

    w->_mnuFilterShowAll_Action();
    w->Listbox1()->SetListIndex(1);
    // After Show All the same double-click edits row 1's record in the entry row, at the column
    // remembered from the earlier click.
    w->Listbox1_DoubleClick();
    EXPECT_TRUE(w->isEdit);
    EXPECT_EQ(w->lbNewRecord()->Cell(0, 2), "b");
    EXPECT_EQ(w->lbNewRecord()->EditRow(), 0);
    EXPECT_EQ(w->lbNewRecord()->EditColumn(), 4);
}

namespace {

// The register as it was filled before it made its texts on demand: every cell written as
// text into a list that keeps them. The oracle for what the register shows and gives back.
void WriteRowAsText(platform::Listbox& list, const cRecord& rec, const double* balance)
{
    // Undated records are written as 1/1/1899, which is how the register shows them.
    list.AddRow(rec.txDate ? rec.txDate->ShortDate() : QStringLiteral("1/1/1899"));
    const int row = list.LastIndex();
    list.SetCellAlignment(row, 0, Align::Right);
    // A check number of zero or below leaves the cell empty.
    if (rec.CheckNumber > 0)
        list.SetCell(row, 1, QString::number(rec.CheckNumber));
    list.SetCellAlignment(row, 1, Align::Right);
    list.SetCell(row, 2, rec.Payee);
    list.SetCellAlignment(row, 2, Align::Left);
    list.SetCell(row, 3, rec.Category);
    list.SetCellAlignment(row, 3, Align::Left);
    list.SetCell(row, 4, rec.Memo);
    list.SetCellAlignment(row, 4, Align::Left);
    // Negative amounts appear unsigned in column 5; zero and -0.0 fail the < 0 test and land in
    // the deposit column.
    list.SetCell(row, 5, rec.Amount < 0 ? Module1::formatMoney(-rec.Amount) : QString());
    list.SetCell(row, 6, rec.Amount < 0 ? QString() : Module1::formatMoney(rec.Amount));
    list.SetCellAlignment(row, 5, Align::Right);
    list.SetCellAlignment(row, 6, Align::Right);
    // Without a balance, column 7 is left unset, both its text and its alignment.
    if (balance) {
        list.SetCell(row, 7, Module1::formatMoney(*balance));
        list.SetCellAlignment(row, 7, Align::Right);
    }
}

// Every cell of two lists alike: text read back, text shown, alignment.
void ExpectSameCells(platform::Listbox& shown, platform::Listbox& oracle, const char* when)
{
    // The row counts must agree before any cells are compared.
    ASSERT_EQ(shown.RowCount(), oracle.RowCount()) << when;
    shown.FlushRows();
    oracle.FlushRows();
    for (int r = 0; r < oracle.RowCount(); ++r) {
        for (int c = 0; c < 8; ++c) {
            // Each cell is checked three ways: the text from Cell(), the model's display data and
            // the alignment.
            ASSERT_EQ(shown.Cell(r, c), oracle.Cell(r, c)) << when << " row " << r << " column " << c;
            ASSERT_EQ(shown.model()->index(r, c).data().toString(), oracle.model()->index(r, c).data().toString())
                << when << " row " << r << " column " << c;
            ASSERT_EQ(shown.CellAlignment(r, c), oracle.CellAlignment(r, c)) << when << " row " << r << " column " << c;
        }
    }
}

// The ledger's rows written as text, balances summed over the whole ledger.
void FillOracle(platform::Listbox& oracle, const std::vector<cRecordPtr>& records,
                const std::function<bool(const cRecord&)>& shown = {})
{
    oracle.DeleteAllRows();
    // The balance takes in every record, shown or not, so filtered rows keep their whole-ledger
    // balances.
    double balance = 0;
    for (const cRecordPtr& r : records) {
        balance += r->Amount;
        if (!shown || shown(*r))
            WriteRowAsText(oracle, *r, &balance);
    }
}

} // namespace

TEST_F(RegisterList, ShowsAndGivesBackTheTextsItWasOnceFilledWith)
{
    // The rows cover edge cases: an undated record with a negative check number, zero and -0, a
    // very large amount, a 3000-character payee and texts that look like markup.
    Load({
        Rec(Day(2021, 3, 15), "Rent", -1200.5, 0, 101, "Housing", "March"),
        Rec(std::nullopt, "Undated", 7.125, 1, -3, "", "no date"),
        Rec(Day(2021, 3, 16), "Salary", 1000, 2, 0, "Pay", ""),
        Rec(Day(2021, 3, 16), "Nothing", 0, 3),
        Rec(Day(2021, 3, 17), "Minus zero", -0.0, 4),
        Rec(Day(2021, 4, 1), "Big", 12345678.915, 5, 99999),
        Rec(Day(2021, 4, 2), QString(3000, u'L'), -0.005, 6, 0, "Long payee", "cut when shown"),
        Rec(Day(2021, 5, 1), "<b>Markup</b>", -99.99, 7, 7, "&amp;", "shown as it stands"),
    });
    // A plain list, written cell by cell with text, serves as the oracle.
    platform::Listbox oracle;
    oracle.SetColumnCount(8);
    platform::Listbox& reg = *w->Listbox1();
    FillOracle(oracle, w->myRecords.Records());
    ExpectSameCells(reg, oracle, "filled");

    // A record appended at the end, its balance worked out from the row above.
    auto added = Rec(Day(2021, 6, 1), "Added", -0.01, 8, 12);
    w->Ledger().Append(added);
    w->FillListRecord(added, &reg);
    w->reBalance(8, 8);
    FillOracle(oracle, w->myRecords.Records());
    ExpectSameCells(reg, oracle, "appended");

    // The date filter: rows of the range, whole-ledger balances; a heading sorts them.
    w->startDate = Day(2021, 3, 16);
    w->endDate = Day(2021, 4, 30, 23, 59, 59);
    // The range from March 16 to April 30 keeps Salary, Nothing, Minus zero, Big and the long
    // payee; Rent, the undated record, the May record and Added fall outside it.
    w->ShowDateRange();
    const ledger::DateRange range{*w->startDate, *w->endDate};
    FillOracle(oracle, w->myRecords.Records(), [&](const cRecord& r) { return ledger::InRange(r, range); });
    ExpectSameCells(reg, oracle, "filtered");
    // Descending sorts on payee, payment and balance are applied alike to both lists and must
    // leave them matching.
    for (const int column : {2, 5, 7}) {
        reg.SortByColumn(column, Qt::DescendingOrder);
        oracle.SortByColumn(column, Qt::DescendingOrder);
        ExpectSameCells(reg, oracle, "sorted by a heading");
    }
    w->_mnuFilterShowAll_Action();
    FillOracle(oracle, w->myRecords.Records());
    ExpectSameCells(reg, oracle, "all shown again");

    // A report lends the register as a scratch table: rows for some records, a cell of its
    // own written over each, read back as written; one refill gives the ledger back.
    reg.DeleteAllRows();
    oracle.DeleteAllRows();
    // Record 5 is added twice and record 0 once, and each row's payment cell is overwritten with a
    // text of the test's own, such as 5.00.
    for (const std::size_t p : {5u, 0u, 5u}) {
        const double balance = w->FillListRecord(w->myRecords[p], &reg);
        WriteRowAsText(oracle, *w->myRecords[p], &balance);
        reg.SetCell(reg.LastIndex(), 5, QStringLiteral("%1.00").arg(p));
        oracle.SetCell(oracle.LastIndex(), 5, QStringLiteral("%1.00").arg(p));
    }
    reg.SetCell(1, 7, reg.Cell(1, 7)); // the text it shows: kept as it is
    ExpectSameCells(reg, oracle, "scratch");
    // One sorted refill restores every row and every cell.
    w->FillList(true);
    FillOracle(oracle, w->myRecords.Records());
    ExpectSameCells(reg, oracle, "given back");

    // The entry row is given the texts of the record it opens.
    reg.SetListIndex(5);
    w->btnEditRecord_Action();
    oracle.DeleteAllRows();
    // The entry row's balance is the sum of all records through record 5, not its own amount
    // alone.
    double balance = 0;
    for (std::size_t p = 0; p <= 5; ++p)
        balance += w->myRecords[p]->Amount;
    WriteRowAsText(oracle, *w->myRecords[5], &balance);
    w->lbNewRecord()->CommitEdit();
    ExpectSameCells(*w->lbNewRecord(), oracle, "entry row");
    w->btnCancel_Action();
}

TEST_F(RegisterList, EvenRowsAreTintedOnScreenUnderTheSelection)
{
    Load({Rec(Day(2021, 1, 1), "a", 1), Rec(Day(2021, 1, 2), "b", 1), Rec(Day(2021, 1, 3), "c", 1)});
    w->show();
    w->Listbox1()->SetListIndex(2);
    platform::Listbox& reg = *w->Listbox1();
    const QImage image = reg.viewport()->grab().toImage();
    const auto pixel = [&](int row) {
        const QRect r = reg.visualRect(reg.model()->index(row, 4)); // the empty memo column
        return image.pixelColor(r.center());
    };
    // Row 0 is even and tinted, while row 1 shows the palette's base colour.
    EXPECT_EQ(pixel(0), QColor(0xF3, 0xF6, 0xFA));
    EXPECT_EQ(pixel(1), reg.palette().color(QPalette::Base));
    EXPECT_NE(pixel(2), QColor(0xF3, 0xF6, 0xFA)) << "the selected row shows the highlight";
}

TEST_F(RegisterList, AMissingRecordIsReportedAndTheOthersAreShown)
{
    // The ledger has null entries at positions 1 and 3.
    w->Ledger().ReplaceAll(
        {Rec(Day(2021, 1, 1), "a", 10), nullptr, Rec(Day(2021, 1, 2), "b", -4), nullptr, Rec(Day(2021, 1, 3), "c", 1)});
    // Passing false skips the sort, so each record is written in place.
    w->FillList(false);
    // There is one message for each null entry.
    EXPECT_EQ(Messages(), (QStringList{"Error filling list record.", "Error filling list record."}));
    EXPECT_EQ(Column(*w, 2), (QStringList{"a", "b", "c"}));
    // The balance skips the gaps: 10, then 10 - 4 = 6, then 6 + 1 = 7.
    EXPECT_EQ(Column(*w, 7), (QStringList{"10.00", "6.00", "7.00"}));
    // Indexes still follow ledger positions, gaps included.
    EXPECT_EQ(w->myRecords[4]->index, 4);

    // Sorting meets the gap first: the list stays empty and says so once.
    w->FillList(true);
    EXPECT_EQ(Messages().last(), "Error filling list.");
    EXPECT_EQ(w->Listbox1()->RowCount(), 0);
}

TEST_F(RegisterList, BalancesOfALongLedgerAreTheCarriedSumsAlsoWhenFiltered)
{
    // Amounts that binary fractions cannot hold, so a balance summed any other way than
    // record by record from the top would come out a cent off somewhere.
    std::vector<cRecordPtr> records;
    // There are three records a day; days past the end of a month roll on, so day 41 is February
    // 10. The amounts cycle through -0.31, -0.205, -0.1, 0.005, 0.11, 0.215 and 0.32.
    for (int i = 0; i < 300; ++i)
        records.push_back(Rec(Day(2021, 1, 1 + i / 3), QStringLiteral("r%1").arg(i), (i % 7 - 3) * 0.105 + 0.005, i));
    Load(records);
    QStringList expected;
    double balance = 0;
    for (const cRecordPtr& r : w->myRecords) {
        balance += r->Amount;
        // The expected balances are carried record by record in register order.
        expected << Module1::formatMoney(balance);
    }
    EXPECT_EQ(Column(*w, 7), expected);

    w->startDate = Day(2021, 2, 10);
    w->endDate = Day(2021, 3, 5, 23, 59, 59);
    w->ShowDateRange();
    // February 10 to 28 is 19 days and March 1 to 5 is five more, giving 24 days of three records
    // each.
    ASSERT_EQ(w->Listbox1()->RowCount(), 3 * 24);
    // January's 31 days plus 9 more put February 10 at day offset 40, which is index 120.
    const int first = (31 + 9) * 3; // the first record of February 10th
    // Filtered rows must show the same whole-ledger balances, not sums restarted at the start of
    // the range.
    for (int r = 0; r < w->Listbox1()->RowCount(); ++r)
        ASSERT_EQ(w->Listbox1()->Cell(r, 7), expected[first + r]) << r;
}

TEST_F(RegisterList, ItsModelAnnouncesEveryChangeAsViewsExpect)
{
    platform::Listbox* list = w->Listbox1();
    // ModelCheck watches the list's model from here on, and Faults() at the end lists what it
    // found.
    ModelCheck check(list->model());
    w->show();
    Load({Rec(Day(2021, 1, 1), "Rent", -500, 0), Rec(Day(2021, 1, 2), "salary", 1000, 1),
          Rec(Day(2021, 1, 3), "Books", -20, 2), Rec(Day(2021, 1, 4), "Cafe", -4.5, 3)});
    QCoreApplication::processEvents(); // the filled rows reach the view

    // A record appended, then an edit whose new amount rewrites the balances below it.
    w->NewRecordPushed(true);
    // The entry row is filled with text as a user would type it, and RecordPushed appends it; a
    // payment of 30 takes the balance from 675.50 to 645.50.
    w->lbNewRecord()->SetCell(0, ledger::ColDate, "1/5/2021");
    w->lbNewRecord()->SetCell(0, ledger::ColPayee, "Grocer");
    w->lbNewRecord()->SetCell(0, ledger::ColPayment, "30");
    w->RecordPushed();
    QCoreApplication::processEvents();
    list->SetListIndex(1);
    w->btnEditRecord()->click();
    // Raising the salary to 1,200, thousands separator included, adds 200 to every balance from
    // row 1 on.
    w->lbNewRecord()->SetCell(0, ledger::ColDeposit, "1,200");
    w->RecordPushed();
    EXPECT_EQ(Column(*w, ledger::ColBalance), (QStringList{"-500.00", "700.00", "680.00", "675.50", "645.50"}));

    // A date range sorted by a heading, then the whole ledger again.
    w->startDate = Day(2021, 1, 2);
    w->endDate = Day(2021, 1, 4, 23, 59, 59);
    w->ShowDateRange();
    QHeaderView* header = list->horizontalHeader();
    // A real mouse click on the payee heading, inside the filtered view of January 2 to 4.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(ledger::ColPayee) + 5, header->height() / 2));
    // The three records of the range come back sorted by payee.
    EXPECT_EQ(Column(*w, ledger::ColPayee), (QStringList{"Books", "Cafe", "salary"}));
    w->_mnuFilterShowAll_Action();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->RowCount(), 5);
    // No change along the way broke the rules a model must keep for its views.
    EXPECT_EQ(check.Faults(), QStringList());
}
