#include "model/tree/ceqn.h"

#include <algorithm>
#include <cstddef>

#include "model/settings/ceqn_color_default.h"
#include "model/settings/ceqn_font_fix.h"
#include "model/settings/setting_length_bound.h"

namespace {

template <class Table>
bool in_table(const Table& table, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < table.size();
}

const cunit plain_zero{cunit::none, 0.0f};

// The Full size is the base of every percentage and has none itself: given in percent (a file
// may say so) it is taken of 12 pt, as a percentage of a base below 1 point is, and held in
// points, so that no layout divides by a Full size of 0.
cunit resolved_full_size(cunit size) {
  if (size.unit() == cunit::percent) size.set_unit(cunit::pt, 0.0f);
  return size;
}

}  // namespace

ceqn::ceqn(settings_reader read_settings) {
  load_default_settings();
  if (read_settings != nullptr) {
    if (const std::optional<std::filesystem::path> path = default_settings_path()) {
      ceqn_settings settings;
      switch (read_settings_file(*path, read_settings, settings)) {
        case settings_file_result::loaded:
          apply_settings(settings);
          break;
        case settings_file_result::corrupt:
          report_corrupt_settings_file(*path);
          break;
        case settings_file_result::missing:
        case settings_file_result::unreadable:
          break;
      }
    }
  }
  colors.add_default_color(current_user_default_color());
}

ceqn::~ceqn() = default;

void ceqn::load_default_settings() { apply_settings(builtin_settings()); }

void ceqn::apply_settings(const ceqn_settings& settings) {
  styles_ = settings.styles;
  std::ranges::transform(settings.sizes, sizes_.begin(), bounded_setting_length);
  sizes_[0] = resolved_full_size(sizes_[0]);
  std::ranges::transform(settings.spacings, spacings_.begin(), bounded_setting_length);
  fonts_ = settings.fonts;
  for (mystring& name : fonts_) fix_variable_font_name(name);
  sum_variant = settings.sum_variant;
  int_variant = settings.int_variant;
  back_color = settings.back_color;
  left_arrowhead = settings.left_arrowhead;
  right_arrowhead = settings.right_arrowhead;
  class_matrix = settings.class_matrix;
}

ceq_ptr ceqn::set_root(ceq_ptr node) {
  root_.swap(node);
  return node;
}

const cunit& ceqn::size(std::uint32_t level) const {
  if (level == 8) return sizes_[3];
  if (level == 9) return sizes_[4];
  return level < sizes_.size() ? sizes_[level] : sizes_[0];
}

const cunit& ceqn::size_entry(std::int32_t i) const {
  return in_table(sizes_, i) ? sizes_[static_cast<std::size_t>(i)] : sizes_[0];
}

const cunit& ceqn::spacing(std::int32_t i) const {
  return in_table(spacings_, i) ? spacings_[static_cast<std::size_t>(i)] : plain_zero;
}

const ceqn_style& ceqn::style(std::int32_t i) const {
  return in_table(styles_, i) ? styles_[static_cast<std::size_t>(i)] : styles_[0];
}

const mystring& ceqn::font_name(std::int32_t i) const {
  return in_table(fonts_, i) ? fonts_[static_cast<std::size_t>(i)] : fonts_[0];
}

bool ceqn::set_size_entry(std::int32_t i, const cunit& size) {
  if (!in_table(sizes_, i)) return false;
  sizes_[static_cast<std::size_t>(i)] = i == 0 ? resolved_full_size(size) : size;
  return true;
}

bool ceqn::set_spacing(std::int32_t i, const cunit& spacing) {
  if (!in_table(spacings_, i)) return false;
  spacings_[static_cast<std::size_t>(i)] = spacing;
  return true;
}

bool ceqn::set_style(std::int32_t i, const ceqn_style& style) {
  if (!in_table(styles_, i)) return false;
  styles_[static_cast<std::size_t>(i)] = style;
  return true;
}

bool ceqn::set_font_name(std::int32_t i, const mystring& name) {
  if (!in_table(fonts_, i)) return false;
  fonts_[static_cast<std::size_t>(i)] = name;
  return true;
}

double ceqn::full_size_points() const { return sizes_[0].to_points(0.0); }
