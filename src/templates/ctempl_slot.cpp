/*
 * Builds, reads, lays out and inserts templates that hold a single slot. The shared base does most
 * of the work, and three constant objects give it a template id, a slot subtype and a size rule.
 * create_with builds for level 0, so insertion stamps the caret's level on node and slot before
 * handing the node over, while read_body gets its level from the caller.
 */
#include "templates/ctempl_slot.h"

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_extent.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/settings/size_levels.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_layout.h"
#include "templates/ctempl_read.h"
#include "templates/template_moves.h"

namespace {

constexpr std::uint32_t slot_main = 0;
constexpr std::uint32_t slot_symbol = 4;

}  // namespace

const ctempl_equation ctempl_equation_behaviour{template_equation, slot_main, ctempl_size_rule::same_level};
const ctempl_slot_full ctempl_slot_full_behaviour{template_slot_full, slot_main, ctempl_size_rule::same_level};
const ctempl_slot_symbol ctempl_slot_symbol_behaviour{template_slot_symbol, slot_symbol,
                                                      ctempl_size_rule::operator_level};

std::uint32_t ctempl_single_slot::slot_level(std::uint32_t level) const {
  // Every rule but operator_level leaves the level unchanged, so an object built with script_level
  // would need its own case here to agree with apply_size_rule.
  return size_rule() == ctempl_size_rule::operator_level ? operator_size_level(level) : level;
}

ceq_ptr ctempl_single_slot::create_with(ceq_ptr list) const {
  ceq_ptr node(ceq::create(kind_template, id_, 0));
  ceq* const slot = ceq_set_children(node.get(), celem_box::create(slot_subtype_, slot_level(0)));
  ceq_set_children(slot, std::move(list));
  return node;
}

void ctempl_single_slot::layout(ceqn& eqn, ceq* node) const {
  ceq* const slot = node != nullptr ? node->child : nullptr;
  if (slot == nullptr) return;
  set_template_font(eqn, node, false);
  // The slot goes to the origin before the node is sized around it. The baseline then follows from
  // the slot's place: top 0 and slot baseline 14 give the template baseline 14.
  move_to_origin(slot);
  ceq_size_to_children(node);
  ceq_compute_extent(node);
  node->baseline = slot->box.top + slot->baseline;
}

ceq_ptr ctempl_single_slot::read_body(ceqn_import_mgr& reader, const qjf_list& /*items*/,
                                      std::uint32_t level) const {
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id_, level);
  ceq_set_children(node.get(), read_template_slot(reader, slot_subtype_, slot_level(level)));
  expect_template_byte(reader, '}');
  return node;
}

ceq_ptr ctempl_slot_full::create() const { return create_with(nullptr); }

ceq_ptr ctempl_slot_symbol::create() const { return create_with(nullptr); }

ceq_ptr ctempl_equation::create(ceq_ptr list) const { return create_with(std::move(list)); }

bool ctempl_slot_full::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  ceq_ptr node = create();
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node.get(), level);
  stamp_insert_format(editor, node->child, level);
  return insert_template_at_caret(editor, info, std::move(node));
}

bool ctempl_slot_symbol::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  ceq_ptr node = create();
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node.get(), level);
  // The slot takes the operator size while the node keeps the row's level, the same split
  // slot_level makes on reading. Stamping both alike would break it.
  stamp_insert_format(editor, node->child, operator_size_level(level));
  return insert_template_at_caret(editor, info, std::move(node));
}
