#pragma once

#include <cstdint>

class ceqn_do_info;
class ceqn_editor;

// Inserts a typed character at the caret through the element inserts: the Space key and the
// control codes 0-15 a space of the "Space2" type ("SpaceShift" with Shift held), "+", "-" and
// "=" their symbols, anything else a text character. Answers the insert's result.
bool insert_typed_char(ceqn_editor& editor, ceqn_do_info& info, std::uint16_t character, bool shift);
