// Large buffers a program is about to fill from end to end.
#pragma once

#include <cstddef>

namespace platform {

// Makes the pages of memory present in one call, in huge pages where the system offers
// them, instead of one fault per page as the buffer fills: over a million records, or a
// file of many megabytes, those faults cost more than the filling. A hint only.
void PrepareForFilling(void* memory, std::size_t bytes);

} // namespace platform
