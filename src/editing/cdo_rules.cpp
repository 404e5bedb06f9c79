/*
 * Supplies the steps that insert items share: messages and beeps through the platform prompter,
 * preset characters, slot filling and the accent strike. A node made by cdo_preset_char is owned
 * by its ceq_ptr, which cdo_fill_slot can take over and pass on to ceq_append_child. cdo_strike
 * gets its target from cdo_element_before_caret and beeps when that is no character.
 */
#include "editing/cdo_rules.h"

#include <utility>

#include "editing/ceqn_editor.h"
#include "model/elements/celem_accent.h"
#include "model/elements/celem_char.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "platform/prompt.h"
#include "platform/services.h"

void cdo_not_supported() {
  platform::current_services().prompter.show("This feature is not supported yet.", platform::message_buttons::ok,
                                             platform::message_icon::none);
}

void cdo_beep() { platform::current_services().prompter.beep(); }

ceq* cdo_element_before_caret(const ceqn_editor& editor) {
  return editor.has_selection != 0 ? nullptr : editor.caret_node;
}

ceq_ptr cdo_preset_char(const ceqn_editor& editor, std::uint32_t subtype, std::uint32_t code, std::uint32_t style,
                        bool script) {
  ceq_ptr node(celem_char::create(subtype, code));
  const auto level = static_cast<std::uint32_t>(editor.format_size_level);
  node->style = style;
  node->level = script ? script_size_level(level) : level;
  node->set_color(static_cast<std::uint32_t>(editor.format_color));
  node->set_flags(flag_new | flag_changed, true);
  return node;
}

void cdo_fill_slot(ceq* slot, ceq_ptr chain) {
  // A selection the template insert moved into the slot stays in front of the preset.
  ceq_append_child(slot, std::move(chain));
}

bool cdo_strike(ceqn_editor& editor, ceqn_do_info& out, std::int32_t type) {
  ceq* const chr = cdo_element_before_caret(editor);
  // The null test must come first, since kind is read through the pointer and a selection yields
  // null.
  if (chr == nullptr || chr->kind != kind_char) {
    cdo_beep();
    return false;
  }
  return celem_accent::append_to_char(editor, out, chr, accent_overlay, type);
}
