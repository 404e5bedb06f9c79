/*
 * Paints a fence side from what fit_size left on the node. The box gives the area to fill, and the
 * stretch record says whether to assemble pieces or stretch one glyph, and which variant. Nothing
 * is fitted again here, so a node must be sized before it is drawn. Size, style and colour are
 * read from the equation at each call.
 */
#include <string>

#include "core/glyph_drawing.h"
#include "core/glyph_pieces.h"
#include "model/elements/celem_drawing.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/settings/view_scale.h"
#include "stretchy/cvariable_fence.h"

namespace {

glyph_piece piece_of(const ceqn& eqn, std::int32_t symbol) {
  const symbol_record& record = ceqn_table::symbol(symbol);
  return glyph_piece{std::string(eqn.font_name(record.font).view()), static_cast<std::uint8_t>(record.glyph)};
}

platform::rect device_rect(const myrect& box) { return platform::rect{box.left, box.top, box.right, box.bottom}; }

}  // namespace

void cvariable_fence::draw(platform::canvas& dc, ceqn_draw& /*painter*/, ceqn& eqn, ceq* node) const {
  const fence_record* const record = fence_record_of(code());
  if (record != nullptr) draw_fence_side(dc, eqn, node, *record);
}

void draw_fence_side(platform::canvas& dc, const ceqn& eqn, const ceq* node, const fence_record& record) {
  if (node == nullptr) return;
  const glyph_target target = element_glyph_target(dc);
  // An id the colour table does not hold draws in the default black, not in the table's last colour.
  const platform::color colour = element_color(eqn, node->color());
  const bool bold = (eqn.node_font_style(node) & myfont::style_bold) != 0;
  const float view_size = static_cast<float>(eqn.node_view_size(node));
  const auto* const stretch = ceq_info_as<cinfo_stretch>(node);
  // Flag 0 means pieces. A node without a stretch record goes on to the whole glyph at variant 0.
  if (stretch != nullptr && stretch->flag == 0) {
    // A view size that is not above 0 is passed on as 0.
    const piece_style style{bold, view_size > 0.0f ? view_size : 0.0f, colour, scale_to_view(1.0f, eqn.view_rate)};
    const platform::rect box = device_rect(node->box);
    // A middle code of -1 marks a fence without a middle piece; a symbol lookup with it must not
    // happen.
    if (record.middle >= 0) {
      draw_vertical_brace(target, style, box, piece_of(eqn, record.top), piece_of(eqn, record.middle),
                          piece_of(eqn, record.bottom), piece_of(eqn, record.extension));
    } else {
      draw_vertical_pieces(target, style, box, piece_of(eqn, record.top), piece_of(eqn, record.extension),
                           piece_of(eqn, record.bottom));
    }
    return;
  }
  const glyph_piece whole = piece_of(eqn, record.whole);
  const std::int32_t variant = stretch != nullptr ? stretch->value : 0;
  const glyph_font font{whole.face, bold ? myfont::style_bold : 0, view_size};
  // Variants follow the whole glyph's code one by one, so code 40 with variant 2 draws code 42.
  draw_glyph_scaled(target, font, device_rect(node->box), static_cast<std::uint8_t>(whole.code + variant), colour);
}
