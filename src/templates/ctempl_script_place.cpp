/*
 * Computes where script slots stand beside their base and gives the template its size and
 * baseline. A layout finds the base, builds a script_frame from it, and passes that frame to the
 * move functions, which answer a vertical offset without applying it. Centre rules, the minimum
 * gap and the italic shift then correct the slots, and the result is normalised so that the top
 * slot starts at 0 where the layout asks for it. The slots must start at the origin, since the
 * moves are relative.
 */
#include "templates/ctempl_script_place.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "core/rounding.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/elements/geometry_rows.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "templates/ctempl_layout.h"

namespace {

// The script's first element, or the slot itself when it is empty.
const ceq* first_of(const ceq* slot) { return slot->child != nullptr ? slot->child : slot; }

// Of the shifted mode: k percent of Pv.
float shift_length(const script_frame& f) {
  return f.view_points * static_cast<float>(f.shift) / 100.0f;
}

bool is_centred_mode(std::int32_t mode) {
  return mode == script_auto || mode == script_as_char || mode == script_as_template;
}

void move_slot_right(ceq* slot, std::int32_t h) { slot->box.offset(h, 0); }

// Scripts on the right move away from an italic base's lean, on the left towards it: by the
// character's script weight scaled to its size at the view.
void apply_italic_shift(const script_frame& f, ceq* sub, ceq* sup) {
  const ceq* const base = f.base;
  if (base->subtype != char_text) return;
  const std::int32_t style = f.eqn.node_font_style(base);
  // The style indexes the weight arrays: entries 0 to 3 serve the left side and 4 to 7 the right,
  // so another style must leave before the lookup.
  if (style < 0 || style > 3) return;
  const double view_size = f.eqn.node_view_size(base);
  float w = 0.0f;
  // The mode is tested before the side. A view size of 12.6 becomes 13 in the character mode, 12
  // for other scripts on the right, and stays 12.6 on the left.
  if (f.mode == script_as_char) {
    w = static_cast<float>(round_to_int(static_cast<float>(view_size)));
  } else if (f.side == script_side::right) {
    w = static_cast<float>(static_cast<std::int32_t>(view_size));
  } else {
    w = static_cast<float>(view_size);
  }
  const auto full = static_cast<float>(f.eqn.full_size_points());
  const auto code = static_cast<std::int32_t>(base->code);
  const std::size_t index = (f.side == script_side::right ? 4 : 0) + static_cast<std::size_t>(style);
  const float sup_weight = ceqn_table::superscript_weight(code).values[index];
  const float sub_weight = ceqn_table::subscript_weight(code).values[index];
  const auto sup_shift = static_cast<std::int32_t>(scale_by_full_size(w, sup_weight, full));
  const auto sub_shift = static_cast<std::int32_t>(scale_by_full_size(w, sub_weight, full));
  const std::int32_t direction = f.side == script_side::right ? -1 : 1;
  move_slot_right(sup, direction * sup_shift);
  move_slot_right(sub, direction * sub_shift);
  // Only the difference between the two shifts survives. On the right, shifts of 1 and 4 from a
  // left edge of 0 give -1 and -4; adding 4 leaves the superscript at 3 and the subscript at 0.
  const std::int32_t leftmost = std::min(sup->box.left, sub->box.left);
  move_slot_right(sup, -leftmost);
  move_slot_right(sub, -leftmost);
}

}  // namespace

std::int32_t script_frame::length(std::int32_t index) const {
  return static_cast<std::int32_t>(cunit_to_view(eqn.spacing(index), points, eqn.view_rate));
}

std::int32_t script_frame::forced_gap(std::int32_t index) const {
  const cunit& gap = eqn.spacing(index);
  if (side == script_side::left) return round_to_int(cunit_to_view(gap, points, eqn.view_rate));
  return round_to_int(to_points(gap, points));
}

bool script_frame::auto_on_template() const { return base != nullptr && base->kind == kind_template; }

script_frame make_script_frame(ceqn& eqn, ceq* node, ceq* base, script_side side) {
  // The font has to be set before the ascent and descent are read from the node's text below.
  set_template_font(eqn, node, true);
  const auto* const align = ceq_info_as<cinfo_align>(node);
  const float points = to_points(eqn.size(node->level), static_cast<float>(eqn.full_size_points()));
  script_frame f{eqn,
                 node,
                 base,
                 side,
                 align != nullptr ? align->first : script_auto,
                 align != nullptr ? align->third : 0,
                 points,
                 scale_to_view(points, eqn.view_rate),
                 scale_to_view(1.0f, eqn.view_rate),
                 node->text().ascent,
                 node->text().descent,
                 0,
                 0};
  // These lengths depend on the frame's own points and view rate, so they are filled in once the
  // frame exists.
  f.d_sup = f.length(spacing_superscript_height);
  f.d_sub = f.length(spacing_subscript_depth);
  return f;
}

ceq* find_script_base(ceq* node, script_side side) {
  for (ceq* n = side == script_side::right ? node->prev : node->next; n != nullptr;
       n = side == script_side::right ? n->prev : n->next) {
    if (!ceq_is_passed_by_scripts(n)) return n;
  }
  return nullptr;
}

std::int32_t base_center(const ceq* base) {
  if (base->kind == kind_char) return node_vertical_center(base);
  return base->extent.height() / 2;
}

void move_slot(ceq* slot, std::int32_t v) { slot->box.offset(0, v); }

std::int32_t subscript_move(const script_frame& f, const ceq* slot) {
  const ceq* const b = f.base;
  const ceq* const x = first_of(slot);
  // Puts the slot's baseline d_sub below the base's: with baselines 10 and 6 and d_sub 3 the move
  // is 7, and the slot's baseline lands at 13.
  const std::int32_t by_char = b->baseline - slot->baseline + f.d_sub;
  switch (f.mode) {
    case script_auto: {
      if (!f.auto_on_template()) return by_char;
      // The placement from the template's bottom edge gives way to the character placement when
      // the two nearly agree. With by_char 7 and a tolerance of 3, an edge move of 9 answers 7,
      // but one of 12 answers 12.
      const std::int32_t a = b->extent.bottom - slot->baseline + f.length(spacing_template_subscript_adjustment);
      return std::abs(a - by_char) < f.length(spacing_script_align_tolerance) ? by_char : a;
    }
    case script_as_char:
      return by_char;
    case script_as_template:
      return b->extent.bottom - slot->baseline + f.forced_gap(spacing_template_subscript_adjustment);
    case script_edge_on_edge:
      // Brings the bottom of the script's first element level with the base's bottom. For a base
      // bottom of 20, baselines of 8 and an element bottom of 10, the move is 20 - 8 - 2 = 10.
      return b->extent.bottom - slot->baseline + (x->baseline - x->extent.bottom);
    case script_center_on_edge:
      // Half the height above the baseline less half the depth below it centres the element on the
      // edge; the halves are truncated separately.
      return b->extent.bottom - slot->baseline + (x->baseline - x->extent.top) / 2 -
             (x->extent.bottom - x->baseline) / 2;
    case script_baseline_shifted:
      // A positive shift lowers the subscript: bottom 20, slot baseline 8 and a shift length of 6
      // give a move of 18, so the baseline stands 6 below the edge.
      return -static_cast<std::int32_t>(static_cast<float>(slot->baseline - b->extent.bottom) - shift_length(f));
    default:
      return 0;
  }
}

std::int32_t superscript_move(const script_frame& f, const ceq* slot) {
  const ceq* const b = f.base;
  const ceq* const x = first_of(slot);
  const std::int32_t by_char = b->baseline - slot->baseline - f.d_sup;
  switch (f.mode) {
    case script_auto: {
      if (!f.auto_on_template()) return by_char;
      const std::int32_t a = b->extent.top - slot->baseline - f.length(spacing_template_superscript_adjustment);
      return std::abs(a - by_char) < f.length(spacing_script_align_tolerance) ? by_char : a;
    }
    case script_as_char:
      return by_char;
    case script_as_template:
      return b->extent.top - slot->baseline - f.forced_gap(spacing_template_superscript_adjustment);
    case script_edge_on_edge:
      return b->extent.top - slot->baseline + (x->baseline - x->extent.top);
    case script_center_on_edge:
      return b->extent.top - slot->baseline + (x->baseline - x->extent.top) / 2 -
             (x->extent.bottom - x->baseline) / 2;
    case script_baseline_shifted:
      // The shift is added here, so a positive one raises the superscript: edge 0, slot baseline 8
      // and length 6 give a move of -14.
      return -static_cast<std::int32_t>(static_cast<float>(slot->baseline - b->extent.top) + shift_length(f));
    default:
      return 0;
  }
}

void subscript_center_rule(const script_frame& f, ceq* slot) {
  const std::int32_t center = base_center(f.base);
  if (center > slot->box.bottom) move_slot(slot, center - slot->box.bottom);
}

void superscript_center_rule(const script_frame& f, ceq* slot) {
  const std::int32_t center = base_center(f.base);
  if (slot->box.top > center) move_slot(slot, center - slot->box.top);
}

std::int32_t normalise_slots(ceq* top_slot, ceq* other_slot) {
  // Both slots take the same move, which keeps their distance; a caller must add the answer to the
  // baseline to keep the slots in place against the base.
  const std::int32_t n = -top_slot->box.top;
  move_slot(top_slot, n);
  if (other_slot != nullptr) move_slot(other_slot, n);
  return n;
}

void finish_script(ceq* node, std::int32_t baseline) {
  ceq_size_to_children(node);
  ceq_compute_extent(node);
  node->baseline = baseline;
}

std::int32_t baseless_baseline(const script_frame& f) {
  const float share = f.eqn.spacing(spacing_baseline_displacement).value();
  // The setting is taken from 100: a share of 30 with a Pv of 20 puts the baseline at 14.
  return static_cast<std::int32_t>(f.view_points * (100.0f - share) / 100.0f);
}

void place_baseless_subscript(const script_frame& f, ceq* slot) {
  move_slot(slot, f.ascent - slot->baseline + f.d_sub);
  ceq_size_to_children(f.node);
  ceq_compute_extent(f.node);
  const myrect& box = f.node->box;
  // Needs the box just sized. A box from 0 to 30 with ascent 12 and descent 4 gives 15 - 8 + 12 =
  // 19.
  f.node->baseline = (box.top + box.bottom) / 2 - (f.ascent + f.descent) / 2 + f.ascent;
}

void place_script_pair(const script_frame& f, ceq* sub, ceq* sup) {
  if (f.base == nullptr) {
    // Without a base the subscript starts one point below the superscript's extent, which is
    // measured from its box top.
    move_slot(sub, sup->box.top + sup->extent.bottom + static_cast<std::int32_t>(f.one));
    finish_script(f.node, baseless_baseline(f));
    return;
  }
  move_slot(sub, subscript_move(f, sub));
  move_slot(sup, superscript_move(f, sup));
  if (is_centred_mode(f.mode)) {
    // Unlike the single scripts' rules, these compare the slots' centres with the base's centre,
    // not their box edges.
    const std::int32_t center = base_center(f.base);
    if (center < node_vertical_center(sup)) move_slot(sup, center - node_vertical_center(sup));
    if (center > node_vertical_center(sub)) move_slot(sub, center - node_vertical_center(sub));
  }
  const std::int32_t gap = (sub->box.top + sub->extent.top) - (sup->box.top + sup->extent.bottom);
  // Slots closer than one point are pushed apart by half the lack each. With one point equal to 4
  // and an overlap of 2 the gap is -2, so each slot moves 3.
  if (f.one > static_cast<float>(gap)) {
    move_slot(sup, static_cast<std::int32_t>((static_cast<float>(gap) - f.one) * 0.5f));
    move_slot(sub, static_cast<std::int32_t>((f.one - static_cast<float>(gap)) * 0.5f));
  }
  const bool auto_on_char = f.mode == script_auto && !f.auto_on_template();
  if (auto_on_char && f.side == script_side::left) {
    // Scripts on the left line up at their right edges, next to the base; this precedes the italic
    // shift, which starts from these positions.
    const std::int32_t right = std::max(sub->box.right, sup->box.right);
    move_slot_right(sub, right - sub->box.right);
    move_slot_right(sup, right - sup->box.right);
  }
  if (auto_on_char || f.mode == script_as_char) apply_italic_shift(f, sub, sup);
  // Comes after the vertical corrections, because the baseline must include the final position of
  // the superscript.
  const std::int32_t n = normalise_slots(sup, sub);
  finish_script(f.node, f.base->baseline + n);
}
