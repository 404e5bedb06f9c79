/*
 * Draws a wide symbol and works out how far its ink reaches. Both paths ask the same helper
 * whether the node is made of pieces and build the whole glyph through the same function, so the
 * extent matches what is painted. The choice comes from the stretch record and the box filled in
 * by the fit, which must therefore run first.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/glyph_drawing.h"
#include "core/glyph_pieces.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/settings/view_scale.h"
#include "platform/services.h"
#include "stretchy/cvariable_hbrace.h"

namespace {

glyph_piece piece_of(const ceqn& eqn, std::int32_t symbol) {
  const symbol_record& record = ceqn_table::symbol(symbol);
  return glyph_piece{std::string(eqn.font_name(record.font).view()), static_cast<std::uint8_t>(record.glyph)};
}

platform::rect device_rect(const myrect& box) { return platform::rect{box.left, box.top, box.right, box.bottom}; }

// The whole glyph a sized node draws, stretched over its box.
struct whole_glyph {
  glyph_font font;
  std::uint8_t code;
};

whole_glyph whole_glyph_of(const ceqn& eqn, const ceq& node, const hbrace_record& record) {
  const bool bold = (eqn.node_font_style(&node) & myfont::style_bold) != 0;
  const float view_size = static_cast<float>(eqn.node_view_size(&node));
  const glyph_piece whole = piece_of(eqn, record.whole);
  const auto* const stretch = ceq_info_as<cinfo_stretch>(&node);
  // The stored value counts as a variant when the flag is set; otherwise the first variant is
  // used.
  const std::int32_t variant = stretch != nullptr && stretch->flag != 0 ? stretch->value : 0;
  return {glyph_font{whole.face, bold ? myfont::style_bold : 0, view_size},
          static_cast<std::uint8_t>(whole.code + variant)};
}

// Three things must hold for pieces: a stretch record, flag 0, and a left piece in the symbol's
// record. The last keeps a -1 code from reaching the symbol lookup.
bool draws_pieces(const ceq& node, const hbrace_record& record) {
  const auto* const stretch = ceq_info_as<cinfo_stretch>(&node);
  return stretch != nullptr && stretch->flag == 0 && record.left >= 0;
}

}  // namespace

myrect hbrace_extent(const ceqn& eqn, const ceq& node) {
  // The extent is relative to the node, so the box is moved to the origin with its size kept.
  const myrect at_origin(0, 0, node.box.width(), node.box.height());
  const hbrace_record* const record = hbrace_record_of(static_cast<std::int32_t>(node.subtype));
  // Pieces, and subtypes without a record, report the plain box.
  if (record == nullptr || draws_pieces(node, *record)) return at_origin;
  const whole_glyph glyph = whole_glyph_of(eqn, node, *record);
  const platform::services& services = platform::current_services();
  // There is no canvas here, so the fonts and the anti-aliasing setting come from the current
  // platform services.
  const platform::rect ink = glyph_scaled_ink(services.fonts, glyph.font, device_rect(at_origin), glyph.code,
                                              services.state.settings.anti_aliasing_off);
  // The extent can grow past the box but not shrink below it: a box of 40 by 8 with ink reaching
  // 42 by 7 gives 42 by 8.
  return {0, 0, std::max(at_origin.right, ink.right), std::max(at_origin.bottom, ink.bottom)};
}

void cvariable_hbrace::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const hbrace_record* const record = hbrace_record_of(code());
  if (record == nullptr) return;
  const glyph_target target = element_glyph_target(dc);
  // An id the colour table does not hold draws in the default black.
  const platform::color colour = element_color(eqn, node->color());
  const bool bold = (eqn.node_font_style(node) & myfont::style_bold) != 0;
  const float view_size = static_cast<float>(eqn.node_view_size(node));
  const platform::rect box = device_rect(node->box);
  // The hat and the tilde have no pieces: a node not yet sized draws their first variant.
  if (draws_pieces(*node, *record)) {
    const piece_style style{bold, view_size > 0.0f ? view_size : 0.0f, colour, scale_to_view(1.0f, eqn.view_rate)};
    // Both piece drawings take the baseline as well as the box, so it must be set along with the
    // box.
    if (record->middle >= 0) {
      draw_horizontal_brace(target, style, box, node->baseline, piece_of(eqn, record->left),
                            piece_of(eqn, record->middle), piece_of(eqn, record->right),
                            piece_of(eqn, record->extension));
    } else {
      draw_horizontal_pieces(target, style, box, node->baseline, piece_of(eqn, record->left),
                             piece_of(eqn, record->extension), piece_of(eqn, record->right));
    }
    return;
  }
  const whole_glyph glyph = whole_glyph_of(eqn, *node, *record);
  draw_glyph_scaled(target, glyph.font, box, glyph.code, colour);
}
