#include "core/myvm.h"

#include <cstdint>
#include <cstdlib>

constinit myvm_pc global_vm;

namespace {

// Larger requests cannot be satisfied by any heap; refusing them here keeps the answer the same
// under sanitizers, which would otherwise stop the process instead of returning null.
constexpr std::size_t largest_block = PTRDIFF_MAX;

bool is_sentinel(const void* p) {
  const auto value = reinterpret_cast<std::uintptr_t>(p);
  return value == 0 || value == 1 || value == UINTPTR_MAX || value == 0xEDEDEDEDu;
}

}  // namespace

void* myvm_pc::alloc(std::size_t size) {
  if (size == 0) return nullptr;
  void* const block = size > largest_block ? nullptr : std::malloc(size);
  if (block == nullptr) throw out_of_memory;
  return block;
}

void* myvm_pc::realloc(void* p, std::size_t size) {
  if (p == nullptr) return nullptr;
  // A zero size keeps a one-byte block: the heap may free on zero, which would leave the caller
  // holding a dangling pointer.
  const std::size_t wanted = size == 0 ? 1 : size;
  void* const block = wanted > largest_block ? nullptr : std::realloc(p, wanted);
  if (block == nullptr) throw out_of_memory;
  return block;
}

void myvm_pc::free(void* p) noexcept {
  if (is_sentinel(p)) return;
  std::free(p);
}
