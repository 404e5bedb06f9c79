/*
 * Holds the steps that fraction-like templates share: building a node with its slots and symbol,
 * turning settings into rule widths and nominal text heights, choosing a baseline, and inserting
 * with the caret in a chosen slot. The functions keep no state of their own and work on the nodes
 * passed in.
 */
#include "templates/ctempl_fraction_metrics.h"

#include <algorithm>
#include <memory>

#include "core/myfont.h"
#include "core/myrect.h"
#include "core/rounding.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_read.h"
#include "templates/template_alignment.h"
#include "templates/template_moves.h"
#include "templates/template_units.h"

namespace {

}  // namespace

ceq_ptr create_aligned_template(std::uint32_t id, std::span<const slot_role> slots, ceq_ptr symbol) {
  if (symbol == nullptr) return nullptr;
  ceq_ptr node(ceq::create(kind_template, id, 0));
  for (const slot_role& role : slots) ceq_append_child(node.get(), celem_box::create(role.subtype, role.level));
  attach_ralign(node.get());
  // The symbol goes in last, behind the slots. It is hung on node->child, so the list of slots
  // must not be empty.
  ceq_append_siblings(node->child, std::move(symbol));
  return node;
}

float nominal_ascent(const ceqn& eqn, float points) {
  // Together with nominal_descent this divides the scaled size: a displacement of 20 gives 80
  // percent above the baseline and 20 below.
  return scale_to_view(points, eqn.view_rate) * (100.0f - spacing_number(eqn, spacing_baseline_displacement)) / 100.0f;
}

float nominal_descent(const ceqn& eqn, float points) {
  return scale_to_view(points, eqn.view_rate) * spacing_number(eqn, spacing_baseline_displacement) / 100.0f;
}

std::int32_t rule_thickness(const ceqn& eqn, float r, bool bold, rule_rounding rounding) {
  // Bold widens before rounding: 1.8 with an adjustment of 50 is 2.7, which gives 3 rounded or 2
  // truncated. The result is at least 1.
  if (bold) r = r * (spacing_number(eqn, spacing_bold_line_adjustment) / 100.0f + 1.0f);
  const std::int32_t t = rounding == rule_rounding::rounded ? round_to_int(r) : trunc_to_int(r);
  return t <= 1 ? 1 : t;
}

void move_right(std::initializer_list<ceq*> nodes, std::int64_t dx) {
  for (ceq* node : nodes) move_box(node, dx, 0);
}

std::int32_t center_baseline(const myrect& box, const myfont& font) {
  const std::int64_t middle = (std::int64_t{box.top} + box.bottom) / 2;
  // The font's height is halved as an unsigned sum.
  const std::uint32_t half_height = static_cast<std::uint32_t>(font.ascent + font.descent) / 2;
  // Centres a text line on the box: middle 500, ascent 800 and descent 200 give 500 + 800 - 500 =
  // 800.
  return clamp_to_int(middle + font.ascent - std::int64_t{half_height});
}

std::int32_t bottom_baseline(const ceq* node, const ceq* slot) {
  const std::int32_t lowest = std::max(slot->baseline, ceq_max_baseline_at_level(slot, slot->size_index()));
  return clamp_to_int(std::int64_t{node->box.top} + lowest);
}

bool insert_with_caret_in(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr owned, ceq* caret_slot) {
  ceq* const node = owned.get();
  ceq* const before = caret_slot != nullptr ? caret_slot->prev : nullptr;
  // The chosen slot stands first during the insertion and goes back behind its old neighbour
  // afterwards. A slot that is already first has no neighbour and is not moved. After a failed
  // insertion the order is not restored, since the node has been handed over.
  if (before != nullptr) ceq_insert_before(node->child, ceq_detach(caret_slot));
  if (!insert_template_at_caret(editor, info, std::move(owned))) return false;
  if (before != nullptr) ceq_insert_after(before, ceq_detach(caret_slot));
  return true;
}

const ceq* first_line_of(const ceq* slot) {
  return slot->kind == kind_multibox && slot->child != nullptr ? slot->child : slot;
}

const ceq* last_line_of(const ceq* slot) {
  // A slot without separate lines counts as its own line, so the result is not null.
  if (slot->kind != kind_multibox || slot->child == nullptr) return slot;
  const ceq* line = slot->child;
  while (line->next != nullptr) line = line->next;
  return line;
}
