#include "core/mypool.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORANT_HEAP_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VELMORANT_HEAP_BLOCKS 1
#endif
#endif

mypool::~mypool() {
  while (last_chunk_ != nullptr) {
    void* const before = *static_cast<void**>(last_chunk_);
    std::free(last_chunk_);
    last_chunk_ = before;
  }
}

void* mypool::alloc(std::size_t size) noexcept {
  if (size == 0 || size > largest) return std::malloc(size == 0 ? 1 : size);
  free_block*& head = free_[size_class(size)];
  if (head != nullptr) {
    free_block* const block = head;
    head = block->next;
    return block;
  }
  return carve((size_class(size) + 1) * granule);
}

void mypool::free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size == 0 || size > largest) {
    std::free(block);
    return;
  }
  free_block*& head = free_[size_class(size)];
  head = new (block) free_block{head};
}

// The tail of a chunk too short for a request is left unused.
void* mypool::carve(std::size_t bytes) noexcept {
  if (static_cast<std::size_t>(end_ - cursor_) < bytes) {
    char* const chunk = static_cast<char*>(std::malloc(chunk_size));
    if (chunk == nullptr) return nullptr;
    *reinterpret_cast<void**>(chunk) = last_chunk_;
    last_chunk_ = chunk;
    cursor_ = chunk + granule;
    end_ = chunk + chunk_size;
  }
  void* const block = cursor_;
  cursor_ += bytes;
  return block;
}

#if defined(VELMORANT_HEAP_BLOCKS)

void* node_block_alloc(std::size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }

void node_block_free(void* block, std::size_t /*size*/) noexcept { std::free(block); }

#else

namespace {

// Never destroyed: blocks may outlive the thread, and freed blocks of other threads join its lists.
union lasting_pool {
  constexpr lasting_pool() : pool() {}
  ~lasting_pool() {}
  mypool pool;
};

thread_local constinit lasting_pool node_pool;

}  // namespace

void* node_block_alloc(std::size_t size) noexcept { return node_pool.pool.alloc(size); }

void node_block_free(void* block, std::size_t size) noexcept { node_pool.pool.free(block, size); }

#endif
