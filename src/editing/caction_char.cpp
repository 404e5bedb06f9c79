#include "editing/caction_char.h"

#include <new>
#include <utility>

#include "editing/cdo_rules.h"
#include "editing/ceqn_editor.h"
#include "editing/typed_char.h"
#include "model/elements/celem_accent.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_dash_letters.h"
#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"

caction_char::caction_char(ceqn_editor* editor) : ceqn_action(editor, type_id, true), typing_editor_(*editor) {}

bool caction_char::execute(std::uint16_t character, bool shift) {
  if (state != action_new || !type(character, shift)) return false;
  state = action_done;
  return true;
}

bool caction_char::add_char(std::uint16_t character, bool shift) {
  return state == action_done && type(character, shift);
}

bool caction_char::type(std::uint16_t character, bool shift) {
  // The model keeps the codes of Ð, Ñ, ĭ, ǐ and Ǒ for dashes: Ð is typed as its wide text, as the readers
  // hold it, the others as their letter under its accent, as the Accent palette puts it on the letter.
  if (const std::string_view wide = typed_wide_text(character); !wide.empty()) {
    auto info = std::make_unique<ceqn_do_info>();
    const std::uint32_t code =
        static_cast<std::uint32_t>(static_cast<std::uint8_t>(wide[0])) << 8 | static_cast<std::uint8_t>(wide[1]);
    return celem_char::insert_wide_at_caret(typing_editor_, *info, code) && keep(std::move(info));
  }
  const dash_code_letter letter = dash_code_letter_of(character);
  if (letter.letter == 0) return insert(character, shift);
  if (!insert(static_cast<std::uint16_t>(letter.letter), false)) return false;
  auto info = std::make_unique<ceqn_do_info>();
  ceq* const typed = cdo_element_before_caret(typing_editor_);
  if (celem_accent::append_to_char(typing_editor_, *info, typed, accent_above, letter.accent_type)) {
    keep(std::move(info));
  }
  return true;
}

std::string_view caction_char::typed_wide_text(std::uint16_t character) const {
  // An explicit face of the current format draws the wide text; else the wide text's own face does.
  const bool face_given = (static_cast<std::uint32_t>(typing_editor_.format_attributes) & flag_explicit_face) != 0;
  return dash_code_wide_text(character, face_given ? typing_editor_.format_font.view() : std::string_view());
}

bool caction_char::insert(std::uint16_t character, bool shift) {
  auto info = std::make_unique<ceqn_do_info>();
  return insert_typed_char(typing_editor_, *info, character, shift) && keep(std::move(info));
}

bool caction_char::keep(std::unique_ptr<ceqn_do_info> info) {
  if (info->record() == nullptr) return false;
  inserts_.push_back(std::make_unique<insert_undo>(typing_editor_, std::move(info)));
  refresh();
  inserts_.back()->keep_styles();
  return true;
}

void caction_char::refresh() {
  ceqn_editor& e = typing_editor_;
  e.extending = 0;
  ceq* from = e.caret_node;
  if (from == nullptr) from = e.caret_box->child != nullptr ? e.caret_box->child : e.caret_box;
  e.invalidate(from);
  e.refresh_after_change();
}

bool caction_char::undo() {
  if (state != action_done) return false;
  for (auto it = inserts_.rbegin(); it != inserts_.rend(); ++it) {
    if ((*it)->undo()) continue;
    // Put back what was already taken out, so that the command stays whole and done.
    for (auto back = it.base(); back != inserts_.end(); ++back) (*back)->redo();
    return false;
  }
  state = action_undone;
  return true;
}

bool caction_char::redo() {
  if (state != action_undone) return false;
  for (auto it = inserts_.begin(); it != inserts_.end(); ++it) {
    if ((*it)->redo()) continue;
    for (auto back = std::make_reverse_iterator(it); back != inserts_.rend(); ++back) (*back)->undo();
    return false;
  }
  state = action_done;
  return true;
}
