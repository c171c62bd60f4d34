#include "reports/ReportOrder.h"

#include "ledger/Register.h"

#include <QHash>
#include <algorithm>
#include <cstdint>

namespace reports {

void SortByCategory(std::vector<cRecordPtr>& records, bool thenByDate)
{
    if (records.size() < 2)
        return;
    // Rank every distinct category text by the comparator; texts that compare equal
    // share a rank, so sorting by rank is sorting with the comparator.
    QHash<QString, int> rankOf;
    std::vector<const cRecord*> distinct;
    for (const cRecordPtr& r : records) {
        if (!rankOf.contains(r->Category)) {
            rankOf.insert(r->Category, 0);
            distinct.push_back(r.get());
        }
    }
    std::stable_sort(distinct.begin(), distinct.end(),
                     [](const cRecord* a, const cRecord* b) { return ledger::CompareCategory(*a, *b) < 0; });
    int rank = 0;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i > 0 && ledger::CompareCategory(*distinct[i - 1], *distinct[i]) != 0)
            ++rank;
        rankOf[distinct[i]->Category] = rank;
    }

    // Within a category CompareCatDate orders by ledger::DateOf, date and time.
    struct Keyed {
        int rank;
        std::int64_t seconds;
        cRecordPtr rec;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    for (cRecordPtr& r : records)
        keyed.push_back({rankOf.value(r->Category), thenByDate ? ledger::DateOf(*r).TotalSeconds() : 0, std::move(r)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.seconds < b.seconds;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        records[i] = std::move(keyed[i].rec);
}

} // namespace reports
