/*
 * Finds the behaviour object for a node. Most kinds index a fixed table here; templates and
 * stretchy symbols index, by the node's subtype, tables that are registered at start. Those two
 * paths abort until both tables are registered, while the fixed kinds work without them.
 */
#include "model/elements/celem_lookup.h"

#include <array>
#include <cstddef>

#include "core/invariant.h"
#include "model/elements/celem_kinds.h"
#include "model/tree/ceq.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// Rows in kind order from kind 1; templates and stretchy symbols are looked up per node.
constexpr std::array<const ceqn_element*, 21> kinds = {
    &celem_box_behaviour,                // 1
    &celem_multibox_behaviour,           // 2
    &celem_rowbox_behaviour,             // 3
    nullptr,                             // 4 template: by template id
    &celem_char_behaviour,               // 5
    &celem_accent_behaviour,             // 6
    nullptr,                             // 7 stretchy symbol: by stretchy code
    &celem_largeop_behaviour,            // 8
    &celem_widesymbol_behaviour,         // 9
    &celem_integral_behaviour,           // 10
    &celem_mathstrut_behaviour,          // 11
    &celem_vphantom_behaviour,           // 12
    &celem_hphantom_behaviour,           // 13
    &celem_align_behaviour,              // 14
    &celem_tab_behaviour,                // 15
    &celem_space_behaviour,              // 16
    &celem_hfill_behaviour,              // 17
    &celem_mathstrut_ascent_behaviour,   // 18
    &celem_mathstrut_descent_behaviour,  // 19
    &celem_mathstrut_h_behaviour,        // 20
    &celem_linespace_behaviour,          // 21
};

// Views of the registrants' arrays, not copies: the arrays must live as long as lookups are made.
std::span<const ceqn_element* const> registered_templates;
std::span<const ceqn_element* const> registered_variables;
const ceqn_element* unknown_variable = nullptr;

}  // namespace

void register_template_behaviours(std::span<const ceqn_element* const, template_id_count> table) {
  registered_templates = table;
}

void register_variable_behaviours(std::span<const ceqn_element* const, stretchy_code_count> table,
                                  const ceqn_element* unknown_code) {
  registered_variables = table;
  unknown_variable = unknown_code;
}

void require_engine_started() {
  // Both tables are needed even when only one is about to be read.
  if (registered_templates.empty() || registered_variables.empty()) {
    invariant_failed("start_engine() called before the engine is used", __FILE__, __LINE__);
  }
}

const ceqn_element* template_behaviour(std::uint32_t id) {
  require_engine_started();
  // An id past the table gives null, and so does a null entry, so callers can't tell the two
  // apart.
  return id < registered_templates.size() ? registered_templates[id] : nullptr;
}

const ceqn_element* variable_behaviour(std::uint32_t code) {
  require_engine_started();
  // Tested ahead of the range check, which would turn 0xFFFFFFFF into null.
  if (code == static_cast<std::uint32_t>(stretchy_unknown)) return unknown_variable;
  return code < registered_variables.size() ? registered_variables[code] : nullptr;
}

const ceqn_element* kind_behaviour(std::int32_t kind) {
  // Kind 1 is at index 0 and kind 21 at index 20; 0 and 22 give null.
  if (kind < 1 || kind > static_cast<std::int32_t>(kinds.size())) return nullptr;
  return kinds[static_cast<std::size_t>(kind - 1)];
}

const ceqn_element* behaviour_of(const ceq* node) {
  if (node == nullptr) return nullptr;
  // Both per-node kinds are taken out first, because their rows in the kind table are null.
  if (node->kind == kind_template) return template_behaviour(node->subtype);
  if (node->kind == kind_stretchy) return variable_behaviour(node->subtype);
  return kind_behaviour(node->kind);
}
