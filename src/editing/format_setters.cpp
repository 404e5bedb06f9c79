/*
 * Applies one format property to a whole subtree of the equation. Each setter recurses over the
 * child list first and then changes the node itself, where its kind takes the property. A change
 * comes with a flag that marks the value as explicit, and setters whose properties conflict clear
 * each other's flags: font name against style, point size against size level. The node is then
 * marked for layout; a null node is ignored.
 */
#include "editing/format_setters.h"

#include "editing/format_codes.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"

namespace {

constexpr std::uint32_t plus_code = 43;
constexpr std::uint32_t minus_code = 45;
constexpr std::uint32_t equals_code = 61;
constexpr std::uint32_t flag_old_level = 0x1;

void mark_for_layout(ceq* node) {
  node->flags &= ~(flag_laid_out | flag_drawn);
  node->flags |= flag_changed;
}

template <class Set>
void each_child(ceq* node, const Set& set) {
  // `next` is read after `set` returns, so `set` must leave the sibling chain intact.
  for (ceq* c = node->child; c != nullptr; c = c->next) set(c);
}

// A range test, so it depends on the text kinds being numbered without a gap from kind_char to
// kind_integral.
bool is_text_element(const ceq* node) { return node->kind >= kind_char && node->kind <= kind_integral; }

void clear_explicit_style(ceq* node) {
  node->style = 0;
  node->flags &= ~flag_explicit_style;
}

bool is_letter(std::uint32_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

// Blackboard Bold takes letters, Calligraphic capitals, every other style any character.
bool style_applies(std::uint32_t style_code, std::uint32_t code) {
  if (style_code == style_blackboard_bold) return is_letter(code);
  if (style_code == style_calligraphic) return code >= 'A' && code <= 'Z';
  return true;
}

bool keeps_color(const ceq* node) {
  switch (node->kind) {
    case kind_mathstrut:
    case kind_align:
    case kind_space:
    case kind_mathstrut_ascent:
    case kind_mathstrut_descent:
    case kind_mathstrut_h:
      return true;
    default:
      return false;
  }
}

}  // namespace

void set_font_name_deep(ceq* node, const mystring& font_name) {
  if (node == nullptr) return;
  each_child(node, [&](ceq* c) { set_font_name_deep(c, font_name); });
  if (node->kind == kind_char) {
    // Of the symbol characters only plus (43), minus (45) and equals (61) take a named face; the
    // others keep theirs but are still marked for layout.
    const bool takes_font = node->subtype != char_symbol || node->code == plus_code || node->code == minus_code ||
                            node->code == equals_code;
    if (takes_font) {
      if (node->subtype == char_text || node->subtype == char_symbol) clear_explicit_style(node);
      node->change_text([&](mychar& text) { text.face = font_name; });
      node->flags |= flag_explicit_face;
    }
  }
  mark_for_layout(node);
}

void set_point_size_deep(const ceqn& eqn, ceq* node, float size, bool relative) {
  if (node == nullptr) return;
  each_child(node, [&](ceq* c) { set_point_size_deep(eqn, c, size, relative); });
  if (is_text_element(node)) {
    node->change_text([&](mychar& text) {
      // Stores the size the equation reports for the node first, so that the relative change
      // starts from it and not from whatever the text holds.
      if (relative) {
        const auto current = static_cast<float>(eqn.node_point_size(node));
        if (current > 0.0f) text.set_size(current);
      }
      text.set_size(size, relative);
    });
    node->flags |= flag_explicit_point_size;
    node->flags &= ~flag_explicit_level;
  }
  mark_for_layout(node);
}

void set_face_deep(const ceqn& eqn, ceq* node, std::int32_t bits, bool on) {
  if (node == nullptr) return;
  each_child(node, [&](ceq* c) { set_face_deep(eqn, c, bits, on); });
  if (is_text_element(node)) {
    // Stretchy symbols, large operators, wide symbols and integral signs know only bold.
    const std::int32_t used = node->kind >= kind_stretchy ? bits & myfont::style_bold : bits;
    const std::int32_t current = eqn.node_font_style(node);
    // Bits 0 win over `on` and clear the face. Otherwise only `used` changes: adding a non-bold
    // bit to an integral sign gives used = 0, so the current face is written back unchanged, yet
    // becomes explicit.
    node->change_text([&](mychar& text) { text.style = bits == 0 ? 0 : on ? current | used : current & ~used; });
    node->flags |= flag_explicit_font_style;
  }
  mark_for_layout(node);
}

void set_style_deep(ceq* node, std::uint32_t style_code) {
  if (node == nullptr) return;
  each_child(node, [&](ceq* c) { set_style_deep(c, style_code); });
  if (node->kind == kind_char && node->subtype == char_text) {
    // A character the style does not take, such as the digit 5 for style_blackboard_bold, is left
    // here unchanged and not marked for layout; its children are already done.
    if (!style_applies(style_code, node->code)) return;
    node->style = style_code;
    node->flags |= flag_explicit_style;
    node->change_text([](mychar& text) {
      text.face = mystring();
      text.style = 0;
    });
    node->flags &= ~(flag_explicit_face | flag_explicit_font_style);
  }
  mark_for_layout(node);
}

void set_size_level_deep(ceq* node, std::uint32_t level) {
  if (node == nullptr) return;
  each_child(node, [&](ceq* c) { set_size_level_deep(c, level); });
  // Unlike the point size, the level is set on every node, not just on text elements.
  node->level = level;
  node->flags |= flag_explicit_level;
  node->flags &= ~(flag_old_level | flag_explicit_point_size);
  mark_for_layout(node);
}

void set_color_deep(ceq* node, std::uint32_t color_index) {
  if (node == nullptr) return;
  each_child(node, [&](ceq* c) { set_color_deep(c, color_index); });
  // Accents and matrix rule lines have lists of their own, so they are walked in addition to the
  // child list.
  if (const auto* const chr = ceq_info_as<cinfo_char>(node)) {
    for (ceq* accent = chr->first_attached; accent != nullptr; accent = accent->next_accent()) {
      set_color_deep(accent, color_index);
    }
  }
  if (const auto* const matrix = ceq_info_as<cinfo_matrix>(node)) {
    matrix->for_each_run([color_index](bool, int, std::int32_t, std::int32_t, ceq* line) { set_color_deep(line, color_index); });
  }
  if (!keeps_color(node)) {
    node->set_color(color_index);
    node->flags |= flag_explicit_color;
  }
  mark_for_layout(node);
}
