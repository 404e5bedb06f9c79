/*
 * Numbers the face names of one write with a chained hash table. A lookup that misses adds a
 * record, so asking for a number can change the table. Numbers run from 0 without gaps until clear
 * starts them again.
 */
#include "model/owntext/qjf_export_fonts.h"

#include <utility>

std::int32_t hash_mystring(const mystring& name) {
  // Unsigned, so that overflow wraps. "ab" gives 98 * 31 + 97 = 3135.
  std::uint32_t h = 0;
  const std::string_view bytes = name.view();
  for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) h = h * 31 + static_cast<std::uint8_t>(*it);
  return static_cast<std::int32_t>(h);
}

std::int32_t qjf_export_fonts::number_of(const mystring& face) {
  const std::int32_t hash = hash_mystring(face);
  // The cast keeps the bucket within 0 to 99 when the hash is negative.
  std::unique_ptr<font_t>& head = buckets_[static_cast<std::uint32_t>(hash) % bucket_count];
  for (const font_t* record = head.get(); record != nullptr; record = record->next.get()) {
    if (record->hash == hash && record->name.view() == face.view()) return record->number;
  }
  auto record = std::make_unique<font_t>();
  record->hash = hash;
  record->number = next_font_number_++;
  record->name = face;
  record->next = std::move(head);
  head = std::move(record);
  return head->number;
}

void qjf_export_fonts::clear() {
  // Every record took a number: with none given out the buckets are empty.
  if (next_font_number_ == 0) return;
  for (std::unique_ptr<font_t>& head : buckets_) {
    while (head != nullptr) head = std::move(head->next);
  }
  next_font_number_ = 0;
}
