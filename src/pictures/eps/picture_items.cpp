/*
 * Helpers for drawing an equation's items into a picture. Two scope objects change the equation or
 * a node for the time of an export or a drawing step and put it back on destruction. The other
 * functions pack the equation's text, or turn a node and its absolute box into glyph codes, text
 * origins and rule rectangles. Coordinates are layout units at the equation's current view rate,
 * so rule measures converted from spacing settings use that same rate.
 */
#include "model/owntext/own_text_blob.h"
#include "pictures/eps/picture_items.h"

#include <algorithm>
#include <array>

#include "core/equation_data_codec.h"
#include "core/mystring.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_char_styles.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_greek_fonts.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/settings/view_scale.h"
#include "pictures/eps/epsf_items.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/symbol_ids.h"

namespace {

// Symbol records of the accent glyphs, by accent type 0-29; -1 for the bars, drawn as rules.
constexpr std::array<std::int32_t, 30> accent_symbols = {
    symbol_not,
    -1,
    symbol_bar,
    symbol_vec,
    symbol_tilde,
    symbol_prime,
    symbol_doubleprime,
    symbol_tripleprime,
    symbol_dot,
    symbol_ddot,
    symbol_dddot,
    symbol_check,
    symbol_hat,
    symbol_breve,
    symbol_acute,
    symbol_grave,
    symbol_bprime,
    symbol_backslash,
    symbol_cross,
    symbol_doubleprime,
    symbol_idx_circdot,
    symbol_degree,
    -1,
    -1,
    -1,
    symbol_afrown,
    symbol_lrvec,
    symbol_rvec,
    symbol_rharpoonup,
    symbol_lharpoonup,
};

}  // namespace

bool packed_equation(const ceqn& eqn, std::string& packed) {
  ceqn_export_mgr writer;
  mystring text;
  if (!writer.write_document(eqn, text)) return false;
  int packed_size = 0;
  const auto blob = pack_own_text(text.view(), &packed_size);
  // An empty result and one above the size limit both count as failure, and packed is left as it
  // was.
  if (blob == nullptr || packed_size <= 0 || packed_size > max_packed_input) return false;
  packed.assign(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(packed_size));
  return true;
}

// The rate may already be the export rate while the boxes still stem from a layout at another one,
// so both are compared. If both match, neither constructor nor destructor touches the equation.
export_layout::export_layout(ceqn& eqn)
    : eqn_(eqn),
      saved_(eqn.view_rate),
      relays_out_(eqn.view_rate != export_view_rate || eqn.laid_out_rate != export_view_rate) {
  if (!relays_out_) return;
  eqn_.view_rate = export_view_rate;
  if (eqn_.root() != nullptr) eqn_.relayout(eqn_.root());
}

export_layout::~export_layout() {
  if (!relays_out_) return;
  // The rate goes back before the layout is redone, because the boxes must match the restored
  // rate.
  eqn_.view_rate = saved_;
  if (eqn_.root() != nullptr) eqn_.relayout(eqn_.root());
}

// The old box and nudge are saved before either is changed. The nudge is cleared because an item's
// box from the collector already includes it; keeping it would shift the node twice.
drawn_at::drawn_at(ceq* node, const myrect& box) : node_(node), saved_(node->box), nudge_(node->nudge()) {
  node_->box = box;
  node_->set_nudge({0, 0});
}

drawn_at::~drawn_at() {
  node_->box = saved_;
  node_->set_nudge(nudge_);
}

// Types outside the table give -1, the same answer as for accents drawn as bars.
std::int32_t accent_symbol(std::int32_t type) {
  return type >= 0 && type < static_cast<std::int32_t>(accent_symbols.size())
             ? accent_symbols[static_cast<std::size_t>(type)]
             : -1;
}

// Returns how many entries of bars were filled; the rest are not written. A node without accent
// info counts as type 0 and has no bars.
int accent_bars(const epsf_t& item, picture_rect (&bars)[2]) {
  const ceq& node = *item.node;
  const myrect& b = item.box;
  const auto* const info = ceq_info_as<cinfo_accent>(&node);
  const double t = node.code & 0xFFFF;  // bar thickness
  switch (info != nullptr ? info->type : 0) {
    case 1: case 23:
      bars[0] = {static_cast<double>(b.left), static_cast<double>(b.top), static_cast<double>(b.right),
                 static_cast<double>(b.bottom)};
      return 1;
    // Bars along the top and bottom edges: a box from 10 to 30 with thickness 2 gives 10 to 12 and
    // 28 to 30.
    case 22:
      bars[0] = {static_cast<double>(b.left), static_cast<double>(b.top), static_cast<double>(b.right), b.top + t};
      bars[1] = {static_cast<double>(b.left), b.bottom - t, static_cast<double>(b.right), static_cast<double>(b.bottom)};
      return 2;
    // The same pair turned upright, along the left and right edges.
    case 24:
      bars[0] = {static_cast<double>(b.left), static_cast<double>(b.top), b.left + t, static_cast<double>(b.bottom)};
      bars[1] = {b.right - t, static_cast<double>(b.top), static_cast<double>(b.right), static_cast<double>(b.bottom)};
      return 2;
    default:
      return 0;
  }
}

void char_origin(const epsf_t* item, double& x, double& y) {
  const ceq& node = *item->node;
  // Subtracting the bearing steps back from the ink to the text origin: box left 100, extent left
  // 2 and bearing 3 give 99.
  x = item->box.left + node.extent.left - node.text().bearing;
  y = item->box.top + celem_char::glyph_baseline(node) + 1;
}

std::uint32_t symbol_glyph_code(const ceqn& eqn, const ceq& node) {
  std::uint32_t glyph = static_cast<std::uint32_t>(
      ceqn_table::symbol_variant(static_cast<std::int32_t>(node.code), eqn.sum_variant, eqn.int_variant).glyph);
  // In these two styles the code is remapped unless the node's face is already a Greek one, which
  // takes the code as it is.
  if (node.style == 3 || node.style == 4) {
    mystring face;
    eqn.node_font_name(&node, face);
    if (!is_greek_face(face.view())) glyph = greek_remap(glyph);
  }
  return glyph & 0xFF;
}

bool rule_below_line(const ceqn& eqn, const epsf_t* item, picture_rect& rule) {
  const ceq& line = *item->node;
  // Without one of the flags or a parent there is no rule, and the rectangle stays untouched.
  if ((line.flags & (flag_rule_below_line | flag_rule_below_multibox)) == 0 || line.parent == nullptr) return false;
  const ceq& multibox = *line.parent;
  const float level_points = static_cast<float>(eqn.node_point_size(&line));
  const std::uint32_t level = line.size_index();
  const bool script = level == 1 || level == 2 || level == 4 || level == 9 || level == 10;
  // At least one layout unit thick, so that small sizes do not make the rule vanish.
  const float thickness = std::max(
      1.0f, cunit_to_view(eqn.spacing(script ? spacing_fraction_sub_bar_thickness : spacing_fraction_bar_thickness),
                          level_points, eqn.view_rate));
  const auto overhang = static_cast<std::int32_t>(
      cunit_to_view(eqn.spacing(spacing_rule_between_boxes_overhang), level_points, eqn.view_rate));
  // The multi-line box's absolute left and top, from the line's absolute box.
  const std::int32_t parent_left = item->box.left - line.box.left;
  const std::int32_t parent_top = item->box.top - line.box.top;
  const std::int32_t ink_bottom = line.box.top + line.extent.bottom;
  // The last line has no successor, so its own ink bottom stands in and the rule lies directly
  // there.
  const std::int32_t next_ink_top = line.next != nullptr ? line.next->box.top + line.next->extent.top : ink_bottom;
  // Halfway between the ink of the two lines, in whole units: ink bottom 40 and next ink top 47
  // give 40 + 3 = 43 below the parent's top.
  const double y = parent_top + ink_bottom + (next_ink_top - ink_bottom) / 2;
  std::int32_t indent = 0;
  const auto* const info = ceq_info_as<cinfo_multibox>(&multibox);
  // Leading alignment marks push the rule's start to the first real node of the line; if there is
  // nothing else, the indent is the line's full width.
  if ((info == nullptr || info->first != 1) && line.child != nullptr && line.child->kind == kind_align) {
    const ceq* c = line.child;
    while (c != nullptr && c->kind == kind_align) c = c->next;
    indent = std::max(c != nullptr ? c->box.left : line.box.width(), 0);
  }
  // If both flags are set, the line's own width wins over that of the multi-line box.
  const bool own_width = (line.flags & flag_rule_below_line) != 0;
  rule.left = (own_width ? item->box.left : parent_left) + indent - overhang;
  rule.right = (own_width ? item->box.right : parent_left + multibox.box.width()) + overhang;
  // The thickness is split evenly around y: with y 43 and thickness 3 the rule runs from 41.5 to
  // 44.5.
  rule.top = y - thickness / 2;
  rule.bottom = y + thickness / 2;
  return true;
}
