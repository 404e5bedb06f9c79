/*
 * Manages byte text in counted, shared buffers from global_vm. Copies take a share, and a change
 * to the bytes first gives the string a buffer of its own. Growth runs through reserve, which
 * picks the capacity, into own_buffer, which moves or copies the bytes; assign_parts builds its
 * block directly. Input that may lie in the string's own buffer is copied aside where that buffer
 * could move or be overwritten. Writers leave a NUL after the last byte, which c_str and terminate
 * rely on.
 */
#include "core/mystring.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace {

constexpr std::size_t growth_step = 32;
constexpr std::size_t long_string = 4096;
// Longest length whose grown capacity and terminating NUL still fit in 32 bits.
constexpr std::size_t max_length = UINT32_MAX - 2 * growth_step;

const char empty_text[] = "";

}  // namespace

mystring::mystring(const char* text) { assign_text(text); }

mystring::mystring(mystring&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      length_(std::exchange(other.length_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

mystring& mystring::operator=(mystring&& other) noexcept {
  // Moving onto itself must stop here, as clear would drop the very bytes to be taken.
  if (this == &other) return *this;
  clear();
  data_ = std::exchange(other.data_, nullptr);
  length_ = std::exchange(other.length_, 0);
  capacity_ = std::exchange(other.capacity_, 0);
  return *this;
}

mystring& mystring::operator=(const char* text) {
  assign_text(text);
  return *this;
}

void mystring::free_buffer(char* data) noexcept {
  buffer_head* const head = head_of(data);
  head->~buffer_head();
  global_vm.free(head);
}

// new_capacity must not be below length_: the copy and the clearing both count on it. A sole
// owner's block is reallocated with its head, so the count of 1 travels along; otherwise a fresh
// block is made and the old share dropped.
void mystring::own_buffer(std::size_t new_capacity) {
  const std::size_t block_size = sizeof(buffer_head) + new_capacity + 1;
  char* block = nullptr;
  if (data_ != nullptr && !shared()) {
    block = static_cast<char*>(global_vm.realloc(head_of(data_), block_size));
  } else {
    block = static_cast<char*>(global_vm.alloc(block_size));
    new (block) buffer_head{1};
    if (data_ != nullptr) {
      std::memcpy(block + sizeof(buffer_head), data_, length_);
      // Only after the copy: if the other sharers have let go meanwhile, this frees the old bytes.
      release();
    }
  }
  data_ = block + sizeof(buffer_head);
  std::memset(data_ + length_, 0, new_capacity + 1 - length_);
  capacity_ = static_cast<std::uint32_t>(new_capacity);
}

void mystring::clear() noexcept {
  release();
  data_ = nullptr;
  length_ = 0;
  capacity_ = 0;
}

bool mystring::assign_bytes(const char* bytes, std::size_t n) {
  if (bytes == nullptr || n == 0) {
    clear();
    return true;
  }
  // Clearing could free the source, so the bytes go to a separate string first, whose buffer is
  // then taken over.
  if (aliases(bytes)) {
    mystring copy;
    copy.append_bytes(bytes, n);
    *this = std::move(copy);
    return true;
  }
  // Settings and style tables are copied whole many times over: a buffer of this string's own, the
  // size a new one would have, is refilled instead of freed and allocated again, and ends as a new
  // one would.
  if (n <= max_length && capacity_ == growth_step * (1 + n / growth_step) && !shared()) {
    // The capacity must match exactly: 40 bytes need 32 * (1 + 40 / 32) = 64, so a buffer of 96 is
    // replaced, not refilled.
    std::memcpy(data_, bytes, n);
    std::memset(data_ + n, 0, capacity_ + 1 - n);
    length_ = static_cast<std::uint32_t>(n);
    return true;
  }
  clear();
  return append_bytes(bytes, n);
}

bool mystring::assign(const mystring& other) {
  if (other.data_ == nullptr || other.length_ == 0) {
    clear();
    return true;
  }
  // With the same buffer this string already counts as a sharer; the length may still differ, as
  // when terminate cut one of the two.
  if (other.data_ != data_) {
    head_of(other.data_)->sharers.fetch_add(1, std::memory_order_relaxed);
    release();
    data_ = other.data_;
  }
  length_ = other.length_;
  capacity_ = other.capacity_;
  return true;
}

bool mystring::assign_text(const char* text) {
  return assign_bytes(text, text == nullptr ? 0 : std::strlen(text));
}

bool mystring::assign_parts(std::initializer_list<std::string_view> parts) {
  std::size_t n = 0;
  for (const std::string_view part : parts) {
    // Subtracting from the limit keeps the sum from wrapping, since n never passes max_length.
    if (part.size() > max_length - n) throw myvm::out_of_memory;
    n += part.size();
  }
  if (n == 0) {
    clear();
    return true;
  }
  const std::size_t capacity = growth_step * (1 + n / growth_step);
  char* const block = static_cast<char*>(global_vm.alloc(sizeof(buffer_head) + capacity + 1));
  new (block) buffer_head{1};
  char* const data = block + sizeof(buffer_head);
  std::size_t at = 0;
  for (const std::string_view part : parts) {
    // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
    if (part.empty()) continue;
    std::memcpy(data + at, part.data(), part.size());
    at += part.size();
  }
  std::memset(data + n, 0, capacity + 1 - n);
  // Let go of the old buffer only now: a part may have been read from it.
  release();
  data_ = data;
  length_ = static_cast<std::uint32_t>(n);
  capacity_ = static_cast<std::uint32_t>(capacity);
  return true;
}

// Reached when room is short or the buffer is shared, so the old buffer may go away during the
// append; bytes lying in it are copied out first.
bool mystring::append_bytes_growing(const char* bytes, std::size_t n) {
  if (aliases(bytes)) {
    mystring copy;
    copy.append_bytes(bytes, n);
    return append_bytes(copy.data_, n);
  }
  reserve(n);
  append_in_place(bytes, n);
  return true;
}

bool mystring::append(const mystring& other) { return append_bytes(other.data_, other.length_); }

bool mystring::append_text(const char* text) {
  return append_bytes(text, text == nullptr ? 0 : std::strlen(text));
}

bool mystring::append_int(int value) {
  char digits[16];
  // A 32-bit int takes at most 11 characters, as in -2147483648, so the digits fit; no NUL is
  // written, hence the length taken from ptr.
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  return append_bytes(digits, static_cast<std::size_t>(result.ptr - digits));
}

bool mystring::append_unsigned(unsigned value) {
  char digits[16];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  return append_bytes(digits, static_cast<std::size_t>(result.ptr - digits));
}

mystring& mystring::operator+=(char c) {
  append_char(c);
  return *this;
}

mystring& mystring::operator+=(const char* text) {
  append_text(text);
  return *this;
}

unsigned char mystring::at(std::size_t i) const noexcept {
  if (data_ == nullptr || i >= length_) return 0;
  return static_cast<unsigned char>(data_[i]);
}

bool mystring::set_at(std::size_t i, char c) {
  if (data_ == nullptr || i >= length_) return false;
  if (shared()) own_buffer(capacity_);
  data_[i] = c;
  return true;
}

bool mystring::write_at(std::size_t pos, const char* bytes, std::size_t n) {
  if (bytes == nullptr || n == 0) return false;
  if (aliases(bytes)) {
    mystring copy;
    copy.append_bytes(bytes, n);
    return write_at(pos, copy.data_, n);
  }
  // Testing against the limit before adding keeps pos + n from overflowing.
  if (n > max_length || pos > max_length - n) throw myvm::out_of_memory;
  const std::size_t end = pos + n;
  if (end > length_) {
    // reserve also parts from sharers, so the other branch serves only writes within the length.
    // With length 5, pos 3 and n 4, end is 7: room for 2 more is made and the length becomes 7.
    reserve(end - length_);
  } else if (shared()) {
    own_buffer(capacity_);
  }
  std::memcpy(data_ + pos, bytes, n);
  length_ = std::max(length_, static_cast<std::uint32_t>(end));
  terminate_buffer();
  return true;
}

bool mystring::insert_text(std::size_t pos, const char* text) {
  if (text == nullptr || pos > length_) return false;
  const std::size_t n = std::strlen(text);
  if (n == 0) return true;
  if (aliases(text)) {
    const mystring copy(text);
    return insert_text(pos, copy.data_);
  }
  reserve(n);
  // The tail moves first, by memmove as the ranges may overlap: xy put at 1 into abc shifts bc
  // from 1 to 3 and gives axybc.
  std::memmove(data_ + pos + n, data_ + pos, length_ - pos);
  std::memcpy(data_ + pos, text, n);
  length_ += static_cast<std::uint32_t>(n);
  terminate_buffer();
  return true;
}

void mystring::substring(std::size_t from, std::size_t to, mystring& out) const {
  // Clearing out would empty the source too, so the part is built apart.
  if (&out == this) {
    mystring part;
    substring(from, to, part);
    out = std::move(part);
    return;
  }
  out.clear();
  const std::size_t end = std::min<std::size_t>(to, length_);
  if (from >= end) return;
  out.append_bytes(data_ + from, end - from);
}

char* mystring::copy_to(char* dst, std::size_t size) const noexcept {
  if (dst == nullptr) return nullptr;
  if (length_ == 0 || size == 0) {
    dst[0] = '\0';
    return nullptr;
  }
  const std::size_t n = std::min<std::size_t>(length_, size);
  std::memcpy(dst, data_, n);
  if (length_ < size) dst[n] = '\0';
  return dst;
}

void mystring::make_lower() {
  if (shared()) own_buffer(capacity_);
  for (std::uint32_t i = 0; i < length_; ++i) {
    const auto c = static_cast<unsigned char>(data_[i]);
    if (c >= 0x80) {
      // The second byte of a pair can have the value of an ASCII letter and must be stepped over:
      // 0x83 0x41 0x42 becomes 0x83 0x41 0x62.
      ++i;
      continue;
    }
    if (c >= 'A' && c <= 'Z') data_[i] = static_cast<char>(c - 'A' + 'a');
  }
}

// Every change keeps a NUL after the last byte, so finding the first NUL writes nothing.
bool mystring::terminate() noexcept {
  if (data_ == nullptr || length_ == 0) return false;
  const auto cut = static_cast<std::uint32_t>(std::strlen(data_));
  // Only this string's length changes; sharers of the buffer keep theirs.
  length_ = cut;
  return true;
}

const char* mystring::c_str() const noexcept {
  if (data_ == nullptr || length_ == 0) return empty_text;
  return data_;
}

vm_ptr<char[]> mystring::detach(std::uint32_t* len) {
  if (len != nullptr) *len = length_;
  if (data_ == nullptr) return nullptr;
  // Other sharers still read the block, so it cannot be shifted or given away.
  if (shared()) own_buffer(length_);
  // The caller frees the block itself: the bytes move to its start, over the head.
  buffer_head* const head = head_of(data_);
  head->~buffer_head();
  char* const block = reinterpret_cast<char*>(head);
  // Source and target overlap for longer texts, hence memmove; the extra byte carries the NUL.
  std::memmove(block, data_, std::size_t{length_} + 1);
  vm_ptr<char[]> buffer(block);
  data_ = nullptr;
  length_ = 0;
  capacity_ = 0;
  return buffer;
}

bool mystring::reserve(std::size_t n) {
  if (n <= capacity_ - length_) {
    if (shared()) own_buffer(capacity_);
    return true;
  }
  if (n > max_length - length_) throw myvm::out_of_memory;
  // With capacity 32, length 30 and n = 10 the shortfall is 8, one step, so the capacity becomes
  // 64. At capacity 4096 a shortfall of 1 takes 128 steps and gives 8192.
  const std::size_t shortfall = length_ + n - capacity_;
  // Grows by whole steps; a long string at least doubles, so that building a document by
  // appending stays linear.
  const std::size_t doubling = capacity_ >= long_string ? std::size_t{capacity_} / growth_step : 0;
  const std::size_t steps = std::max(1 + shortfall / growth_step, doubling);
  own_buffer(std::min(capacity_ + growth_step * steps, max_length + growth_step));
  return true;
}

// The index into the text never steps back; on a mismatch the table tells how much of the matched
// part still counts.
bool mystring::find(const char* pattern, std::size_t n, int* pos) const {
  if (pos != nullptr) *pos = -1;
  if (length_ == 0 || n == 0 || pattern == nullptr || n > length_) return false;
  const vm_ptr<std::size_t[]> failure(static_cast<std::size_t*>(global_vm.alloc(n * sizeof(std::size_t))));
  // failure[i]: length of the longest proper border of pattern[0..i].
  failure[0] = 0;
  // For the pattern abab the table becomes 0, 0, 1, 2.
  for (std::size_t i = 1, k = 0; i < n; ++i) {
    while (k > 0 && pattern[i] != pattern[k]) k = failure[k - 1];
    if (pattern[i] == pattern[k]) ++k;
    failure[i] = k;
  }
  for (std::size_t i = 0, k = 0; i < length_; ++i) {
    while (k > 0 && data_[i] != pattern[k]) k = failure[k - 1];
    if (data_[i] == pattern[k]) ++k;
    if (k == n) {
      if (pos != nullptr) *pos = static_cast<int>(i + 1 - n);
      return true;
    }
  }
  return false;
}

short mystring::compare(const mystring& a, const mystring& b) noexcept {
  const std::uint32_t common = std::min(a.length_, b.length_);
  // An empty string may have null data, which memcmp must not get.
  if (common > 0) {
    const int order = std::memcmp(a.data_, b.data_, common);
    if (order != 0) return order < 0 ? -1 : 1;
  }
  if (a.length_ == b.length_) return 0;
  return a.length_ < b.length_ ? -1 : 1;
}
