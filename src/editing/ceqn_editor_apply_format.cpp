/*
 * Each method wraps one formatting change in a callback, which apply_to_selection runs on the
 * selection, and passes back that call's result. An empty font name or a zero size returns null
 * before the selection is touched.
 */
#include "editing/ceqn_editor.h"
#include "editing/format_setters.h"
#include "model/tree/ceq.h"

ceq* ceqn_editor::apply_font_name(const mystring& font_name) {
  if (font_name.length() == 0) return nullptr;
  return apply_to_selection([&](ceq* node, const ceq*) { set_font_name_deep(node, font_name); });
}

ceq* ceqn_editor::apply_point_size(float size, bool relative) {
  if (size == 0.0f) return nullptr;
  return apply_to_selection([&](ceq* node, const ceq*) { set_point_size_deep(*this, node, size, relative); });
}

ceq* ceqn_editor::apply_face(std::int32_t bits, bool on) {
  return apply_to_selection([&](ceq* node, const ceq*) { set_face_deep(*this, node, bits, on); });
}

ceq* ceqn_editor::apply_style(std::uint32_t style_code) {
  return apply_to_selection([&](ceq* node, const ceq*) { set_style_deep(node, style_code); });
}

ceq* ceqn_editor::apply_size_level(std::uint32_t level) {
  return apply_to_selection([&](ceq* node, const ceq*) { set_size_level_deep(node, level); });
}

ceq* ceqn_editor::apply_color(std::uint32_t color_index) {
  // Only the success of the lookup matters: unit is an output that find needs and nothing reads.
  // An index that is not found becomes 0.
  color_unit_t unit;
  // An unknown index would draw in whatever colour the drawing code falls back to.
  const std::uint32_t index = colors.find(static_cast<std::int32_t>(color_index), unit) ? color_index : 0;
  return apply_to_selection([&](ceq* node, const ceq*) { set_color_deep(node, index); });
}
