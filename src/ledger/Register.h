// The register's logic, free of widgets: the order of a ledger, the texts of a register row,
// which register row shows a record and whether the register is filtered (days and date
// ranges in DateRange.h, the columns in Columns.h). The ledger (Ledger.h) keeps its records in
// this order; the main window reads its controls, calls these and writes the results back;
// the report builders use the comparators and the range test.
#pragma once

#include "ledger/Columns.h"
#include "ledger/DateRange.h"
#include "model/cRecord.h"

#include <QString>
#include <optional>
#include <vector>

namespace ledger {

// ---- Comparators: 1 when a sorts after b, -1 when before, 0 when equal in their keys.

// Register order: day (the time of day does not count), then index. Both records'
// dates are set to midnight, which the records keep.
int CompareDateIndex(cRecord& a, cRecord& b);
// Date and time; an undated record counts as the undated day.
int CompareDate(const cRecord& a, const cRecord& b);
// Date and time, then the category ignoring case: two undated records compare by category,
// a dated and an undated one by CompareDate.
int CompareDateCat(const cRecord& a, const cRecord& b);
// The category, ignoring case.
int CompareCategory(const cRecord& a, const cRecord& b);
// The category ignoring case, then CompareDate.
int CompareCatDate(const cRecord& a, const cRecord& b);

// ---- Register order

// Puts records into register order (CompareDateIndex), keeping the order of records equal
// in both keys. With two or more records every date is left at midnight, as the
// comparator leaves every record it compares. Records already in order (as a save leaves
// them) are found so in one pass and not sorted. Throws std::runtime_error on a missing record.
void SortRegister(std::vector<cRecordPtr>& records);
// Whether records are in register order, each record's index its position: true for a
// ledger that FillList has put in order and nothing has changed since. A missing record
// counts as out of order.
bool InRegisterOrder(const std::vector<cRecordPtr>& records);
// Sets every record's index to its position.
void Renumber(std::vector<cRecordPtr>& records);

// ---- Balance Today

// The label's text of a balance: "$" followed by its money text.
QString BalanceTodayText(double balance);

// ---- Register rows

// The text of one cell of rec's register row: the date ("1/1/1899" without one), the check
// number when above 0, payee, category and memo as stored, the amount's money text as a
// payment (below 0) or a deposit (0 and above) with the other cell empty, and the balance's
// money text. balance null: the row has no Balance cell (empty).
QString RowText(const cRecord& rec, const double* balance, int column);

// The side of its cell a register cell's text keeps: left for payee, category and memo,
// right for the others; none (the column's own) for the Balance cell of a row without one.
enum class RowAlign { None, Left, Right };
RowAlign RowAlignment(int column, bool hasBalance);

// ---- What the register shows

// What the register list shows: the whole ledger, row r showing record r, or the records of
// a date range with whole-ledger balances. And whether it counts as filtered: only the date
// filter marks it so and only "Filter - Show All" clears the mark, so a refill in between
// shows every record while the register stays marked filtered (Edit, Delete and
// double-click refused, headings sort the rows).
class RegisterView {
public:
    // A refill with the whole ledger; the filtered mark stays as it was.
    void ShowLedger() { range_.reset(); }
    // The date filter: the records of range, marked filtered.
    void ShowRange(const DateRange& range)
    {
        range_ = range;
        filtered_ = true;
    }
    // "Filter - Show All": the whole ledger, not filtered.
    void ShowAll()
    {
        range_.reset();
        filtered_ = false;
    }

    bool IsFiltered() const { return filtered_; }
    // Row r shows record r.
    bool RowsAreRecords() const { return !range_; }
    // The range the rows come from while the date filter's rows are shown.
    const std::optional<DateRange>& ShownRange() const { return range_; }

    // The row that shows rec: its index while the rows are the ledger's, its place among
    // the records in range while a range is shown; -1 when no row shows it.
    int RowOf(const std::vector<cRecordPtr>& records, const cRecord& rec) const;

private:
    std::optional<DateRange> range_;
    bool filtered_ = false;
};

} // namespace ledger
