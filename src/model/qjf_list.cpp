/*
 * Stores items back to back in one buffer and keeps each item's end offset, so an item begins
 * where the one before it ends.
 */
#include "model/qjf_list.h"

std::string_view qjf_list::operator[](std::uint32_t i) const noexcept {
  if (i >= count_) return {};
  const std::uint32_t begin = i == 0 ? 0 : end_of(i - 1);
  return std::string_view(bytes_).substr(begin, end_of(i) - begin);
}

void qjf_list::clear() noexcept {
  bytes_.clear();
  more_ends_.clear();
  count_ = 0;
  cut_ = false;
}

void qjf_list::append_byte(char byte) {
  // After a NUL the rest of the item is dropped until end_item.
  if (cut_) return;
  if (byte == '\0') {
    cut_ = true;
    return;
  }
  bytes_.push_back(byte);
}

void qjf_list::end_item() {
  const auto end = static_cast<std::uint32_t>(bytes_.size());
  if (count_ < inline_items) {
    ends_[count_] = end;
  } else {
    more_ends_.push_back(end);
  }
  ++count_;
  cut_ = false;
}
