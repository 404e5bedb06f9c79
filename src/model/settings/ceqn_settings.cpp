#include "model/settings/ceqn_settings.h"

#include "model/settings/default_style.h"

void load_builtin_settings(ceqn_settings& into) {
  for (std::int32_t i = 0; i < ceqn_table::style_count; ++i) {
    const default_style& style = ceqn_table::style(i);
    into.styles[i].font_name = style.font_name;
    into.styles[i].bits = style.bits;
  }
  for (std::int32_t i = 0; i < ceqn_table::size_count; ++i) into.sizes[i] = ceqn_table::size(i);
  for (std::int32_t i = 0; i < ceqn_table::spacing_count; ++i) {
    into.spacings[i] = ceqn_table::spacing(i);
  }
  for (std::int32_t i = 0; i < ceqn_table::font_count; ++i) {
    into.fonts[i] = ceqn_table::font_name(i);
  }
  into.class_matrix = default_class_matrix();
  into.sum_variant = ceqn_table::default_sum_setting;
  into.int_variant = ceqn_table::default_int_setting;
  into.back_color = 0;
  into.left_arrowhead = ceqn_glyph(ceqn_table::default_left_arrowhead());
  into.right_arrowhead = ceqn_glyph(ceqn_table::default_right_arrowhead());
}
