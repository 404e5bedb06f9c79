#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/mystring.h"

// Hash of a face name over its bytes read as unsigned, last to first: h = h * 31 + byte.
std::int32_t hash_mystring(const mystring& name);

// The faces that one write's content names, numbered in the order they are first met, so that
// attribute lists can name a face by number and the settings section can list them as "\FONT".
class qjf_export_fonts {
 public:
  static constexpr std::size_t bucket_count = 100;

  struct font_t {
    std::int32_t hash = 0;
    std::int32_t number = 0;
    mystring name;
    std::unique_ptr<font_t> next;
  };

  qjf_export_fonts() = default;
  qjf_export_fonts(const qjf_export_fonts&) = delete;
  qjf_export_fonts& operator=(const qjf_export_fonts&) = delete;
  ~qjf_export_fonts() { clear(); }

  // The number of the face; a face not met before gets the next number at the head of its bucket.
  std::int32_t number_of(const mystring& face);
  // Every record, bucket by bucket, each bucket from its head. Most documents name no face: their
  // buckets are not walked.
  template <class Visit>
  void for_each(Visit&& visit) const {
    if (next_font_number_ == 0) return;
    for (const std::unique_ptr<font_t>& head : buckets_) {
      for (const font_t* record = head.get(); record != nullptr; record = record->next.get()) visit(*record);
    }
  }
  void clear();

 private:
  std::array<std::unique_ptr<font_t>, bucket_count> buckets_;
  std::int32_t next_font_number_ = 0;
};
