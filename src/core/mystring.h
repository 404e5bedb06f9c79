#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "core/myvm.h"

// The engine's 8-bit string (system code page; a byte with the high bit set may lead a
// double-byte character). Storage comes from `global_vm` in steps of 32 bytes; an empty string
// holds no buffer. Bytes may include NUL. Growth past the 32-bit length throws code 1.
//
// A copy shares the buffer until either string changes: every node of a long text run holds its
// face name, and one buffer per name keeps that from costing a heap block per character. The
// count of sharers is atomic, so copies of one string may live on several threads.
//
// Which string where: what the tree, the equation's settings and the text-format reader and
// writer keep or hand on (node text, face and style names, documents) is mystring. std::string
// is for what crosses into the platform layer (face names given to the font engine and the glyph
// drawing, numbers printed by platform::format_text, file names, messages) and for the reader's
// scratch buffers that live for one command; std::string_view reads either.
class mystring {
 public:
  mystring() noexcept = default;
  // A null text is the empty string.
  mystring(const char* text);
  // Inline, as sharing is all they do: a layout copies the face of every character it measures.
  mystring(const mystring& other) { share(other); }
  mystring(mystring&& other) noexcept;
  // Inline, as mostly it only drops a share: a layout destroys the copy of every character it changes.
  ~mystring() { release(); }

  mystring& operator=(const mystring& other) {
    if (other.data_ != data_ || other.length_ == 0) {
      assign(other);
    } else {
      length_ = other.length_;
      capacity_ = other.capacity_;
    }
    return *this;
  }
  mystring& operator=(mystring&& other) noexcept;
  mystring& operator=(const char* text);

  // Frees the buffer: the empty string.
  void clear() noexcept;

  // Each answers false only where noted; memory exhaustion is thrown as code 1.
  bool assign_bytes(const char* bytes, std::size_t n);
  bool assign(const mystring& other);
  bool assign_text(const char* text);
  // The parts one after another (a part may lie in this string), in a buffer of the capacity a
  // new string of their length has: only the bytes past them are cleared, where growing to it
  // would clear the whole room and then write over it.
  bool assign_parts(std::initializer_list<std::string_view> parts);

  // A null pointer or n = 0 changes nothing and answers true.
  bool append_bytes(const char* bytes, std::size_t n) {
    if (bytes == nullptr || n == 0) return true;
    // Writers append many short pieces: the common case, room enough, stays inline. Bytes of this
    // string itself need care only when the buffer moves; in place they are moved over.
    if (n > capacity_ - length_ || shared()) return append_bytes_growing(bytes, n);
    append_in_place(bytes, n);
    return true;
  }
  bool append(const mystring& other);
  bool append_text(const char* text);
  bool append_char(char c) { return append_bytes(&c, 1); }
  bool append_int(int value);
  bool append_unsigned(unsigned value);
  mystring& operator+=(char c);
  mystring& operator+=(const char* text);

  // The byte at i; 0 past the end.
  unsigned char at(std::size_t i) const noexcept;
  unsigned char operator[](std::size_t i) const noexcept { return at(i); }
  // False when i is not below the length.
  bool set_at(std::size_t i, char c);
  // Overwrites from pos, growing when the bytes pass the end; false for null bytes or n = 0.
  bool write_at(std::size_t pos, const char* bytes, std::size_t n);
  // False for a null text or pos above the length; pos equal to the length appends.
  bool insert_text(std::size_t pos, const char* text);
  // Clears out, then fills it with the bytes [from, min(to, length)).
  void substring(std::size_t from, std::size_t to, mystring& out) const;
  // Copies min(length, size) bytes and a NUL only when the length is below size: pass a buffer
  // one byte larger than size. Gives dst, or null (after writing an empty text) when nothing
  // was copied; a null dst writes nothing.
  char* copy_to(char* dst, std::size_t size) const noexcept;
  // Lowers ASCII letters; a lead byte (high bit set) and the byte after it stay as they are.
  void make_lower();
  // Cuts the length at the first NUL; false when there is no buffer or the length is 0.
  bool terminate() noexcept;
  // The bytes up to the first NUL; never null.
  const char* c_str() const noexcept;
  // Hands the buffer over (null for an empty string) and leaves the string empty.
  vm_ptr<char[]> detach(std::uint32_t* len);
  // Makes room for n more bytes.
  bool reserve(std::size_t n);
  // Knuth-Morris-Pratt search; *pos is the first match's index, or -1.
  bool find(const char* pattern, std::size_t n, int* pos) const;

  // -1, 0 or 1 in unsigned byte order; a prefix sorts first.
  static short compare(const mystring& a, const mystring& b) noexcept;

  const char* data() const noexcept { return data_; }
  std::uint32_t length() const noexcept { return length_; }
  std::uint32_t capacity() const noexcept { return capacity_; }
  std::string_view view() const noexcept { return {data_ == nullptr ? "" : data_, length_}; }

  friend bool operator==(const mystring& a, const mystring& b) noexcept { return compare(a, b) == 0; }
  friend bool operator<(const mystring& a, const mystring& b) noexcept { return compare(a, b) < 0; }
  friend bool operator>(const mystring& a, const mystring& b) noexcept { return compare(a, b) > 0; }
  friend bool operator==(const mystring& a, const char* b) { return compare(a, mystring(b)) == 0; }

 private:
  // Precedes the bytes in their block; 8 bytes keep the bytes as aligned as the heap's blocks allow.
  struct alignas(8) buffer_head {
    std::atomic<std::uint32_t> sharers;
  };
  static buffer_head* head_of(char* data) noexcept { return reinterpret_cast<buffer_head*>(data) - 1; }
  // Acquire pairs with the release of a sharer letting go, whose reads must be done before a write.
  bool shared() const noexcept {
    return data_ != nullptr && head_of(data_)->sharers.load(std::memory_order_acquire) > 1;
  }
  // Gives the string a buffer of its own with the capacity, keeping the bytes.
  void own_buffer(std::size_t new_capacity);
  // Drops this string's share of its buffer; the last share frees it.
  void release() noexcept {
    if (data_ != nullptr && head_of(data_)->sharers.fetch_sub(1, std::memory_order_acq_rel) == 1) free_buffer(data_);
  }
  static void free_buffer(char* data) noexcept;
  // Takes a share of the other's buffer into a string that holds none.
  void share(const mystring& other) noexcept {
    if (other.data_ == nullptr || other.length_ == 0) return;
    head_of(other.data_)->sharers.fetch_add(1, std::memory_order_relaxed);
    data_ = other.data_;
    length_ = other.length_;
    capacity_ = other.capacity_;
  }
  bool aliases(const char* p) const noexcept {
    const std::less<const char*> before;
    return data_ != nullptr && !before(p, data_) && !before(data_ + capacity_, p);
  }
  bool append_bytes_growing(const char* bytes, std::size_t n);
  // Appends n > 0 bytes that fit the capacity of a buffer of this string's own; they may lie in it.
  void append_in_place(const char* bytes, std::size_t n) noexcept {
    std::memmove(data_ + length_, bytes, n);
    length_ += static_cast<std::uint32_t>(n);
    data_[length_] = '\0';
  }
  // Keeps a NUL after the last byte so that c_str can hand the buffer out as it is.
  void terminate_buffer() noexcept {
    if (data_ != nullptr) data_[length_] = '\0';
  }

  char* data_ = nullptr;  // capacity_ + 1 bytes after a buffer_head in a block from global_vm, or null
  std::uint32_t length_ = 0;
  std::uint32_t capacity_ = 0;
};
