#include "core/mypool.h"

#include <cstdlib>
#include <new>

#include "core/large_pages.h"
#include "core/leak_checked.h"

namespace {

// Once the pool has made this much in small chunks, it makes chunks of this size aligned to it,
// which the system may back with one large page each.
constexpr std::size_t large_chunk_size = large_page_size;

// The head of every chunk (one granule): the chunk made before it and the bytes of all chunks up
// to and with it.
struct chunk_head {
  void* before;
  std::size_t made;
};
static_assert(sizeof(chunk_head) <= mypool::granule);

std::size_t made_before(const void* last_chunk) {
  return last_chunk == nullptr ? 0 : static_cast<const chunk_head*>(last_chunk)->made;
}

}  // namespace

void mypool_blocks::free_chunks() noexcept {
  while (last_chunk_ != nullptr) {
    void* const before = static_cast<chunk_head*>(last_chunk_)->before;
    std::free(last_chunk_);
    last_chunk_ = before;
  }
}

void* mypool_blocks::alloc(std::size_t size) noexcept {
  if (size == 0 || size > largest) return std::malloc(size == 0 ? 1 : size);
  free_block*& head = free_[size_class(size)];
  if (head != nullptr) {
    free_block* const block = head;
    head = block->next;
    return block;
  }
  return carve((size_class(size) + 1) * granule);
}

void mypool_blocks::free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size == 0 || size > largest) {
    std::free(block);
    return;
  }
  free_block*& head = free_[size_class(size)];
  head = new (block) free_block{head};
}

// The tail of a chunk too short for a request is left unused.
void* mypool_blocks::carve(std::size_t bytes) noexcept {
  if (static_cast<std::size_t>(end_ - cursor_) < bytes) {
    const std::size_t made = made_before(last_chunk_);
    const bool large = made >= large_chunk_size;
    const std::size_t size = large ? large_chunk_size : chunk_size;
    char* const chunk =
        static_cast<char*>(large ? std::aligned_alloc(large_chunk_size, large_chunk_size) : std::malloc(chunk_size));
    if (chunk == nullptr) return nullptr;
    if (large) advise_large_pages(chunk, size);
    new (chunk) chunk_head{last_chunk_, made + size};
    last_chunk_ = chunk;
    cursor_ = chunk + granule;
    end_ = chunk + size;
  }
  void* const block = cursor_;
  cursor_ += bytes;
  return block;
}

#if defined(VELMORANT_LEAK_CHECKED)

void* node_block_alloc(std::size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }

void node_block_free(void* block, std::size_t /*size*/) noexcept { std::free(block); }

#else

namespace {

// Never freed: blocks may outlive the thread, and freed blocks of other threads join its lists.
thread_local constinit mypool_blocks node_pool;

}  // namespace

void* node_block_alloc(std::size_t size) noexcept { return node_pool.alloc(size); }

void node_block_free(void* block, std::size_t size) noexcept { node_pool.free(block, size); }

#endif
