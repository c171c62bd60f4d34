/*
 * Picks the records a report shows from the ledger's own pointers, skipping null entries and
 * records outside the range. The expense selection also drops blank categories and asks one
 * IncomeTest, which remembers each category's answer.
 */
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
    // Keyed on the exact category text, so "Food" and "Food " are asked separately.
    const auto it = known_.constFind(r.Category);
    if (it != known_.constEnd())
        return *it;
    const bool income = r.isIncome();
    known_.insert(r.Category, income);
    return income;
}

} // namespace reports
