/*
 * Read-only walks through the sibling, child and parent links, plus tests on a node's kind and
 * template id. Upward searches start at the node itself and stop at the first match. The slot
 * searches go down through box containers until they meet a plain box, and may then switch to a
 * neighbouring slot under the western setting. The baseline search instead visits a whole chain
 * and adds up box offsets on the way back.
 */
#include "model/tree/ceq_search.h"

#include <algorithm>
#include <array>

#include "model/tree/ceq.h"
#include "platform/services.h"

namespace {

// Templates whose editable slots come in the other order while numerators come first.
constexpr std::array<std::uint32_t, 5> stacked_templates{6, 7, 40, 52, 55};

bool western_setting() { return platform::current_services().state.settings.western == 1; }

bool is_box_like(const ceq* node) {
  return node->kind == kind_box || node->kind == kind_multibox || node->kind == kind_rowbox;
}

bool in_stacked_template(const ceq* box) {
  const ceq* const parent = box->parent;
  return parent != nullptr && parent->kind == kind_template &&
         std::find(stacked_templates.begin(), stacked_templates.end(), parent->subtype) !=
             stacked_templates.end();
}

// Looks from the given node forward, not from the start of its chain, and keeps the latest match.
ceq* last_box_like(ceq* node) {
  ceq* found = nullptr;
  for (ceq* n = node; n != nullptr; n = n->next) {
    if (is_box_like(n)) found = n;
  }
  return found;
}

ceq* first_box_like(ceq* node) {
  for (ceq* n = node; n != nullptr; n = n->next) {
    if (is_box_like(n)) return n;
  }
  return nullptr;
}

}  // namespace

ceq* ceq_first_sibling(ceq* node) {
  if (node == nullptr) return nullptr;
  while (node->prev != nullptr) node = node->prev;
  return node;
}

ceq* ceq_last_sibling(ceq* node) {
  if (node == nullptr) return nullptr;
  while (node->next != nullptr) node = node->next;
  return node;
}

ceq* ceq_nth_child(const ceq* parent, std::int32_t index) {
  if (parent == nullptr || index < 0) return nullptr;
  ceq* n = parent->child;
  // The index counts down as the walk advances: index 2 takes two steps and answers the third
  // child, and a chain that ends sooner leaves n null.
  for (; n != nullptr && index > 0; --index) n = n->next;
  return n;
}

int ceq_count_siblings(const ceq* node) {
  if (node == nullptr) return 0;
  while (node->prev != nullptr) node = node->prev;
  int count = 0;
  for (; node != nullptr; node = node->next) ++count;
  return count;
}

ceq* ceq_enclosing_template(ceq* node) {
  const std::int32_t template_kind[] = {kind_template};
  return ceq_find_kind_up(node, template_kind);
}

ceq* ceq_find_template_up(ceq* node, std::span<const std::uint32_t> ids) {
  if (ids.empty()) return nullptr;
  for (; node != nullptr; node = node->parent) {
    if (node->kind == kind_template && std::find(ids.begin(), ids.end(), node->subtype) != ids.end()) {
      return node;
    }
  }
  return nullptr;
}

ceq* ceq_find_template_id_up(ceq* node, std::uint32_t id) {
  // The one-element span points at the parameter itself, which outlives the call.
  return ceq_find_template_up(node, std::span<const std::uint32_t>(&id, 1));
}

ceq* ceq_find_kind_up(ceq* node, std::span<const std::int32_t> kinds) {
  for (; node != nullptr; node = node->parent) {
    if (std::find(kinds.begin(), kinds.end(), node->kind) != kinds.end()) return node;
  }
  return nullptr;
}

bool ceq_is_script_template(const ceq* node) {
  // The range test needs the script template ids to stay consecutive; an unrelated id placed
  // between the two ends would count as a script.
  return node != nullptr && node->kind == kind_template && node->subtype >= template_subscript_superscript &&
         node->subtype <= template_lsuperscript;
}

bool ceq_is_template_or_char_part(const ceq* node) {
  return node != nullptr && node->parent != nullptr &&
         (node->parent->kind == kind_template || node->parent->kind == kind_char);
}

bool ceq_is_fraction_template(const ceq* node) {
  return node != nullptr && node->kind == kind_template && node->subtype >= template_vertical_fraction &&
         node->subtype <= template_slash_fraction;
}

// Kinds outside the list are passed by only when they are script templates, so an ordinary
// template or a char stops the search for a base.
bool ceq_is_passed_by_scripts(const ceq* node) {
  switch (node->kind) {
    case kind_mathstrut:
    case kind_mathstrut_ascent:
    case kind_mathstrut_descent:
    case kind_align:
    case kind_tab:
    case kind_space:
    case kind_hfill:
      return true;
    default:
      return ceq_is_script_template(node);
  }
}

ceq* ceq_first_box(ceq* node, bool western) {
  // Each round enters the first box-like node's children until a plain box turns up, so a multibox
  // or rowbox is never answered itself. There is no way back: if the first container holds nothing
  // box-like, the answer is null even when a later sibling has a box. Templates are not entered.
  for (ceq* found = first_box_like(node); found != nullptr; found = first_box_like(found->child)) {
    if (found->kind != kind_box) continue;
    // In template 6 with slot boxes A and B in that order, A is found first and B is answered when
    // western is set. If no plain box directly follows, the found one stands.
    if (western && in_stacked_template(found) && found->next != nullptr &&
        found->next->kind == kind_box) {
      return found->next;
    }
    return found;
  }
  return nullptr;
}

ceq* ceq_last_box(ceq* node, bool western) {
  for (ceq* found = last_box_like(node); found != nullptr; found = last_box_like(found->child)) {
    if (found->kind != kind_box) continue;
    // Mirror of the first-box case: the last slot is found, and the plain box just before it is
    // answered.
    if (western && in_stacked_template(found) && found->prev != nullptr &&
        found->prev->kind == kind_box) {
      return found->prev;
    }
    return found;
  }
  return nullptr;
}

ceq* ceq_first_box(ceq* node) { return ceq_first_box(node, western_setting()); }

ceq* ceq_last_box(ceq* node) { return ceq_last_box(node, western_setting()); }

std::int32_t ceq_max_baseline_at_level(const ceq* list, std::uint32_t level) {
  if (list == nullptr) return 0;
  while (list->prev != nullptr) list = list->prev;
  // Starting at 0 means that a chain without a matching box, or with baselines only above the
  // origin, answers 0.
  std::int32_t result = 0;
  for (const ceq* n = list; n != nullptr; n = n->next) {
    const bool box_at_level = n->kind == kind_box && n->size_index() == level;
    if (box_at_level) result = std::max(result, n->box.top + n->baseline);
    // A plain box at another level is not entered, so matching boxes nested inside it do not
    // count.
    const bool descends = box_at_level || n->kind == kind_multibox || n->kind == kind_rowbox ||
                          n->kind == kind_template || n->kind == kind_largeop;
    // The inner result is measured from the top of n, so n's own top is added at each step up. A
    // box with top 20 and baseline 12 inside a multibox with top 100 gives 32 inside and 132
    // outside.
    if (descends) result = std::max(result, n->box.top + ceq_max_baseline_at_level(n->child, level));
  }
  return result;
}
