/*
 * Computes the advance from one character's box to the next for the nine pairings of text, wide
 * and symbol characters. Each public function hands char_gap a constant gap_rule, which names the
 * two subtypes, the functions that choose each side's class and the special cases that apply.
 * char_gap turns the two classes into a space code through the equation's class matrix, turns the
 * code into a width, and then corrects for ink and accents. It reads boxes, extents and text
 * metrics, so both nodes must already be laid out.
 */
#include "model/elements/class_spacing.h"

#include <algorithm>

#include "core/rounding.h"
#include "model/elements/celem_space_font.h"
#include "model/tree/ceqn.h"
#include "model/settings/class_matrix.h"
#include "model/elements/row_metrics.h"
#include "model/settings/size_levels.h"
#include "model/elements/space_width.h"
#include "model/settings/spacing_entries.h"
#include "model/settings/view_scale.h"
#include "model/elements/space_classes.h"
#include "model/settings/symbol_ids.h"

namespace {

// Row 11 of the class matrix is read for function names: column 1 for the space between two of
// them, column 0 for the space beside one, and column 10 for option bits.
constexpr std::int32_t function_row = 11;
constexpr std::int32_t function_between_column = 1;
constexpr std::int32_t function_beside_column = 0;
constexpr std::int32_t option_column = 10;

constexpr std::uint32_t style_function = 1;

// Accepts null, so a neighbour such as prev can be passed unchecked.
bool is_char(const ceq* node, std::uint32_t subtype) {
  return node != nullptr && node->kind == kind_char && node->subtype == subtype;
}

bool is_ordinary_class(std::int32_t c) {
  return c == space_class_ordinary || c == space_class_alphabet || c == space_class_numeric;
}

bool is_function_char(const ceq* node) { return node->style == style_function; }

// With this flag the node's value() is its class, and the class functions below test it before any
// rule about context.
bool has_explicit_class(const ceq* node) { return (node->flags & flag_explicit_class) != 0; }

std::int32_t text_class(const ceq* node) { return ceqn_table::char_class(static_cast<std::int32_t>(node->code)); }

std::int32_t symbol_class(const ceq* node) {
  return ceqn_table::symbol(static_cast<std::int32_t>(node->code)).spacing_class;
}

const cinfo_char* accents_of(const ceq* node) { return ceq_info_as<cinfo_char>(node); }

// A character may have no record at all, which counts as having no accents.
bool has_accents(const ceq* node) {
  const cinfo_char* const info = accents_of(node);
  return info != nullptr && info->first_attached != nullptr;
}

bool has_accents_at(const ceq* node, int position) {
  const cinfo_char* const info = accents_of(node);
  return info != nullptr && info->accents[static_cast<std::size_t>(position)] != nullptr;
}

bool is_sign_symbol(const ceq* node) { return node->code == symbol_plus || node->code == symbol_minus; }

// The classes of the left char, of the right char given the left, by pair.
using left_class_rule = std::int32_t (*)(const ceq* left);
using right_class_rule = std::int32_t (*)(const ceq* left, const ceq* right);

// A leading binary operator is a sign.
std::int32_t left_text(const ceq* l) {
  if (has_explicit_class(l)) return l->value();
  if (l->prev == nullptr && text_class(l) == space_class_binary) return space_class_single_operator;
  return text_class(l);
}

std::int32_t left_wide(const ceq* l) { return has_explicit_class(l) ? l->value() : space_class_ordinary; }

std::int32_t left_symbol(const ceq* l) {
  if (has_explicit_class(l)) return l->value();
  if (l->prev == nullptr && symbol_class(l) == space_class_binary) return space_class_single_operator;
  return symbol_class(l);
}

// A small plus or minus that starts a script row is ordinary.
std::int32_t left_symbol_before_text(const ceq* l) {
  if (has_explicit_class(l)) return l->value();
  // This has to come before left_symbol, which may turn a leading sign into a single operator: the
  // minus that opens a superscript stays ordinary here.
  if (is_sign_symbol(l) && l->prev == nullptr && is_script_size_index(l->size_index())) return space_class_ordinary;
  return left_symbol(l);
}

// A binary operator after a binary operator or relation is a sign.
std::int32_t left_symbol_before_symbol(const ceq* l) {
  if (has_explicit_class(l)) return l->value();
  const ceq* const before = l->prev;
  // Only a symbol character before l counts. For a relation, a minus and a letter, the minus is a
  // single operator both here, as the left char, and in right_symbol_after_symbol, as the right
  // one, so the gaps on its two sides agree on its class.
  const bool after_operator = is_char(before, char_symbol) && (symbol_class(before) == space_class_binary ||
                                                               symbol_class(before) == space_class_relation);
  if (after_operator && symbol_class(l) == space_class_binary) return space_class_single_operator;
  return left_symbol(l);
}

std::int32_t right_text_after_text(const ceq* l, const ceq* r) {
  if (has_explicit_class(r)) return r->value();
  // The left character is judged by its table class, even when it carries an explicit one.
  const std::int32_t lc = text_class(l);
  if ((lc == space_class_binary || lc == space_class_relation) && text_class(r) == space_class_binary) {
    return space_class_single_operator;
  }
  return text_class(r);
}

std::int32_t right_text(const ceq* /*l*/, const ceq* r) { return has_explicit_class(r) ? r->value() : text_class(r); }

std::int32_t right_wide(const ceq* /*l*/, const ceq* r) {
  return has_explicit_class(r) ? r->value() : space_class_ordinary;
}

std::int32_t right_symbol(const ceq* /*l*/, const ceq* r) {
  return has_explicit_class(r) ? r->value() : symbol_class(r);
}

// A small plus or minus that ends a script row is ordinary.
std::int32_t right_symbol_after_text(const ceq* l, const ceq* r) {
  if (has_explicit_class(r)) return r->value();
  // Tested before the operator rule, so a plus that ends a superscript is ordinary whatever
  // precedes it.
  if (is_sign_symbol(r) && r->next == nullptr && is_script_size_index(r->size_index())) return space_class_ordinary;
  const std::int32_t lc = text_class(l);
  if ((lc == space_class_binary || lc == space_class_relation) && symbol_class(r) == space_class_binary) {
    return space_class_single_operator;
  }
  return symbol_class(r);
}

// Unlike right_symbol_after_text, this has no exception for a sign that ends a script row.
std::int32_t right_symbol_after_symbol(const ceq* l, const ceq* r) {
  if (has_explicit_class(r)) return r->value();
  const std::int32_t lc = symbol_class(l);
  if ((lc == space_class_binary || lc == space_class_relation) && symbol_class(r) == space_class_binary) {
    return space_class_single_operator;
  }
  return symbol_class(r);
}

// When the space beside a function name may replace the class space.
enum class function_rule {
  none,
  ordinary_classes,      // both classes 0, 9 or 10 (text before text)
  left_function,         // the left char is a function char
  left_function_before_ordinary,  // ... and the right class is 0, 9 or 10
  right_function,        // the right char is a function char
};

// Which of the two forms of the result a pair takes.
enum class result_form {
  first,   // a left accent on the right char replaces the class space
  second,  // a right char with accents is placed after the left one's box
};

// What sets one pairing apart from the others in char_gap. With strut_rule, a strut before the
// left character decides the advance; function_size_of_right chooses whose size index is tested
// when function space is switched off in scripts.
struct gap_rule {
  std::uint32_t left_subtype;
  std::uint32_t right_subtype;
  bool strut_rule;
  left_class_rule left_class;
  right_class_rule right_class;
  function_rule function;
  bool function_size_of_right;
  result_form form;
  bool decimal_comma;  // option 0x8 may make a comma between digits ordinary
};

constexpr gap_rule text_text{char_text, char_text, true, left_text, right_text_after_text,
                             function_rule::ordinary_classes, false, result_form::first, true};
constexpr gap_rule text_wide{char_text, char_wide, true, left_text, right_wide,
                             function_rule::left_function, false, result_form::first, false};
constexpr gap_rule text_symbol{char_text, char_symbol, true, left_text, right_symbol_after_text,
                               function_rule::left_function_before_ordinary, false, result_form::first, false};
constexpr gap_rule wide_text{char_wide, char_text, true, left_wide, right_text,
                             function_rule::right_function, false, result_form::second, false};
constexpr gap_rule wide_wide{char_wide, char_wide, true, left_wide, right_wide,
                             function_rule::none, false, result_form::second, false};
constexpr gap_rule wide_symbol{char_wide, char_symbol, true, left_wide, right_symbol,
                               function_rule::right_function, true, result_form::second, false};
constexpr gap_rule symbol_text{char_symbol, char_text, true, left_symbol_before_text, right_text,
                               function_rule::right_function, false, result_form::first, false};
constexpr gap_rule symbol_wide{char_symbol, char_wide, false, left_symbol, right_wide,
                               function_rule::none, false, result_form::second, false};
constexpr gap_rule symbol_symbol{char_symbol, char_symbol, false, left_symbol_before_symbol,
                                 right_symbol_after_symbol, function_rule::none, false, result_form::second, false};

// lc and rc are the classes after the decimal comma adjustment, so a comma made ordinary there
// passes the ordinary class tests here.
bool function_rule_applies(const gap_rule& rule, const ceq* l, const ceq* r, std::int32_t lc, std::int32_t rc) {
  switch (rule.function) {
    case function_rule::none: return false;
    case function_rule::ordinary_classes: return is_ordinary_class(lc) && is_ordinary_class(rc);
    case function_rule::left_function: return is_function_char(l);
    case function_rule::left_function_before_ordinary: return is_function_char(l) && is_ordinary_class(rc);
    case function_rule::right_function: return is_function_char(r);
  }
  return false;
}

std::int32_t char_gap(ceqn& eqn, const ceq* l, const ceq* r, const gap_rule& rule) {
  // A null node, a subtype that does not match the rule, or a left character without a parent row
  // gives an advance of 0.
  if (!is_char(l, rule.left_subtype) || !is_char(r, rule.right_subtype) || l->parent == nullptr) return 0;
  // The strut's width replaces the whole calculation, including class space and accents.
  if (rule.strut_rule && l->prev != nullptr && l->prev->kind == kind_mathstrut_h) return l->prev->extent.width();

  // Sizes: f the Full size, s the row's size, sv the row's size in view units.
  const row_metrics row = measure_row(eqn, l->parent);
  const float f = row.full;
  const float s = row.size;
  const float sv = row.view_size;
  const std::uint32_t row_index = l->parent->size_index();

  std::int32_t lc = rule.left_class(l);
  std::int32_t rc = rule.right_class(l, r);
  const std::int32_t options = eqn.class_matrix[function_row][option_column];
  if (rule.decimal_comma && (options & class_option_decimal_comma) != 0) {
    // In "3,5" the first pair makes the comma ordinary as the right character and the second pair
    // does so as the left one, closing both gaps. Each pair sees only its own two characters, so
    // in "3,x" the gap before the comma changes and the one after it does not.
    if (lc == space_class_numeric && r->code == ',') {
      rc = space_class_ordinary;
    } else if (rc == space_class_numeric && l->code == ',') {
      lc = space_class_ordinary;
    }
  }

  const auto index = static_cast<std::int32_t>(l->size_index());
  std::int32_t code = class_space_code(eqn.class_matrix, lc, rc, index);
  celem_space_font space_font;
  const auto width_of = [&](std::int32_t space_code) {
    return space_width(space_code, sv, eqn.view_rate, space_font);
  };
  const std::uint32_t function_index = rule.function_size_of_right ? r->size_index() : l->size_index();
  const bool no_script_function_space =
      (options & class_option_no_function_space_in_scripts) != 0 && is_script_size_index(function_index);
  // Runs after the class lookup, because the space beside a function name competes with the width
  // already found.
  if (!no_script_function_space && function_rule_applies(rule, l, r, lc, rc)) {
    if (is_function_char(l) && is_function_char(r)) {
      // Between two function names the matrix entry replaces the class space outright, whether
      // wider or narrower.
      code = class_space_code(eqn.class_matrix, function_row, function_between_column, index);
    } else if (is_function_char(l) || is_function_char(r)) {
      const std::int32_t beside = eqn.class_matrix[function_row][function_beside_column];
      // Beside a single function name the wider space wins: a class space of 2 gives way to 4, but
      // one of 5 stays.
      if (width_of(beside) > width_of(code)) code = beside;
    }
  }
  float w = width_of(code);
  // Rows of size index 0 and 3 keep the width as it is. Rounding waits until after this step so
  // that the fraction is not lost before scaling.
  if (row_index != 0 && row_index != 3) w = shrink_to_size(w, s, f);
  const std::int32_t g = round_to_int(w);

  const std::int32_t width_l = l->box.width();
  // The room between the two extents if the boxes simply touched. With a left box 20 wide, a left
  // extent ending at 23 and a right extent starting at -1, it is 20 - 1 - 23 = -4, an overlap of
  // 4.
  const std::int32_t o = width_l + r->extent.left - l->extent.right;
  // A positive gap is not added to the room already there; the larger of the two counts, so o = 3
  // and g = 2 give 3. A negative gap is added in full: o = -4 and g = -2 give -6.
  const std::int32_t d = g < 0 ? g + o : std::max(o, g);
  const std::int32_t accent_gap =
      round_to_int(cunit_to_view(eqn.spacing(spacing_prime_after_gap), s, eqn.view_rate));
  const std::int32_t a = has_accents_at(l, accent_right) ? static_cast<std::int16_t>(accent_gap) : 0;
  // Converts the left character's pen advance into a distance between ink edges: an advance of 12
  // with bearings of 1 on the left and 2 on the right gives 12 - 1 + 2 = 13.
  const std::int32_t ink_start = l->text().advance - l->text().bearing + r->text().bearing;

  // The order of these returns matters, as each later case relies on the earlier ones having
  // failed. Here the accent gap stands in for the class space, so g is left out.
  if (rule.form == result_form::first && has_accents_at(r, accent_left)) return width_l + accent_gap;
  if (!has_accents(l)) return ink_start + d;
  // Accents that do not widen the left extent, before a right character with nothing reaching left
  // of its box, leave the plain spacing valid; only the gap after a right accent is added.
  if (width_l == l->extent.width() && r->extent.left == 0) return ink_start + d + a;
  if (rule.form == result_form::second && has_accents(r)) return width_l + a;
  // The left character has accents that need room, so the distance starts from its full box width
  // and not from its pen advance: width 20, right bearing 2, accent gap 3 and class space 4 give
  // 29.
  return width_l + r->text().bearing + a + g;
}

}  // namespace

// These wrappers do not check which pairing they were given; a call with the wrong subtypes
// returns 0 from char_gap, which would put both characters at the same place.
std::int32_t advance_text_text(ceqn& eqn, const ceq* l, const ceq* r) { return char_gap(eqn, l, r, text_text); }
std::int32_t advance_text_wide(ceqn& eqn, const ceq* l, const ceq* r) { return char_gap(eqn, l, r, text_wide); }
std::int32_t advance_text_symbol(ceqn& eqn, const ceq* l, const ceq* r) { return char_gap(eqn, l, r, text_symbol); }
std::int32_t advance_wide_text(ceqn& eqn, const ceq* l, const ceq* r) { return char_gap(eqn, l, r, wide_text); }
std::int32_t advance_wide_wide(ceqn& eqn, const ceq* l, const ceq* r) { return char_gap(eqn, l, r, wide_wide); }
std::int32_t advance_wide_symbol(ceqn& eqn, const ceq* l, const ceq* r) { return char_gap(eqn, l, r, wide_symbol); }
std::int32_t advance_symbol_text(ceqn& eqn, const ceq* l, const ceq* r) { return char_gap(eqn, l, r, symbol_text); }
std::int32_t advance_symbol_wide(ceqn& eqn, const ceq* l, const ceq* r) { return char_gap(eqn, l, r, symbol_wide); }
std::int32_t advance_symbol_symbol(ceqn& eqn, const ceq* l, const ceq* r) {
  return char_gap(eqn, l, r, symbol_symbol);
}
