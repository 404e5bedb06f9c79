#include "core/large_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// The system's small page, to which an advice's range must be aligned.
constexpr std::uintptr_t small_page_size = 4096;

}  // namespace

void advise_large_pages([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) noexcept {
#if defined(MADV_HUGEPAGE)
  if (size < large_page_size) return;
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (start + small_page_size - 1) & ~(small_page_size - 1);
  const std::uintptr_t end = (start + size) & ~(small_page_size - 1);
  if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}
