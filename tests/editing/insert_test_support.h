#pragma once

#include <memory>
#include <string>
#include <utility>

#include "editing/ceqn_editor.h"
#include "model/caction_blockdelete.h"
#include "model/ceq.h"
#include "model/ceqn_do_info.h"
#include "model/ceqn_export_mgr.h"
#include "model/cinfo_do_insert.h"

// The own text of the whole equation: its root element as the writer writes it.
inline std::string own_text(const ceqn_editor& editor) {
  ceqn_export_mgr writer;
  mystring out;
  writer.write_element(out, editor.root(), nullptr);
  return std::string(out.view());
}

// The child at an index of a node (0 the first); null when there is none.
inline ceq* child_at(const ceq* node, int index) {
  ceq* c = node != nullptr ? node->child : nullptr;
  for (; c != nullptr && index > 0; --index) c = c->next;
  return c;
}

// A selection as the selection commands leave it: the moving end at the caret.
inline void select_range(ceqn_editor& editor, ceq* anchor_box, ceq* anchor_node, ceq* end_box, ceq* end_node) {
  editor.sel_anchor_box = anchor_box;
  editor.sel_anchor_node = anchor_node;
  editor.sel_end_box = end_box;
  editor.sel_end_node = end_node;
  editor.caret_box = end_box;
  editor.caret_node = end_node;
  editor.has_selection = 1;
}

// The nested deletion an insert result holds, taken out of it.
template <class Record>
std::unique_ptr<caction_blockdelete> take_deletion(const ceqn_do_info& info) {
  auto* const record = dynamic_cast<Record*>(info.record());
  return record != nullptr ? std::move(record->deletion) : nullptr;
}

// Lays the edited equation out as the inserting command does after an insert.
inline void lay_out_after_insert(ceqn_editor& editor) {
  editor.invalidate(editor.caret_box);
  editor.update_layout(editor.root());
}
