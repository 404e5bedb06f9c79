#include "editing/ceqn_export_selection.h"

#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/editstate/ceqn_selection_copy.h"

// Two ends in one box, and two lines of one multi-line box, are put in order by the editor's own
// rule (ceqn_edit_state::selection_range: the fewer previous siblings first) rather than by the
// left or top edges of their layout boxes: a node not laid out since it was read or pasted has no
// edges to trust, and two distinct nodes with equal edges (zero width, nudged) would lose a run
// that is really selected.

namespace {

bool is_part_of_template_or_char(const ceq* node) {
  return node != nullptr && node->parent != nullptr &&
         (node->parent->kind == kind_template || node->parent->kind == kind_char);
}

// The two boxes of a selection across lines must be lines of one multi-line box: the walk over
// the lines between them follows sibling links from one to the other.
bool are_lines_of_one_multibox(const ceqn_node_range& range) {
  const ceq* const lines = range.start_box->parent;
  return lines != nullptr && lines->kind == kind_multibox && range.end_box->parent == lines;
}

}  // namespace

bool write_selection(ceqn_export_mgr& writer, const ceqn_editor& editor, mystring& out) {
  if (editor.has_selection == 0) return false;
  if (is_part_of_template_or_char(editor.caret_node)) return false;
  ceq* const anchor_box = editor.sel_anchor_box;
  if (anchor_box != nullptr && anchor_box == editor.sel_end_box && anchor_box->child == nullptr) return false;
  ceqn_node_range range;
  if (!editor.selection_range(range) || range.start_box == nullptr || range.end_box == nullptr) return false;
  const bool whole_multibox = anchor_box->kind == kind_multibox;
  if (!whole_multibox && range.start_box != range.end_box && !are_lines_of_one_multibox(range)) return false;
  writer.write_range_document(editor, range, whole_multibox ? anchor_box : nullptr, out);
  return true;
}
