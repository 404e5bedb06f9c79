#include "templates/ctempl_lscript.h"

#include <cstdint>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "templates/ctempl_script_place.h"
#include "templates/template_moves.h"

namespace {

constexpr std::uint32_t slot_sub = 1;
constexpr std::uint32_t slot_sup = 2;

// The base after the template, laid out before the template measures it so that the placement
// never reads what an earlier layout left. A base the current pass has not reached yet gets the
// full layout that pass would give it; the mark keeps the row from laying it out again.
ceq* lay_out_following_base(ceqn& eqn, ceq* node) {
  ceq* const base = find_script_base(node, script_side::left);
  if (base == nullptr) return nullptr;
  if ((base->flags & flag_laid_out) == 0) {
    eqn.layout_all(base);
  } else {
    eqn.update_layout(base);
  }
  base->set_flags(flag_visited, true);
  return base;
}

// The template placements of a left script hold the script's ink centre at the base's centre.
bool by_template(const script_frame& f) {
  return f.mode == script_as_template || (f.mode == script_auto && f.auto_on_template());
}

}  // namespace

const ctempl_lsubscript_lsuperscript ctempl_lsubscript_lsuperscript_behaviour{
    8, 0, 18, {{slot_sub, slot_sup}, {slot_sub, slot_sup}}};
// A single left subscript reads its slot in the superscript role; only its factory makes the
// subscript role.
const ctempl_lsubscript ctempl_lsubscript_behaviour{8, 0, 19, {{slot_sub, 0}, {slot_sup, 0}}};
const ctempl_lsuperscript ctempl_lsuperscript_behaviour{8, 0, 20, {{slot_sup, 0}, {slot_sup, 0}}};

void ctempl_lsubscript::layout(ceqn& eqn, ceq* node) const {
  ceq* const slot = node != nullptr ? node->child : nullptr;
  if (slot == nullptr) return;
  move_to_origin(slot);
  const script_frame f = make_script_frame(eqn, node, lay_out_following_base(eqn, node), script_side::left);
  if (f.base == nullptr) {
    place_baseless_subscript(f, slot);
    return;
  }
  move_slot(slot, subscript_move(f, slot));
  if (by_template(f)) {
    const std::int32_t m = base_center(f.base) - slot->extent.height() / 2 - slot->box.top;
    if (m > 0) move_slot(slot, m);
  } else if (f.mode == script_auto || f.mode == script_as_char) {
    subscript_center_rule(f, slot);
  }
  finish_script(node, f.base->baseline);
}

void ctempl_lsuperscript::layout(ceqn& eqn, ceq* node) const {
  ceq* const slot = node != nullptr ? node->child : nullptr;
  if (slot == nullptr) return;
  move_to_origin(slot);
  const script_frame f = make_script_frame(eqn, node, lay_out_following_base(eqn, node), script_side::left);
  if (f.base == nullptr) {
    finish_script(node, baseless_baseline(f));
    return;
  }
  move_slot(slot, superscript_move(f, slot));
  if (f.mode == script_auto && f.auto_on_template()) {
    const std::int32_t m = slot->box.top + slot->extent.height() / 2 - base_center(f.base);
    if (m > 0) move_slot(slot, -m);
  } else if (f.mode == script_auto || f.mode == script_as_char || f.mode == script_as_template) {
    superscript_center_rule(f, slot);
  }
  const std::int32_t n = normalise_slots(slot, nullptr);
  finish_script(node, f.base->baseline + n);
}

void ctempl_lsubscript_lsuperscript::layout(ceqn& eqn, ceq* node) const {
  ceq* const sub = node != nullptr ? node->child : nullptr;
  ceq* const sup = sub != nullptr ? sub->next : nullptr;
  if (sup == nullptr) return;
  move_to_origin(sub);
  move_to_origin(sup);
  place_script_pair(make_script_frame(eqn, node, lay_out_following_base(eqn, node), script_side::left),
                    sub, sup);
}
