/*
 * Prints a node tree as indented text, one line a node. write_layout walks the tree and leaves
 * each line to write_node; what hangs on a node's info and not on its child list is printed ahead
 * of the children. A null node prints nothing, so absent phantom content needs no test of its own.
 */
#include "eqtool_layout.h"

#include <charconv>
#include <string>

#include "model/tree/ceq.h"
#include "model/tree/cinfo.h"

namespace {

// Numbers in the "C" form whatever the stream's locale.
void write_number(std::ostream& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and its error code is not tested.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.write(digits, result.ptr - digits);
}

void write_rect(std::ostream& out, const myrect& r) {
  out << '(';
  write_number(out, r.left);
  out << ',';
  write_number(out, r.top);
  out << ',';
  write_number(out, r.right);
  out << ',';
  write_number(out, r.bottom);
  out << ')';
}

void write_node(std::ostream& out, const ceq& node, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node_kind_name(node.kind);
  if (node.kind == kind_template || node.kind == kind_stretchy) {
    out << ' ';
    write_number(out, node.subtype);
  }
  out << " box";
  write_rect(out, node.box);
  out << " baseline ";
  write_number(out, node.baseline);
  out << " extent";
  write_rect(out, node.extent);
  out << '\n';
}

}  // namespace

void write_layout(std::ostream& out, const ceq* node, int depth) {
  if (node == nullptr) return;
  write_node(out, *node, depth);
  if (const auto* const info = node->kind == kind_char ? ceq_info_as<cinfo_char>(node) : nullptr) {
    // Accents are chained through next_accent, apart from the child list. They go to write_node
    // directly, so nothing below an accent is printed.
    for (const ceq* accent = info->first_attached; accent != nullptr; accent = accent->next_accent()) {
      write_node(out, *accent, depth + 1);
    }
  }
  if (const auto* const phantom = ceq_info_as<cinfo_phantom>(node)) write_layout(out, phantom->content.get(), depth + 1);
  if (const auto* const matrix = ceq_info_as<cinfo_matrix>(node)) {
    for (int i = 0; i < cinfo_matrix::rule_count; ++i) {
      // A rule slot may be empty and is then skipped. Horizontal rules are printed before the
      // vertical ones.
      if (const ceq* const line = matrix->hline_node(i)) write_layout(out, line, depth + 1);
    }
    for (int i = 0; i < cinfo_matrix::rule_count; ++i) {
      if (const ceq* const line = matrix->vline_node(i)) write_layout(out, line, depth + 1);
    }
  }
  for (const ceq* child = node->child; child != nullptr; child = child->next) write_layout(out, child, depth + 1);
}
