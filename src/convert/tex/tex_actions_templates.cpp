/*
 * Builds the template nodes of the equation model for the TeX import's grammar actions: scripts,
 * big operators, fractions, roots, fences, accents over or under a whole content, and matrices. An
 * action moves the nodes out of its symbol values, boxes them as slots, passes the slots with any
 * stretchy symbol to tex_template, and hands the result back as a value. Slot order matters,
 * because the slots are told apart by position alone. Scripts travel as one value made by
 * tex_scripts, whose number tells which were given, and script_boxes later uses that value up.
 * Null nodes stand for failed steps, and the failure code lives in the shared context.
 */
#include <memory>
#include <utility>
#include <vector>

#include "convert/tex/tex_actions.h"
#include "convert/tex/tex_flags.h"
#include "convert/tex/tex_grammar.hpp"
#include "convert/tex/tex_nodes.h"
#include "model/elements/celem_controls.h"
#include "model/elements/celem_rows.h"
#include "model/elements/celem_widesymbol.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/settings/ceqn_table.h"
#include "model/tree/cinfo.h"
#include "model/tree/stretchy_codes.h"
#include "model/tree/template_ids.h"

namespace {

// The two constants are bits, so a form of 3 means both scripts, and testing one bit tells whether
// that script was given even when its node is null.
constexpr int has_lower = 1;
constexpr int has_upper = 2;
// An exclusive bound for rows and for columns alike: 31 of either is accepted and 32 is refused.
constexpr std::int32_t max_matrix_lines = 32;

int script_form(const tex_value& scripts) { return scripts.number; }

// The template id of a form: lower only, upper only, both.
std::uint32_t by_form(int form, std::uint32_t lower, std::uint32_t upper, std::uint32_t both) {
  // Form 3 takes the both id, 1 the lower id, and any other value the upper id. A form of 0 would
  // therefore also come out as upper, so callers should have at least one script.
  return form == (has_lower | has_upper) ? both : form == has_lower ? lower : upper;
}

// The script boxes in the model's order: lower first.
ceq_ptr script_boxes(tex_parse_context& c, tex_value& scripts) {
  ceq_ptr boxes;
  // The bits decide here, not the nodes: a script that was given but left no node still gets its
  // box, so the number of slots agrees with the template id chosen from the same form.
  if ((scripts.number & has_lower) != 0) boxes = tex_box(c, std::move(scripts.node));
  if ((scripts.number & has_upper) != 0) boxes = tex_chain_join(std::move(boxes), tex_box(c, std::move(scripts.upper)));
  // The value is now spent and its number is back to the default. Code that needs the form has to
  // read it before this call.
  scripts = tex_value{};
  return boxes;
}

// Attaches alignment info to a finished template, with its first field set by the caller. A null
// node passes straight through, so callers can wrap a tex_template result without testing it
// first.
ceq_ptr new_align(ceq_ptr node, std::int32_t first) {
  if (node == nullptr) return nullptr;
  auto align = std::make_unique<cinfo_align>();
  align->first = first;
  node->set_info(std::move(align));
  return node;
}

// True only for a single childless box, such as the one "{}" gives. A null pointer is not an empty
// box, and neither is an empty box followed by another node.
bool is_empty_box(const ceq* node) {
  return node != nullptr && node->next == nullptr && node->kind == kind_box && node->child == nullptr;
}

// A base whose last node is a function name that takes limits.
bool takes_limits(const ceq* base) {
  // Only the last node counts, since scripts attach to what stands directly before them. In a
  // chain of two letters and then a function name, the function name decides.
  const ceq* last = base;
  while (last != nullptr && last->next != nullptr) last = last->next;
  if (last == nullptr || last->kind != kind_char || last->style != 1) return false;
  const auto* const info = ceq_info_as<cinfo_char>(last);
  // The index is tested before the table lookup, so a character with a negative index never
  // reaches the table. An entry flag of 0 is what marks a function as taking limits.
  return info != nullptr && info->function_index >= 0 && ceqn_table::function_entry(info->function_index).flag == 0;
}

tex_value base_and_scripts(tex_parse_context& c, ceq_ptr base, tex_value& scripts) {
  // The form is copied first because script_boxes clears the scripts, and C++ does not fix the
  // order in which the arguments of the tex_template call are evaluated. Reading it inside that
  // call could see the cleared value.
  const int form = script_form(scripts);
  // With an empty base the scripts become left scripts and the base is dropped. For "{}_a^b" the
  // form is 3, so the result is one template_lsubscript_lsuperscript node holding the boxes of a
  // and b.
  if (is_empty_box(base.get())) {
    return tex_built(
        c, tex_template(c, by_form(form, template_lsubscript, template_lsuperscript, template_lsubscript_lsuperscript),
                        script_boxes(c, scripts)));
  }
  // A real base is not put into a slot. Its nodes stay in the chain and the script template is
  // joined on as the node after them.
  ceq_ptr chain = tex_unwrap(c, std::move(base));
  ceq_ptr node =
      tex_template(c, by_form(form, template_subscript, template_superscript, template_subscript_superscript),
                   script_boxes(c, scripts));
  tex_apply(c, node.get());
  return tex_chain_value(tex_chain_join(std::move(chain), std::move(node)));
}

// Unlike side scripts, the whole base becomes the first slot here, followed by the lower and then
// the upper script box.
tex_value under_over(tex_parse_context& c, ceq_ptr base, tex_value& scripts) {
  const int form = script_form(scripts);
  return tex_built(
      c, tex_template(c, by_form(form, template_under_script, template_over_script, template_under_over_script),
                      tex_box(c, std::move(base)), script_boxes(c, scripts)));
}

// The content of one line taken out as cells, split at its alignment marks (the marks freed).
std::vector<ceq_ptr> split_cells(ceq* line) {
  std::vector<ceq_ptr> cells;
  tex_chain_builder cell;
  // Each round detaches the first child, which makes the next one first, so the loop ends with the
  // line emptied.
  while (line->child != nullptr) {
    ceq_ptr n = ceq_detach(line->child);
    if (n->kind == kind_align) {
      cells.push_back(std::move(cell.first));
      // The chain was just moved out, so a fresh builder is needed before nodes of the next cell
      // are added.
      cell = tex_chain_builder{};
    } else {
      cell.add(std::move(n));
    }
  }
  // The last cell has no mark after it and is added here. A line always yields one cell more than
  // it has marks: "a & b &" gives a, b and an empty cell, and an empty line gives a single empty
  // cell.
  cells.push_back(std::move(cell.first));
  return cells;
}

// Turns a group into a matrix in two passes: it first cuts every line into cells, then regroups
// the cells by column, as the model stores a matrix column by column. The group must not be null,
// which tex_matrix checks beforehand.
ceq_ptr matrix_from_group(tex_parse_context& c, ceq_ptr group) {
  std::int32_t vertical = 1;
  std::int32_t horizontal = 0;
  std::vector<std::vector<ceq_ptr>> rows;
  if (group->kind == kind_multibox) {
    // The defaults are replaced only when the flag says an alignment was given. Otherwise the
    // multibox's own values are ignored. The info keeps the horizontal value first and the
    // vertical one second.
    if (const auto* info = ceq_info_as<cinfo_multibox>(group.get()); info != nullptr && (group->flags & tex_flag_alignment) != 0) {
      horizontal = info->first;
      vertical = info->second;
    }
    for (ceq* line = group->child; line != nullptr; line = line->next) rows.push_back(split_cells(line));
  } else {
    // A group that is not a multibox has no separate lines, so its whole content counts as one
    // row.
    rows.push_back(split_cells(group.get()));
  }
  // The cells have been detached by now, so freeing the group releases only the emptied lines and
  // their frame.
  group.reset();
  std::size_t columns = 0;
  // The longest row sets the column count. Rows of 3 and 1 cells give 3 columns, and the short row
  // is filled up with empty boxes below.
  for (const auto& row : rows) columns = std::max(columns, row.size());
  if (rows.size() >= static_cast<std::size_t>(max_matrix_lines) || columns >= static_cast<std::size_t>(max_matrix_lines)) {
    // A failure recorded earlier is kept, so the context reports the first cause and not a later
    // one.
    if (c.action_failure == 0) c.action_failure = tex_failure_matrix_size;
    return nullptr;
  }
  ceq_ptr matrix = tex_template(c, template_matrix);
  if (matrix == nullptr) {
    tex_need(c, nullptr);
    return matrix;
  }
  auto info = std::make_unique<cinfo_matrix>();
  info->rows = static_cast<std::int32_t>(rows.size());
  info->columns = static_cast<std::int32_t>(columns);
  // The model keeps the vertical (row) alignment third and the horizontal (column) one fourth.
  info->row_align = vertical;
  info->column_align = horizontal;
  matrix->set_info(std::move(info));
  tex_chain_builder column_chain;
  // For the rows "a & b" and "c & d" the first pass here builds the column a, c and the second the
  // column b, d.
  for (std::size_t col = 0; col < columns; ++col) {
    ceq_ptr column = tex_need(c, celem_rowbox::create(horizontal, vertical));
    if (column == nullptr) break;
    tex_chain_builder cells;
    for (auto& row : rows) {
      ceq_ptr box = tex_new_box(c);
      if (box == nullptr) break;
      // The box is added even when this row has no such cell. Leaving it out would shift the cells
      // of later rows up within the column.
      if (col < row.size()) ceq_set_children(box.get(), std::move(row[col]));
      cells.add(std::move(box));
    }
    ceq_set_children(column.get(), std::move(cells.first));
    column_chain.add(std::move(column));
  }
  ceq_set_children(matrix.get(), std::move(column_chain.first));
  return matrix;
}

// A template of the content and a stretchy symbol, or with a second slot when one was given.
tex_value with_optional_slot(tex_parse_context& c, tex_value a, tex_value second, std::uint32_t id,
                             std::uint32_t id_with_second, std::int32_t symbol) {
  // A second slot counts as absent only if it has neither a node nor a number. One with a null
  // node but a nonzero number still selects the template with two slots and gets a box of its own.
  if (second.node == nullptr && second.number == 0) {
    return tex_built(c, tex_template(c, id, tex_box(c, std::move(a.node)), tex_stretchy(c, symbol)));
  }
  return tex_built(c, tex_template(c, id_with_second, tex_box(c, std::move(a.node)), tex_box(c, std::move(second.node)),
                                   tex_stretchy(c, symbol)));
}

ceq_ptr parentheses(tex_parse_context& c, ceq_ptr content) {
  return new_align(tex_template(c, template_left_right, std::move(content), tex_stretchy(c, stretchy_lparen),
                                tex_stretchy(c, stretchy_rparen)),
                   0);
}

ceq_ptr two_line_equation(tex_parse_context& c, ceq_ptr a, ceq_ptr b) {
  ceq_ptr multibox = tex_need(c, celem_multibox::create(0, 0));
  // Both contents are boxed and joined before the null test, and on failure the owning pointers
  // free them.
  ceq_ptr lines = tex_chain_join(tex_box(c, std::move(a)), tex_box(c, std::move(b)));
  if (multibox == nullptr) return nullptr;
  ceq_set_children(multibox.get(), std::move(lines));
  return tex_template(c, template_equation, std::move(multibox));
}

}  // namespace

tex_value tex_scripts(tex_value lower, tex_value upper, int form) {
  tex_value v;
  v.node = std::move(lower.node);
  v.upper = std::move(upper.node);
  // An argument may leave no node, so which scripts were given is kept apart from the nodes.
  v.number = form;
  return v;
}

tex_value tex_operator_with_limits(tex_parse_context& c, tex_value op, int limits, tex_value scripts) {
  ceq_ptr sign = std::move(op.node);
  if (sign == nullptr) return tex_value{};
  // An integral can arrive as its own node kind or as a stretchy symbol with one of two integral
  // subtypes. Both must be recognised, since integrals use their own family of templates.
  const bool integral =
      sign->kind == kind_integral ||
      (sign->kind == kind_stretchy && (sign->subtype == stretchy_integral || sign->subtype == stretchy_ointegral));
  const int form = script_form(scripts);
  std::uint32_t id = integral ? template_int_box : template_op_box;
  if (form != 0) {
    const bool both = form == (has_lower | has_upper);
    if (limits == KW_limits) {
      id = integral ? (both ? template_int_under_over_box : template_int_under_box)
                    : (both ? template_op_under_over_box : template_op_under_box);
    } else {
      id = integral ? (both ? template_int_sub_super_box : template_int_sub_box)
                    : (both ? template_op_sub_super_box : template_op_sub_box);
    }
  }
  // The first slot is an empty box kept for the operator's body, and the sign comes last, after
  // the scripts. The flag below marks the node for the row pass.
  ceq_ptr node = tex_template(c, id, tex_new_box(c), script_boxes(c, scripts), std::move(sign));
  if (node != nullptr) node->flags |= tex_flag_takes_body;
  return tex_built(c, std::move(node));
}

tex_value tex_with_delims(tex_parse_context& c, int command, tex_value a, std::int32_t left, std::int32_t right,
                          tex_value b) {
  ceq_ptr inner;
  if (command == KW_atopwithdelims) {
    // The lower part b goes into the first slot and the upper part a into the second, the same
    // order tex_two_arguments uses for its fractions.
    inner = new_align(tex_template(c, template_vertical_fraction, tex_box(c, std::move(b.node)),
                                   tex_box(c, std::move(a.node)), tex_stretchy(c, stretchy_horizontal_line)),
                      0);
  } else {
    inner = parentheses(c, tex_box(c, two_line_equation(c, std::move(a.node), std::move(b.node))));
  }
  ceq_ptr pair =
      tex_template(c, template_left_right, tex_box(c, std::move(inner)), tex_stretchy(c, left), tex_stretchy(c, right));
  return tex_built(c, new_align(std::move(pair), 0));
}

// Handles scripts that have no base at all. They become an ordinary script template standing
// alone, not a left script, and the limits argument has no effect.
tex_value tex_first_scripts(tex_parse_context& c, int, tex_value scripts) {
  const int form = script_form(scripts);
  return tex_built(
      c, tex_template(c, by_form(form, template_subscript, template_superscript, template_subscript_superscript),
                      script_boxes(c, scripts)));
}

tex_value tex_operatorname(tex_parse_context& c, int command, tex_value group, tex_value scripts) {
  if (command == KW_operatornamewithlimits) return under_over(c, std::move(group.node), scripts);
  return base_and_scripts(c, std::move(group.node), scripts);
}

tex_value tex_scripted(tex_parse_context& c, tex_value base, int limits, tex_value scripts) {
  // An explicit limits command wins. A value of 0 means none was written, and then the base
  // decides through takes_limits. Any other value forces side scripts, even on a function name
  // that would take limits.
  if (limits == KW_limits || (limits == 0 && takes_limits(base.node.get()))) return under_over(c, std::move(base.node), scripts);
  return base_and_scripts(c, std::move(base.node), scripts);
}

tex_value tex_division(tex_parse_context& c, int command, tex_value a, tex_value quotient) {
  const bool right = command == KW_rdivision;
  return with_optional_slot(c, std::move(a), std::move(quotient), right ? template_rdivision : template_division,
                            right ? template_rdivision_quotient : template_division_quotient,
                            right ? stretchy_rdivision : stretchy_division);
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
  ceq_ptr box = tex_box(c, std::move(argument.node));
  if (box == nullptr) return tex_value{};
  // The lambda receives itself as an argument because it cannot otherwise call itself. It walks
  // siblings in the loop and children by recursion, and a skipped node still has its children
  // visited.
  auto set = [value](auto&& self, ceq* n) -> void {
    for (; n != nullptr; n = n->next) {
      if ((n->flags & (tex_flag_mathstyle | flag_explicit_class)) == 0) n->set_value(value);
      self(self, n->child);
    }
  };
  set(set, box.get());
  // Marks the box and its direct children so that an enclosing class command leaves them alone. In
  // "\mathbin{\mathrel{x}}" x gets 4 from the inner command and keeps it when the outer one sets
  // 3. Deeper nodes are not marked here.
  box->flags |= flag_explicit_class;
  for (ceq* n = box->child; n != nullptr; n = n->next) n->flags |= flag_explicit_class;
  return tex_chain_value(std::move(box));
}

// Here the operator's box comes before the script boxes, while tex_arrow_scripts puts the scripts
// first and the arrow last. Anything but an explicit limits command gives side scripts.
tex_value tex_mathop_scripts(tex_parse_context& c, tex_value op, int limits, tex_value scripts) {
  const int form = script_form(scripts);
  const std::uint32_t id = limits == KW_limits
                               ? by_form(form, template_op_under, template_op_over, template_op_under_over)
                               : by_form(form, template_op_sub, template_op_super, template_op_sub_super);
  return tex_built(c, tex_template(c, id, tex_box(c, std::move(op.node)), script_boxes(c, scripts)));
}

tex_value tex_arrow_scripts(tex_parse_context& c, tex_value arrow, int, tex_value scripts) {
  const int form = script_form(scripts);
  return tex_built(
      c,
      tex_template(c, by_form(form, template_arrow_under_box, template_arrow_over_box, template_arrow_under_over_box),
                   script_boxes(c, scripts), std::move(arrow.node)));
}

tex_value tex_brace_label(tex_parse_context& c, int command, tex_value a, tex_value label) {
  const bool over = command == KW_overbrace;
  // A label adds a slot between the content and the brace and switches to the template that has
  // room for it. Without a label the brace is treated like any other line over or under the
  // content.
  return with_optional_slot(c, std::move(a), std::move(label), over ? template_over : template_under,
                            over ? template_upper_horizontal : template_lower_horizontal,
                            over ? stretchy_overbrace : stretchy_underbrace);
}

tex_value tex_wide(tex_parse_context& c, int command, tex_value a) {
  ceq_ptr symbol = tex_need(c, celem_widesymbol::create(command == KW_widehat ? 523 : 525));
  return tex_built(c, tex_template(c, template_wide, tex_box(c, std::move(a.node)), std::move(symbol)));
}

tex_value tex_two_arguments(tex_parse_context& c, int command, tex_value a, tex_value b) {
  switch (command) {
    case KW_binom: case KW_tbinom: case KW_dbinom: {
      ceq_ptr relation =
          tex_template(c, template_buildrel, tex_box(c, std::move(a.node)), tex_box(c, std::move(b.node)));
      // The relation is applied before it is boxed, because only the outer parentheses template
      // goes through tex_built.
      tex_apply(c, relation.get());
      return tex_built(c, parentheses(c, tex_box(c, std::move(relation))));
    }
    case KW_tfrac:
      return tex_built(c, tex_template(c, template_script_vertical_fraction, tex_box(c, std::move(b.node)),
                                       tex_box(c, std::move(a.node)), tex_stretchy(c, stretchy_horizontal_line)));
    default:
      return tex_built(c, tex_template(c, template_vertical_fraction, tex_box(c, std::move(b.node)),
                                       tex_box(c, std::move(a.node)), tex_stretchy(c, stretchy_horizontal_line)));
  }
}

tex_value tex_sqrt(tex_parse_context& c, int command, tex_value a) {
  ceq_ptr node =
      new_align(tex_template(c, template_sqrt, tex_box(c, std::move(a.node)), tex_stretchy(c, stretchy_sqrt)), 0);
  if (node != nullptr && command == KW_csqrt) {
    // The second field of the alignment info tells this form from the plain root. new_align has
    // already attached the info, so it only needs changing here.
    if (auto* align = ceq_info_as<cinfo_align>(node.get())) align->second = 1;
  }
  return tex_built(c, std::move(node));
}

tex_value tex_root(tex_parse_context& c, int command, tex_value index, tex_value a) {
  // The radicand fills the first slot and the index the second, although the index is written
  // first in "\sqrt[n]{a}".
  ceq_ptr node = new_align(tex_template(c, template_root_of, tex_box(c, std::move(a.node)),
                                        tex_box(c, std::move(index.node)), tex_stretchy(c, stretchy_sqrt)),
                           0);
  if (node != nullptr && command == KW_croot) {
    if (auto* align = ceq_info_as<cinfo_align>(node.get())) align->second = 1;
  }
  return tex_built(c, std::move(node));
}

tex_value tex_fence(tex_parse_context& c, int open, std::int32_t left, tex_value a, std::int32_t right) {
  // The opening command is stored as the first field of the alignment info: 1 for KW_bleft, 2 for
  // KW_cleft and 0 for any other.
  const std::int32_t mode = open == KW_bleft ? 1 : open == KW_cleft ? 2 : 0;
  ceq_ptr node;
  if (left == tex_no_delimiter && right == tex_no_delimiter) {
    node = tex_template(c, template_left_right, tex_box(c, std::move(a.node)), tex_stretchy(c, stretchy_lparen),
                        tex_stretchy(c, stretchy_rparen));
  } else if (left == tex_no_delimiter) {
    // An empty delimiter has no stretchy symbol, so a fence with one visible side uses a template
    // with a single symbol slot.
    node = tex_template(c, template_right, tex_box(c, std::move(a.node)), tex_stretchy(c, right));
  } else if (right == tex_no_delimiter) {
    node = tex_template(c, template_left, tex_box(c, std::move(a.node)), tex_stretchy(c, left));
  } else {
    node = tex_template(c, template_left_right, tex_box(c, std::move(a.node)), tex_stretchy(c, left),
                        tex_stretchy(c, right));
  }
  return tex_built(c, new_align(std::move(node), mode));
}

tex_value tex_cases(tex_parse_context& c, tex_value group) {
  return tex_built(
      c, new_align(tex_template(c, template_left, tex_box(c, std::move(group.node)), tex_stretchy(c, stretchy_lbrace)),
                   0));
}

tex_value tex_one_argument(tex_parse_context& c, int command, tex_value a) {
  // These starting values also serve a command that the switch does not list, which comes out as a
  // plain line over the content.
  std::uint32_t id = template_over;
  std::int32_t symbol = stretchy_horizontal_line;
  switch (command) {
    case KW_overleftarrow:
      id = template_overarrow;
      symbol = stretchy_leftarrow;
      break;
    case KW_overrightarrow:
      id = template_overarrow;
      symbol = stretchy_rightarrow;
      break;
    case KW_overleftrightarrow:
      id = template_overarrow;
      symbol = stretchy_leftrightarrow;
      break;
    case KW_underleftarrow:
      id = template_underarrow;
      symbol = stretchy_leftarrow;
      break;
    case KW_underrightarrow:
      id = template_underarrow;
      symbol = stretchy_rightarrow;
      break;
    case KW_underleftrightarrow:
      id = template_underarrow;
      symbol = stretchy_leftrightarrow;
      break;
    case KW_overline:
      id = template_over;
      symbol = stretchy_horizontal_line;
      break;
    case KW_overeq:
      id = template_over;
      symbol = stretchy_horizontal_double_line;
      break;
    case KW_overbracket:
      id = template_over;
      symbol = stretchy_overbracket;
      break;
    case KW_overparen:
      id = template_over;
      symbol = stretchy_overparen;
      break;
    case KW_underline:
      id = template_under;
      symbol = stretchy_horizontal_line;
      break;
    case KW_undereq:
      id = template_under;
      symbol = stretchy_horizontal_double_line;
      break;
    case KW_underbracket:
      id = template_under;
      symbol = stretchy_underbracket;
      break;
    case KW_underparen:
      id = template_under;
      symbol = stretchy_underparen;
      break;
    case KW_vphantom: {
      ceq_ptr content = tex_box(c, std::move(a.node));
      // There is nothing to hide in an empty box, so it is returned as it is and no phantom is
      // made.
      if (is_empty_box(content.get())) return tex_chain_value(std::move(content));
      // A phantom holds one box: lines go into it as a whole.
      if (content != nullptr && content->kind == kind_multibox) {
        ceq_ptr box = tex_new_box(c);
        ceq_set_children(box.get(), std::move(content));
        content = std::move(box);
      }
      ceq_ptr phantom = tex_need(c, ceq::create(kind_vphantom, 0, 0));
      auto info = std::make_unique<cinfo_phantom>();
      if (content == nullptr) {
        tex_need(c, nullptr);
        return tex_value{};
      }
      // The content is owned by the phantom's info and is not one of its children, so
      // ceq_set_children does not run for it and the parent link has to be set by hand.
      content->parent = phantom.get();
      info->content = std::move(content);
      phantom->set_info(std::move(info));
      return tex_built(c, std::move(phantom));
    }
    default: break;
  }
  return tex_built(c, tex_template(c, id, tex_box(c, std::move(a.node)), tex_stretchy(c, symbol)));
}

tex_value tex_buildrel(tex_parse_context& c, tex_value a, tex_value b) {
  return tex_built(c, tex_template(c, template_buildrel, tex_box(c, std::move(a.node)), tex_box(c, std::move(b.node))));
}

tex_value tex_matrix(tex_parse_context& c, int command, tex_value group) {
  if (group.node == nullptr) return tex_value{};
  ceq_ptr matrix = matrix_from_group(c, std::move(group.node));
  if (matrix == nullptr) return tex_value{};
  // Only this command adds parentheses. Any other yields the bare matrix, so a different fence has
  // to come from elsewhere.
  if (command == KW_pmatrix) return tex_built(c, parentheses(c, tex_box(c, std::move(matrix))));
  return tex_built(c, std::move(matrix));
}
