// Records made in blocks rather than one allocation each, for the ledger file's open and
// the QIF import, which make a record per row: both are otherwise dominated by the
// allocator. Each record still is its own shared object to its holders; a block is freed
// with its last record.
#pragma once

#include "model/cRecord.h"

#include <cstddef>
#include <memory>

class RecordBlocks {
public:
    // expected: about how many records will be made (0: not known).
    explicit RecordBlocks(std::size_t expected = 0);

    // A new record as the empty constructor makes it.
    cRecordPtr Next()
    {
        if (used_ == size_)
            NewBlock();
        return cRecordPtr(block_, &block_[used_++]);
    }

private:
    void NewBlock();

    bool large_;
    std::shared_ptr<cRecord[]> block_;
    std::size_t size_ = 0, used_ = 0;
};
