// The three report commands of a main window, each from the "Report Date Range" dialog to
// the register shown again: select the range's records, hand them to the report window
// through the window's register (the ledger's own array for the detail report), show the
// report modally, then put the records and the register back as they were.
#pragma once

class LedgerWindow;

namespace reports {

// Behind the report the register lists the selection, by category and date, with its
// running balances; the ledger's array holds just the selection until the window closes.
void CategoryDetailReportCommand(LedgerWindow& window);
// Behind the report the register lists one scratch row per category (per month and
// category), the category's expense amount in its Payment column.
void CategoryExpenseReportCommand(LedgerWindow& window);
void CategoryExpenseByMonthReportCommand(LedgerWindow& window);

} // namespace reports
