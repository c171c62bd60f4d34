/*
 * Keeps the records in one vector and their running balances in a parallel array worked out
 * lazily: a change only lowers the mark below which balances hold, and the next read recomputes
 * from that mark. Every change is announced to the listeners, with RecordChanging sent before a
 * record is touched. Lend swaps a selection in and sets the ledger's records and indexes aside
 * until GiveBack restores them.
 */
#include "ledger/Ledger.h"

#include "ledger/Register.h"
#include "platform/Date.h"

#include <algorithm>
#include <limits>

namespace ledger {

namespace {

// Marks firstMissing_ as having found no missing record; it is greater than every position, so
// comparisons against a position need no special case.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

} // namespace

// ---- Listener: each announcement is optional.

void Ledger::Listener::RecordsAppended(std::size_t) {}
void Ledger::Listener::RecordChanging(std::size_t) {}
void Ledger::Listener::RecordChanged(std::size_t) {}
void Ledger::Listener::RecordRemoved(std::size_t) {}
void Ledger::Listener::RecordsReordered() {}
void Ledger::Listener::RecordsReset() {}

// ---- Ledger

Ledger::Ledger() = default;
Ledger::~Ledger() = default;

void Ledger::Follow(Listener* listener)
{
    // A null or already following listener is ignored, so each listener is told of a change once.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Ledger::Unfollow(Listener* listener)
{
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

template <class Call>
void Ledger::Announce(Call&& call)
{
    for (Listener* l : listeners_)
        call(*l);
}

std::optional<std::size_t> Ledger::PositionOf(const cRecord& rec) const
{
    const auto it =
        std::find_if(records_.begin(), records_.end(), [&](const cRecordPtr& r) { return r.get() == &rec; });
    if (it == records_.end())
        return std::nullopt;
    return std::size_t(it - records_.begin());
}

// ---- Running balances

void Ledger::BalancesChangedFrom(std::size_t position)
{
    // Only ever lowers the mark. A missing record found at or above the new mark may be gone, so
    // it is forgotten: firstMissing_ 5 and a change at 3 leave mark 3 and no missing record known.
    validBalances_ = std::min(validBalances_, position);
    if (firstMissing_ >= validBalances_)
        firstMissing_ = kNone;
}

void Ledger::UpdateBalances() const
{
    const std::size_t n = records_.size();
    if (validBalances_ >= n) {
        // Nothing to recompute, but records may have been cut off (TakeBackFrom), so the array is
        // trimmed to the record count.
        running_.resize(n);
        return;
    }
    running_.resize(n);
    double balance = validBalances_ > 0 ? running_[validBalances_ - 1] : 0.0;
    for (std::size_t p = validBalances_; p < n; ++p) {
        if (const cRecord* rec = records_[p].get())
            balance += rec->Amount;
        else if (firstMissing_ == kNone)
            firstMissing_ = p;
        running_[p] = balance;
    }
    validBalances_ = n;
}

std::optional<double> Ledger::BalanceThrough(std::size_t position) const
{
    if (position >= records_.size())
        return std::nullopt;
    UpdateBalances();
    // A missing record at or before position makes this balance unknown, while CarriedBalance
    // counts it as 0.
    if (firstMissing_ <= position)
        return std::nullopt;
    return running_[position];
}

double Ledger::CarriedBalance(std::size_t position) const
{
    if (position >= records_.size())
        return 0.0;
    UpdateBalances();
    return running_[position];
}

bool Ledger::Complete() const
{
    UpdateBalances();
    return firstMissing_ == kNone;
}

double Ledger::BalanceToday(const platform::Date& today) const
{
    // A report's selection lent in category order: "today" has no place in that order, and
    // what the listed rows add up to is the figure. Only a lent selection stands out of
    // register order while it is shown, so the ledger's own records are not walked for it.
    if (lent_ && !InRegisterOrder(records_))
        return records_.empty() ? 0.0 : CarriedBalance(records_.size() - 1);
    const std::int64_t todayKey = DayKey(today);
    // Records after today stand at the end in register order, so this stops early.
    for (std::size_t p = records_.size(); p-- > 0;) {
        // Missing records are skipped; an undated record has the 1899 day key, so it counts as
        // dated before today.
        if (records_[p] && DayKey(*records_[p]) <= todayKey)
            return CarriedBalance(p);
    }
    return 0.0;
}

// ---- Changes

void Ledger::Append(cRecordPtr rec)
{
    const std::size_t first = records_.size();
    // The balances run on with one addition when they held through the end.
    const bool carry = validBalances_ == first;
    // Example: three records ending at 100.0 and an amount of -25.0 give running_[3] = 75.0 and a
    // mark of 4.
    const double before = first > 0 && carry ? running_[first - 1] : 0.0;
    if (carry) {
        running_.resize(first + 1);
        running_[first] = rec ? before + rec->Amount : before;
        if (!rec && firstMissing_ == kNone)
            firstMissing_ = first;
        ++validBalances_;
    }
    records_.push_back(std::move(rec));
    Announce([&](Listener& l) { l.RecordsAppended(first); });
}

void Ledger::Append(std::vector<cRecordPtr> records)
{
    if (records.empty())
        return;
    const std::size_t first = records_.size();
    records_.reserve(first + records.size());
    for (cRecordPtr& rec : records)
        records_.push_back(std::move(rec));
    // Balances from first on are left for the next read to work out.
    BalancesChangedFrom(first);
    Announce([&](Listener& l) { l.RecordsAppended(first); });
}

void Ledger::Replace(std::size_t position, const cRecord& values)
{
    cRecord* rec = position < records_.size() ? records_[position].get() : nullptr;
    // A position out of range or holding a missing record changes nothing and announces nothing.
    if (!rec)
        return;
    // Listeners hear this before the fields change, so they can still read the old values; index
    // is not among the fields copied.
    Announce([&](Listener& l) { l.RecordChanging(position); });
    rec->txDate = values.txDate;
    rec->Payee = values.Payee;
    rec->Amount = values.Amount;
    rec->CheckNumber = values.CheckNumber;
    rec->Category = values.Category;
    rec->Memo = values.Memo;
    BalancesChangedFrom(position);
    Announce([&](Listener& l) { l.RecordChanged(position); });
}

void Ledger::Remove(std::size_t position)
{
    if (position >= records_.size())
        return;
    Announce([&](Listener& l) { l.RecordChanging(position); });
    records_.erase(records_.begin() + std::ptrdiff_t(position));
    BalancesChangedFrom(position);
    Announce([&](Listener& l) { l.RecordRemoved(position); });
}

void Ledger::TakeBackFrom(std::size_t position)
{
    if (position >= records_.size())
        return;
    records_.resize(position);
    BalancesChangedFrom(position);
    Announce([](Listener& l) { l.RecordsReset(); });
}

void Ledger::Reset(std::vector<cRecordPtr> records)
{
    records_ = std::move(records);
    running_.clear();
    if (running_.capacity() / 2 > records_.size())
        running_.shrink_to_fit(); // a much smaller ledger in place of a large one gives the memory back
    // Announces nothing, since each caller announces once; ordered_ stays false until Sort or
    // Renumber checks the new records.
    BalancesChangedFrom(0);
    ordered_ = false;
}

void Ledger::ReplaceAll(std::vector<cRecordPtr> records)
{
    // Any kept ledger is forgotten, so a later GiveBack does nothing.
    lent_.reset();
    Reset(std::move(records));
    Announce([](Listener& l) { l.RecordsReset(); });
}

void Ledger::Edited()
{
    // Reached from EditRecords' guard, so it runs even when edit throws; any field may have
    // changed, so every balance and the order are in doubt.
    BalancesChangedFrom(0);
    ordered_ = false;
    Announce([](Listener& l) { l.RecordsReset(); });
}

void Ledger::Sort()
{
    // Read before the sort; SortRegister throws on a missing record before moving anything, and
    // then Numbered is never reached.
    const bool keptOrder = ordered_;
    SortRegister(records_);
    Numbered(keptOrder, true);
}

void Ledger::Renumber()
{
    Numbered(true, false); // nothing moves
}

void Ledger::Numbered(bool keptOrder, bool sorted)
{
    // One pass numbers the records, works out their balances and, unless they were just
    // sorted, finds out whether they stand in register order.
    const std::size_t n = records_.size();
    running_.clear();
    running_.reserve(n);
    firstMissing_ = kNone;
    double balance = 0.0;
    bool inOrder = true;
    // A just-sorted ledger is in order by construction, so the day check is skipped.
    const bool check = !sorted;
    std::int64_t lastDay = 0;
    for (std::size_t p = 0; p < n; ++p) {
        cRecord* rec = records_[p].get();
        if (!rec) {
            if (firstMissing_ == kNone)
                firstMissing_ = p;
            inOrder = false;
        } else {
            rec->index = std::int64_t(p);
            balance += rec->Amount;
            if (check) {
                const std::int64_t day = DayKey(*rec);
                // Days must not fall: day 20240301 after day 20240305 marks the ledger out of
                // order. Indexes need no check, since each has just been set to p.
                inOrder = inOrder && (p == 0 || day >= lastDay);
                lastDay = day;
            }
        }
        running_.push_back(balance);
    }
    validBalances_ = n;
    ordered_ = inOrder;
    // Records that kept their relative order are announced as reordered; otherwise listeners must
    // reread everything.
    if (keptOrder)
        Announce([](Listener& l) { l.RecordsReordered(); });
    else
        Announce([](Listener& l) { l.RecordsReset(); });
}

// ---- Lent

void Ledger::Lend(std::vector<cRecordPtr> records)
{
    Kept kept;
    // Lending again keeps the ledger set aside the first time and lets the current selection go,
    // so GiveBack returns the ledger's own records.
    if (lent_)
        kept = std::move(*lent_);
    else {
        kept.indexes.reserve(records_.size());
        for (const cRecordPtr& r : records_)
            kept.indexes.push_back(r ? r->index : -1);
        kept.records = std::move(records_);
    }
    Reset(std::move(records));
    lent_ = std::move(kept);
    Announce([](Listener& l) { l.RecordsReset(); });
}

void Ledger::GiveBack()
{
    if (!lent_)
        return;
    Kept kept = std::move(*lent_);
    lent_.reset();
    // Indexes come back as they were at Lend, undoing any renumbering done while the selection was
    // shown.
    for (std::size_t i = 0; i < kept.records.size(); ++i)
        if (kept.records[i])
            kept.records[i]->index = kept.indexes[i];
    Reset(std::move(kept.records));
    Announce([](Listener& l) { l.RecordsReset(); });
}

} // namespace ledger
