#include "model/elements/auto_style.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "core/measure_dash_codes.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/settings/ceqn_table.h"
#include "model/elements/char_class.h"
#include "model/settings/function_name.h"
#include "model/settings/symbol_greek.h"
#include "model/settings/symbol_ids.h"
#include "model/tree/template_ids.h"
#include "platform/services.h"

namespace {

// Style indices of the automatic styles.
constexpr std::uint32_t style_math = 0;
constexpr std::uint32_t style_function = 1;
constexpr std::uint32_t style_variable = 2;
constexpr std::uint32_t style_lower_greek = 3;
constexpr std::uint32_t style_upper_greek = 4;
constexpr std::uint32_t style_vector = 5;
constexpr std::uint32_t style_number = 6;
constexpr std::uint32_t style_text = 7;
constexpr std::uint32_t style_operator = 10;

const platform::app_settings& settings() { return platform::current_services().state.settings; }

bool is_formatted(const ceq* node) { return (node->flags & mask_explicit_format) != 0; }

std::int32_t code_of(const ceq* node) { return static_cast<std::int32_t>(node->code); }

bool is_text_char(const ceq* node) {
  return node != nullptr && node->kind == kind_char && node->subtype == char_text;
}

bool has_accents(const ceq* node) {
  const auto* const info = ceq_info_as<cinfo_char>(node);
  return info != nullptr && info->first_attached != nullptr;
}

// Read again by the restyling pass and laid out again.
void mark_changed(ceq* node) { node->set_flags(flag_changed, true); }

// What the automatic styles set on a letter.
struct letter_look {
  friend bool operator==(const letter_look&, const letter_look&) = default;

  std::uint32_t style = 0;
  std::uint32_t explicit_style = 0;
  std::int32_t function_index = -1;
};

letter_look look_of(const ceq* node) {
  return {node->style, node->flags & flag_explicit_style, ceq_function_index(node)};
}

// Laid out again, and drawn again only when its look changed: the letters before a typed one are
// styled again at every key, mostly as they were.
void mark_restyled(ceq* node, const letter_look& before) {
  mark_changed(node);
  if (!(look_of(node) == before)) node->set_flags(flag_drawn, false);
}

// A capital letter in a slot box of an overarrow template.
bool is_overarrow_capital(const ceq* node) {
  const ceq* const box = node->parent;
  return char_is_upper(code_of(node)) && box != nullptr && box->kind == kind_box &&
         box->parent != nullptr && box->parent->kind == kind_template &&
         box->parent->subtype == template_overarrow;
}

void make_vector(ceq* node) {
  const letter_look before = look_of(node);
  node->style = style_vector;
  node->set_flags(flag_explicit_style, true);
  mark_restyled(node, before);
}

void make_variable_or_number(ceq* node) {
  const letter_look before = look_of(node);
  const platform::app_settings& options = settings();
  if (char_is_letter(code_of(node))) {
    node->style = options.auto_style_variable != 0 ? style_variable : style_math;
  } else {
    node->style = options.auto_style_number != 0 ? style_number : style_math;
  }
  ceq_set_function_index(node, -1);
  mark_restyled(node, before);
}

// Gives the matched letters the Function style; answers the node after them.
ceq* make_function(ceq* first, std::int32_t entry, std::int32_t length) {
  ceq* node = first;
  for (std::int32_t i = 0; i < length && node != nullptr; ++i, node = node->next) {
    const letter_look before = look_of(node);
    node->style = style_function;
    ceq_set_function_index(node, entry);
    mark_restyled(node, before);
  }
  return node;
}

bool function_names_on() { return settings().auto_style_function != 0; }

std::uint32_t other_char_style(const ceq* node) {
  const std::uint32_t code = node->code;
  if (node->subtype == char_text) {
    switch (code) {
      case '-':
      case dash_en:
      case dash_em:
      case dash_zero_wide:
      case dash_n_wide:
      case dash_m_wide:
        return style_text;
      case '<':
      case '>':
        return style_operator;
      default:
        break;
    }
  }
  if (node->subtype == char_symbol) {
    if (code == symbol_equal || code == symbol_minus || code == symbol_plus) return style_operator;
    if (is_lower_greek_symbol(code_of(node))) return style_lower_greek;
    if (is_upper_greek_symbol(code_of(node))) return style_upper_greek;
    return style_math;
  }
  if (node->subtype == char_wide) return style_text;
  return (node->style & style_kept_on_reset) != 0 ? node->style : style_math;
}

// Styles one child of a row; answers the next child to style.
ceq* style_child(ceq* node) {
  if (is_formatted(node)) return node->next;
  if (node->kind != kind_char) {
    if ((node->style & style_kept_on_reset) == 0) node->style = style_math;
    return node->next;
  }
  if (node->subtype != char_text || !char_is_letter_or_digit(code_of(node))) {
    node->style = other_char_style(node);
    return node->next;
  }
  if ((node->style & style_kept_on_reset) != 0) {
    node->set_flags(flag_explicit_style, true);
    return node->next;
  }
  std::int32_t entry = 0;
  std::int32_t length = 0;
  if (function_names_on() && match_function_name(node, entry, length)) {
    return make_function(node, entry, length);
  }
  if (is_overarrow_capital(node)) {
    make_vector(node);
    return node->next;
  }
  make_variable_or_number(node);
  return node->next;
}

bool is_function_letter(const ceq* node) {
  return is_plain_letter(node) && node->style == style_function && ceq_function_index(node) >= 0;
}

// Moves back from q over the letters of the same function name, marking each.
ceq* back_over_function(ceq* q) {
  const std::int32_t index = ceq_function_index(q);
  while (is_function_letter(q->prev) && ceq_function_index(q->prev) == index) {
    q = q->prev;
    mark_changed(q);
  }
  return q;
}

// The restyling pass forward from a letter: stops at the first node that is no letter, at an
// explicitly formatted letter, and at a function name that is already styled.
void restyle_forward(ceq* node) {
  while (is_text_char(node) && char_is_letter(code_of(node))) {
    std::int32_t entry = 0;
    std::int32_t length = 0;
    if (function_names_on() && match_function_name(node, entry, length)) {
      if (ceq_function_index(node) == entry && (node->flags & flag_changed) == 0) return;
      node = make_function(node, entry, length);
      continue;
    }
    const bool automatic = !is_formatted(node) ||
                           ((node->flags & mask_explicit_format) == flag_explicit_style &&
                            node->style == style_vector);
    if (automatic && is_overarrow_capital(node)) {
      make_vector(node);
      node = node->next;
      continue;
    }
    if (is_formatted(node)) return;
    make_variable_or_number(node);
    node = node->next;
  }
}

// Finds the function names of the box's row again; only a plain letter can begin one.
void restyle_row(ceq* box) {
  for (ceq* node = box->child; node != nullptr;) {
    if (!is_plain_letter(node)) {
      node = node->next;
      continue;
    }
    std::int32_t entry = 0;
    std::int32_t length = 0;
    if (match_function_name(node, entry, length)) {
      node = make_function(node, entry, length);
      continue;
    }
    if (ceq_function_index(node) >= 0) make_variable_or_number(node);
    node = node->next;
  }
}

void restyle_rows_below(ceq* node) {
  for (ceq* child = node->child; child != nullptr; child = child->next) {
    // A char holds no row: the most common child is passed over without a look at its record.
    if (child->kind == kind_char) continue;
    if (child->kind == kind_box) restyle_row(child);
    restyle_rows_below(child);
  }
  if (const auto* const phantom = ceq_info_as<cinfo_phantom>(node); phantom != nullptr && phantom->content != nullptr) {
    restyle_row(phantom->content.get());
    restyle_rows_below(phantom->content.get());
  }
}

}  // namespace

bool is_plain_letter(const ceq* node) {
  return is_text_char(node) && !is_formatted(node) && char_is_letter(code_of(node));
}

bool match_function_name(const ceq* node, std::int32_t& entry, std::int32_t& length) {
  entry = 0;
  length = 0;
  std::array<char, max_function_length> run{};
  std::size_t size = 0;
  // The run ends one letter past the longest name it could still begin: matching looks at most at
  // that letter, and a long run of letters is then not read ten nodes ahead at every letter.
  function_name_prefix prefix;
  for (const ceq* n = node; is_plain_letter(n) && size < run.size(); n = n->next) {
    run[size] = static_cast<char>(n->code & 0xFF);
    if (has_accents(n) || !prefix.add(run[size++])) break;
  }
  const std::optional<function_match> match = match_function_name_in_text(std::string_view(run.data(), size));
  if (!match) return false;
  entry = match->entry;
  length = match->length;
  return true;
}

ceq* apply_auto_styles(ceq* box) {
  if (box == nullptr) return nullptr;
  for (ceq* node = box->child; node != nullptr;) node = style_child(node);
  return box->child;
}

void restyle_function_names_below(ceq* node) {
  if (node == nullptr || !function_names_on()) return;
  restyle_rows_below(node);
}

ceq* restyle_run(ceq* box, ceq* node) {
  ceq* q = node != nullptr ? node : (box != nullptr ? box->child : nullptr);
  if (q == nullptr) return nullptr;
  if ((q->flags & flag_new) != 0) {
    while (is_plain_letter(q->prev) && (q->prev->flags & flag_new) != 0) {
      q = q->prev;
      mark_changed(q);
    }
  } else {
    if (q->kind != kind_char) return nullptr;
    if (ceq_function_index(q) >= 0 && is_formatted(q)) restyle_forward(q->next);
  }
  if (q->kind != kind_char) return nullptr;

  ceq* start = q;
  if (!is_formatted(q) && q->style == style_function) {
    start = back_over_function(q);
  } else {
    for (std::int32_t i = 0; i < max_function_length && is_plain_letter(start->prev) &&
                             start->prev->style != style_function;
         ++i) {
      start = start->prev;
      mark_changed(start);
    }
    if (is_function_letter(start->prev)) {
      start = start->prev;
      mark_changed(start);
      start = back_over_function(start);
    }
  }
  restyle_forward(start);
  return start;
}

ceq* restyle_after_edit(ceq* box, ceq* node) {
  if (box == nullptr || box->child == nullptr) return nullptr;
  ceq* const edited = node != nullptr ? node : box->child;
  if (is_plain_letter(edited)) return restyle_run(box, edited);
  ceq* const start = is_plain_letter(edited->prev) ? restyle_run(box, edited->prev) : edited;
  if (edited->next != nullptr) restyle_run(box, edited->next);
  return start;
}
