#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"

class ceq;
class ceqn_do_info;
class ceqn_editor;

// What the insert items share.

// "This feature is not supported yet." in an OK box.
void cdo_not_supported();
// The platform's error beep.
void cdo_beep();
// The element an accent item acts on: the node before the caret when there is no selection, else
// null.
ceq* cdo_element_before_caret(const ceqn_editor& editor);
// A text character (subtype 0) or symbol (subtype 2) for a preset: the style, the script size
// level of the current format when `script` is set (else the current level) and the current
// colour.
ceq_ptr cdo_preset_char(const ceqn_editor& editor, std::uint32_t subtype, std::uint32_t code, std::uint32_t style,
                     bool script);
// Makes a chain of nodes, owned through its first node, the content of an empty slot, or appends
// it to what the slot holds. Without a slot the chain is freed.
void cdo_fill_slot(ceq* slot, ceq_ptr chain);
// Puts an accent of the type across the character before the caret (position 4); beeps and
// answers false when there is a selection or the node before the caret is not a character.
bool cdo_strike(ceqn_editor& editor, ceqn_do_info& out, std::int32_t type);
