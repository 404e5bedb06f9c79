/*
 * Supplies the measurements behind the template gaps: row sizes, settings and class spaces turned
 * into view units, char classes and accents, and the search for the char inside a template's base.
 * A caller first takes the sizes of a node's row and passes them to the width steps, so that all
 * gaps of one pair share one scale. The routines only read the tree and the equation's settings.
 */
#include "templates/template_spacing_steps.h"

#include <array>
#include <cstddef>

#include "core/rounding.h"
#include "model/elements/celem_space_font.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/tree/ceqn.h"
#include "model/settings/ceqn_table.h"
#include "model/settings/class_matrix.h"
#include "model/elements/row_metrics.h"
#include "model/settings/size_levels.h"
#include "model/elements/space_width.h"
#include "model/settings/view_scale.h"
#include "model/elements/space_classes.h"

namespace {

constexpr std::uint32_t style_function = 1;
// The function-name space is read from this row of the class matrix, and the option that can
// switch it off sits in the same row, at option_column.
constexpr std::int32_t function_row = 11;
constexpr std::int32_t function_beside_column = 0;
constexpr std::int32_t option_column = 10;
constexpr std::int32_t last_weighted_code = 255;

// Kinds that take no room in a row and are passed over when a base slot is searched.
bool is_passed_over(const ceq* node) {
  return node->kind == kind_mathstrut || node->kind == kind_vphantom || node->kind == kind_align ||
         node->kind == kind_mathstrut_ascent || node->kind == kind_mathstrut_descent;
}

// The base is the first box found from the template's first child. One held directly by a multibox
// or rowbox is refused, since it is just one line or cell of a larger whole. The cast only
// satisfies the search's signature; the result is const again.
const ceq* base_of(const ceq* node) {
  if (node == nullptr || node->child == nullptr) return nullptr;
  const ceq* const base = ceq_first_box(const_cast<ceq*>(node->child));
  if (base == nullptr) return nullptr;
  if (base->parent != nullptr && (base->parent->kind == kind_multibox || base->parent->kind == kind_rowbox)) {
    return nullptr;
  }
  return base;
}

}  // namespace

// The node must have a parent, which is read unchecked here; the gap routines test for it before
// they call.
pair_sizes sizes_of_row(const ceqn& eqn, const ceq* node) {
  const row_metrics row = measure_row(eqn, node->parent);
  return {row.full, row.size, row.view_size, node->parent->size_index(), eqn.view_rate};
}

std::int32_t rounded_setting(const ceqn& eqn, const pair_sizes& sizes, std::int32_t index) {
  return round_to_int(cunit_to_view(eqn.spacing(index), sizes.size, sizes.view_rate));
}

bool shrinks_spaces(std::uint32_t row_index) { return row_index != 0 && row_index != 3; }

float shrunk(const pair_sizes& sizes, float width) { return shrink_to_size(width, sizes.size, sizes.full); }

// The result is not rounded, so that the caller rounds once, after shrinking.
float class_gap(const pair_sizes& sizes, std::int32_t code) {
  celem_space_font space_font;
  const float width = space_width(code, sizes.view_size, sizes.view_rate, space_font);
  return shrinks_spaces(sizes.row_index) ? shrunk(sizes, width) : width;
}

bool has_explicit_class(const ceq* node) { return (node->flags & flag_explicit_class) != 0; }

std::int32_t text_class(const ceq* node) { return ceqn_table::char_class(static_cast<std::int32_t>(node->code)); }

std::int32_t symbol_class(const ceq* node) {
  return ceqn_table::symbol(static_cast<std::int32_t>(node->code)).spacing_class;
}

bool is_ordinary_class(std::int32_t c) {
  return c == space_class_ordinary || c == space_class_alphabet || c == space_class_numeric;
}

bool is_function_char(const ceq* node) { return node->style == style_function; }

std::int32_t pair_code(const ceqn& eqn, std::int32_t left, std::int32_t right, std::uint32_t size_index) {
  return class_space_code(eqn.class_matrix, left, right, static_cast<std::int32_t>(size_index));
}

// Both spaces are measured at the same size and compared by width, not by code. A function space
// of 4 beats a class space of 3; on a tie the class code stays.
std::int32_t with_function_space(const ceqn& eqn, const pair_sizes& sizes, std::int32_t code,
                                 std::uint32_t function_index) {
  const bool no_script_space =
      (eqn.class_matrix[function_row][option_column] & class_option_no_function_space_in_scripts) != 0;
  if (no_script_space && is_script_size_index(function_index)) return code;
  const std::int32_t beside = class_space_code(eqn.class_matrix, function_row, function_beside_column,
                                               static_cast<std::int32_t>(function_index));
  celem_space_font space_font;
  const float beside_width = space_width(beside, sizes.view_size, sizes.view_rate, space_font);
  const float class_width = space_width(code, sizes.view_size, sizes.view_rate, space_font);
  return beside_width > class_width ? beside : code;
}

bool has_accents(const ceq* node) {
  const auto* const info = ceq_info_as<cinfo_char>(node);
  return info != nullptr && info->first_attached != nullptr;
}

// A char without cinfo_char has no accents at all.
bool has_right_accents(const ceq* node) {
  const auto* const info = ceq_info_as<cinfo_char>(node);
  return info != nullptr && info->accents[static_cast<std::size_t>(accent_right)] != nullptr;
}

std::int32_t script_shift(const ceqn& eqn, const ceq* chr, bool superscript, bool right_side, float view_size) {
  const std::int32_t style = eqn.node_font_style(chr);
  // Weights are looked up only for codes up to 255; a char beyond that gets no shift.
  if (style < 0 || style > 3 || chr->code > last_weighted_code) return 0;
  const auto code = static_cast<std::int32_t>(chr->code);
  const ceqn_script_weight& weight =
      superscript ? ceqn_table::superscript_weight(code) : ceqn_table::subscript_weight(code);
  // The style is read as two bits, 1 for bold and 2 for italic, so 3 means both.
  const float value = weight.value(right_side, (style & 1) != 0, (style & 2) != 0);
  // The cast drops the fraction instead of rounding: 1.9 becomes 1 and -1.9 becomes -1.
  return static_cast<std::int32_t>(scale_by_full_size(view_size, value, static_cast<float>(eqn.full_size_points())));
}

const ceq* first_base_child(const ceq* node) {
  const ceq* const base = base_of(node);
  if (base == nullptr) return nullptr;
  for (const ceq* c = base->child; c != nullptr; c = c->next) {
    if (!is_passed_over(c)) return c;
  }
  return nullptr;
}

// Goes to the end of the list and then back, so trailing struts and marks are skipped: for a char
// followed by a strut, the char is returned.
const ceq* last_base_child(const ceq* node) {
  const ceq* const base = base_of(node);
  if (base == nullptr || base->child == nullptr) return nullptr;
  const ceq* c = base->child;
  while (c->next != nullptr) c = c->next;
  for (; c != nullptr; c = c->prev) {
    if (!is_passed_over(c)) return c;
  }
  return nullptr;
}

// The ancestor's own left is left out: a node at 3 in a slot at 5 gives 8, and the ancestor itself
// gives 0. If the ancestor is not above the node, the sum runs up to the root.
std::int32_t offset_within(const ceq* node, const ceq* ancestor) {
  std::int32_t off = 0;
  for (const ceq* n = node; n != nullptr && n != ancestor; n = n->parent) off += n->box.left;
  return off;
}
