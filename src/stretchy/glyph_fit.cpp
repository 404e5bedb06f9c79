/*
 * Decides how a stretchy symbol fills its node's box, by measuring glyphs of the symbol font at
 * the node's view size. The whole-glyph tests settle whether one character is enough, the piece
 * tests whether the end pieces leave room for an extension, and the variant functions which
 * character of a size series comes closest. All of them build their glyphs through symbol_char and
 * measure them afresh; nothing is cached here, and neither the node nor its box is changed.
 */
#include "stretchy/glyph_fit.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "model/settings/symbol_ids.h"

namespace {

constexpr std::int32_t max_height_variant = 19;
constexpr std::int32_t max_width_variant = 49;

// Ink extents of a measured glyph.
int ink_width(const mychar& c) { return c.glyph_box().width(); }
int ink_height(const mychar& c) { return c.glyph_box().height(); }
// Crossed against the box's member names: the bottom member is the ink's upper edge here and the
// top member its lower one, and the room sums below rely on that.
int ink_top(const mychar& c) { return c.glyph_box().bottom; }
int ink_bottom(const mychar& c) { return c.glyph_box().top; }

// Measured at 100 %: the node's view size already holds the view rate. The piece tests take the
// size in whole units.
mychar measured(const ceqn& eqn, const ceq* node, std::int32_t symbol, std::int32_t offset, bool whole_units) {
  const double view_size = eqn.node_view_size(node);
  // Of the node's font style only the bold bit is kept, so an italic node still measures a symbol
  // without italics.
  mychar c = symbol_char(eqn, symbol, offset, eqn.node_font_style(node) & myfont::style_bold,
                         whole_units ? std::trunc(view_size) : view_size);
  c.measure(100);
  return c;
}

// The node's own size level in points and in view units.
float base_points(const ceqn& eqn, const ceq* node) {
  return to_points(eqn.size(node->size_index()), static_cast<float>(eqn.full_size_points()));
}

// A whole glyph serves below the font size, then up to the limit when one is set, else while
// the largest variant is longer than wanted.
bool whole_glyph_ok(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest, float font_size,
                    std::int32_t limit_setting, int wanted, bool vertical) {
  const float base = base_points(eqn, node);
  // A setting that rounds to 0 view units counts as no limit.
  const int limit = round_to_int(cunit_to_view(eqn.spacing(limit_setting), base, eqn.view_rate));
  // The first rule that applies decides: with a font size of 40, a wanted 30 is whole whatever the
  // limit; a wanted 50 is whole under a limit of 60 and not under 45.
  if (font_size > static_cast<float>(wanted)) return true;
  if (limit != 0) return limit > wanted;
  const mychar largest = measured(eqn, node, whole, highest, false);
  return (vertical ? ink_height(largest) : ink_width(largest)) > wanted;
}

std::int32_t variant_for(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest, int wanted,
                         bool vertical) {
  // A variant is measured only when none before it serves.
  const auto size_of = [&](std::int32_t i) {
    const mychar c = measured(eqn, node, whole, i, false);
    return vertical ? ink_height(c) : ink_width(c);
  };
  // Sizes of 10, 14 and 20 change over at 12 and 17: a wanted 11 gives variant 0, 12 gives 1 and
  // 17 gives 2. This relies on sizes that do not shrink along the series.
  int size = size_of(0);
  for (std::int32_t i = 0; i < highest; ++i) {
    const int next = size_of(i + 1);
    if (wanted < (size + next) / 2) return i;
    size = next;
  }
  return highest;
}

}  // namespace

mychar symbol_char(const ceqn& eqn, std::int32_t symbol, std::int32_t offset, std::int32_t style, double size) {
  // The integral and sum symbols take the glyph of the equation's own design.
  const symbol_record record = ceqn_table::symbol_variant(symbol, eqn.sum_variant, eqn.int_variant);
  mychar c;
  c.face = eqn.font_name(record.font);
  c.style = style;
  c.set_size(static_cast<float>(size));
  // The code is cut to one byte, so a glyph plus offset above 255 wraps round to the low codes.
  c.code = static_cast<std::uint8_t>(record.glyph + offset);
  return c;
}

bool whole_glyph_height_ok(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest) {
  if (node == nullptr) return false;
  const float t = scale_to_view(base_points(eqn, node), eqn.view_rate);
  const std::int32_t setting = whole == symbol_xint ? spacing_enlarge_integrals : spacing_enlarge_vertical_fences;
  return whole_glyph_ok(eqn, node, whole, highest, t, setting, node->box.height(), true);
}

bool whole_glyph_width_ok(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest) {
  if (node == nullptr) return false;
  // Horizontal symbols stay whole below one and a half times the font size, so 12 points gives a
  // threshold of 18.
  const float one_and_a_half = scale_to_view(base_points(eqn, node) * 1.5f, eqn.view_rate);
  return whole_glyph_ok(eqn, node, whole, highest, one_and_a_half, spacing_enlarge_horizontal_fences, node->box.width(),
                        false);
}

bool pieces_fit_height3(const ceqn& eqn, const ceq* node, std::int32_t top, std::int32_t extension,
                        std::int32_t bottom) {
  if (node == nullptr) return false;
  const mychar t = measured(eqn, node, top, 0, true);
  const mychar e = measured(eqn, node, extension, 0, true);
  const mychar b = measured(eqn, node, bottom, 0, true);
  const int room = node->box.height() - ink_top(t) + ink_bottom(b) - b.ascent;
  return ink_height(e) <= room;
}

bool pieces_fit_height4(const ceqn& eqn, const ceq* node, std::int32_t top, std::int32_t middle, std::int32_t bottom,
                        std::int32_t extension) {
  if (node == nullptr) return false;
  const mychar t = measured(eqn, node, top, 0, true);
  const mychar m = measured(eqn, node, middle, 0, true);
  const mychar b = measured(eqn, node, bottom, 0, true);
  const mychar e = measured(eqn, node, extension, 0, true);
  const int room = node->box.height() - ink_top(t) + ink_bottom(b) - b.ascent - m.ascent;
  // The middle piece splits the room into two gaps, and each needs one extension: a room of 21
  // gives 10 for each, so an extension 11 high fails.
  return ink_height(e) <= room / 2;
}

bool pieces_fit_width3(const ceqn& eqn, const ceq* node, std::int32_t left, std::int32_t extension,
                       std::int32_t right) {
  if (node == nullptr) return false;
  const mychar l = measured(eqn, node, left, 0, true);
  const mychar e = measured(eqn, node, extension, 0, true);
  const mychar r = measured(eqn, node, right, 0, true);
  // With a box 40 wide, a left piece of advance 12 and bearing 2 and a right one of bearing 1 and
  // ink 9, 20 is left, and an extension exactly 20 wide still fits.
  const int room = node->box.width() - (l.advance - l.bearing) - (r.bearing + ink_width(r));
  return ink_width(e) <= room;
}

bool pieces_fit_width4(const ceqn& eqn, const ceq* node, std::int32_t left, std::int32_t middle, std::int32_t right,
                       std::int32_t extension) {
  if (node == nullptr) return false;
  const mychar l = measured(eqn, node, left, 0, true);
  const mychar m = measured(eqn, node, middle, 0, true);
  const mychar r = measured(eqn, node, right, 0, true);
  const mychar e = measured(eqn, node, extension, 0, true);
  const int room = node->box.width() - (l.advance - l.bearing) - m.advance - (r.bearing + ink_width(r));
  return ink_width(e) <= room / 2;
}

std::int32_t glyph_variant_for_height(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest) {
  if (node == nullptr) return 0;
  // Clamping also turns a negative highest into 0, so variant 0 is returned without a comparison.
  return variant_for(eqn, node, whole, std::clamp(highest, 0, max_height_variant), node->box.height(), true);
}

std::int32_t glyph_variant_for_width(const ceqn& eqn, const ceq* node, std::int32_t whole, std::int32_t highest) {
  if (node == nullptr) return 0;
  return variant_for(eqn, node, whole, std::clamp(highest, 0, max_width_variant), node->box.width(), false);
}
