#include "model/elements/celem_char.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/measure_dash_codes.h"
#include "core/measure_qj_faces.h"
#include "core/mychar.h"
#include "core/mystring.h"
#include "core/rounding.h"
#include "model/elements/celem_accent.h"
#include "model/elements/celem_char_styles.h"
#include "model/elements/celem_drawing.h"
#include "model/elements/celem_level.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_greek_fonts.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "platform/codepage.h"
#include "platform/font_engine.h"
#include "platform/wide_char_faces.h"

const celem_char celem_char_behaviour;

namespace {

constexpr std::uint32_t hyphen = '-';
constexpr std::uint8_t en_dash_byte = 150;
constexpr std::uint8_t em_dash_byte = 151;

// Part of the level size by which an italic glyph leans right at the height of its accents.
constexpr float italic_lean = 0.15f;

// The level of a char in points and in layout units, and the minimum ascent of its glyphs.
struct char_level {
  double points = 0.0;
  float view = 0.0f;
  int min_ascent = 0;
  int axis_offset = 0;
};

char_level level_of(const ceqn& eqn, const ceq& node) {
  char_level level;
  level.points = level_points(eqn, node.size_index());
  level.view = scale_to_view(static_cast<float>(level.points), eqn.view_rate);
  const float axis = axis_percent(eqn);
  level.min_ascent = static_cast<int>(level.view * (100.0f - axis) / 100.0f);
  level.axis_offset = static_cast<int>(level.view * axis / 100.0f);
  return level;
}

// The glyph a symbol char is measured and drawn with: its record's glyph under the equation's
// variant settings, remapped to the Symbol layout for a Greek style outside the Greek faces.
std::uint16_t symbol_glyph(const ceqn& eqn, const ceq& node) {
  std::uint32_t glyph = static_cast<std::uint32_t>(
      ceqn_table::symbol_variant(static_cast<std::int32_t>(node.code), eqn.sum_variant, eqn.int_variant).glyph);
  if (node.style == 3 || node.style == 4) {
    mystring face;
    eqn.node_font_name(&node, face);
    if (!is_greek_face(face.view())) glyph = greek_remap(glyph);
  }
  return static_cast<std::uint16_t>(glyph);
}

void measure_glyph(const ceqn& eqn, const ceq& node, std::uint16_t glyph, mychar& text) {
  eqn.node_font_name(&node, text.face);
  text.style = eqn.node_font_style(&node);
  text.set_size(static_cast<float>(eqn.node_point_size(&node)));
  text.code = glyph;
  // Wide text draws characters, which no dash code stands for.
  if (node.subtype == char_wide) {
    text.measure_character(static_cast<std::int32_t>(eqn.view_rate));
  } else {
    text.measure(static_cast<std::int32_t>(eqn.view_rate));
  }
}

// Box, extent and baseline from the measured glyph: the ascent is at least the minimum ascent.
void place_ink(ceq& node, mychar& text, int min_ascent) {
  const myrect ink = text.glyph_box();  // (0, ink bottom, ink width, ink top), y up
  const int ink_top = ink.bottom;
  const int ink_height = ink.bottom - ink.top;
  const int ascent = std::max(min_ascent, ink_top);
  text.ascent = ascent;
  node.box.set(0, 0, ink.right, ascent + text.descent);
  node.extent.set(0, ascent - ink_top, ink.right, ascent - ink_top + ink_height);
  node.baseline = ascent;
}

// A wide char draws its two bytes as their text in the face's code page: one character, or two
// when the first byte leads none. It is measured as that run: the first character's code and
// font metrics, the advance of both, and the ink from the leftmost ink to the rightmost.
void measure_wide(const ceqn& eqn, const ceq& node, mychar& measured) {
  mystring face;
  eqn.node_font_name(&node, face);
  const char bytes[] = {static_cast<char>(node.code >> 8 & 0xFF), static_cast<char>(node.code & 0xFF)};
  const std::string text = platform::to_utf8(std::string_view(bytes, 2), platform::wide_char_code_page(face.view()));
  std::size_t at = 0;
  measure_glyph(eqn, node, static_cast<std::uint16_t>(platform::next_utf8(text, at)), measured);
  while (at < text.size()) {
    mychar next = measured;
    next.code = static_cast<std::uint16_t>(platform::next_utf8(text, at));
    next.measure_character(static_cast<std::int32_t>(eqn.view_rate));
    const myrect ink = measured.glyph_box();
    const myrect next_ink = next.glyph_box();
    const int left = std::min(measured.bearing, measured.advance + next.bearing);
    const int right = std::max(measured.bearing + ink.right, measured.advance + next.bearing + next_ink.right);
    measured.set_glyph_box(0, std::min(ink.top, next_ink.top), right - left, std::max(ink.bottom, next_ink.bottom));
    measured.bearing = left;
    measured.advance += next.advance;
  }
}

void measure_text(const ceqn& eqn, ceq& node, const char_level& level) {
  node.change_text([&](mychar& text) {
    if (node.subtype == char_wide) {
      measure_wide(eqn, node, text);
    } else {
      measure_glyph(eqn, node, static_cast<std::uint16_t>(node.code & 0xFFFF), text);
    }
    place_ink(node, text, level.min_ascent);
  });
}

void measure_symbol(const ceqn& eqn, ceq& node, const char_level& level) {
  node.change_text([&](mychar& text) {
    measure_glyph(eqn, node, symbol_glyph(eqn, node), text);
    place_ink(node, text, level.min_ascent);
  });
  if (!is_axis_centred_symbol(node.code)) return;
  const int m = level.min_ascent;
  node.baseline = (node.extent.top + node.extent.bottom) / 2 - (level.axis_offset + m) / 2 + m;
}

void grow_box(myrect& box, const myrect& part, bool bottom_too) {
  box.left = std::min(box.left, part.left);
  box.top = std::min(box.top, part.top);
  box.right = std::max(box.right, part.right);
  if (bottom_too) box.bottom = std::max(box.bottom, part.bottom);
}

void move_accent(ceq& accent, int dx, int dy) { accent.box.offset(dx, dy); }

void place_above(const ceqn& eqn, ceq& node, ceq* first, const char_level& level) {
  const int one_point = static_cast<int>(scale_to_view(1.0f, eqn.view_rate));
  const int lean = (eqn.node_font_style(&node) & myfont::style_italic) != 0
                       ? static_cast<int>(scale_to_view(italic_lean * static_cast<float>(level.points), eqn.view_rate))
                       : 0;
  const int gap = level_spacing(eqn, spacing_accent_embellishment_height, level.points);
  const int clearance = level_spacing(eqn, spacing_accent_min_gap, level.points);
  const ceq* previous = nullptr;
  for (ceq* accent = first; accent != nullptr; accent = accent->next) {
    const int w = accent->box.width();
    const int h = accent->box.height();
    int x = round_to_int(static_cast<float>(lean + node.extent.width() - w) / 2.0f);
    x += previous == nullptr ? node.extent.left : node.box.left;
    const int bottom = previous == nullptr ? std::min(node.extent.top - clearance, node.baseline - gap)
                                           : previous->box.top - one_point;
    move_accent(*accent, x, bottom - h);
    grow_box(node.box, accent->box, false);
    previous = accent;
  }
}

void place_sides(const ceqn& eqn, ceq& node, ceq* left, ceq* right, const char_level& level) {
  const int height = level_spacing(eqn, spacing_prime_height, level.points);
  const int left_offset = level_spacing(eqn, spacing_left_prime_offset, level.points);
  const int right_offset = level_spacing(eqn, spacing_prime_offset, level.points);
  int edge = node.extent.left;
  for (ceq* accent = left; accent != nullptr; accent = accent->next) {
    move_accent(*accent, edge - left_offset - accent->box.width(), node.baseline - height - accent->box.height());
    edge = accent->box.left;
    grow_box(node.box, accent->box, false);
  }
  edge = node.extent.right;
  for (ceq* accent = right; accent != nullptr; accent = accent->next) {
    move_accent(*accent, edge + right_offset, node.baseline - height - accent->box.height());
    edge = accent->box.right;
    grow_box(node.box, accent->box, false);
  }
}

void place_overlays(const ceqn& eqn, ceq& node, ceq* first, const char_level& level) {
  const float pt = scale_to_view(1.0f, eqn.view_rate);
  const int one_point = static_cast<int>(pt);
  const int bar = std::max(1, level_spacing(eqn, spacing_negate_line_thickness, level.points));
  const int width = node.extent.width();
  const int height = node.extent.height();
  const int left = node.extent.left;
  const int top = node.extent.top;
  const int double_bar = static_cast<int>(pt + static_cast<float>(2 * bar));
  const int stroke_height = static_cast<int>(static_cast<float>(height) + 2.0f * pt);
  for (ceq* accent = first; accent != nullptr; accent = accent->next) {
    const std::int32_t type = celem_accent::type_of(accent);
    myrect& box = accent->box;
    switch (type) {
      case 0:
      case 17:
      case 18:
        box = accent->extent;
        box.offset(left + (width - box.width()) / 2, top + (height - box.height()) / 2);
        break;
      case 1:
        box.set(0, 0, width, bar);
        box.offset(left, top + (height - bar) / 2);
        break;
      case 22:
        box.set(0, 0, width, double_bar);
        box.offset(left, top + (height - double_bar) / 2);
        break;
      case 23:
        box.set(0, 0, bar, stroke_height);
        box.offset(left + (width - bar) / 2, top - one_point);
        break;
      case 24:
        box.set(0, 0, double_bar, stroke_height);
        box.offset(left + (width - double_bar) / 2, top - one_point);
        break;
      default:
        break;
    }
    if (celem_accent::is_bar_type(type)) accent->extent.set(0, 0, box.width(), box.height());
    grow_box(node.box, box, true);
  }
}

// Moves the char box back to (0, 0), and its accents, baseline and extent with it; the extent
// then holds the ink of every accent: above it, at its sides and struck through it.
void normalise(ceq& node, cinfo_char& info) {
  const int dx = -node.box.left;
  const int dy = -node.box.top;
  // The glyph's own baseline, as placed before the accents: an overlay struck through it can
  // reach below its ink, so the grown extent no longer tells where the glyph sits.
  info.glyph_baseline = node.text().ascent + dy;
  for (ceq* accent = info.first_attached; accent != nullptr; accent = accent->next_accent()) accent->box.offset(dx, dy);
  node.baseline += dy;
  node.extent.offset(dx, dy);
  node.box.offset(dx, dy);
  for (const ceq* accent = info.first_attached; accent != nullptr; accent = accent->next_accent()) {
    node.extent.left = std::min(node.extent.left, accent->box.left + accent->extent.left);
    node.extent.top = std::min(node.extent.top, accent->box.top + accent->extent.top);
    node.extent.right = std::max(node.extent.right, accent->box.left + accent->extent.right);
    node.extent.bottom = std::max(node.extent.bottom, accent->box.top + accent->extent.bottom);
  }
}

void place_accents(const ceqn& eqn, ceq& node, cinfo_char& info, const char_level& level) {
  node.box.set(0, 0, node.box.width(), node.extent.bottom);
  place_above(eqn, node, info.accents[accent_above], level);
  place_sides(eqn, node, info.accents[accent_left], info.accents[accent_right], level);
  place_overlays(eqn, node, info.accents[accent_overlay], level);
  normalise(node, info);
}

// A height strut before the char widens its box to the strut's width and aligns the ink in it.
void apply_height_strut(ceq& node) {
  const ceq* strut = node.prev;
  if (strut == nullptr || strut->kind != kind_mathstrut_h) return;
  const int width = std::max(strut->extent.width(), node.box.width());
  node.box.right = node.box.left + width;
  const int room = node.box.width() - node.extent.width();
  if (strut->code == 3) node.extent.offset(room / 2, 0);
  if (strut->code == 5) node.extent.offset(room, 0);
}

void draw_text_char(const glyph_target& target, const glyph_font& font, const ceq& node, int x, int y,
                    platform::color colour) {
  const std::uint32_t code = node.code;
  const bool own_face = is_qj_face(font.face);
  const bool stretched_dash = code == dash_n_wide || code == dash_m_wide || code == dash_zero_wide ||
                              ((code == dash_en || code == dash_em) && own_face);
  if (stretched_dash) {
    const platform::rect area{node.box.left + node.extent.left, node.box.top + node.extent.top,
                              node.box.left + node.extent.right, node.box.top + node.extent.bottom};
    draw_glyph_scaled(target, font, area, static_cast<std::uint8_t>(hyphen), colour);
    return;
  }
  std::uint16_t drawn = static_cast<std::uint16_t>(code & 0xFFFF);
  if (code == dash_en) drawn = en_dash_byte;
  if (code == dash_em) drawn = em_dash_byte;
  draw_text(target, font, x, y, drawn, colour);
}

}  // namespace

ceq_ptr celem_char::create(std::uint32_t subtype, std::uint32_t code) { return ceq::create(kind_char, subtype, code); }

std::int32_t celem_char::glyph_baseline(const ceq& node) {
  const auto* const info = ceq_info_as<cinfo_char>(&node);
  if (info != nullptr && info->first_attached != nullptr) return info->glyph_baseline;
  return node.extent.bottom + node.text().glyph_box().top;
}

void celem_char::layout(ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const char_level level = level_of(eqn, *node);
  if (node->subtype == char_symbol) {
    measure_symbol(eqn, *node, level);
  } else {
    measure_text(eqn, *node, level);
  }
  // A bar accent copies the char's box: lay the accents out after the char is measured, so that
  // they never take the box of an earlier layout.
  auto* const info = ceq_info_as<cinfo_char>(node);
  if (info != nullptr) {
    for (ceq* accent = info->first_attached; accent != nullptr; accent = accent->next_accent()) {
      celem_accent_behaviour.layout(eqn, accent);
    }
  }
  if (info != nullptr && info->first_attached != nullptr) place_accents(eqn, *node, *info, level);
  apply_height_strut(*node);
}

void celem_char::draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  if (node->subtype != char_text && node->subtype != char_symbol && node->subtype != char_wide) return;
  const glyph_target target = element_glyph_target(dc);
  // At the size the char was measured at: the view size truncated can be a pixel smaller, and
  // its ink then lies off the measured extent.
  glyph_font font = element_font(eqn, node);
  font.size = static_cast<float>(platform::em_pixels_at_zoom(node->text().size(), static_cast<int>(eqn.view_rate)));
  const int x = node->box.left + node->extent.left - node->text().bearing;
  const auto* const info = ceq_info_as<cinfo_char>(node);
  int y = node->box.bottom - node->text().descent;
  if (info != nullptr && info->first_attached != nullptr) {
    celem_accent_behaviour.draw(dc, painter, eqn, node);
    y = node->box.top + glyph_baseline(*node);
  }
  const platform::color colour = element_color(eqn, node->color());
  switch (node->subtype) {
    case char_text:
      draw_text_char(target, font, *node, x, y, colour);
      return;
    case char_wide:
      draw_text_dbcs(target, font, x, y, static_cast<std::uint16_t>(node->code & 0xFFFF),
                     platform::wide_char_code_page(node->text().face.view()), colour);
      return;
    default: {
      const std::uint16_t glyph = symbol_glyph(eqn, *node);
      node->change_text([&](mychar& text) {
        text.code = glyph;
        text.measure(static_cast<std::int32_t>(eqn.view_rate));
      });
      draw_text(target, font, x, y, glyph, colour);
      return;
    }
  }
}
