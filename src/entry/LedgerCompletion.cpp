#include "entry/LedgerCompletion.h"

#include "ledger/DateRange.h"
#include "ledger/Register.h"

namespace entry {

LedgerCompletion::LedgerCompletion(ledger::Ledger& ledger) : ledger_(ledger) { ledger_.Follow(this); }

LedgerCompletion::~LedgerCompletion() { ledger_.Unfollow(this); }

const CompletionIndex* LedgerCompletion::Index()
{
    if (!Follows()) {
        waiting_.clear();
        if (!index_)
            index_ = std::make_unique<CompletionIndex>();
        index_->Build(ledger_.Records());
        inStep_ = true;
        // Built over records that a sort will move (appended or changed since the ledger
        // last stood in order), it cannot follow that sort: the ledger's reorder only
        // vouches for the records that stood in order before.
        builtInOrder_ = !index_->Usable() || ledger::InRegisterOrder(ledger_.Records());
    }
    return index_->Usable() ? index_.get() : nullptr;
}

bool LedgerCompletion::Following()
{
    if (index_ && !index_->Usable())
        Drop();
    return index_ != nullptr;
}

void LedgerCompletion::Drop()
{
    index_.reset();
    waiting_.clear();
    inStep_ = true;
    builtInOrder_ = true;
}

void LedgerCompletion::RecordsAppended(std::size_t first)
{
    if (!Following())
        return;
    for (std::size_t p = first; p < ledger_.size(); ++p) {
        const cRecordPtr& rec = ledger_[p];
        if (!rec) {
            Drop();
            return;
        }
        // A record that stays last when the ledger is sorted joins at once; one that a sort
        // would move waits for it.
        const bool last = inStep_ && waiting_.empty() && rec->index == std::int64_t(p)
            && (p == 0 || (ledger_[p - 1] && ledger::DayKey(*ledger_[p - 1]) <= ledger::DayKey(*rec)));
        if (last)
            index_->Add(rec);
        else
            waiting_.push_back(rec);
    }
}

void LedgerCompletion::RecordChanging(std::size_t position)
{
    if (!Following())
        return;
    if (!inStep_ || !waiting_.empty() || !ledger_[position]) {
        Drop(); // one change at a time: another waits for the ledger to be in order again
        return;
    }
    // Its texts pass to the next newest records that have them while it still has them.
    index_->Withdraw(ledger_.Records(), *ledger_[position]);
}

void LedgerCompletion::RecordChanged(std::size_t position)
{
    if (Following())
        waiting_.push_back(ledger_[position]);
}

void LedgerCompletion::RecordRemoved(std::size_t)
{
    if (Following())
        inStep_ = false; // the records after it moved up: their places are read again when renumbered
}

void LedgerCompletion::RecordsReordered()
{
    if (!Following())
        return;
    if (!builtInOrder_) {
        Drop(); // made again when next asked, over the records in their new places
        return;
    }
    index_->Renumbered();
    for (const cRecordPtr& rec : waiting_)
        index_->Add(rec);
    waiting_.clear();
    inStep_ = true;
}

void LedgerCompletion::RecordsReset() { Drop(); }

} // namespace entry
