/*
 * Fits one side of a fence template to its slot. The template's alignment record gives a mode and
 * a level; these, with the metrics of the parent's size, fix the side's height. The height goes
 * into the node's box first, because the glyph fit tests work on the node, and then either a size
 * variant or a set of pieces is chosen and gives the width. The baseline comes last, since most
 * modes need the final height. The choice is kept in the node's stretch record for drawing.
 */
#include <algorithm>
#include <cstdint>

#include "core/mychar.h"
#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable_fence.h"
#include "stretchy/glyph_fit.h"

namespace {

constexpr std::int32_t minus_font = 3;
constexpr std::uint16_t minus_code = 45;

bool is_parenthesis(std::int32_t code) { return code == stretchy_lparen || code == stretchy_rparen; }

// The side's measuring font: the face of a symbol's font entry at the side's point size and
// style, measured at the view rate.
mychar measured_symbol(const ceqn& eqn, std::int32_t symbol, std::int32_t style, double point_size) {
  mychar c = symbol_char(eqn, symbol, 0, style, point_size);
  // Measuring has to follow the choice of face, size, style and code, as the glyph box and bearing
  // are read from the result.
  c.measure(static_cast<std::int32_t>(eqn.view_rate));
  return c;
}

// Refills the node's own text record for a symbol; a size not above 0 keeps the record's size.
void fill_text(mychar& text, const ceqn& eqn, std::int32_t symbol, std::int32_t style, double point_size) {
  const symbol_record& record = ceqn_table::symbol(symbol);
  text.face = eqn.font_name(record.font);
  text.set_size(static_cast<float>(point_size));
  text.style = style;
  text.code = static_cast<std::uint8_t>(record.glyph);
  text.measure(static_cast<std::int32_t>(eqn.view_rate));
}

// The lengths of the fence's size level, in view units.
struct fence_metrics {
  float t = 0.0f;       // the font size
  float lim = 0.0f;     // the least height of a side: 2 points
  int gap = 0;          // the overhang at each end
  float unit = 0.0f;    // one height increment
  float d = 0.0f;       // percent of the font size below the baseline
  float above = 0.0f;   // the em box above the baseline
  float middle = 0.0f;  // the middle of the em box above the baseline
};

// For a font size of 20 and a displacement of 20 percent, 16 units lie above the baseline and 4
// below. The middle is then 16 - 20 / 2 = 6 units above the baseline.
fence_metrics metrics_of(const ceqn& eqn, const ceq* parent) {
  const std::uint32_t v = eqn.view_rate;
  const float base = to_points(eqn.size(parent->size_index()), static_cast<float>(eqn.full_size_points()));
  fence_metrics m;
  m.t = scale_to_view(base, v);
  m.lim = scale_to_view(2.0f, v);
  m.gap = round_to_int(cunit_to_view(eqn.spacing(spacing_fence_overhang), base, v));
  m.unit = cunit_to_view(eqn.spacing(spacing_fence_increment), base, v);
  m.d = eqn.spacing(spacing_baseline_displacement).value();
  m.above = m.t * (100.0f - m.d) / 100.0f;
  m.middle = m.above - (m.above + m.t * m.d / 100.0f) / 2.0f;
  return m;
}

// Modes 0 to 4 start from a measure of the slot, while mode 5 starts from the font size alone.
// Each adds the level's step once and the gap twice, for both ends. A result under the least
// height is raised to it, and a huge one is clamped on return from 64 bits.
int side_height(std::int32_t mode, const fence_metrics& m, const ceq& slot, int step, int gap) {
  const std::int64_t added = std::int64_t{step} + 2 * std::int64_t{gap};
  std::int64_t height = 0;
  switch (mode) {
    case 0:
      height = slot.box.height() + added;
      break;
    case 1:
    case 2:
      height = slot.extent.bottom + added;
      break;
    case 3:
    case 4: {
      int excess = 0;
      // An increment of 0 or less would make the division meaningless, so the excess then stays 0.
      if (m.unit > 0.0f) {
        // The slot's ink beyond the font size is rounded to whole increments: ink 31, size 20 and
        // unit 3 give 11 / 3, so 4 increments and an excess of 12. A slot smaller than the font
        // size gives no excess.
        const int increments = round_to_int((static_cast<float>(slot.extent.height()) - m.t) / m.unit);
        excess = std::max(0, round_to_int(static_cast<float>(increments) * m.unit));
      }
      height = trunc_to_int(m.t) + std::int64_t{excess} + added;
      break;
    }
    default:
      height = trunc_to_int(m.t) + added;
      break;
  }
  return static_cast<float>(height) < m.lim ? trunc_to_int(m.lim) : clamp_to_int(height);
}

// The width rule comes from the record. The whole-glyph rule reads the text the node already
// holds, so the caller must set that first. The two brace rules leave the top piece in the node's
// text instead of the whole glyph.
int pieced_width(const ceqn& eqn, ceq& node, const fence_record& record, std::int32_t style, double point_size) {
  switch (record.width) {
    case fence_width::top_piece:
      return measured_symbol(eqn, record.top, style, point_size).glyph_box().width();
    case fence_width::bottom_piece:
      return measured_symbol(eqn, record.bottom, style, point_size).glyph_box().width();
    case fence_width::whole_glyph:
      return node.text().glyph_box().width();
    case fence_width::left_brace: {
      const mychar top = node.change_text([&](mychar& text) { fill_text(text, eqn, record.top, style, point_size); });
      const mychar middle = measured_symbol(eqn, record.middle, style, point_size);
      // Top ink 6 with bearing 4 and a middle bearing of 1 give 9: the span from the middle's left
      // edge to the top's right edge.
      return top.glyph_box().width() + top.bearing - middle.bearing;
    }
    case fence_width::right_brace: {
      const mychar top = node.change_text([&](mychar& text) { fill_text(text, eqn, record.top, style, point_size); });
      const mychar middle = measured_symbol(eqn, record.middle, style, point_size);
      const mychar extension = measured_symbol(eqn, record.extension, style, point_size);
      // Top ink 6, middle ink 7 and extension ink 2 give 11; the extension's width is taken off
      // because top and middle share it.
      return top.glyph_box().width() + middle.glyph_box().width() - extension.glyph_box().width();
    }
  }
  return 0;
}

}  // namespace

void cvariable_fence::fit_size(ceqn& eqn, ceq* node, ceq* slot) const {
  if (node == nullptr || node->parent == nullptr || slot == nullptr) return;
  const fence_record* const record = fence_record_of(code());
  if (record == nullptr) return;
  const ceq& parent = *node->parent;
  const auto* const align = ceq_info_as<cinfo_align>(&parent);
  // A mode outside 0-5 (only a damaged or foreign file holds one) is laid out as the default mode.
  std::int32_t mode = align != nullptr ? align->first : default_fence_mode;
  if (mode < 0 || mode > 5) mode = default_fence_mode;
  const std::int32_t level = align != nullptr ? align->third : 0;

  const fence_metrics m = metrics_of(eqn, &parent);
  // The level is a signed count of increments, so a negative one makes the side shorter.
  const int step = round_to_int(static_cast<float>(level) * m.unit);
  int gap = m.gap;
  const int ink_height = slot->extent.height();
  // A negative gap may not shrink the slot's ink below the least height. With least height 10, ink
  // 12 and gap -3, 12 - 6 = 6 is too small, so the gap becomes (10 - 12) / 2 = -1.
  if (gap < 0 && m.lim > static_cast<float>(ink_height + 2 * std::int64_t{gap})) {
    gap = trunc_to_int((m.lim - static_cast<float>(ink_height)) * 0.5f);
  }

  const double own_size = eqn.node_point_size(node);
  // Parentheses use a whole point size, so 11.6 becomes 12; the other fences keep the fraction.
  const double point_size = is_parenthesis(code()) ? round_to_int(static_cast<float>(own_size)) : own_size;
  const std::int32_t style = eqn.node_font_style(node);
  // The whole glyph at variant 0, held by the node only once the fit has chosen: the fit reads a
  // stretchy node's font through its bold bit alone, which the refill keeps. Another kind of node
  // holds it first, as the fit may read its size.
  mychar whole = node->text();
  fill_text(whole, eqn, record->whole, style, point_size);
  if (node->kind != kind_stretchy) node->set_text(whole);

  node->box.left = 0;
  node->box.top = 0;
  const int height = side_height(mode, m, *slot, step, gap);
  // The height must stand in the box before the fit calls below, which get the node and no
  // separate height.
  node->box.bottom = height;

  const bool pieces_fit =
      record->middle >= 0
          ? pieces_fit_height4(eqn, node, record->top, record->middle, record->bottom, record->extension)
          : pieces_fit_height3(eqn, node, record->top, record->extension, record->bottom);
  auto* const stretch = ceq_info_as<cinfo_stretch>(node);
  // Pieces are used when the whole glyph is refused and the pieces fit. If neither suits, the
  // whole glyph is the fallback, at the variant picked for this height.
  if (whole_glyph_height_ok(eqn, node, record->whole, record->highest_variant) || !pieces_fit) {
    const std::int32_t variant = glyph_variant_for_height(eqn, node, record->whole, record->highest_variant);
    if (stretch != nullptr) {
      stretch->flag = 1;
      stretch->value = variant;
    }
    whole.code = static_cast<std::uint8_t>(whole.code + variant);
    // The new code makes the variant 0 measurements stale, and the box width is read from this
    // text next.
    whole.measure(static_cast<std::int32_t>(eqn.view_rate));
    node->set_text(whole);
    node->box.right = node->text().glyph_box().width();
  } else {
    if (stretch != nullptr) {
      stretch->flag = 0;
      stretch->value = 0;
    }
    // This must come before the width: one width rule reads this text, and the brace rules then
    // replace it.
    node->set_text(whole);
    node->box.right = pieced_width(eqn, *node, *record, style, point_size);
  }
  node->extent = node->box;

  switch (mode) {
    case 0:
      // Puts the middle of the em box at the centre of the side: height 40 and middle 6 give a
      // baseline at 26.
      node->baseline = trunc_to_int(height * 0.5f + m.middle);
      break;
    case 1:
      // Half the step and one gap lie above the slot's baseline: baseline 15, level 2, unit 3 and
      // gap 1 give 15 + 3 + 1 = 19.
      node->baseline =
          clamp_to_int(std::int64_t{slot->baseline} + round_to_int(static_cast<float>(level) * m.unit * 0.5f) + gap);
      break;
    case 2:
      // The slot gets the same centring rule from its own height, so both baselines agree on the
      // middle line.
      slot->baseline = trunc_to_int(slot->box.height() * 0.5f + m.middle);
      node->baseline = trunc_to_int(height * 0.5f + m.middle);
      break;
    case 3:
      // Lines up the centres of side and slot. The two branches differ when the slot is taller by
      // an odd amount: slot 31, side 30 and baseline 20 give 19 for the left parenthesis and 20
      // for the rest.
      node->baseline = code() == stretchy_lparen
                           ? trunc_to_int(slot->baseline - (slot->box.height() - height) * 0.5f)
                           : clamp_to_int(slot->baseline - (std::int64_t{slot->box.height()} - height) / 2);
      break;
    case 4: {
      slot->baseline = trunc_to_int(static_cast<float>(slot->box.height() / 2) + m.middle);
      mychar minus;
      minus.face = eqn.font_name(minus_font);
      minus.set_size(static_cast<float>(point_size));
      minus.style = style;
      minus.code = minus_code;
      minus.measure(static_cast<std::int32_t>(eqn.view_rate));
      // The glyph box is measured from the baseline, so the mean of its two edges is the height of
      // the minus sign's centre, which is set at the side's centre.
      const float axis = static_cast<float>(minus.glyph_box().bottom + minus.glyph_box().top) * 0.5f;
      node->baseline = trunc_to_int(axis + static_cast<float>(node->box.top + node->box.bottom) * 0.5f);
      break;
    }
    default:
      // Other fences split the step at the baseline: level 2, unit 3, displacement 20, gap 1 and
      // 16 above give 4.8 + 1 + 16, cut to 21.
      node->baseline = is_parenthesis(code())
                           ? trunc_to_int(height * 0.5f + m.middle)
                           : trunc_to_int(static_cast<float>(level) * m.unit * (100.0f - m.d) / 100.0f +
                                          static_cast<float>(gap) + m.above);
      break;
  }
}
