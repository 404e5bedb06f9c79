/*
 * Routes one typed character to the space or the character insert and passes its result back.
 * Shift matters only for spaces, where it selects which of the two configured types is used.
 */
#include "editing/typed_char.h"

#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_controls.h"
#include "model/settings/symbol_ids.h"
#include "platform/services.h"

namespace {

constexpr std::uint16_t last_control_code = 15;

}  // namespace

bool insert_typed_char(ceqn_editor& editor, ceqn_do_info& info, std::uint16_t character, bool shift) {
  // Codes 0 to 15 share the path of the space, so they never arrive as text.
  if (character <= last_control_code || character == ' ') {
    const platform::app_settings& settings = platform::current_services().state.settings;
    const int type = shift ? settings.shift_space_type : settings.space_type;
    return celem_space::insert_at_caret(editor, info, static_cast<std::uint32_t>(type));
  }
  // These three go in by symbol id as char_symbol; other characters keep their own code as
  // char_text.
  switch (character) {
    case '+': return celem_char::insert_at_caret(editor, info, char_symbol, symbol_plus);
    case '-': return celem_char::insert_at_caret(editor, info, char_symbol, symbol_minus);
    case '=': return celem_char::insert_at_caret(editor, info, char_symbol, symbol_equal);
    default: return celem_char::insert_at_caret(editor, info, char_text, character);
  }
}
