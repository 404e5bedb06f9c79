#include "model/editstate/ceqn_edit_state.h"

#include "model/tree/ceq.h"

namespace {

constexpr std::int32_t format_all_valid = 255;
constexpr std::int32_t format_level_valid = 1;
constexpr std::int32_t format_style_valid = 2;
constexpr std::int32_t format_font_valid = 8;
constexpr std::int32_t format_point_size_valid = 16;
constexpr std::int32_t format_face_valid = 32;
constexpr std::int32_t format_color_valid = 64;
constexpr std::int32_t format_align_valid = 128;

}  // namespace

void ceqn_edit_state::update_selection_format() {
  format_valid = 0;
  if (!selection_font_name(format_font)) {
    format_font = mystring();
  } else {
    format_valid |= format_font_valid;
  }
  if (selection_face(format_face)) {
    format_valid |= format_face_valid;
  } else {
    format_face = 0;
  }
  // A size not above 0 is never stored.
  if (float size = 0.0f; selection_point_size(size) && size > 0.0f) {
    format_point_size = size;
    format_valid |= format_point_size_valid;
  }
  if (selection_style(format_style)) {
    format_valid |= format_style_valid;
  } else {
    format_style = 0;
  }
  if (selection_size_level(format_size_level)) {
    format_valid |= format_level_valid;
  } else {
    format_size_level = 0;
  }
  if (std::int32_t color = 0; selection_color(color)) {
    format_color = color;
    format_valid |= format_color_valid;
  }
  bool found = false;
  if (selection_align(found, format_align)) {
    format_valid |= format_align_valid;
  } else {
    format_align = 0;
  }
  if (selection_valign(found, format_valign)) {
    format_valid |= format_align_valid;
  } else {
    format_valign = 0;
  }
}

void ceqn_edit_state::update_format_state() {
  if (format_stale == 0) return;
  if (has_selection != 0) {
    update_selection_format();
    return;
  }
  const ceq* reference = caret_node;
  if (reference == nullptr && caret_box != nullptr) {
    reference = caret_box->child != nullptr ? caret_box->child : caret_box;
  }
  take_format_from(reference);
  format_valid = format_all_valid;
  format_align = 0;
  format_valign = 0;
  if (!caret_align(format_align) || !caret_valign(format_valign)) {
    format_valid &= ~format_align_valid;
    format_align = 0;
    format_valign = 0;
  }
}
