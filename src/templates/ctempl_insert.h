#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"

class ceq;
class ceqn_edit_state;
class ceqn_do_info;

// The steps every template insert at the caret shares.

// The size level of the editor's current format.
std::uint32_t insert_format_level(const ceqn_edit_state& editor);
// Gives a new node the editor's current format: the level, the explicit-size flag 0x2 exactly when
// the current format carries it, and the current colour.
void stamp_insert_format(const ceqn_edit_state& editor, ceq* node, std::uint32_t level);
// The shared steps of a template insert, for a template that its class has built (create), filled
// (what the insert stores in the info record) and stamped: drops or replaces the selection
// ("KeepSelection"), records the undo information in `info`, moves a kept selection into the first
// slot, links the template at the caret and puts the caret into the first slot. Owns the node: on
// false it is freed and the equation is unchanged.
bool insert_template_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node);
// insert_template_at_caret for a template of two children, after the template and both children
// take the editor's current format. False for a null node.
bool insert_stamped(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node);
