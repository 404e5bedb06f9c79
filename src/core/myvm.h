#pragma once

#include <cstddef>
#include <memory>

// The engine's allocator. Every string and container takes its storage from `global_vm`.
// Exhausted memory is never answered: it is thrown as the unsigned code 1.
class myvm {
 public:
  static constexpr unsigned long out_of_memory = 1;

  virtual ~myvm() = default;

  // size 0 gives null without allocating.
  virtual void* alloc(std::size_t size) = 0;
  // A null block gives null: a first block comes from alloc.
  virtual void* realloc(void* p, std::size_t size) = 0;
  virtual void free(void* p) noexcept = 0;

 protected:
  constexpr myvm() = default;
  myvm(const myvm&) = default;
  myvm& operator=(const myvm&) = default;
};

// The allocator over the process heap.
class myvm_pc final : public myvm {
 public:
  constexpr myvm_pc() = default;

  void* alloc(std::size_t size) override;
  void* realloc(void* p, std::size_t size) override;
  // Ignores the sentinel values 0, 1, all bits set and 0xEDEDEDED.
  void free(void* p) noexcept override;
};

// Constant-initialised, so it exists before and outlives every dynamically initialised object.
extern constinit myvm_pc global_vm;

// Deleter for a block owned through `global_vm`.
struct vm_free {
  void operator()(void* p) const noexcept { global_vm.free(p); }
};

template <typename T>
using vm_ptr = std::unique_ptr<T, vm_free>;
