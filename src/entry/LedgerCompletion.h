// Completion's index of one ledger, following the ledger's announcements: made when first
// asked, then kept in step with appended, changed, removed and reordered records, and let
// go of (with the records it holds) when the ledger is replaced or changed wholesale.
#pragma once

#include "entry/CompletionIndex.h"
#include "ledger/Ledger.h"

#include <memory>
#include <vector>

namespace entry {

class LedgerCompletion final : public ledger::Ledger::Listener {
public:
    explicit LedgerCompletion(ledger::Ledger& ledger);
    ~LedgerCompletion() override;
    LedgerCompletion(const LedgerCompletion&) = delete;
    LedgerCompletion& operator=(const LedgerCompletion&) = delete;

    // The index of the ledger's records as they stand, made anew when it could not follow
    // a change; null when the scan answers (a record does not stand at its index).
    const CompletionIndex* Index();
    // Whether the index is made and in step with the ledger, so Index() makes nothing.
    bool Follows() const { return index_ && inStep_ && waiting_.empty(); }

    void RecordsAppended(std::size_t first) override;
    void RecordChanging(std::size_t position) override;
    void RecordChanged(std::size_t position) override;
    void RecordRemoved(std::size_t position) override;
    void RecordsReordered() override;
    void RecordsReset() override;

private:
    // Whether the index is there and answers; an index that cannot is dropped at the next
    // change so that the change's ledger gets another try.
    bool Following();
    void Drop();

    ledger::Ledger& ledger_;
    std::unique_ptr<CompletionIndex> index_;
    // Records appended out of order or changed: they join the index once the ledger is back
    // in order (their place may still change); until then the index is not asked.
    std::vector<cRecordPtr> waiting_;
    // Positions in the index are those of the records, apart from the waiting ones.
    bool inStep_ = true;
    // The index was made while the records stood in register order: the next reorder moves
    // only records appended or changed since, which wait outside it. Otherwise that reorder
    // drops it.
    bool builtInOrder_ = true;
};

} // namespace entry
