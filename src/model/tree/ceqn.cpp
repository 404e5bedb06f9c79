/*
 * Holds an equation's settings and root node, and answers lookups with a fallback for indices
 * outside a table. Styles, sizes, spacings and font names sit in one block that several equations
 * may share, while variants, colours and arrowheads are plain members copied from the settings
 * record. Setters check the index first and then go through values_to_change, which copies a
 * shared block before writing. References from the lookups point into the current block, so do not
 * keep one across a setter or apply_settings.
 */
#include "model/tree/ceqn.h"

#include <cstddef>
#include <utility>

#include "model/settings/ceqn_color_default.h"

namespace {

template <class Table>
bool in_table(const Table& table, std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < table.size();
}

const cunit plain_zero{cunit::none, 0.0f};

}  // namespace

ceqn::ceqn(settings_reader read_settings) {
  // The built-in settings go in first, so a missing, unreadable or corrupt file still leaves a
  // complete equation with a value block in place.
  load_default_settings();
  // Passing a null reader skips the file and keeps the built-in settings.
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

ceqn::ceqn(const ceqn_settings& settings, std::shared_ptr<const ceqn_setting_values> values) {
  apply_settings(settings, std::move(values));
}

ceqn::~ceqn() = default;

void ceqn::load_default_settings() { apply_settings(builtin_settings(), builtin_setting_values()); }

void ceqn::apply_settings(const ceqn_settings& settings) { apply_settings(settings, resolve_setting_values(settings)); }

void ceqn::apply_settings(const ceqn_settings& settings, std::shared_ptr<const ceqn_setting_values> values) {
  // The block must not be null: the lookups and setters read through values_ without a check.
  values_ = std::move(values);
  sum_variant = settings.sum_variant;
  int_variant = settings.int_variant;
  back_color = settings.back_color;
  left_arrowhead = settings.left_arrowhead;
  right_arrowhead = settings.right_arrowhead;
  class_matrix = settings.class_matrix;
}

ceqn_setting_values& ceqn::values_to_change() {
  // Every block is made non-const (resolve_setting_values, the copy here), so one held by this
  // equation alone may be changed in place.
  if (values_.use_count() != 1) values_ = std::make_shared<ceqn_setting_values>(*values_);
  return const_cast<ceqn_setting_values&>(*values_);
}

ceq_ptr ceqn::set_root(ceq_ptr node) {
  // After the swap the parameter holds the previous root, so returning it passes ownership to the
  // caller; ignoring the result frees the old tree.
  root_.swap(node);
  return node;
}

const cunit& ceqn::size(std::uint32_t level) const {
  const auto& sizes = values_->sizes;
  if (level == 8) return sizes[3];
  if (level == 9) return sizes[4];
  // Levels 8 and 9 never get this far; a level past the end of the table reads entry 0.
  return level < sizes.size() ? sizes[level] : sizes[0];
}

const cunit& ceqn::size_entry(std::int32_t i) const {
  const auto& sizes = values_->sizes;
  return in_table(sizes, i) ? sizes[static_cast<std::size_t>(i)] : sizes[0];
}

const cunit& ceqn::spacing(std::int32_t i) const {
  const auto& spacings = values_->spacings;
  return in_table(spacings, i) ? spacings[static_cast<std::size_t>(i)] : plain_zero;
}

const ceqn_style& ceqn::style(std::int32_t i) const {
  const auto& styles = values_->styles;
  // The fallback needs the table to have at least one entry, as the font and size lookups do.
  return in_table(styles, i) ? styles[static_cast<std::size_t>(i)] : styles[0];
}

const mystring& ceqn::font_name(std::int32_t i) const {
  const auto& fonts = values_->fonts;
  return in_table(fonts, i) ? fonts[static_cast<std::size_t>(i)] : fonts[0];
}

bool ceqn::set_size_entry(std::int32_t i, const cunit& size) {
  // Checking before values_to_change keeps a rejected index from copying a shared block for
  // nothing.
  if (!in_table(values_->sizes, i)) return false;
  // Entry 0 passes through resolved_full_size before it is stored; the other entries are stored as
  // given.
  values_to_change().sizes[static_cast<std::size_t>(i)] = i == 0 ? resolved_full_size(size) : size;
  return true;
}

bool ceqn::set_spacing(std::int32_t i, const cunit& spacing) {
  if (!in_table(values_->spacings, i)) return false;
  values_to_change().spacings[static_cast<std::size_t>(i)] = spacing;
  return true;
}

bool ceqn::set_style(std::int32_t i, const ceqn_style& style) {
  if (!in_table(values_->styles, i)) return false;
  values_to_change().styles[static_cast<std::size_t>(i)] = style;
  return true;
}

bool ceqn::set_font_name(std::int32_t i, const mystring& name) {
  if (!in_table(values_->fonts, i)) return false;
  values_to_change().fonts[static_cast<std::size_t>(i)] = name;
  return true;
}

double ceqn::full_size_points() const { return values_->sizes[0].to_points(0.0); }
