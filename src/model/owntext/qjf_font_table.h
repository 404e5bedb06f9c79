#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/mystring.h"

// The "\FONT" entries of one document: a record per entry in bucket number mod 100, newest
// first, so that a later entry with the same number hides an earlier one.
class qjf_font_table {
 public:
  static constexpr std::size_t bucket_count = 100;

  struct font_t {
    std::int32_t number = 0;
    mystring name;
    std::unique_ptr<font_t> next;
  };

  qjf_font_table() = default;
  qjf_font_table(const qjf_font_table&) = delete;
  qjf_font_table& operator=(const qjf_font_table&) = delete;
  ~qjf_font_table() { clear(); }

  void add(std::int32_t number, const mystring& name);
  // The face of the newest entry with the number, or null.
  const mystring* find(std::int32_t number) const;
  bool empty() const { return count_ == 0; }
  // Deletes every record; chains are unlinked one by one, so a long chain needs no deep stack.
  void clear();

 private:
  static std::size_t bucket_of(std::int32_t number) {
    return static_cast<std::uint32_t>(number) % bucket_count;
  }

  std::array<std::unique_ptr<font_t>, bucket_count> buckets_;
  std::size_t count_ = 0;  // records held; most documents have none, and clearing them is free
};
