// The one owner of a ledger's records: the records in the ledger's order, each record's
// running balance, and every change made to them, each announced to whoever follows the
// records (the register's rows, completion's index). Readers get the records as a
// constant array; a change goes through one of the calls below, never through the array.
// No widgets.
#pragma once

#include "model/cRecord.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace platform {
class Date;
}

namespace ledger {

class Ledger {
public:
    // Told of each change once it is made, unless its name says before. A listener stops
    // following (Unfollow) before it goes.
    class Listener {
    public:
        virtual ~Listener() = default;
        // Records were appended: they stand from position first to the end.
        virtual void RecordsAppended(std::size_t first);
        // The record at position is about to change in place or to leave the ledger.
        virtual void RecordChanging(std::size_t position);
        // The record at position has changed in place (the same object, its index kept).
        virtual void RecordChanged(std::size_t position);
        // The record at position has left; the records after it moved up one place.
        virtual void RecordRemoved(std::size_t position);
        // The records were numbered by position, put in register order first by Sort; every
        // record not appended or changed since the records last stood in order kept its
        // place before or after each other such record.
        virtual void RecordsReordered();
        // Any record may have changed, gone or moved: other records, order or fields.
        virtual void RecordsReset();
    };

    Ledger();
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    void Follow(Listener* listener);
    void Unfollow(Listener* listener);

    // ---- Reading: position p holds the record of register row p once the register is
    // filled; a missing record (null) reads as such.
    const std::vector<cRecordPtr>& Records() const { return records_; }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const cRecordPtr& operator[](std::size_t position) const { return records_[position]; }
    const cRecordPtr& back() const { return records_.back(); }
    std::vector<cRecordPtr>::const_iterator begin() const { return records_.begin(); }
    std::vector<cRecordPtr>::const_iterator end() const { return records_.end(); }
    // Position of rec in the ledger; none when it is not there.
    std::optional<std::size_t> PositionOf(const cRecord& rec) const;

    // ---- Running balances, kept in one array and carried from record to record: the
    // balance through p is the amounts of positions 0 to p added one by one, in order,
    // from 0.0, so every way to a balance makes the same additions.

    // The balance through position; none past the end or with a missing record up to it.
    std::optional<double> BalanceThrough(std::size_t position) const;
    // The same with a missing record adding nothing; 0 past the end.
    double CarriedBalance(std::size_t position) const;
    // The balance beside "Balance Today:": through the last record, in the ledger's order,
    // dated today or earlier (an undated record counts as 1/1/1899); 0 when none is. While
    // a lent selection stands out of register order (a report's, by category), the sum of
    // all its records.
    double BalanceToday(const platform::Date& today) const;
    // Whether no record is missing.
    bool Complete() const;

    // ---- Changes

    // rec goes at the end, its index as it is.
    void Append(cRecordPtr rec);
    // records go at the end in their order, their indexes as they are.
    void Append(std::vector<cRecordPtr> records);
    // The record at position takes the date, payee, amount, check number, category and
    // memo of values; it stays the same object, at the same place, with its index.
    void Replace(std::size_t position, const cRecord& values);
    // The record at position leaves the ledger.
    void Remove(std::size_t position);
    // The records from position to the end leave the ledger (an import taken back).
    void TakeBackFrom(std::size_t position);
    // Another ledger's records in place of these (a file opened).
    void ReplaceAll(std::vector<cRecordPtr> records);
    // Runs edit(records), which may change any field of any record but not which record
    // stands where, then announces every record as changed. Returns edit's result.
    template <class Edit>
    auto EditRecords(Edit&& edit)
    {
        struct Done {
            Ledger& ledger;
            ~Done() { ledger.Edited(); }
        } done{*this};
        return edit(static_cast<const std::vector<cRecordPtr>&>(records_));
    }
    // Register order (ledger::SortRegister: day, then index, dates left at midnight), then
    // every index set to its position. Throws std::runtime_error on a missing record,
    // having moved nothing.
    void Sort();
    // Every index set to its position, without sorting.
    void Renumber();

    // ---- Lent: a report shows its selection through the register. Lend puts records in
    // place of the ledger's until GiveBack puts the ledger's back, each record with the
    // index it had, so nothing can leave the ledger holding only a selection.
    void Lend(std::vector<cRecordPtr> records);
    void GiveBack();
    bool IsLent() const { return lent_.has_value(); }

private:
    void Edited();
    // Every index set to its position; keptOrder: no record moved but those appended or
    // changed since the records last stood in order; sorted: they stand in register order.
    void Numbered(bool keptOrder, bool sorted);
    // The running balances from position on no longer hold.
    void BalancesChangedFrom(std::size_t position);
    // Works out the running balances that no longer hold.
    void UpdateBalances() const;
    void Reset(std::vector<cRecordPtr> records);
    template <class Call>
    void Announce(Call&& call);

    std::vector<cRecordPtr> records_;
    // running_[p]: the balance through p, a missing record adding nothing; valid below
    // validBalances_, and firstMissing_ with it.
    mutable std::vector<double> running_;
    mutable std::size_t validBalances_ = 0;
    mutable std::size_t firstMissing_ = std::size_t(-1); // none
    // The records not appended or changed since they last stood in register order stand
    // in it still (a sort keeps them in their order).
    bool ordered_ = true;
    struct Kept {
        std::vector<cRecordPtr> records;
        std::vector<std::int64_t> indexes;
    };
    std::optional<Kept> lent_;
    std::vector<Listener*> listeners_;
};

} // namespace ledger
