/*
 * Turns the parts of a TeX construct (scripts, big operators, fractions, roots, fences, accents,
 * matrices) into template nodes of the equation model. An action takes over the chains in its
 * tex_value arguments, boxes them into slots, and passes them to tex_template in the slot order of
 * the chosen template id. Most actions end in built, which applies the current font environment
 * and wraps the node as a value again. Scripts travel as one value made by tex_scripts until
 * script_boxes consumes it. A node that cannot be created is recorded in the context by tex_need,
 * and the null is then passed along.
 */
#include <new>
#include <vector>

#include "convert/import/tex/tex_actions.h"
#include "convert/import/tex/tex_flags.h"
#include "convert/import/tex/tex_grammar.hpp"
#include "convert/import/tex/tex_nodes.h"
#include "model/celem_controls.h"
#include "model/celem_rows.h"
#include "model/celem_widesymbol.h"
#include "model/ceq.h"
#include "model/ceq_free.h"
#include "model/ceq_link.h"
#include "model/ceqn_table.h"
#include "model/cinfo.h"

namespace {

// Bits of a script form. They combine, so 3 means that both scripts were given.
constexpr int has_lower = 1;
constexpr int has_upper = 2;
// An exclusive bound: 31 rows or columns pass, 32 are refused.
constexpr std::int32_t max_matrix_lines = 32;

// Walks the chain to find its last node, so it must be given the first one. A null chain gives a
// value with both ends null.
tex_value chain_value(ceq* first) {
  tex_value v;
  v.node = first;
  v.last = tex_chain_last(first);
  return v;
}

// tex_apply visits siblings but not children, so the contents of the node keep the fonts they got
// when they were built.
tex_value built(tex_parse_context& c, ceq* node) {
  tex_apply(c, node);
  return chain_value(node);
}

// Read the form before script_boxes runs, because that call resets the whole value and the form
// with it.
int script_form(const tex_value& scripts) { return scripts.number; }

// The template id of a form: lower only, upper only, both.
std::uint32_t by_form(int form, std::uint32_t lower, std::uint32_t upper, std::uint32_t both) {
  // Form 0 falls through to upper, so a caller needs at least one script or must test for 0 first,
  // as tex_operator_with_limits does.
  return form == (has_lower | has_upper) ? both : form == has_lower ? lower : upper;
}

// The script boxes in the model's order: lower first.
ceq* script_boxes(tex_parse_context& c, tex_value& scripts) {
  ceq* boxes = nullptr;
  // The bits decide, not the nodes: a script that was given but left no node still gets an empty
  // box, so the number of slots fits the template id.
  if ((scripts.number & has_lower) != 0) boxes = tex_box(c, scripts.node);
  if ((scripts.number & has_upper) != 0) boxes = tex_chain_join(boxes, tex_box(c, scripts.upper));
  // The chains belong to the boxes now. Clearing the value keeps them from being used or freed a
  // second time.
  scripts = tex_value{};
  return boxes;
}

// Passes a null node through, so it can wrap a tex_template call directly.
ceq* new_align(ceq* node, std::int32_t first) {
  if (node == nullptr) return nullptr;
  auto* const align = new (std::nothrow) cinfo_align;
  if (align != nullptr) align->first = first;
  node->info.reset(align);
  return node;
}

// A null base does not count as an empty box; base_and_scripts sends it down the ordinary path.
bool is_empty_box(const ceq* node) {
  return node != nullptr && node->next == nullptr && node->kind == kind_box && node->child == nullptr;
}

// A base whose last node is a function name that takes limits.
bool takes_limits(const ceq* base) {
  // Earlier nodes of the chain do not matter. A box is not opened either, so a function name
  // inside one does not count.
  const ceq* last = base;
  while (last != nullptr && last->next != nullptr) last = last->next;
  if (last == nullptr || last->kind != kind_char || last->style != 1) return false;
  const auto* const info = ceq_info_as<cinfo_char>(last);
  // A negative index has no entry in the function table and must be ruled out before the lookup.
  return info != nullptr && info->function_index >= 0 && ceqn_table::function_entry(info->function_index).flag == 0;
}

// The scripts sit beside the base, not around it: the base is unwrapped into the row and the
// script template follows as its sibling. An empty box leaves nothing to follow, so it is freed
// and ids 18 to 20 replace 15 to 17.
tex_value base_and_scripts(tex_parse_context& c, ceq* base, tex_value& scripts) {
  const int form = script_form(scripts);
  if (is_empty_box(base)) {
    ceq_free(base);
    return built(c, tex_template(c, by_form(form, 19, 20, 18), {script_boxes(c, scripts)}));
  }
  ceq* const chain = tex_unwrap(c, base);
  ceq* const node = tex_template(c, by_form(form, 16, 17, 15), {script_boxes(c, scripts)});
  // Only the script template gets the font here. Calling built on the joined chain would restyle
  // the nodes of the base as well.
  tex_apply(c, node);
  return chain_value(tex_chain_join(chain, node));
}

// Here the base goes inside the template, in slot 0 ahead of the scripts. The form is read in a
// statement of its own because script_boxes clears the scripts while the arguments are evaluated.
tex_value under_over(tex_parse_context& c, ceq* base, tex_value& scripts) {
  const int form = script_form(scripts);
  return built(c, tex_template(c, by_form(form, 22, 23, 21), {tex_box(c, base), script_boxes(c, scripts)}));
}

// Cells of one line, split at its alignment marks (the marks freed).
std::vector<ceq*> split_cells(ceq* line_content) {
  std::vector<ceq*> cells;
  tex_chain_builder cell;
  for (ceq* n = line_content; n != nullptr;) {
    // The successor is saved and the links are cleared first, because the builder expects single
    // unlinked nodes and a mark is freed on its own.
    ceq* const next = n->next;
    n->next = nullptr;
    n->prev = nullptr;
    n->parent = nullptr;
    if (n->kind == kind_align) {
      cells.push_back(cell.first);
      cell = tex_chain_builder{};
      ceq_free(n);
    } else {
      cell.add(n);
    }
    n = next;
  }
  // The last cell ends with the line, not with a mark, so n marks give n + 1 cells. The line "a &
  // b &" gives a, b and a null cell, and an empty line gives one null cell.
  cells.push_back(cell.first);
  return cells;
}

void free_cells(std::vector<std::vector<ceq*>>& rows) {
  for (auto& row : rows) {
    for (ceq* cell : row) ceq_free_chain(cell);
  }
}

// Consumes the group and stores its cells column by column, as the template wants them. The rows
// {a, b} and {c} become the columns {a, c} and {b, empty box}. The result is null when the matrix
// is too large.
ceq* matrix_from_group(tex_parse_context& c, ceq* group) {
  std::int32_t vertical = 1;
  std::int32_t horizontal = 0;
  std::vector<std::vector<ceq*>> rows;
  if (group->kind == kind_multibox) {
    // The multibox supplies the alignment only when its flag is set; otherwise the defaults 1 and
    // 0 stand.
    if (const auto* info = ceq_info_as<cinfo_multibox>(group); info != nullptr && (group->flags & tex_flag_alignment) != 0) {
      horizontal = info->first;
      vertical = info->second;
    }
    for (ceq* line = group->child; line != nullptr; line = line->next) rows.push_back(split_cells(tex_take_children(line)));
  } else {
    // A group that is not a multibox is a single row.
    rows.push_back(split_cells(tex_take_children(group)));
  }
  // The cells have been taken out by now, so freeing the group releases just the emptied
  // containers.
  ceq_free(group);
  std::size_t columns = 0;
  for (const auto& row : rows) columns = std::max(columns, row.size());
  if (rows.size() >= static_cast<std::size_t>(max_matrix_lines) || columns >= static_cast<std::size_t>(max_matrix_lines)) {
    free_cells(rows);
    // An earlier failure is kept, so the first cause is the one reported.
    if (c.action_failure == 0) c.action_failure = tex_failure_matrix_size;
    return nullptr;
  }
  ceq* const matrix = tex_template(c, template_matrix, {});
  auto* const info = new (std::nothrow) cinfo_matrix;
  if (matrix == nullptr || info == nullptr) {
    delete info;
    free_cells(rows);
    // Passing null only records the memory failure. The matrix returned next may still be a valid
    // template without columns, which the caller owns.
    tex_need(c, nullptr);
    return matrix;
  }
  matrix->info.reset(info);
  info->rows = static_cast<std::int32_t>(rows.size());
  info->columns = static_cast<std::int32_t>(columns);
  // The model keeps the vertical (row) alignment third and the horizontal (column) one fourth.
  info->row_align = vertical;
  info->column_align = horizontal;
  ceq* column_chain = nullptr;
  for (std::size_t col = 0; col < columns; ++col) {
    ceq* const column = tex_need(c, celem_rowbox::create(horizontal, vertical));
    if (column == nullptr) break;
    ceq* cells = nullptr;
    for (auto& row : rows) {
      ceq* const box = tex_new_box(c);
      if (box == nullptr) break;
      // A row shorter than the widest one keeps an empty box here, so the columns stay equally
      // long.
      if (col < row.size()) {
        ceq_set_children(box, row[col]);
        // The box owns the cell now; clearing the entry stops free_cells below from freeing it
        // again.
        row[col] = nullptr;
      }
      cells = tex_chain_join(cells, box);
    }
    ceq_set_children(column, cells);
    column_chain = tex_chain_join(column_chain, column);
  }
  free_cells(rows);
  ceq_set_children(matrix, column_chain);
  return matrix;
}

// A template of the content and a stretchy symbol, or with a second slot when one was given.
tex_value with_optional_slot(tex_parse_context& c, tex_value a, tex_value second, std::uint32_t id,
                             std::uint32_t id_with_second, std::int32_t symbol) {
  // A nonzero number marks a second argument that was given but left no node. It still gets its
  // slot, as an empty box.
  if (second.node == nullptr && second.number == 0) {
    return built(c, tex_template(c, id, {tex_box(c, a.node), tex_stretchy(c, symbol)}));
  }
  return built(c, tex_template(c, id_with_second, {tex_box(c, a.node), tex_box(c, second.node), tex_stretchy(c, symbol)}));
}

// The content must be a single node, normally a box: a longer chain would spill into the slots of
// the two stretchy symbols.
ceq* parentheses(tex_parse_context& c, ceq* content) {
  return new_align(tex_template(c, 0, {content, tex_stretchy(c, 3), tex_stretchy(c, 4)}), 0);
}

ceq* two_line_equation(tex_parse_context& c, ceq* a, ceq* b) {
  ceq* const multibox = tex_need(c, celem_multibox::create(0, 0));
  // The lines are boxed before the multibox is checked, so both operands have one owner and can be
  // freed together on failure.
  ceq* const lines = tex_chain_join(tex_box(c, a), tex_box(c, b));
  if (multibox == nullptr) {
    ceq_free_chain(lines);
    return nullptr;
  }
  ceq_set_children(multibox, lines);
  return tex_template(c, 51, {multibox});
}

}  // namespace

tex_value tex_scripts(tex_value lower, tex_value upper, int form) {
  tex_value v;
  v.node = lower.node;
  v.upper = upper.node;
  // An argument may leave no node, so which scripts were given is kept apart from the nodes.
  v.number = form;
  return v;
}

tex_value tex_operator_with_limits(tex_parse_context& c, tex_value op, int limits, tex_value scripts) {
  ceq* const sign = op.node;
  // Without a sign there is nothing to attach the scripts to, so they are freed here.
  if (sign == nullptr) {
    tex_free_value(scripts);
    return tex_value{};
  }
  const bool integral = sign->kind == kind_integral || (sign->kind == kind_stretchy && (sign->subtype == 1 || sign->subtype == 2));
  const int form = script_form(scripts);
  std::uint32_t id = integral ? 30 : 35;
  if (form != 0) {
    const bool both = form == (has_lower | has_upper);
    // Only KW_limits selects the second pair of ids. Other values, 0 included, take the first, so
    // an integral with both scripts gets 34 with KW_limits and 32 without.
    if (limits == KW_limits) id = integral ? (both ? 34 : 33) : (both ? 39 : 38);
    else id = integral ? (both ? 32 : 31) : (both ? 37 : 36);
  }
  // The empty box in slot 0 is reserved for the operand. The flag set below makes tex_row_pass
  // move the nodes that follow into that slot, so the box must stay first.
  ceq* const node = tex_template(c, id, {tex_new_box(c), script_boxes(c, scripts), sign});
  if (node != nullptr) node->flags |= tex_flag_takes_body;
  return built(c, node);
}

tex_value tex_with_delims(tex_parse_context& c, int command, tex_value a, std::int32_t left, std::int32_t right,
                          tex_value b) {
  ceq* inner = nullptr;
  if (command == KW_atopwithdelims) {
    inner = new_align(tex_template(c, 6, {tex_box(c, b.node), tex_box(c, a.node), tex_stretchy(c, 23)}), 0);
  } else {
    inner = parentheses(c, tex_box(c, two_line_equation(c, a.node, b.node)));
  }
  ceq* const pair = tex_template(c, 0, {tex_box(c, inner), tex_stretchy(c, left), tex_stretchy(c, right)});
  return built(c, new_align(pair, 0));
}

// Scripts without a base before them: just the template is made, with the same ids that
// base_and_scripts uses after a base.
tex_value tex_first_scripts(tex_parse_context& c, int, tex_value scripts) {
  const int form = script_form(scripts);
  return built(c, tex_template(c, by_form(form, 16, 17, 15), {script_boxes(c, scripts)}));
}

tex_value tex_operatorname(tex_parse_context& c, int command, tex_value group, tex_value scripts) {
  if (command == KW_operatornamewithlimits) return under_over(c, group.node, scripts);
  return base_and_scripts(c, group.node, scripts);
}

tex_value tex_scripted(tex_parse_context& c, tex_value base, int limits, tex_value scripts) {
  // A limits value of 0 leaves the choice to the base; any other value besides KW_limits overrides
  // a function name that would take limits.
  if (limits == KW_limits || (limits == 0 && takes_limits(base.node))) return under_over(c, base.node, scripts);
  return base_and_scripts(c, base.node, scripts);
}

tex_value tex_division(tex_parse_context& c, int command, tex_value a, tex_value quotient) {
  const bool right = command == KW_rdivision;
  return with_optional_slot(c, a, quotient, right ? 54 : 13, right ? 55 : 14, right ? 35 : 32);
}

tex_value tex_math_class(tex_parse_context& c, int command, tex_value argument) {
  std::int32_t value = 0;
  switch (command) {
    case KW_mathop: value = 1; break;
    case KW_mathbin: value = 3; break;
    case KW_mathrel: value = 4; break;
    case KW_mathopen: value = 5; break;
    case KW_mathclose: value = 6; break;
    case KW_mathpunct: value = 7; break;
    default: break;
  }
  ceq* const box = tex_box(c, argument.node);
  if (box == nullptr) return tex_value{};
  // The lambda receives itself as a parameter in order to recurse. It walks siblings and children,
  // and still descends below a node whose own class it must leave alone.
  auto set = [value](auto&& self, ceq* n) -> void {
    for (; n != nullptr; n = n->next) {
      if ((n->flags & (tex_flag_mathstyle | flag_explicit_class)) == 0) n->value = value;
      self(self, n->child);
    }
  };
  set(set, box);
  // Marks the box and its direct children, so that an enclosing class command does not overwrite
  // them. Deeper nodes stay unmarked.
  box->flags |= flag_explicit_class;
  for (ceq* n = box->child; n != nullptr; n = n->next) n->flags |= flag_explicit_class;
  return chain_value(box);
}

tex_value tex_mathop_scripts(tex_parse_context& c, tex_value op, int limits, tex_value scripts) {
  const int form = script_form(scripts);
  const std::uint32_t id = limits == KW_limits ? by_form(form, 28, 29, 27) : by_form(form, 25, 26, 24);
  return built(c, tex_template(c, id, {tex_box(c, op.node), script_boxes(c, scripts)}));
}

tex_value tex_arrow_scripts(tex_parse_context& c, tex_value arrow, int, tex_value scripts) {
  const int form = script_form(scripts);
  // Unlike in the operator templates, the scripts come first here and the arrow fills the last
  // slot.
  return built(c, tex_template(c, by_form(form, 41, 42, 40), {script_boxes(c, scripts), arrow.node}));
}

tex_value tex_brace_label(tex_parse_context& c, int command, tex_value a, tex_value label) {
  const bool over = command == KW_overbrace;
  return with_optional_slot(c, a, label, over ? 46 : 45, over ? 3 : 4, over ? 15 : 16);
}

tex_value tex_wide(tex_parse_context& c, int command, tex_value a) {
  ceq* const symbol = tex_need(c, celem_widesymbol::create(command == KW_widehat ? 523 : 525));
  return built(c, tex_template(c, 53, {tex_box(c, a.node), symbol}));
}

tex_value tex_two_arguments(tex_parse_context& c, int command, tex_value a, tex_value b) {
  switch (command) {
    case KW_binom: case KW_tbinom: case KW_dbinom: {
      // The relation gets its font separately, because built on the parentheses does not reach
      // down to it.
      ceq* const relation = tex_template(c, 52, {tex_box(c, a.node), tex_box(c, b.node)});
      tex_apply(c, relation);
      return built(c, parentheses(c, tex_box(c, relation)));
    }
    case KW_tfrac:
      // The denominator b goes into the first slot. The row pass relies on the same order when it
      // fills templates 6 and 7.
      return built(c, tex_template(c, 7, {tex_box(c, b.node), tex_box(c, a.node), tex_stretchy(c, 23)}));
    default:
      return built(c, tex_template(c, 6, {tex_box(c, b.node), tex_box(c, a.node), tex_stretchy(c, 23)}));
  }
}

tex_value tex_sqrt(tex_parse_context& c, int command, tex_value a) {
  ceq* const node = new_align(tex_template(c, 11, {tex_box(c, a.node), tex_stretchy(c, 0)}), 0);
  if (node != nullptr && command == KW_csqrt) {
    // The alignment record may be missing when its allocation failed, hence the check.
    if (auto* align = ceq_info_as<cinfo_align>(node)) align->second = 1;
  }
  return built(c, node);
}

tex_value tex_root(tex_parse_context& c, int command, tex_value index, tex_value a) {
  // The radicand fills the first slot and the index the second, the reverse of their order in the
  // parameters.
  ceq* const node = new_align(tex_template(c, 12, {tex_box(c, a.node), tex_box(c, index.node), tex_stretchy(c, 0)}), 0);
  if (node != nullptr && command == KW_croot) {
    if (auto* align = ceq_info_as<cinfo_align>(node)) align->second = 1;
  }
  return built(c, node);
}

tex_value tex_fence(tex_parse_context& c, int open, std::int32_t left, tex_value a, std::int32_t right) {
  const std::int32_t mode = open == KW_bleft ? 1 : open == KW_cleft ? 2 : 0;
  ceq* node = nullptr;
  if (left == tex_no_delimiter && right == tex_no_delimiter) {
    node = tex_template(c, 0, {tex_box(c, a.node), tex_stretchy(c, 3), tex_stretchy(c, 4)});
  } else if (left == tex_no_delimiter) {
    // With one delimiter missing, a template with a single fence symbol is used: 2 keeps the right
    // one, 1 the left.
    node = tex_template(c, 2, {tex_box(c, a.node), tex_stretchy(c, right)});
  } else if (right == tex_no_delimiter) {
    node = tex_template(c, 1, {tex_box(c, a.node), tex_stretchy(c, left)});
  } else {
    node = tex_template(c, 0, {tex_box(c, a.node), tex_stretchy(c, left), tex_stretchy(c, right)});
  }
  return built(c, new_align(node, mode));
}

tex_value tex_cases(tex_parse_context& c, tex_value group) {
  return built(c, new_align(tex_template(c, 1, {tex_box(c, group.node), tex_stretchy(c, 7)}), 0));
}

tex_value tex_one_argument(tex_parse_context& c, int command, tex_value a) {
  std::uint32_t id = 46;
  std::int32_t symbol = 23;
  switch (command) {
    case KW_overleftarrow: id = 44; symbol = 29; break;
    case KW_overrightarrow: id = 44; symbol = 30; break;
    case KW_overleftrightarrow: id = 44; symbol = 31; break;
    case KW_underleftarrow: id = 43; symbol = 29; break;
    case KW_underrightarrow: id = 43; symbol = 30; break;
    case KW_underleftrightarrow: id = 43; symbol = 31; break;
    case KW_overline: id = 46; symbol = 23; break;
    case KW_overeq: id = 46; symbol = 25; break;
    case KW_overbracket: id = 46; symbol = 17; break;
    case KW_overparen: id = 46; symbol = 19; break;
    case KW_underline: id = 45; symbol = 23; break;
    case KW_undereq: id = 45; symbol = 25; break;
    case KW_underbracket: id = 45; symbol = 18; break;
    case KW_underparen: id = 45; symbol = 20; break;
    case KW_vphantom: {
      ceq* const content = tex_box(c, a.node);
      // An empty argument needs no phantom; its empty box is returned as it is.
      if (is_empty_box(content)) return chain_value(content);
      ceq* const phantom = tex_need(c, ceq::create(kind_vphantom, 0, 0));
      auto* const info = phantom != nullptr ? new (std::nothrow) cinfo_phantom : nullptr;
      if (info == nullptr) {
        // Neither node has an owner yet, so both are freed here before the failure is recorded.
        ceq_free(phantom);
        ceq_free_chain(content);
        tex_need(c, nullptr);
        return tex_value{};
      }
      // The content hangs on the info record, not in the child list, so walks over the children do
      // not meet it.
      info->content.reset(content);
      phantom->info.reset(info);
      return built(c, phantom);
    }
    default: break;
  }
  return built(c, tex_template(c, id, {tex_box(c, a.node), tex_stretchy(c, symbol)}));
}

tex_value tex_buildrel(tex_parse_context& c, tex_value a, tex_value b) {
  return built(c, tex_template(c, 52, {tex_box(c, a.node), tex_box(c, b.node)}));
}

tex_value tex_matrix(tex_parse_context& c, int command, tex_value group) {
  if (group.node == nullptr) return tex_value{};
  ceq* const matrix = matrix_from_group(c, group.node);
  // The group has already been consumed and the failure recorded, so an empty value is enough.
  if (matrix == nullptr) return tex_value{};
  if (command == KW_pmatrix) return built(c, parentheses(c, tex_box(c, matrix)));
  return built(c, matrix);
}
