#include "platform/Memory.h"

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace platform {

void PrepareForFilling(void* memory, std::size_t bytes)
{
#ifdef __linux__
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) & ~(page - 1);
    if (end <= begin)
        return;
    void* const start = reinterpret_cast<void*>(begin);
    // Both are hints: a system without them (or refusing them) simply faults as before.
#ifdef MADV_HUGEPAGE
    madvise(start, end - begin, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(start, end - begin, MADV_POPULATE_WRITE);
#endif
#else
    (void)memory;
    (void)bytes;
#endif
}

} // namespace platform
