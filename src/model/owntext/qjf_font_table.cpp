/*
 * Holds numbered face names in chained buckets. Adding never looks for an earlier record with the
 * same number; the search walks from the head and so meets the newest first.
 */
#include "model/owntext/qjf_font_table.h"

#include <utility>

void qjf_font_table::add(std::int32_t number, const mystring& name) {
  auto record = std::make_unique<font_t>();
  record->number = number;
  record->name = name;
  std::unique_ptr<font_t>& head = buckets_[bucket_of(number)];
  record->next = std::move(head);
  head = std::move(record);
  ++count_;
}

const mystring* qjf_font_table::find(std::int32_t number) const {
  // Numbers 5 and 105 share bucket 5, so the number itself is compared. The pointer returned lasts
  // until the table is cleared.
  for (const font_t* record = buckets_[bucket_of(number)].get(); record != nullptr;
       record = record->next.get()) {
    if (record->number == number) return &record->name;
  }
  return nullptr;
}

void qjf_font_table::clear() {
  if (count_ == 0) return;
  count_ = 0;
  for (std::unique_ptr<font_t>& head : buckets_) {
    while (head != nullptr) head = std::move(head->next);
  }
}
