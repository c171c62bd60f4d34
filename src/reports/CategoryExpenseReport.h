// The two expense reports: what was paid in each expense category less what came back
// into it, over the whole range or month by month. Each is built in two steps, as the
// window shows them: the scratch rows (one per category, or per month and category),
// which the register lists behind the report window, then the grid made from them.
#pragma once

#include "reports/ReportMoney.h"
#include "reports/ReportOrder.h"
#include "reports/ReportRows.h"

#include <vector>

namespace reports {

// One category (of one month) after merging: the register row of its first record,
// with the category's expense amount in the Payment column.
struct ScratchRow {
    cRecordPtr first; // the group's first record in category order
    Cents expense; // payments less deposits, a payment counting positive
    QString expenseText; // the Payment column's text while the report is open
    int year = 0; // the month of the row (by-month report only)
    int month = 0;
};

// Expense records of the range merged into one row per category (letter case
// ignored; the text of the first record in category order names it), in category order.
std::vector<ScratchRow> CategoryExpenseScratch(const std::vector<cRecordPtr>& ledger, const DateRange& range);
// The expense report's grid: range, blank, column titles, one row per category, rule, total.
Report CategoryExpenseGrid(const std::vector<ScratchRow>& scratch, const DateRange& range);

// As CategoryExpenseScratch, one row per calendar month (year and month, in time
// order) and category; rows of different months are never merged.
std::vector<ScratchRow> CategoryExpenseByMonthScratch(const std::vector<cRecordPtr>& ledger, const DateRange& range);
// The by-month grid: title, range, blank, then per month its heading, its categories
// (a category that nets to 0 is left out), a rule and the month's total, months apart
// by a blank row. Headings name the year as well when the range spans two calendar
// years or more ("January 2026").
Report CategoryExpenseByMonthGrid(const std::vector<ScratchRow>& scratch, const DateRange& range);

// "January" to "December" for 1 to 12; empty otherwise.
QString MonthName(int month);

} // namespace reports
