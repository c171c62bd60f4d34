#include "dialogs/PayeeToCategory.h"

#include "platform/Text.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace dialogs {

namespace {

// The first category of each payee, in a table of its own: found by the folded hash,
// then by the comparison itself. It holds one entry per payee that has a category, so
// it stays small however large the ledger.
class FirstCategories {
public:
    // The first category noted for a payee that matches, or null.
    const QString* Find(const QString& payee) const
    {
        const int e = Find(payee, std::size_t(platform::HashNoCase(payee)));
        return e < 0 ? nullptr : &entries_[std::size_t(e)].category;
    }

    // Notes the category unless a matching payee has one already.
    void Note(const QString& payee, const QString& category)
    {
        // Payees read from a file share one text per name: a run of the same one is seen at once.
        if (payee.constData() == last_.constData() && payee.size() == last_.size() && !entries_.empty())
            return;
        last_ = payee;
        const auto hash = std::size_t(platform::HashNoCase(payee));
        if (Find(payee, hash) >= 0)
            return;
        if ((entries_.size() + 1) * 2 > slots_.size())
            Grow();
        entries_.push_back({payee, category});
        Place(hash, int(entries_.size() - 1));
    }

private:
    struct Entry {
        QString payee;
        QString category;
    };
    struct Slot {
        std::size_t hash = 0;
        int entry = -1; // -1: free
    };
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    QString last_;

    int Find(const QString& payee, std::size_t hash) const
    {
        if (slots_.empty())
            return -1;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask; slots_[i].entry >= 0; i = (i + 1) & mask) {
            if (slots_[i].hash == hash && PayeesMatch(entries_[std::size_t(slots_[i].entry)].payee, payee))
                return slots_[i].entry;
        }
        return -1;
    }

    void Place(std::size_t hash, int entry)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i].entry >= 0)
            i = (i + 1) & mask;
        slots_[i] = {hash, entry};
    }

    void Grow()
    {
        const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : slots_.size() * 2));
        for (const Slot& s : old)
            if (s.entry >= 0)
                Place(s.hash, s.entry);
    }
};

} // namespace

bool PayeesMatch(const QString& a, const QString& b) { return platform::EqualsNoCase(a, b); }

int SetCategoryForPayee(const std::vector<cRecordPtr>& records, const QString& payee, const QString& category)
{
    int changed = 0;
    for (const cRecordPtr& rec : records) {
        if (!rec || !rec->Category.isEmpty() || !PayeesMatch(rec->Payee, payee))
            continue;
        rec->Category = category;
        if (!category.isEmpty())
            ++changed;
    }
    return changed;
}

int FillCategoriesFromPayees(const std::vector<cRecordPtr>& records)
{
    // Filling in register order, where a record filled earlier lends to the later
    // ones, leaves every empty category with its payee's first category in the
    // ledger. One pass finds those, so a large ledger is not compared with itself.
    FirstCategories first;
    for (const cRecordPtr& rec : records) {
        if (rec && !rec->Category.isEmpty())
            first.Note(rec->Payee, rec->Category);
    }
    int filled = 0;
    for (const cRecordPtr& rec : records) {
        if (!rec || !rec->Category.isEmpty())
            continue;
        if (const QString* category = first.Find(rec->Payee)) {
            rec->Category = *category;
            ++filled;
        }
    }
    return filled;
}

} // namespace dialogs
