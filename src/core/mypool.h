#pragma once

#include <array>
#include <cstddef>
#include <new>

// Recycles small blocks by size class. The node tree is built and freed in bursts of tens of
// thousands of small blocks (a document read, a copy, an undo step); the process heap serves such
// bursts slowly and hands the memory back to the system between them. A pool keeps every freed
// block on a free list of its size class and returns nothing to the heap before its chunks are
// freed, so memory stays at the high-water mark of the blocks in use at once.
//
// This part frees its chunks only when told: a pool that lives as long as its thread is one of
// these, since a thread's object with a destructor is checked for it on every use.
class mypool_blocks {
 public:
  static constexpr std::size_t granule = 16;
  static constexpr std::size_t largest = 512;

  constexpr mypool_blocks() = default;
  mypool_blocks(const mypool_blocks&) = delete;
  mypool_blocks& operator=(const mypool_blocks&) = delete;

  // A block of at least size bytes, aligned to the granule; sizes above `largest` (and 0) come
  // from the heap. Null when memory runs out.
  void* alloc(std::size_t size) noexcept;
  // Takes back a block from alloc with the size it was asked for; null is ignored.
  void free(void* block, std::size_t size) noexcept;

 protected:
  // Frees every chunk as the pool goes: no block of it may be in use any more.
  void free_chunks() noexcept;

 private:
  struct free_block {
    free_block* next;
  };
  static constexpr std::size_t chunk_size = 64 * 1024;

  static std::size_t size_class(std::size_t size) noexcept { return (size + granule - 1) / granule - 1; }
  // Kept out of alloc, whose free-list path then needs no stack frame.
  [[gnu::noinline]] void* carve(std::size_t bytes) noexcept;

  std::array<free_block*, largest / granule> free_{};
  char* cursor_ = nullptr;
  char* end_ = nullptr;
  // Each chunk starts with a link to the chunk made before it.
  void* last_chunk_ = nullptr;
};

// A pool that frees its chunks when destroyed.
class mypool : public mypool_blocks {
 public:
  constexpr mypool() = default;
  ~mypool() { free_chunks(); }
  mypool(const mypool&) = delete;
  mypool& operator=(const mypool&) = delete;
};

// The blocks of nodes and their records: from this thread's pool, or straight from the heap in
// builds with the address or leak sanitizer, which must see every block to report leaks and use
// after free. A block may be freed on another thread than the one that made it.
void* node_block_alloc(std::size_t size) noexcept;
void node_block_free(void* block, std::size_t size) noexcept;

// Base of the classes whose objects are allocated as node blocks (nodes and their records).
class mypool_object {
 public:
  static void* operator new(std::size_t size) {
    void* const block = node_block_alloc(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  static void operator delete(void* block, std::size_t size) noexcept { node_block_free(block, size); }
};
