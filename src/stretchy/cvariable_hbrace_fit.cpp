/*
 * Fits a wide symbol to the width of its slot. The width goes into the node's box first, for the
 * fit tests to work on; then a whole-glyph variant or pieces are chosen and noted in the stretch
 * record. Height and baseline come from measured ink, and the extent is taken last because it
 * depends on the box and on that choice.
 */
#include <cmath>
#include <cstdint>

#include "core/mychar.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/tree/stretchy_codes.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy/glyph_fit.h"

namespace {

// How the symbol's glyphs are measured: the whole-number size and the zoom it is measured at.
struct measuring {
  std::int32_t style = 0;
  double size = 0.0;
  std::int32_t zoom = 100;
};

// Refills a text record for a symbol's glyph `offset` places on; a size not above 0 keeps the
// record's size.
void fill_text(mychar& text, const ceqn& eqn, std::int32_t symbol, std::int32_t offset, const measuring& m) {
  const symbol_record& record = ceqn_table::symbol(symbol);
  text.face = eqn.font_name(record.font);
  text.style = m.style;
  text.set_size(static_cast<float>(m.size));
  text.code = static_cast<std::uint8_t>(record.glyph + offset);
  text.measure(m.zoom);
}

// Glyph boxes count upwards from the baseline, so the upper ink edge is in bottom and the lower
// one in top.
int ink_top(const mychar& c) { return c.glyph_box().bottom; }
int ink_bottom(const mychar& c) { return c.glyph_box().top; }
int ink_height(const mychar& c) { return c.glyph_box().height(); }

// The order matters: a symbol without pieces must return before its -1 codes reach the piece
// tests. The whole glyph also wins when the pieces do not fit.
bool takes_whole_glyph(const ceqn& eqn, const ceq* node, const hbrace_record& r) {
  if (r.left < 0) return true;
  if (whole_glyph_width_ok(eqn, node, r.whole, r.highest_variant)) return true;
  const bool pieces_fit = r.middle >= 0 ? pieces_fit_width4(eqn, node, r.left, r.middle, r.right, r.extension)
                                        : pieces_fit_width3(eqn, node, r.left, r.extension, r.right);
  return !pieces_fit;
}

}  // namespace

void cvariable_hbrace::fit_size(ceqn& eqn, ceq* node, const ceq* slot) const {
  if (node == nullptr || slot == nullptr || node->kind != kind_stretchy || node->parent == nullptr) return;
  if (static_cast<std::int32_t>(node->subtype) != code()) return;
  const hbrace_record* const record = hbrace_record_of(code());
  if (record == nullptr) return;

  // The under-brace sizes its glyphs in points and measures them at the view rate; the others
  // take the view size and measure at 100 %.
  const bool in_points = code() == stretchy_underbrace;
  measuring m;
  m.style = eqn.node_font_style(node);
  // The size is cut, not rounded, so 11.7 is measured as 11.
  m.size = std::trunc(in_points ? eqn.node_point_size(node) : eqn.node_view_size(node));
  m.zoom = in_points ? static_cast<std::int32_t>(eqn.view_rate) : 100;

  node->box.left = 0;
  node->box.top = 0;
  node->box.right = slot->box.width();

  auto* const stretch = ceq_info_as<cinfo_stretch>(node);
  if (takes_whole_glyph(eqn, node, *record)) {
    const std::int32_t variant = glyph_variant_for_width(eqn, node, record->whole, record->highest_variant);
    if (stretch != nullptr) {
      stretch->flag = 1;
      stretch->value = variant;
    }
    const mychar& text = node->change_text([&](mychar& whole) { fill_text(whole, eqn, record->whole, variant, m); });
    node->box.bottom = ink_height(text);
    node->baseline = record->over ? node->box.bottom : ink_top(text);
  } else {
    if (stretch != nullptr) {
      stretch->flag = 0;
      stretch->value = 0;
    }
    node->change_text([&](mychar& text) {
      // An under symbol keeps the height and baseline of its whole glyph at variant 0 even when
      // built from pieces.
      if (!record->over) {
        fill_text(text, eqn, record->whole, 0, m);
        node->box.bottom = ink_height(text);
        node->baseline = ink_top(text);
      } else if (record->middle >= 0) {
        fill_text(text, eqn, record->left, 0, m);
        mychar middle;
        fill_text(middle, eqn, record->middle, 0, measuring{m.style, m.size, 100});
        // The brace spans from the middle piece's upper edge to the left piece's lower edge: 9 and
        // -3 give a height of 12, with the baseline at 9.
        node->box.bottom = ink_top(middle) - ink_bottom(text);
        node->baseline = ink_top(middle);
      } else {
        fill_text(text, eqn, record->left, 0, m);
        node->box.bottom = ink_height(text);
        node->baseline = node->box.bottom;
      }
    });
  }
  // This reads the box, the subtype and the stretch record, so it must follow both branches.
  node->extent = hbrace_extent(eqn, *node);
}
