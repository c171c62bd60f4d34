/*
 * Turns a ledger and a range into a finished report by kind, running the scratch step and then the
 * grid step in one go for the two expense kinds.
 */
#include "reports/BuildReport.h"

#include "reports/CategoryDetailReport.h"
#include "reports/CategoryExpenseReport.h"
#include "reports/ReportSelection.h"

namespace reports {

Report BuildReport(ReportKind kind, const std::vector<cRecordPtr>& ledger, const DateRange& range)
{
    switch (kind) {
    case ReportKind::CategoryExpense:
        return CategoryExpenseGrid(CategoryExpenseScratch(ledger, range), range);
    case ReportKind::CategoryExpenseByMonth:
        return CategoryExpenseByMonthGrid(CategoryExpenseByMonthScratch(ledger, range), range);
    case ReportKind::CategoryDetail:
        break;
    }
    // CategoryDetail, and any other kind value, ends here.
    return CategoryDetailReport(SelectDetail(ledger, range), range);
}

} // namespace reports
