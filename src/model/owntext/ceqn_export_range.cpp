/*
 * Turns a selection into a standalone document. The content is built first in a local string, as
 * one whole multi-line box, a run inside one box, or pieces of several lines, and finish_document
 * then puts the information and settings before it. That order matters because the settings list
 * the fonts gathered while the content is written.
 */
#include <cstdint>

#include "model/tree/ceq.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/editstate/ceqn_selection_copy.h"
#include "model/owntext/qjf_writer.h"

namespace {

// Attribute positions of a selection's boxes and of the multi-line box around its lines.
constexpr std::uint32_t selection_box_mask = 0x7c0802;
constexpr std::uint32_t selection_multibox_mask = 0x2;

}  // namespace

void ceqn_export_mgr::write_range_document(const ceqn& equation, const ceqn_node_range& range, ceq* whole_multibox,
                                           mystring& out) {
  fonts_.clear();
  mystring content;
  qjf_append(content, "\\CONTENT\r{\r");
  if (whole_multibox != nullptr) {
    write_element(content, whole_multibox, nullptr);
  } else if (range.start_box == range.end_box) {
    write_selected_run(content, range);
  } else {
    write_selected_lines(content, range);
  }
  qjf_append(content, "\r}\r");
  finish_document(equation, content, out);
}

void ceqn_export_mgr::write_box_piece(mystring& out, const ceq* box, ceq* first, ceq* last) {
  qjf_append(out, "\\B");
  write_attributes(out, box, selection_box_mask);
  qjf_append(out, "{");
  // write_element returns the node after what it wrote, which may cover several nodes, and null
  // once past last; stepping with node->next would write some twice.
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
    // With nodes a b c d, start a and end c, this writes b and c.
    write_box_piece(out, box, range.start_node->next, range.end_node);
  }
}

void ceqn_export_mgr::write_selected_lines(mystring& out, const ceqn_node_range& range) {
  ceq* const upper = range.start_box;
  ceq* const lower = range.end_box;
  // The count must match the pieces written below, since it decides on the "\M" wrapper. A filled
  // upper line followed directly by lower with a null end_node gives 1, so a bare "\B" is written;
  // one line between them gives 2.
  std::int32_t pieces = upper->child != nullptr ? 1 : 0;
  for (const ceq* line = upper->next; line != nullptr && line != lower; line = line->next) ++pieces;
  if (range.end_node != nullptr) ++pieces;
  const bool several = pieces >= 2;
  if (several) write_multibox_head(out, upper->parent, "\\M", selection_multibox_mask);
  if (upper->child != nullptr) {
    // If start_node is the line's last node, next is null and an empty box is written, still
    // counted as a piece.
    write_box_piece(out, upper, range.start_node != nullptr ? range.start_node->next : upper->child, nullptr);
  }
  for (ceq* line = upper->next; line != nullptr && line != lower; line = line->next) {
    write_element(out, line, nullptr);
  }
  if (range.end_node != nullptr) write_box_piece(out, lower, lower->child, range.end_node);
  if (several) qjf_append(out, "}");
}
