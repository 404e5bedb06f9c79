#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The items of one bracketed list of the text format, escapes resolved, each cut at its first NUL.
// A list is read once per command, so its bytes and item ends live inline up to a typical size and
// spill to the heap only beyond it.
class qjf_list {
 public:
  std::uint32_t count() const noexcept { return count_; }
  // True when the list has an item at i (it may be empty).
  bool has(std::uint32_t i) const noexcept { return i < count_; }
  // Item i; empty past the end.
  std::string_view operator[](std::uint32_t i) const noexcept {
    if (i >= count_) return {};
    const std::uint32_t begin = i == 0 ? 0 : end_of(i - 1);
    return std::string_view(bytes_).substr(begin, end_of(i) - begin);
  }

  void clear() noexcept {
    bytes_.clear();
    more_ends_.clear();
    count_ = 0;
    cut_ = false;
  }
  // Adds a byte to the item being read; bytes after a NUL are dropped.
  void append_char(char byte) {
    if (cut_) return;
    if (byte == '\0') {
      cut_ = true;
      return;
    }
    bytes_.push_back(byte);
  }
  // Ends the item being read.
  void end_item() {
    const auto end = static_cast<std::uint32_t>(bytes_.size());
    if (count_ < inline_items) {
      ends_[count_] = end;
    } else {
      more_ends_.push_back(end);
    }
    ++count_;
    cut_ = false;
  }

 private:
  static constexpr std::uint32_t inline_items = 16;

  std::uint32_t end_of(std::uint32_t i) const noexcept { return i < inline_items ? ends_[i] : more_ends_[i - inline_items]; }

  std::string bytes_;
  std::array<std::uint32_t, inline_items> ends_{};
  std::vector<std::uint32_t> more_ends_;
  std::uint32_t count_ = 0;
  bool cut_ = false;
};
