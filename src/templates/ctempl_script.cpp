/*
 * Lays out the subscript, the superscript and the pair of both that stand to the right of a base.
 * Each layout first returns its slots to the origin, then searches backwards in the row for the
 * base, measures a frame against it and moves the slots as the frame's mode asks. The base is only
 * read, so its extent and baseline must be settled before these layouts run.
 */
#include "templates/ctempl_script.h"

#include <cstdint>

#include "model/tree/ceq.h"
#include "templates/ctempl_script_place.h"
#include "templates/template_moves.h"

namespace {

constexpr std::uint32_t slot_sub = 1;
constexpr std::uint32_t slot_sup = 2;

}  // namespace

// The pair's layout takes the first child as the subscript and the second as the superscript, so
// the roles must keep this order.
const ctempl_subscript_superscript ctempl_subscript_superscript_behaviour{
    0, 8, 15, {{slot_sub, slot_sup}, {slot_sub, slot_sup}}};
const ctempl_subscript ctempl_subscript_behaviour{0, 8, 16, {{slot_sub, 0}, {slot_sub, 0}}};
const ctempl_superscript ctempl_superscript_behaviour{0, 8, 17, {{slot_sup, 0}, {slot_sup, 0}}};

void ctempl_subscript::layout(ceqn& eqn, ceq* node) const {
  ceq* const slot = node != nullptr ? node->child : nullptr;
  if (slot == nullptr) return;
  // The later moves are offsets added to the box; without this reset a repeated layout would add
  // to the previous position.
  move_to_origin(slot);
  const script_frame f = make_script_frame(eqn, node, find_script_base(node, script_side::right),
                                           script_side::right);
  if (f.base == nullptr) {
    place_baseless_subscript(f, slot);
    return;
  }
  move_slot(slot, subscript_move(f, slot));
  if (f.mode == script_auto || f.mode == script_as_char || f.mode == script_as_template) {
    subscript_center_rule(f, slot);
  }
  if (f.mode == script_auto) {
    finish_script(node, f.base->baseline);
    return;
  }
  // The slot goes to the template's top and the baseline takes the same move: a slot top at 7
  // gives n = -7, and a base baseline of 10 becomes 3.
  const std::int32_t n = normalise_slots(slot, nullptr);
  finish_script(node, f.base->baseline + n);
}

void ctempl_superscript::layout(ceqn& eqn, ceq* node) const {
  ceq* const slot = node != nullptr ? node->child : nullptr;
  if (slot == nullptr) return;
  move_to_origin(slot);
  const script_frame f = make_script_frame(eqn, node, find_script_base(node, script_side::right),
                                           script_side::right);
  if (f.base == nullptr) {
    finish_script(node, baseless_baseline(f));
    return;
  }
  move_slot(slot, superscript_move(f, slot));
  if (f.mode == script_auto || f.mode == script_as_char || f.mode == script_as_template) {
    superscript_center_rule(f, slot);
  }
  const std::int32_t n = normalise_slots(slot, nullptr);
  finish_script(node, f.base->baseline + n);
}

void ctempl_subscript_superscript::layout(ceqn& eqn, ceq* node) const {
  ceq* const sub = node != nullptr ? node->child : nullptr;
  ceq* const sup = sub != nullptr ? sub->next : nullptr;
  if (sup == nullptr) return;
  move_to_origin(sub);
  move_to_origin(sup);
  place_script_pair(make_script_frame(eqn, node, find_script_base(node, script_side::right),
                                      script_side::right),
                    sub, sup);
}
