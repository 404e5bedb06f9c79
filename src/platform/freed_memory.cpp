#include "platform/freed_memory.h"

#include <malloc.h>

namespace platform {

namespace {

// Free memory above this at the top of the heap goes back to the system.
constexpr int trim_threshold = 16 << 20;
// Blocks this large and larger get mappings of their own.
constexpr int mmap_threshold = 4 << 20;

}  // namespace

void keep_freed_memory() {
  mallopt(M_TRIM_THRESHOLD, trim_threshold);
  mallopt(M_MMAP_THRESHOLD, mmap_threshold);
}

}  // namespace platform
