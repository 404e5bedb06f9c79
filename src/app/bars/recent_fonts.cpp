/*
 * Keeps the recent faces free of duplicates by erasing a chosen face before putting it in front,
 * and screens characters typed into number fields.
 */
#include "app/bars/recent_fonts.h"

#include <algorithm>

void recent_fonts::choose(std::string_view face) {
  if (face.empty()) return;
  const auto it = std::find(faces_.begin(), faces_.end(), face);
  if (it != faces_.end()) faces_.erase(it);
  faces_.insert(faces_.begin(), std::string(face));
  if (faces_.size() > capacity) faces_.pop_back();
}

bool number_field_accepts(char32_t c) { return !((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')); }
