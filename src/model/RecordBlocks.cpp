#include "model/RecordBlocks.h"

#include "platform/Memory.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kLargeBytes = std::size_t(2) << 20; // a huge page on x86-64 and arm64
constexpr std::size_t kLargeBlock = kLargeBytes / sizeof(cRecord);

// Past the first few blocks, a block is one huge page of records made present at once.
std::shared_ptr<cRecord[]> MakeLargeBlock()
{
    // Aligned to its size, so the whole block can be one huge page.
    void* memory = std::aligned_alloc(kLargeBytes, kLargeBytes);
    if (!memory)
        throw std::bad_alloc();
    platform::PrepareForFilling(memory, kLargeBytes);
    cRecord* records = static_cast<cRecord*>(memory);
    std::uninitialized_default_construct_n(records, kLargeBlock); // each made by the empty constructor
    return std::shared_ptr<cRecord[]>(records, [](cRecord* made) {
        std::destroy_n(made, kLargeBlock);
        std::free(made);
    });
}

} // namespace

RecordBlocks::RecordBlocks(std::size_t expected) : large_(expected >= kLargeBlock) {}

void RecordBlocks::NewBlock()
{
    // Many records known to come start with large blocks.
    size_ = large_ ? kLargeBlock : size_ ? std::min(size_ * 2, kLargeBlock) : 64;
    block_ = size_ == kLargeBlock ? MakeLargeBlock() : std::make_shared<cRecord[]>(size_);
    used_ = 0;
}
