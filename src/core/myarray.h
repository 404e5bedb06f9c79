#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/myvm.h"

// Growable array of plain values (mostly pointers) with storage from `global_vm`. Growth is
// linear in steps of 5 and always leaves one slot free. Operations answer false on a bad index,
// a zero count or a failed growth and then leave the array unchanged.
template <typename T>
class myarray {
  static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

 public:
  // Called with the address of each element that is removed, overwritten by replace or still
  // present at remove_all.
  using release_hook = void (*)(T*);

  myarray() noexcept { init(nullptr); }
  explicit myarray(release_hook release) noexcept { init(release); }
  myarray(const myarray&) = delete;
  myarray& operator=(const myarray&) = delete;
  myarray(myarray&& other) noexcept { take(other); }
  myarray& operator=(myarray&& other) noexcept {
    if (this != &other) {
      remove_all();
      take(other);
    }
    return *this;
  }
  ~myarray() { remove_all(); }

  // False when i is not below the count.
  bool set(std::size_t i, const T& value) {
    if (i >= count_) return false;
    data_[i] = value;
    sorted_ = false;
    return true;
  }

  // Copies n elements after the last.
  bool append(const T* values, std::size_t n) {
    if (values == nullptr || n == 0) return false;
    if (aliases(values)) return myarray(values, n).append_to(*this);
    if (!grow(n)) return false;
    std::memcpy(static_cast<void*>(data_ + count_), values, n * sizeof(T));
    count_ += static_cast<std::uint32_t>(n);
    sorted_ = false;
    return true;
  }
  bool append(const T& value) { return append(&value, 1); }

  // Inserts before element i; inserting at the end is done with append.
  bool insert(std::size_t i, const T* values, std::size_t n) {
    if (i >= count_ || values == nullptr || n == 0) return false;
    if (aliases(values)) return insert(i, myarray(values, n).data_, n);
    if (!grow(n)) return false;
    std::memmove(static_cast<void*>(data_ + i + n), data_ + i, (count_ - i) * sizeof(T));
    std::memcpy(static_cast<void*>(data_ + i), values, n * sizeof(T));
    count_ += static_cast<std::uint32_t>(n);
    sorted_ = false;
    return true;
  }

  // Overwrites from i onward; the part past the end extends the array.
  bool replace(std::size_t i, const T* values, std::size_t n) {
    if (i >= count_ || values == nullptr || n == 0) return false;
    if (aliases(values)) return replace(i, myarray(values, n).data_, n);
    const std::size_t past_end = i + n > count_ ? i + n - count_ : 0;
    if (past_end > 0 && !grow(past_end)) return false;
    for (std::size_t k = i; k < count_ && k < i + n; ++k) release_element(data_ + k);
    std::memcpy(static_cast<void*>(data_ + i), values, n * sizeof(T));
    count_ += static_cast<std::uint32_t>(past_end);
    sorted_ = false;
    return true;
  }

  // Removes up to n elements from i; the order of the rest is kept.
  bool remove(std::size_t i, std::size_t n) {
    if (i >= count_ || n == 0) return false;
    n = std::min<std::size_t>(n, count_ - i);
    for (std::size_t k = i; k < i + n; ++k) release_element(data_ + k);
    std::memmove(static_cast<void*>(data_ + i), data_ + i + n, (count_ - i - n) * sizeof(T));
    count_ -= static_cast<std::uint32_t>(n);
    return true;
  }

  bool get(std::size_t i, T* out) const {
    if (i >= count_ || out == nullptr) return false;
    *out = data_[i];
    return true;
  }

  // Orders by the element's bytes in storage order, first byte first, as unsigned bytes (for a
  // pointer or an integer on this machine: its lowest byte first).
  static int compare(const T* a, const T* b) noexcept {
    const int order = std::memcmp(a, b, sizeof(T));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
  }

  // Makes room for n more elements; capacity step * ((capacity + step + n) / step) + 1.
  bool grow(std::size_t n) {
    if (n == 0) return false;
    if (n < capacity_ - count_) return true;
    const std::size_t step = static_cast<std::size_t>(step_);
    if (n > max_elements || capacity_ + step + n > max_elements) return false;
    const std::size_t new_capacity = step * ((capacity_ + step + n) / step) + 1;
    void* const block = data_ == nullptr ? global_vm.alloc(new_capacity * sizeof(T))
                                         : global_vm.realloc(data_, new_capacity * sizeof(T));
    if (block == nullptr) return false;
    data_ = static_cast<T*>(block);
    capacity_ = static_cast<std::uint32_t>(new_capacity);
    return true;
  }

  // Appends n elements whose bytes are all zero.
  bool append_zeroed(std::size_t n) {
    if (!grow(n)) return false;
    std::memset(static_cast<void*>(data_ + count_), 0, n * sizeof(T));
    count_ += static_cast<std::uint32_t>(n);
    sorted_ = false;
    return true;
  }

  // Releases every element and frees the storage.
  void remove_all() noexcept {
    if (data_ == nullptr) return;
    for (std::uint32_t k = 0; k < count_; ++k) release_element(data_ + k);
    global_vm.free(data_);
    data_ = nullptr;
    capacity_ = 0;
    count_ = 0;
    sorted_ = false;
  }

  // In-place heap sort into ascending order by compare; not stable. False when empty.
  bool sort() {
    if (count_ == 0) return false;
    if (count_ == 1 || sorted_) return true;
    std::size_t last = count_ - 1;
    for (std::size_t k = last / 2 + 1; k-- > 0;) sift_down(k, last);
    while (last > 0) {
      swap(0, last);
      --last;
      sift_down(0, last);
    }
    sorted_ = true;
    return true;
  }

  std::uint32_t count() const noexcept { return count_; }
  std::uint32_t capacity() const noexcept { return capacity_; }
  bool is_sorted() const noexcept { return sorted_; }
  const T* data() const noexcept { return data_; }
  const T* begin() const noexcept { return data_; }
  const T* end() const noexcept { return data_ + count_; }

 private:
  static constexpr std::size_t max_elements = UINT32_MAX / sizeof(T) / 2;

  // A private copy of values, used when they lie in this array's own storage.
  myarray(const T* values, std::size_t n) : myarray() { append(values, n); }

  bool append_to(myarray& target) const { return target.append(data_, count_); }

  void init(release_hook release) noexcept {
    data_ = nullptr;
    count_ = 0;
    capacity_ = 0;
    sorted_ = false;
    step_ = 5;
    release_ = release;
  }

  void take(myarray& other) noexcept {
    data_ = std::exchange(other.data_, nullptr);
    sorted_ = std::exchange(other.sorted_, false);
    step_ = other.step_;
    count_ = std::exchange(other.count_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    release_ = other.release_;
  }

  bool aliases(const T* p) const noexcept {
    const std::less<const T*> before;
    return data_ != nullptr && !before(p, data_) && before(p, data_ + capacity_);
  }

  void release_element(T* slot) noexcept {
    if (release_ != nullptr) release_(slot);
  }

  int compare_at(std::size_t i, std::size_t j) const noexcept { return compare(data_ + i, data_ + j); }

  void swap(std::size_t i, std::size_t j) noexcept { std::swap(data_[i], data_[j]); }

  // Node k's children are 2k and 2k + 1, so node 0 has the single child 1.
  void sift_down(std::size_t k, std::size_t last) noexcept {
    do {
      std::size_t c = 2 * k;
      if (c < last && compare_at(c, c + 1) < 0) ++c;
      if (compare_at(k, c) >= 0) return;
      swap(k, c);
      k = c;
    } while (2 * k <= last);
  }

  T* data_;
  bool sorted_;
  std::int32_t step_;
  std::uint32_t count_;
  std::uint32_t capacity_;
  release_hook release_;
};
