/*
 * Paints an integral sign that has already been fitted: first the row of signs, then an ellipse or
 * an arrow glyph over it, chosen by the class's code. The node must have been through fit_size,
 * which leaves the box, the text record whose advance spaces the signs, and in cinfo_stretch the
 * choice between pieces and a whole glyph. The row and the ring use the same sign count and
 * advance, so the ring's width follows the number of signs.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/glyph_drawing.h"
#include "core/glyph_pieces.h"
#include "core/rounding.h"
#include "model/elements/celem_drawing.h"
#include "model/elements/celem_operators.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "model/tree/stretchy_codes.h"
#include "model/settings/symbol_ids.h"
#include "stretchy/cvariable_integral.h"

namespace {

glyph_piece piece_of(const ceqn& eqn, const symbol_record& record) {
  return glyph_piece{std::string(eqn.font_name(record.font).view()), static_cast<std::uint8_t>(record.glyph)};
}

// The signs side by side, one advance apart, as fit_size chose them.
void draw_signs(const glyph_target& target, const ceqn& eqn, const ceq& node, platform::color colour) {
  const std::int32_t style = eqn.node_font_style(&node);
  const float view_size = static_cast<float>(eqn.node_view_size(&node));
  const int advance = node.text().advance;
  const int count = integral_sign_count(&node);
  // Flag 0 means the sign is built from pieces. A node without stretch information takes the
  // whole-glyph path below with variant 0.
  const auto* const stretch = ceq_info_as<cinfo_stretch>(&node);
  if (stretch != nullptr && stretch->flag == 0) {
    const piece_style pieces{(style & myfont::style_bold) != 0, view_size > 0.0f ? view_size : 0.0f, colour,
                             scale_to_view(1.0f, eqn.view_rate)};
    const glyph_piece top = piece_of(eqn, ceqn_table::symbol(symbol_integraltp));
    const glyph_piece extension = piece_of(eqn, ceqn_table::symbol(symbol_integralex));
    const glyph_piece bottom = piece_of(eqn, ceqn_table::symbol(symbol_integralbt));
    for (int i = 0; i < count; ++i) {
      // Each left edge is worked out from the node's own left in 64 bits and clamped once, so a
      // large advance cannot overflow. With left 5 and advance 10, the third sign starts at 25.
      const int left = clamp_to_int(std::int64_t{node.box.left} + std::int64_t{i} * advance);
      const platform::rect box{left, node.box.top, clamp_to_int(std::int64_t{left} + advance), node.box.bottom};
      draw_vertical_pieces(target, pieces, box, top, extension, bottom);
    }
    return;
  }
  // The same design lookup as in fit_size, so the glyph drawn is the one that was measured. The
  // variant is an offset from this glyph's code and must be added to it, as fill_text does.
  const glyph_piece whole = piece_of(eqn, ceqn_table::symbol_variant(symbol_xint, eqn.sum_variant, eqn.int_variant));
  const std::int32_t variant = stretch != nullptr ? stretch->value : 0;
  const glyph_font font{whole.face, style & (myfont::style_bold | myfont::style_italic),
                        std::trunc(view_size)};
  // The glyph fills its measured ink width, while the advance just spaces the signs. Using the
  // advance for both would stretch or squeeze the glyph.
  const int ink_width = node.text().glyph_box().width();
  for (int i = 0; i < count; ++i) {
    const int left = clamp_to_int(std::int64_t{node.box.left} + std::int64_t{i} * advance);
    const platform::rect area{left, node.box.top, clamp_to_int(std::int64_t{left} + ink_width), node.box.bottom};
    draw_glyph_scaled(target, font, area, static_cast<std::uint8_t>(whole.code + variant), colour);
  }
}

// The ring's rectangle, (n - 1) advances plus the ellipse size wide and the ellipse size tall,
// centred on the node's box.
platform::rect ring_rect(const ceqn& eqn, const ceq& node) {
  const int e = static_cast<std::int16_t>(contour_ellipse_size(eqn, &node));
  // One sign gives a width of e alone. Three signs with advance 10 and e 14 give 34; in a box from
  // 0 to 40 the ring then runs from 3 to 37.
  const int width = clamp_to_int(std::int64_t{integral_sign_count(&node) - 1} * node.text().advance + e);
  const int dx = clamp_to_int((std::int64_t{node.box.left} + node.box.right) / 2 - width / 2);
  const int dy = clamp_to_int((std::int64_t{node.box.top} + node.box.bottom) / 2 - e / 2);
  return platform::rect{dx, dy, clamp_to_int(std::int64_t{dx} + width), clamp_to_int(std::int64_t{dy} + e)};
}

void draw_ellipse(platform::canvas& dc, const ceqn& eqn, const ceq& node, platform::color colour) {
  const float base = to_points(eqn.size(node.size_index()), static_cast<float>(eqn.full_size_points()));
  // Truncation could bring a thin line down to 0, so the thickness is kept at 1 or more. It
  // reaches the pen in vector mode; otherwise the pen is given width 0.
  const int thickness =
      std::max(trunc_to_int(cunit_to_view(eqn.spacing(spacing_fraction_bar_thickness), base, eqn.view_rate)), 1);
  const platform::pen pen{platform::pen_style::solid, dc.vector_mode() ? thickness : 0, colour};
  dc.draw_ellipse(pen, platform::brush::none(), ring_rect(eqn, node));
}

void draw_arrow(const glyph_target& target, const ceqn& eqn, const ceq& node, std::int32_t code,
                platform::color colour) {
  const bool left_turning = code == stretchy_oint_arrow_l;
  // Both arrows use the font of the left arrow's record; the direction changes just the glyph
  // code. Changing the right arrow's font alone has no effect here.
  const glyph_piece face = piece_of(eqn, ceqn_table::symbol(symbol_circlearrowleftcenter));
  const symbol_record& arrow =
      ceqn_table::symbol(left_turning ? symbol_circlearrowleftcenter : symbol_circlearrowrightcenter);
  const bool bold = (eqn.node_font_style(&node) & myfont::style_bold) != 0;
  const glyph_font font{face.face, bold ? myfont::style_bold : 0,
                        std::trunc(static_cast<float>(eqn.node_view_size(&node)))};
  platform::rect area = ring_rect(eqn, node);
  // The arrow glyph is moved by 7 per cent of the ring's width, to the right for the left-turning
  // arrow and to the left for the other. A ring 100 wide moves by 7, and since both edges move
  // alike its width stays the same.
  const int shift = static_cast<std::int16_t>(round_to_int(static_cast<float>(area.right - area.left) * 0.07f));
  const int dx = left_turning ? shift : -shift;
  area.left = clamp_to_int(std::int64_t{area.left} + dx);
  area.right = clamp_to_int(std::int64_t{area.right} + dx);
  draw_glyph_scaled(target, font, area, static_cast<std::uint8_t>(arrow.glyph), colour);
}

}  // namespace

void cvariable_integral_sign::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  if (node == nullptr) return;
  const glyph_target target = element_glyph_target(dc);
  // An id the colour table does not hold draws in the default black.
  const platform::color colour = element_color(eqn, node->color());
  // The signs go first so that the ring lies over them. The plain integral's code matches neither
  // test below and gets no ring.
  draw_signs(target, eqn, *node, colour);
  if (code() == stretchy_ointegral) draw_ellipse(dc, eqn, *node, colour);
  if (code() == stretchy_oint_arrow_r || code() == stretchy_oint_arrow_l) {
    draw_arrow(target, eqn, *node, code(), colour);
  }
}
