#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "core/myvm.h"

// Array of object pointers with storage from `global_vm`. When it owns them (own = true, the
// default), remove_all and the destructor delete every non-null object. Growth follows myarray.
template <typename T>
class myclassarray {
 public:
  explicit myclassarray(bool own = true) noexcept : own_(own) {}
  myclassarray(const myclassarray&) = delete;
  myclassarray& operator=(const myclassarray&) = delete;
  myclassarray(myclassarray&& other) noexcept { take(other); }
  myclassarray& operator=(myclassarray&& other) noexcept {
    if (this != &other) {
      remove_all();
      take(other);
    }
    return *this;
  }
  virtual ~myclassarray() { remove_all(); }

  // Makes room for n more pointers; capacity step * ((capacity + step + n) / step) + 1.
  bool reserve(std::size_t n) {
    if (n == 0) return false;
    if (n < capacity_ - count_) return true;
    const std::size_t step = static_cast<std::size_t>(step_);
    if (n > max_elements || capacity_ + step + n > max_elements) return false;
    const std::size_t new_capacity = step * ((capacity_ + step + n) / step) + 1;
    void* const block = data_ == nullptr ? global_vm.alloc(new_capacity * sizeof(T*))
                                         : global_vm.realloc(data_, new_capacity * sizeof(T*));
    if (block == nullptr) return false;
    data_ = static_cast<T**>(block);
    capacity_ = static_cast<std::uint32_t>(new_capacity);
    return true;
  }

  // Appends n pointers; an owning array takes the objects over.
  bool append(T* const* src, std::size_t n) {
    if (src == nullptr || n == 0) return false;
    const std::less<T* const*> before;
    const bool aliased = data_ != nullptr && !before(src, data_) && before(src, data_ + capacity_);
    const std::ptrdiff_t offset = aliased ? src - data_ : 0;
    if (!reserve(n)) return false;
    if (aliased) src = data_ + offset;
    std::memcpy(data_ + count_, src, n * sizeof(T*));
    count_ += static_cast<std::uint32_t>(n);
    return true;
  }
  bool append(T* object) { return append(&object, 1); }

  // Appends n null pointers.
  bool append_empty(std::size_t n) {
    if (!reserve(n)) return false;
    std::memset(data_ + count_, 0, n * sizeof(T*));
    count_ += static_cast<std::uint32_t>(n);
    return true;
  }

  // Stores object at i; the object that was there is not deleted (the caller takes it back).
  bool set(std::size_t i, T* object) noexcept {
    if (i >= count_) return false;
    data_[i] = object;
    return true;
  }

  bool get(std::size_t i, T** out) const noexcept {
    if (i >= count_ || out == nullptr) return false;
    *out = data_[i];
    return true;
  }

  // Deletes the objects when owning, then frees the storage.
  void remove_all() noexcept {
    if (data_ == nullptr) return;
    if (own_) {
      for (std::uint32_t k = 0; k < count_; ++k) delete data_[k];
    }
    global_vm.free(data_);
    data_ = nullptr;
    count_ = 0;
    capacity_ = 0;
  }

  std::uint32_t count() const noexcept { return count_; }
  std::uint32_t capacity() const noexcept { return capacity_; }
  bool owns() const noexcept { return own_; }
  T* const* begin() const noexcept { return data_; }
  T* const* end() const noexcept { return data_ + count_; }

 private:
  static constexpr std::size_t max_elements = UINT32_MAX / sizeof(T*) / 2;

  void take(myclassarray& other) noexcept {
    data_ = std::exchange(other.data_, nullptr);
    step_ = other.step_;
    count_ = std::exchange(other.count_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    own_ = other.own_;
  }

  T** data_ = nullptr;
  std::int32_t step_ = 5;
  std::uint32_t count_ = 0;
  std::uint32_t capacity_ = 0;
  bool own_ = true;
};
