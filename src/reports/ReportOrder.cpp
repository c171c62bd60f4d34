#include "reports/ReportOrder.h"

#include "platform/Text.h"

#include <QHash>
#include <algorithm>
#include <cstdint>

namespace reports {
namespace {

int Sign(std::int64_t a, std::int64_t b) { return a > b ? 1 : (a < b ? -1 : 0); }

} // namespace

platform::Date ReportDate(const cRecord& r)
{
    return r.txDate ? *r.txDate : platform::Date::FromFields(1899, 1, 1);
}

bool InRange(const cRecord& r, const DateRange& range)
{
    const platform::Date d = ReportDate(r);
    return !(d < range.start) && !(range.end < d);
}

int CompareCategory(const cRecord& a, const cRecord& b)
{
    return platform::CompareNoCase(a.Category, b.Category);
}

int CompareCatDate(const cRecord& a, const cRecord& b)
{
    const int byCategory = CompareCategory(a, b);
    if (byCategory != 0)
        return byCategory;
    return Sign(ReportDate(a).TotalSeconds(), ReportDate(b).TotalSeconds());
}

void SortByCategory(std::vector<cRecordPtr>& records, bool thenByDate)
{
    if (records.size() < 2)
        return;
    // Rank every distinct category text by CompareCategory; texts that compare equal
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
                     [](const cRecord* a, const cRecord* b) { return CompareCategory(*a, *b) < 0; });
    int rank = 0;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i > 0 && CompareCategory(*distinct[i - 1], *distinct[i]) != 0)
            ++rank;
        rankOf[distinct[i]->Category] = rank;
    }

    struct Keyed {
        int rank;
        std::int64_t seconds;
        cRecordPtr rec;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(records.size());
    for (cRecordPtr& r : records)
        keyed.push_back({rankOf.value(r->Category), thenByDate ? ReportDate(*r).TotalSeconds() : 0, std::move(r)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.seconds < b.seconds;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        records[i] = std::move(keyed[i].rec);
}

} // namespace reports
