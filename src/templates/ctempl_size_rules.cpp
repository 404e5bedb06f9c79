/*
 * Pushes a new size level from a template node to its direct children. children_of turns a rule
 * into a short list of actions by position, apply_size_rule gathers that many children and then
 * acts on them, and set_slot_size_level hands a box the level through the behaviour of its kind.
 * Children are matched by position alone, so a template has to keep its slots and symbol in the
 * order the rule lists.
 */
#include "templates/ctempl_size_rules.h"

#include <array>
#include <cstddef>

#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/elements/celem_lookup.h"

namespace {

// What a rule does to the child at each position.
enum class child_level : std::uint8_t { slot_same, slot_script, slot_operator, symbol_same };

struct rule_children {
  // Only the first count entries carry meaning; the rest are value-initialised to slot_same and
  // must not be acted on.
  std::array<child_level, 3> children;
  std::size_t count;
};

rule_children children_of(ctempl_size_rule rule) {
  using enum child_level;
  switch (rule) {
    case ctempl_size_rule::same_level: return {{slot_same}, 1};
    case ctempl_size_rule::operator_level: return {{slot_operator}, 1};
    case ctempl_size_rule::script_level: return {{slot_script}, 1};
    case ctempl_size_rule::two_scripts: return {{slot_script, slot_script}, 2};
    case ctempl_size_rule::base_and_script: return {{slot_same, slot_script}, 2};
    case ctempl_size_rule::base_and_two_scripts: return {{slot_same, slot_script, slot_script}, 3};
    case ctempl_size_rule::box_and_symbol: return {{slot_same, symbol_same}, 2};
    case ctempl_size_rule::radicand_index_symbol: return {{slot_same, slot_script, symbol_same}, 3};
    case ctempl_size_rule::none: break;
  }
  return {{}, 0};
}

}  // namespace

void set_slot_size_level(ceq* slot, std::uint32_t level) {
  if (slot == nullptr || (slot->kind != kind_box && slot->kind != kind_multibox)) return;
  kind_behaviour(slot->kind)->set_size_level(slot, level);
}

void apply_size_rule(ctempl_size_rule rule, ceq* node, std::uint32_t level) {
  if (node == nullptr) return;
  const rule_children rule_set = children_of(rule);
  std::array<ceq*, 3> children{};
  ceq* child = node->child;
  for (std::size_t i = 0; i < rule_set.count; ++i, child = child->next) {
    // The children are all found before one is changed: base_and_two_scripts on a node with two
    // children stops at i = 2 and leaves both at their old level.
    if (child == nullptr) return;
    children[i] = child;
  }
  for (std::size_t i = 0; i < rule_set.count; ++i) {
    switch (rule_set.children[i]) {
      case child_level::slot_same: set_slot_size_level(children[i], level); break;
      case child_level::slot_script: set_slot_size_level(children[i], script_size_level(level)); break;
      case child_level::slot_operator: set_slot_size_level(children[i], operator_size_level(level)); break;
      case child_level::symbol_same: children[i]->reset_format(level); break;
    }
  }
}
