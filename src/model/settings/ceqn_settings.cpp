/*
 * Builds the built-in settings record from the constant tables and copies settings between records
 * without their colours. The built-in record is created on first request and then shared
 * read-only, while load_builtin_settings copies it into a record the caller owns.
 */
#include "model/settings/ceqn_settings.h"

#include "model/settings/default_style.h"

namespace {

ceqn_settings* make_builtin_settings() {
  auto* const into = new ceqn_settings;
  for (std::int32_t i = 0; i < ceqn_table::style_count; ++i) {
    const default_style& style = ceqn_table::style(i);
    into->styles[i].font_name = style.font_name;
    into->styles[i].bits = style.bits;
  }
  for (std::int32_t i = 0; i < ceqn_table::size_count; ++i) into->sizes[i] = ceqn_table::size(i);
  for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) {
    into->spacings[i] = ceqn_table::spacing(i);
  }
  for (std::int32_t i = 0; i < ceqn_table::font_count; ++i) {
    into->fonts[i] = ceqn_table::font_name(i);
  }
  into->class_matrix = default_class_matrix();
  into->sum_variant = ceqn_table::default_sum_setting;
  into->int_variant = ceqn_table::default_int_setting;
  into->back_color = 0;
  into->left_arrowhead = ceqn_glyph(ceqn_table::default_left_arrowhead());
  into->right_arrowhead = ceqn_glyph(ceqn_table::default_right_arrowhead());
  return into;
}

}  // namespace

const ceqn_settings& builtin_settings() {
  // Made once and never freed: every equation and every reader starts from it, on any thread.
  static const ceqn_settings* const settings = make_builtin_settings();
  return *settings;
}

// Fields are copied one by one because the colour table's deleted copy assignment rules out
// assigning the whole record. A field added to ceqn_settings must be added here too, or into keeps
// its old value.
void copy_settings_but_colors(const ceqn_settings& from, ceqn_settings& into) {
  into.styles = from.styles;
  into.sizes = from.sizes;
  into.spacings = from.spacings;
  into.fonts = from.fonts;
  into.class_matrix = from.class_matrix;
  into.sum_variant = from.sum_variant;
  into.int_variant = from.int_variant;
  into.back_color = from.back_color;
  into.left_arrowhead = from.left_arrowhead;
  into.right_arrowhead = from.right_arrowhead;
}

void load_builtin_settings(ceqn_settings& into) { copy_settings_but_colors(builtin_settings(), into); }
