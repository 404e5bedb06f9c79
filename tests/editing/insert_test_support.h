#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/editstate/cinfo_do_insert.h"

// The own text of the whole equation: its root element as the writer writes it. The tree must
// be sound.
inline std::string own_text(const ceqn_editor& editor) {
  EXPECT_EQ(ceq_check(editor.root()), "");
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
  EXPECT_EQ(ceq_check(editor.root()), "");
  editor.invalidate(editor.caret_box);
  editor.update_layout(editor.root());
}

// How a test calls one insert command, and where it puts the caret and selection before it.
using insert_call = std::function<bool(ceqn_editor&, ceqn_do_info&)>;
using insert_place = std::function<void(ceqn_editor&)>;

// The caret at the start of the root, as the editor leaves it.
inline void at_start(ceqn_editor&) {}

// "ab" of a root row starting "ab" selected, the caret after it.
inline void select_ab(ceqn_editor& e) { select_range(e, e.root(), nullptr, e.root(), child_at(e.root(), 1)); }

// An insert (of a template or an element) run as the inserting command runs it: the editor
// afterwards, its own text before the insert, whether the node went in, the kind of undo record
// it left, the node that record names, and the nested deletion of the replaced selection, owned
// as the command owns it. Null editor when the content does not read.
struct template_insert_run {
  std::unique_ptr<ceqn_editor> editor;
  std::string before;
  bool inserted = false;
  std::int32_t kind = ceqn_do_info::kind_none;
  const ceq* recorded = nullptr;
  std::unique_ptr<caction_blockdelete> deletion;
};

inline template_insert_run run_template_insert(std::string_view content, const insert_place& place,
                                               const insert_call& insert) {
  template_insert_run run;
  run.editor = editor_with_content(content);
  if (run.editor == nullptr) return run;
  place(*run.editor);
  run.before = own_text(*run.editor);
  ceqn_do_info info;
  run.inserted = insert(*run.editor, info);
  run.kind = info.kind();
  if (const auto* const record = dynamic_cast<const cinfo_do_insert*>(info.record())) run.recorded = record->inserted;
  run.deletion = take_deletion<cinfo_do_insert>(info);
  return run;
}
