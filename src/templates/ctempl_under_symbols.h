#pragma once

#include <cstdint>

class cvariable_hbrace;
class cvariable_rule;

// The symbols a bar under a slot (template 45) may hold: a brace is sized to the slot, a rule to
// the slot's width and the line thickness.
struct under_symbol {
  std::int32_t code;
  const cvariable_hbrace* brace;
  const cvariable_rule* rule;
};

// The row of a stretchy code; null for a code a bar under a slot cannot hold.
const under_symbol* under_symbol_of(std::int32_t code);
