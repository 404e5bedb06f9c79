#include <cstdint>

#include "editing/ceqn_editor.h"
#include "model/ceq.h"
#include "model/ceqn_export_mgr.h"
#include "model/ceqn_selection_copy.h"
#include "model/qjf_writer.h"

// The editor's selection as a whole document. Two ends in one box, and two lines of one
// multi-line box, are put in order by the editor's own rule (ceqn_editor::selection_range: the
// fewer previous siblings first) rather than by the left or top edges of their layout boxes: a
// node not laid out since it was read or pasted has no edges to trust, and two distinct nodes
// with equal edges (zero width, nudged) would lose a run that is really selected.

namespace {

// Attribute positions of a selection's boxes and of the multi-line box around its lines.
constexpr std::uint32_t selection_box_mask = 0x7c0802;
constexpr std::uint32_t selection_multibox_mask = 0x2;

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

bool ceqn_export_mgr::write_selection(const ceqn_editor& editor, mystring& out) {
  if (editor.has_selection == 0) return false;
  if (is_part_of_template_or_char(editor.caret_node)) return false;
  ceq* const anchor_box = editor.sel_anchor_box;
  if (anchor_box != nullptr && anchor_box == editor.sel_end_box && anchor_box->child == nullptr) return false;
  ceqn_node_range range;
  if (!editor.selection_range(range) || range.start_box == nullptr || range.end_box == nullptr) return false;
  const bool whole_multibox = anchor_box->kind == kind_multibox;
  if (!whole_multibox && range.start_box != range.end_box && !are_lines_of_one_multibox(range)) return false;

  fonts_.clear();
  mystring content;
  qjf_append(content, "\\CONTENT\r{\r");
  if (whole_multibox) {
    write_element(content, anchor_box, nullptr);
  } else if (range.start_box == range.end_box) {
    write_selected_run(content, range);
  } else {
    write_selected_lines(content, range);
  }
  qjf_append(content, "\r}\r");
  finish_document(editor, content, out);
  return true;
}

void ceqn_export_mgr::write_box_piece(mystring& out, const ceq* box, ceq* first, ceq* last) {
  qjf_append(out, "\\B");
  write_attributes(out, box, selection_box_mask);
  qjf_append(out, "{");
  for (ceq* node = first; node != nullptr;) node = write_element(out, node, last);
  qjf_append(out, "}");
}

void ceqn_export_mgr::write_selected_run(mystring& out, const ceqn_node_range& range) {
  ceq* const box = range.start_box;
  // The first end's node stands before the run (null: the start of the box, and with a null
  // second end too, the whole content); two ends at one node select nothing.
  if (range.start_node == nullptr) {
    write_box_piece(out, box, box->child, range.end_node);
  } else if (range.start_node == range.end_node) {
    write_box_piece(out, box, nullptr, nullptr);
  } else {
    write_box_piece(out, box, range.start_node->next, range.end_node);
  }
}

void ceqn_export_mgr::write_selected_lines(mystring& out, const ceqn_node_range& range) {
  ceq* const upper = range.start_box;
  ceq* const lower = range.end_box;
  std::int32_t pieces = upper->child != nullptr ? 1 : 0;
  for (const ceq* line = upper->next; line != nullptr && line != lower; line = line->next) ++pieces;
  if (range.end_node != nullptr) ++pieces;
  const bool several = pieces >= 2;
  if (several) write_multibox_head(out, upper->parent, "\\M", selection_multibox_mask);
  if (upper->child != nullptr) {
    write_box_piece(out, upper, range.start_node != nullptr ? range.start_node->next : upper->child, nullptr);
  }
  for (ceq* line = upper->next; line != nullptr && line != lower; line = line->next) {
    write_element(out, line, nullptr);
  }
  if (range.end_node != nullptr) write_box_piece(out, lower, lower->child, range.end_node);
  if (several) qjf_append(out, "}");
}
