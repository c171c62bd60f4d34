#include "dialogs/PayeeToCategory.h"

#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dialogs {

namespace {

// The payees of the records without a category, each with the first category found for
// it: found by the folded hash, then by the comparison itself. It holds one entry per such
// payee, so it stays small however large the ledger. Its texts are the records' own, which
// outlive it and do not change while it is used.
class WantedPayees {
public:
    // Room for payees payees at most, so that the table is made once.
    explicit WantedPayees(std::size_t payees)
    {
        std::size_t size = 16;
        while (size < payees * 2)
            size *= 2;
        slots_.resize(size);
        entries_.reserve(payees);
    }

    // Notes a payee that wants a category.
    void Want(const QString& payee)
    {
        // Payees read from a file share one text per name: a run of the same one is seen at once.
        if (last_ && payee.constData() == last_->constData() && payee.size() == last_->size())
            return;
        last_ = &payee;
        const auto hash = std::size_t(platform::HashNoCase(payee));
        if (Find(payee, hash) >= 0)
            return;
        entries_.push_back({&payee, nullptr});
        Place(hash, int(entries_.size() - 1));
        ++open_;
    }

    // Gives category to a wanted payee that matches and has none yet.
    void Offer(const QString& payee, const QString& category)
    {
        const int e = Find(payee, std::size_t(platform::HashNoCase(payee)));
        if (e < 0 || entries_[std::size_t(e)].category)
            return;
        entries_[std::size_t(e)].category = &category;
        --open_;
    }

    // Whether some wanted payee has no category yet.
    bool AnyOpen() const { return open_ > 0; }

    // The category found for a payee that matches, or null.
    const QString* Find(const QString& payee) const
    {
        const int e = Find(payee, std::size_t(platform::HashNoCase(payee)));
        return e < 0 ? nullptr : entries_[std::size_t(e)].category;
    }

private:
    struct Entry {
        const QString* payee;
        const QString* category; // null until found
    };
    struct Slot {
        std::size_t hash = 0;
        int entry = -1; // -1: free
    };
    std::vector<Entry> entries_;
    std::vector<Slot> slots_;
    const QString* last_ = nullptr;
    std::size_t open_ = 0;

    int Find(const QString& payee, std::size_t hash) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask; slots_[i].entry >= 0; i = (i + 1) & mask) {
            if (slots_[i].hash == hash && PayeesMatch(*entries_[std::size_t(slots_[i].entry)].payee, payee))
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
    // ledger. The payees that want one are few; the ledger is read in order only until
    // each has its first category, so a large ledger is neither compared with itself
    // nor hashed record by record.
    const auto empty = std::count_if(records.begin(), records.end(),
                                     [](const cRecordPtr& rec) { return rec && rec->Category.isEmpty(); });
    if (empty == 0)
        return 0;
    WantedPayees wanted{std::size_t(empty)};
    for (const cRecordPtr& rec : records) {
        if (rec && rec->Category.isEmpty())
            wanted.Want(rec->Payee);
    }
    for (auto it = records.begin(); it != records.end() && wanted.AnyOpen(); ++it) {
        if (*it && !(*it)->Category.isEmpty())
            wanted.Offer((*it)->Payee, (*it)->Category);
    }
    int filled = 0;
    for (const cRecordPtr& rec : records) {
        if (!rec || !rec->Category.isEmpty())
            continue;
        if (const QString* category = wanted.Find(rec->Payee)) {
            rec->Category = *category;
            ++filled;
        }
    }
    return filled;
}

} // namespace dialogs
