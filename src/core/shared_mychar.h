#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/mychar.h"

// A measured character held by reference to one record per distinct value: the nodes of a long
// run of one letter share a record instead of keeping 64 bytes each. The records sit in one
// process-wide table, counted by their holders, and the last holder to let go frees its record,
// on whichever thread that is. Empty, it holds the default mychar's record, which is never counted
// nor freed.
class shared_mychar {
 public:
  shared_mychar() noexcept = default;
  ~shared_mychar() { release(); }
  shared_mychar(const shared_mychar& other) noexcept;
  shared_mychar& operator=(const shared_mychar& other) noexcept;
  shared_mychar(shared_mychar&& other) noexcept : record_(std::exchange(other.record_, &default_record_)) {}
  shared_mychar& operator=(shared_mychar&& other) noexcept;

  // Inline, as set's comparison: a layout pass reads and sets the character of every node it lays out.
  const mychar& get() const noexcept { return record_->value; }
  // Holds the value from now on; a value equal to the one held changes nothing.
  void set(const mychar& value) {
    if (!same(record_->value, value)) hold(value);
  }
  void clear() noexcept;

  // Bit for bit: the sizes and leadings of two equal values print the same.
  static bool same(const mychar& a, const mychar& b) noexcept {
    if (a.code != b.code || a.advance != b.advance || a.bearing != b.bearing || a.glyph_box() != b.glyph_box() ||
        a.style != b.style || a.ascent != b.ascent || a.descent != b.descent ||
        std::bit_cast<std::uint32_t>(a.leading) != std::bit_cast<std::uint32_t>(b.leading) ||
        std::bit_cast<std::uint32_t>(a.size()) != std::bit_cast<std::uint32_t>(b.size())) {
      return false;
    }
    // A value changed through a copy mostly keeps its face's buffer.
    const std::string_view face_a = a.face.view();
    const std::string_view face_b = b.face.view();
    return face_a.size() == face_b.size() && (face_a.data() == face_b.data() || face_a == face_b);
  }

  struct record {
    constexpr record() noexcept = default;
    explicit record(const mychar& v) : value(v) {}
    const mychar value{};
    // Goes from 1 to 0 and from 0 to 1 only under the table's lock, so that a record found in the
    // table is never one its last holder is freeing.
    std::atomic<std::uint32_t> holders{1};
  };

 private:
  static record default_record_;

  // Holds a value that differs from the one held.
  void hold(const mychar& value);
  void release() noexcept;

  record* record_ = &default_record_;
};
