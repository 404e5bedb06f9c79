#pragma once

#include "editing/ceqn_do.h"

class ceqn_do_info;
class ceqn_editor;

// An item that inserts one template through its class's insert operation, with the constant
// arguments its row of the group gives (codes, types, counts, styles).
template <const auto* behaviour, auto... arguments>
bool cdo_template(ceqn_editor& editor, ceqn_do_info& out) {
  return behaviour->insert_at_caret(editor, out, arguments...);
}
