#include "reports/ReportSelection.h"

namespace reports {

std::vector<cRecordPtr> SelectDetail(const std::vector<cRecordPtr>& ledger, const DateRange& range)
{
    std::vector<cRecordPtr> selection;
    for (const cRecordPtr& r : ledger)
        if (r && ledger::InRange(*r, range))
            selection.push_back(r);
    SortByCategory(selection, true);
    return selection;
}

std::vector<cRecordPtr> SelectExpenses(const std::vector<cRecordPtr>& ledger, const DateRange& range)
{
    IncomeTest isIncome;
    std::vector<cRecordPtr> selection;
    for (const cRecordPtr& r : ledger)
        if (r && !isIncome(*r) && !r->Category.trimmed().isEmpty() && ledger::InRange(*r, range))
            selection.push_back(r);
    return selection;
}

bool IncomeTest::operator()(const cRecord& r)
{
    const auto it = known_.constFind(r.Category);
    if (it != known_.constEnd())
        return *it;
    const bool income = r.isIncome();
    known_.insert(r.Category, income);
    return income;
}

LedgerOrder::LedgerOrder(const std::vector<cRecordPtr>& records) : records_(records)
{
    indexes_.reserve(records.size());
    for (const cRecordPtr& r : records)
        indexes_.push_back(r ? r->index : -1);
}

void LedgerOrder::Restore(std::vector<cRecordPtr>& records) const
{
    records = records_;
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (records_[i])
            records_[i]->index = indexes_[i];
}

} // namespace reports
