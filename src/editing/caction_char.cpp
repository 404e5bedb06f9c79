#include "editing/caction_char.h"

#include <new>
#include <utility>

#include "editing/ceqn_editor.h"
#include "editing/typed_char.h"
#include "model/tree/ceq.h"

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
  auto info = std::make_unique<ceqn_do_info>();
  if (!insert_typed_char(typing_editor_, *info, character, shift) || info->record() == nullptr) return false;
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
