/*
 * Keeps an equation's colours in an unsorted list searched from the front, so the first fitting
 * entry wins. Colours enter in two ways: with their own id, refused when that id is present, or as
 * new colours that receive a free id. Lookups by id or by mask report failure by returning false
 * and leave their outputs untouched.
 */
#include "model/settings/ceqn_color_table.h"

#include "model/settings/ceqn_color_builtin.h"

namespace {

bool same_name(const color_unit_t& a, const color_unit_t& b) { return a.name_view() == b.name_view(); }

bool is_rgb_model(const color_unit_t& color) {
  return color.model == color_model_rgb || color.model == color_model_web_rgb;
}

bool same_components(const color_unit_t& a, const color_unit_t& b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (a.components[i] != b.components[i]) return false;
  }
  return true;
}

// Each set bit of the mask adds one test, and all of them must hold; mask 0 accepts any colour.
// Component tests apply just when both colours are of the model concerned, so an RGB and a CMYK
// colour of one name pass a mask of name and RGB.
bool passes(const color_unit_t& candidate, const color_unit_t& color, std::uint32_t mask) {
  if ((mask & color_match_name) != 0 && !same_name(candidate, color)) return false;
  if ((mask & color_match_other_id_same_name) != 0 &&
      (candidate.id == color.id || !same_name(candidate, color))) {
    return false;
  }
  if ((mask & color_match_rgb) != 0 && is_rgb_model(candidate) && is_rgb_model(color) &&
      !same_components(candidate, color, 3)) {
    return false;
  }
  if ((mask & color_match_cmyk) != 0 && candidate.model == color_model_cmyk &&
      color.model == color_model_cmyk && !same_components(candidate, color, 4)) {
    return false;
  }
  if ((mask & color_match_gray) != 0 && candidate.model == color_model_gray &&
      color.model == color_model_gray && !same_components(candidate, color, 1)) {
    return false;
  }
  if ((mask & color_match_int_value) != 0 && candidate.int_value != color.int_value) return false;
  return true;
}

}  // namespace

bool ceqn_color_table::get(std::size_t position, color_unit_t& out) const {
  return colors_.get(position, &out);
}

bool ceqn_color_table::find(std::int32_t id, color_unit_t& out, std::size_t& position) const {
  for (std::size_t i = 0; i < colors_.count(); ++i) {
    if (colors_.data()[i].id != id) continue;
    out = colors_.data()[i];
    position = i;
    return true;
  }
  return false;
}

bool ceqn_color_table::find(std::int32_t id, color_unit_t& out) const {
  std::size_t position = 0;
  return find(id, out, position);
}

// Does nothing when the id is absent.
void ceqn_color_table::replace(const color_unit_t& color) {
  color_unit_t old;
  std::size_t position = 0;
  if (find(color.id, old, position)) colors_.set(position, color);
}

bool ceqn_color_table::set_at(std::size_t position, const color_unit_t& color) {
  return colors_.set(position, color);
}

bool ceqn_color_table::remove_at(std::size_t position) { return colors_.remove(position, 1); }

bool ceqn_color_table::remove(std::int32_t id) {
  color_unit_t old;
  std::size_t position = 0;
  return find(id, old, position) && remove_at(position);
}

void ceqn_color_table::remove_all() { colors_.remove_all(); }

bool ceqn_color_table::add(const color_unit_t& color) {
  color_unit_t existing;
  if (find(color.id, existing)) return false;
  return colors_.append(color);
}

// Refuses a colour whose name and first three components are already present together. id and
// next_id_ change only after a successful append.
bool ceqn_color_table::add_new(color_unit_t color, std::int32_t& id) {
  for (const color_unit_t& c : colors_) {
    if (same_name(c, color) && same_components(c, color, 3)) return false;
  }
  std::int32_t candidate = next_id_;
  // The list is in no id order, so the scan restarts after each step: starting at 128 with 129 and
  // 128 present, 128 is taken, then 129, and 130 is free.
  for (bool taken = true; taken;) {
    taken = false;
    for (const color_unit_t& c : colors_) {
      if (c.id != candidate) continue;
      ++candidate;
      taken = true;
      break;
    }
  }
  color.id = candidate;
  if (!colors_.append(color)) return false;
  // Stores the id just used, not the one after it; the loop above steps past it while that colour
  // exists.
  next_id_ = candidate;
  id = candidate;
  return true;
}

bool ceqn_color_table::find_match(const color_unit_t& color, std::int32_t& id,
                                  std::uint32_t mask) const {
  for (const color_unit_t& c : colors_) {
    if (!passes(c, color, mask)) continue;
    id = c.id;
    return true;
  }
  return false;
}

bool ceqn_color_table::has_name(std::string_view name) const {
  for (const color_unit_t& c : colors_) {
    if (c.name_view() == name) return true;
  }
  return false;
}

// A refused colour does not stop the rest; false means at least one was not added.
bool ceqn_color_table::add_builtin_colors() {
  bool all_added = true;
  for (std::size_t i = 0; i < builtin_color_count; ++i) {
    if (!add(builtin_color(i))) all_added = false;
  }
  return all_added;
}

// An unnamed or refused default falls back to built-in colour 0, which is itself refused when id 0
// is taken.
void ceqn_color_table::add_default_color(const color_unit_t& user_default) {
  if (!user_default.name_view().empty() && add(user_default)) return;
  add(builtin_color(0));
}
