#pragma once

#include <cstdint>

class ceq;

// How a template hands a new size level down to its children. A slot (box or multi-line box) is
// set through its own set-size-level walk, a stretchy symbol is reset to the level.
enum class ctempl_size_rule : std::uint8_t {
  none,                   // the template has a rule of its own
  same_level,             // the only slot: the level
  operator_level,         // the only slot: operator_size_level of the level
  script_level,           // the only slot: script_size_level of the level
  two_scripts,            // both slots: script_size_level of the level
  base_and_script,        // first slot: the level; second: script_size_level of it
  base_and_two_scripts,   // first slot: the level; second and third: script_size_level of it
  box_and_symbol,         // first slot: the level; second child reset to the level
  radicand_index_symbol,  // slot: the level; index: script_size_level of it; symbol reset
};

// Applies the rule to the template's children; does nothing when a child the rule expects is
// missing.
void apply_size_rule(ctempl_size_rule rule, ceq* node, std::uint32_t level);
// Sets a slot box or multi-line box, and everything in it, to the level.
void set_slot_size_level(ceq* slot, std::uint32_t level);
