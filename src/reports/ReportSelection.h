// Which records of a ledger a report takes.
#pragma once

#include "reports/ReportOrder.h"

#include <QHash>
#include <vector>

namespace reports {

// The detail report's selection: every record in the range (income, transfers and
// records without a category alike), sorted by category and then date. The records
// are the ledger's own, not copies.
std::vector<cRecordPtr> SelectDetail(const std::vector<cRecordPtr>& ledger, const DateRange& range);

// The expense reports' selection, in ledger order: records in the range whose category
// is not an income category and not blank.
std::vector<cRecordPtr> SelectExpenses(const std::vector<cRecordPtr>& ledger, const DateRange& range);

// cRecord::isIncome asked once per category text: a report asks it for every record.
class IncomeTest {
public:
    bool operator()(const cRecord& r);

private:
    QHash<QString, bool> known_;
};

} // namespace reports
