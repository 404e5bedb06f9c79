#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "core/mystring.h"
#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/cinfo.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_list.h"
#include "model/owntext/qjf_writer.h"
#include "stretchy/cvariable_bar.h"
#include "stretchy/cvariable_rule.h"
#include "templates/ctempl_matrix.h"
#include "templates/ctempl_read.h"

// The matrix's text form: "(47,rows,columns,row alignment,column alignment[,flags]){", the rule
// groups "\HL(code,row,first column,last column[,colour])" and "\VL(code,column,first row,last
// row[,colour])", one "\R" group per column, "}".

namespace {

constexpr std::uint32_t matrix_items = 5;
constexpr std::uint32_t flags_item = 5;
constexpr std::uint32_t rule_items = 4;
constexpr std::uint32_t rule_color_item = 4;
// Bits of the flag value.
constexpr std::int32_t same_width_bit = 2;
constexpr std::int32_t second_flag_bit = 1;

std::int32_t cells_in(const ceq* column) {
  std::int32_t count = 0;
  for (const ceq* cell = column->child; cell != nullptr; cell = cell->next) ++count;
  return count;
}

// One rule group after its command word. The line under row i (or right of column i) must be one
// the matrix has; a further group for the same entry adds a run along it.
void read_rule(ceqn_import_mgr& reader, ceq* matrix, cinfo_matrix& info, std::uint32_t level, bool horizontal) {
  qjf_list items;
  if (reader.read_list('(', ')', items) < rule_items) throw qjf_error_syntax;
  const std::int32_t index = template_argument(items, 1);
  const std::int32_t first = template_argument(items, 2);
  const std::int32_t last = template_argument(items, 3);
  const std::int32_t color = items.count() > rule_color_item ? template_argument(items, rule_color_item) : 0;
  if (index < 0 || index >= (horizontal ? info.rows : info.columns)) throw qjf_error_syntax;
  // The line is always a single rule, whatever code the group names.
  const ceqn_element& line_class = horizontal ? static_cast<const ceqn_element&>(cvariable_horizontal_line_behaviour)
                                              : static_cast<const ceqn_element&>(cvariable_vertical_line_behaviour);
  ceq_ptr line = line_class.read_body(reader, items, level);
  line->parent = matrix;
  line->set_color(static_cast<std::uint32_t>(color));
  if (!info.add_run(horizontal, index, first, last, std::move(line))) throw qjf_error_syntax;
}

// One "\R" group after its command word: a column of exactly `rows` cells. The column takes the
// matrix's alignments, as the layout gives them, so that a tree written without a layout writes
// what a laid-out one does.
ceq_ptr read_column(ceqn_import_mgr& reader, std::uint32_t level, std::int32_t rows, const cinfo_matrix& matrix) {
  ceq_ptr column(celem_rowbox_behaviour.read_element(reader, level));
  if (column == nullptr || cells_in(column.get()) != rows) throw qjf_error_syntax;
  if (auto* const values = ceq_info_as<cinfo_multibox>(column.get()); values != nullptr) {
    values->first = matrix.column_align;
    values->second = matrix.row_align;
  }
  return column;
}

void append_run(mystring& text, std::string_view word, std::int32_t index, std::int32_t first, std::int32_t last,
                const ceq& line) {
  qjf_append(text, word);
  qjf_append(text, "(");
  text.append_unsigned(line.subtype);
  for (const std::int32_t value : {index, first, last}) {
    qjf_append(text, ",");
    text.append_int(value);
  }
  if (line.color() != 0) {
    qjf_append(text, ",");
    text.append_unsigned(line.color());
  }
  qjf_append(text, ")");
}

// One group per run of the entry, the first run first.
void append_rule(mystring& text, std::string_view word, std::int32_t index, const cinfo_matrix_rule& rule) {
  append_run(text, word, index, rule.first, rule.last, *rule.node);
  for (const cinfo_matrix_run& run : rule.more) {
    if (run.node != nullptr) append_run(text, word, index, run.first, run.last, *run.node);
  }
}

}  // namespace

ceq_ptr ctempl_matrix::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                 std::uint32_t level) const {
  if (items.count() < matrix_items) throw qjf_error_syntax;
  const std::int32_t rows = template_argument(items, 1);
  const std::int32_t columns = template_argument(items, 2);
  const std::int32_t row_align = template_argument(items, 3);
  const std::int32_t column_align = template_argument(items, 4);
  const std::int32_t flags = items.count() > flags_item ? template_argument(items, flags_item) : 0;
  if (!valid_count(rows) || !valid_count(columns)) throw qjf_error_syntax;

  ceq_ptr node = new_template_node(template_matrix, level);
  auto* const info = new cinfo_matrix;
  node->set_info(std::unique_ptr<ceq_info>(info));
  info->rows = rows;
  info->columns = columns;
  info->row_align = row_align;
  info->column_align = column_align;
  // Only the values 1 to 3 carry flags.
  if (flags >= 1 && flags <= 3) {
    info->same_width = (flags & same_width_bit) != 0 ? 1 : 0;
    info->second_flag = (flags & second_flag_bit) != 0 ? 1 : 0;
  }

  expect_template_byte(reader, '{');
  std::int32_t columns_read = 0;
  while (true) {
    if (take_template_command(reader, "\\HL")) {
      read_rule(reader, node.get(), *info, level, true);
    } else if (take_template_command(reader, "\\VL")) {
      read_rule(reader, node.get(), *info, level, false);
    } else if (columns_read < columns && take_template_command(reader, "\\R")) {
      ceq_append_child(node.get(), read_column(reader, level, rows, *info));
      ++columns_read;
    } else {
      throw qjf_error_syntax;
    }
    reader.skip_white_space();
    if (reader.stream()->peek() == '}') break;
  }
  reader.stream()->get();
  if (columns_read != columns) throw qjf_error_syntax;
  return node;
}

ceq* ctempl_matrix::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  const auto* const info = ceq_info_as<cinfo_matrix>(node);
  if (info == nullptr) return ctempl::write(writer, text, node);
  qjf_append(text, "\\T");
  writer.write_attributes(text, node, flag_explicit_level);
  qjf_append(text, "(");
  text.append_unsigned(node->subtype);
  for (const std::int32_t value : {info->rows, info->columns, info->row_align, info->column_align}) {
    qjf_append(text, ",");
    text.append_unsigned(static_cast<std::uint32_t>(value));
  }
  const std::int32_t flags = (info->same_width != 0 ? same_width_bit : 0) + (info->second_flag != 0 ? second_flag_bit : 0);
  if (flags > 0) {
    qjf_append(text, ",");
    text.append_int(flags);
  }
  qjf_append(text, "){");
  for (std::int32_t i = 0; i < std::min(info->rows, max_lines); ++i) {
    const cinfo_matrix_rule& rule = info->get_hline(i);
    if (rule.node != nullptr) append_rule(text, "\\HL", i, rule);
  }
  for (std::int32_t i = 0; i < std::min(info->columns, max_lines); ++i) {
    const cinfo_matrix_rule& rule = info->get_vline(i);
    if (rule.node != nullptr) append_rule(text, "\\VL", i, rule);
  }
  writer.write_children(text, node);
  qjf_append(text, "}");
  return node->next;
}
