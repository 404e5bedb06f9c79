/*
 * Works out how far the right node of a row pair stands from the left one when at least one of
 * them is a template. The public routines pick a char kind and pass to char_then_template or
 * template_then_char, while pairs of templates have a routine of their own. Each tries special
 * cases first, then looks through transparent templates to the char inside, then applies script
 * gaps, and falls back on the space between the two spacing classes. The order matters, since the
 * first case that answers ends the search. Nothing is stored in the nodes; results depend on boxes
 * and extents already measured.
 */
#include "templates/template_spacing.h"

#include <algorithm>
#include <optional>

#include "core/rounding.h"
#include "model/elements/celem_lookup.h"
#include "model/elements/celem_rows.h"
#include "model/elements/celem_space_font.h"
#include "model/tree/ceq.h"
#include "model/tree/ceqn.h"
#include "model/elements/space_width.h"
#include "model/settings/spacing_entries.h"
#include "model/elements/space_classes.h"
#include "model/tree/template_ids.h"
#include "templates/template_spacing_steps.h"

namespace {

// Stretchy codes of the curved closing delimiters: round parenthesis, brace, angle bracket.
constexpr std::uint32_t curved_codes[] = {4, 8, 10};
// Frame styles below this one draw a frame that may touch a neighbour's.
constexpr std::int32_t touching_frame_styles = 7;

// Selects where a char's class comes from: the char table for text, the symbol table for symbol,
// and a fixed 0 for wide. It also decides which gap rules apply.
enum class char_kind { text, wide, symbol };

std::int32_t width(const ceq* node) { return node->box.width(); }

bool is_template(const ceq* node, std::uint32_t id) {
  return node != nullptr && node->kind == kind_template && node->subtype == id;
}

bool is_char(const ceq* node) { return node != nullptr && node->kind == kind_char; }

// An explicit class on the node beats the behaviour's, and a template without a behaviour counts
// as class 0.
std::int32_t template_left_class(const ceq* node) {
  if (has_explicit_class(node)) return node->value();
  const ceqn_element* const behaviour = behaviour_of(node);
  return behaviour != nullptr ? behaviour->left_space_class() : 0;
}

std::int32_t template_right_class(const ceq* node) {
  if (has_explicit_class(node)) return node->value();
  const ceqn_element* const behaviour = behaviour_of(node);
  return behaviour != nullptr ? behaviour->right_space_class() : 0;
}

// Class of a char on the left of a pair. A binary operator with no operand before it is spaced as
// a single operator, but an explicit class is returned before that test.
std::int32_t char_left_class(const ceq* node, char_kind kind) {
  if (has_explicit_class(node)) return node->value();
  switch (kind) {
    case char_kind::wide:
      return 0;
    case char_kind::text:
      // Text looks only at the start of the row; what stands before the char is not examined.
      return node->prev == nullptr && text_class(node) == space_class_binary ? space_class_single_operator
                                                                             : text_class(node);
    case char_kind::symbol: {
      const std::int32_t own = symbol_class(node);
      if (own != space_class_binary) return own;
      if (node->prev == nullptr) return space_class_single_operator;
      const ceq* const before = node->prev;
      // A binary symbol right after a binary or relation symbol is a sign, not an operation: the
      // minus in "= -" becomes a single operator, while after a text char it stays binary.
      const bool after_operator =
          is_char(before) && before->subtype == char_symbol &&
          (symbol_class(before) == space_class_binary || symbol_class(before) == space_class_relation);
      return after_operator ? space_class_single_operator : own;
    }
  }
  return 0;
}

// The char here follows a template, so the change from binary to single operator made in
// char_left_class has no place.
std::int32_t char_right_class(const ceq* node, char_kind kind) {
  if (has_explicit_class(node)) return node->value();
  switch (kind) {
    case char_kind::text: return text_class(node);
    case char_kind::symbol: return symbol_class(node);
    case char_kind::wide: return 0;
  }
  return 0;
}

// A transparent template on the right of a char or template: the spacing of the left node
// with the first real char of the template's base.
std::optional<std::int32_t> through_right_template(ceqn& eqn, const ceq* left, const ceq* node) {
  if (!is_spacing_transparent_template(eqn, node)) return std::nullopt;
  const ceq* const inner = first_base_child(node);
  if (inner == nullptr) return std::nullopt;
  const std::int32_t adv = celem_box::pair_advance(eqn, left, inner);
  const std::int32_t off = offset_within(inner, node);
  // The offset of the inner char decides which length is used. With an advance of 12, an inner
  // char 5 units into the template gives 12, while one 14 units in gives the left node's width.
  return off < adv ? adv : width(left);
}

// A transparent template on the left: the spacing of the last real char of its base with the
// right node, never less than the template's own width.
std::optional<std::int32_t> through_left_template(ceqn& eqn, const ceq* node, const ceq* right, std::int32_t acc) {
  if (!is_spacing_transparent_template_left(eqn, node)) return std::nullopt;
  const ceq* const inner = last_base_child(node);
  if (inner == nullptr) return std::nullopt;
  const std::int32_t adv = celem_box::pair_advance(eqn, inner, right);
  const std::int32_t off = offset_within(inner, node);
  // The part of the template from the inner char's left edge onwards is width less offset. For
  // width 30 and offset 8 that is 22: an advance of 20 fits and gives 30, an advance of 25 gives 8
  // + 25 = 33. The extra acc is added either way.
  return adv <= width(node) - off ? width(node) + acc : off + acc + adv;
}

// The gap before a script template that follows a char, its shifts moving it towards the char;
// none for other templates.
std::optional<std::int32_t> script_gap_after_char(std::uint32_t id, std::int32_t gsup, std::int32_t gsub,
                                                  std::int32_t sup_shift, std::int32_t sub_shift) {
  // With both scripts, the larger gap and the smaller shift are taken, so neither script comes too
  // close: gaps 3 and 2 with shifts 2 and 1 give 3 - 1 = 2. Left scripts use no shift. An empty
  // result sends the caller on to class spacing.
  switch (id) {
    case template_superscript: return gsup - sup_shift;
    case template_subscript: return gsub - sub_shift;
    case template_subscript_superscript: return std::max(gsup, gsub) - std::min(sup_shift, sub_shift);
    case template_lsuperscript: return gsup;
    case template_lsubscript: return gsub;
    case template_lsubscript_lsuperscript: return std::max(gsup, gsub);
    default: return std::nullopt;
  }
}

// Advance from a char to the template after it: the gap is chosen first, then added to the char's
// own length at the end.
std::int32_t char_then_template(ceqn& eqn, const ceq* left, const ceq* node, char_kind kind) {
  if (left == nullptr || node == nullptr || left->parent == nullptr) return 0;
  // For text and wide chars, a kind_mathstrut_h node just before the char dictates the advance by
  // its extent, whatever template follows. Symbols ignore it.
  if (kind != char_kind::symbol && left->prev != nullptr && left->prev->kind == kind_mathstrut_h) {
    return left->prev->extent.width();
  }
  const pair_sizes sizes = sizes_of_row(eqn, left);
  const std::int32_t gsup = rounded_setting(eqn, sizes, spacing_superscript_before_gap);
  const std::int32_t gsub = rounded_setting(eqn, sizes, spacing_subscript_before_gap);
  // Must come before the class rules, because a transparent template is spaced by the char inside
  // it and not by its own class.
  if (const auto through = through_right_template(eqn, left, node)) return *through;

  const std::int32_t left_class = char_left_class(left, kind);
  std::optional<std::int32_t> gap;
  if (is_ordinary_class(left_class)) {
    std::int32_t sup_shift = 0;
    std::int32_t sub_shift = 0;
    // Only text chars have script weights applied; for the other kinds both shifts stay 0 and the
    // plain gaps are used.
    if (kind == char_kind::text) {
      const auto v = static_cast<float>(round_to_int(static_cast<float>(eqn.node_view_size(left))));
      sup_shift = script_shift(eqn, left, true, true, v);
      sub_shift = script_shift(eqn, left, false, true, v);
    }
    gap = script_gap_after_char(node->subtype, gsup, gsub, sup_shift, sub_shift);
  }
  // Reached when the char's class is not ordinary or the template is not a script.
  if (!gap) {
    std::int32_t code = pair_code(eqn, left_class, template_left_class(node), left->size_index());
    if (kind == char_kind::text && is_function_char(left)) {
      code = with_function_space(eqn, sizes, code, left->size_index());
    }
    celem_space_font space_font;
    const float w = space_width(code, sizes.view_size, sizes.view_rate, space_font);
    if (kind == char_kind::symbol) {
      gap = round_to_int(shrinks_spaces(sizes.row_index) ? shrunk(sizes, w) : w);
    } else {
      // Here the width is rounded both before and after shrinking, while a symbol's is rounded
      // once. A width of 3.6 shrunk by 0.4 gives 4, then 1.6, then 2 here, but 1.44 and so 1 for a
      // symbol. Merging the branches would move nodes by a unit.
      std::int32_t g = round_to_int(w);
      if (shrinks_spaces(sizes.row_index)) g = round_to_int(shrunk(sizes, static_cast<float>(g)));
      gap = g;
    }
  }
  // Advances run from box left to box left, so the left bearing is taken off the font's advance.
  const std::int32_t ink = left->text().advance - left->text().bearing;
  if (kind == char_kind::text) {
    // Accents that made the box differ from the bare extent count in full, so the box width
    // replaces the glyph's advance.
    if (has_accents(left) && left->extent.width() != width(left)) return width(left) + *gap;
    return ink + *gap;
  }
  // Wide and symbol chars add the prime gap for right accents, and use the glyph's advance only
  // while the box still equals the extent.
  const std::int32_t a = has_right_accents(left) ? rounded_setting(eqn, sizes, spacing_prime_after_gap) : 0;
  const std::int32_t b = left->extent.width() == width(left) ? ink : width(left);
  return a + b + *gap;
}

// A subscript after a char whose right accents reach past the subscript pushes what follows.
std::int32_t accent_overhang(ceqn& eqn, const ceq* node) {
  if (node->subtype != template_subscript || !is_char(node->prev) || !has_right_accents(node->prev)) return 0;
  const ceq* const chr = node->prev;
  // How far the char's box, accents included, reaches past the subscript's right edge. A box of
  // 20, an advance of 8 and a subscript 7 wide give 5; a negative result means no overhang and
  // becomes 0.
  const std::int32_t e = width(chr) - advance_text_template(eqn, chr, node) - width(node);
  return std::max(e, 0);
}

// Advance from a template to the char after it. The result is the template's width, the char's
// left bearing and a gap, unless the template is transparent and its inner char decides.
std::int32_t template_then_char(ceqn& eqn, const ceq* node, const ceq* right, char_kind kind) {
  if (node == nullptr || right == nullptr || node->parent == nullptr) return 0;
  const pair_sizes sizes = sizes_of_row(eqn, node);
  const std::int32_t gsupa = rounded_setting(eqn, sizes, spacing_superscript_after_gap);
  const std::int32_t gsuba = rounded_setting(eqn, sizes, spacing_subscript_after_gap);
  const std::int32_t glsup = rounded_setting(eqn, sizes, spacing_lsuperscript_after_gap);
  const std::int32_t glsub = rounded_setting(eqn, sizes, spacing_lsubscript_after_gap);
  const std::uint32_t id = node->subtype;
  const bool text = kind == char_kind::text;
  // Extra room after a right accent, used only when the pair is measured through the template; the
  // char's bearing is included because that path never reaches the base length below.
  const std::int32_t acc = text && id == template_right_accent
                               ? rounded_setting(eqn, sizes, spacing_prime_after_gap) + right->text().bearing
                               : 0;
  if (const auto through = through_left_template(eqn, node, right, acc)) return *through;

  const std::int32_t base = width(node) + right->text().bearing;
  // A wide char takes the script gap without any class space, and a template with both scripts
  // uses the superscript gap alone. Other templates go on to the class rules.
  if (kind == char_kind::wide) {
    if (id == template_subscript_superscript || id == template_superscript || id == template_lsubscript_lsuperscript ||
        id == template_lsuperscript)
      return base + gsupa;
    if (id == template_subscript || id == template_lsubscript) return base + gsuba;
  }
  const std::int32_t right_class = char_right_class(right, kind);
  // Function chars are kept out, so that they reach the class rules below, where the function-name
  // space is considered.
  if (text && is_ordinary_class(right_class) && !is_function_char(right)) {
    const auto v = static_cast<float>(eqn.node_view_size(right));
    const std::int32_t sup_shift = script_shift(eqn, right, true, false, v);
    const std::int32_t sub_shift = script_shift(eqn, right, false, false, v);
    std::optional<std::int32_t> gap;
    switch (id) {
      case template_superscript: gap = gsupa; break;
      case template_subscript: gap = gsuba; break;
      case template_subscript_superscript: gap = std::max(gsupa, gsuba); break;
      // Left scripts belong against the char that follows, so here the shifts of that char reduce
      // the gap. Gaps 4 and 3 with shifts 1 and 2 give 4 - 1 = 3 for the double template.
      case template_lsuperscript: gap = glsup - sup_shift; break;
      case template_lsubscript: gap = glsub - sub_shift; break;
      case template_lsubscript_lsuperscript: gap = std::max(glsup, glsub) - std::min(sup_shift, sub_shift); break;
      default: break;
    }
    if (gap) return base + *gap + accent_overhang(eqn, node);
  }
  std::int32_t code = pair_code(eqn, template_right_class(node), right_class, node->size_index());
  if (text && is_function_char(right)) code = with_function_space(eqn, sizes, code, right->size_index());
  const std::int32_t g = round_to_int(class_gap(sizes, code));
  // A positive gap and the char's own left extent overlap instead of adding up: extent 2 and gap 5
  // give 5. A negative gap is added to the extent, so 2 and -3 give -1 and pull the char back.
  std::int32_t d = g < 0 ? g + right->extent.left : std::max(right->extent.left, g);
  // A right accent gets this far only when its base has no usable char, since
  // through_left_template answers otherwise.
  if (text && id == template_right_accent) d += rounded_setting(eqn, sizes, spacing_prime_after_gap);
  if (text) d += accent_overhang(eqn, node);
  return base + d;
}

// The style sits in the info of the template's second child. A missing child or info gives 7,
// which is not below the limit, so the box is spaced like other templates.
std::int32_t frame_style(const ceq* node) {
  const ceq* const frame = node->child != nullptr ? node->child->next : nullptr;
  const auto* const info = ceq_info_as<cinfo_boxstyle>(frame);
  return info != nullptr ? info->style : touching_frame_styles;
}

}  // namespace

bool ends_with_curved_fence(const ceq* node) {
  if (node == nullptr || node->kind != kind_template || node->child == nullptr) return false;
  const ceq* delimiter = nullptr;
  // With both delimiters the children are the slot, the left one and the right one, so the third
  // is examined; with a right delimiter alone it is the second.
  if (node->subtype == template_left_right && node->child->next != nullptr) delimiter = node->child->next->next;
  if (node->subtype == template_right) delimiter = node->child->next;
  if (delimiter == nullptr || delimiter->kind != kind_stretchy) return false;
  return std::ranges::find(curved_codes, delimiter->subtype) != std::end(curved_codes);
}

bool is_spacing_transparent_template(const ceqn& eqn, const ceq* node) {
  if (node == nullptr || node->kind != kind_template) return false;
  const std::uint32_t id = node->subtype;
  // These range tests rely on the numeric order of the template ids: an id inserted inside a range
  // becomes transparent too.
  if ((id >= template_under_over_script && id <= template_over_script) ||
      (id >= template_left_accent && id <= template_right_accent))
    return true;
  if ((id >= template_underarrow && id <= template_over) || id == template_centerarrow) {
    // The switch counts as on only at exactly 1; any other value leaves these templates with their
    // own class spacing.
    return eqn.spacing(spacing_char_script_gaps_for_bars_switch).value() == 1.0f;
  }
  return false;
}

bool is_spacing_transparent_template_left(const ceqn& eqn, const ceq* node) {
  if (node != nullptr && node->kind == kind_template && node->subtype >= template_int_box &&
      node->subtype <= template_op_under_over_box) {
    return true;
  }
  return is_spacing_transparent_template(eqn, node);
}

// Text is the only kind that uses script shifts and the function-name space.
std::int32_t advance_text_template(ceqn& eqn, const ceq* left, const ceq* right) {
  return char_then_template(eqn, left, right, char_kind::text);
}

std::int32_t advance_wide_template(ceqn& eqn, const ceq* left, const ceq* right) {
  return char_then_template(eqn, left, right, char_kind::wide);
}

std::int32_t advance_symbol_template(ceqn& eqn, const ceq* left, const ceq* right) {
  return char_then_template(eqn, left, right, char_kind::symbol);
}

// Text is also the only kind here that adds the accent overhang and the prime gap.
std::int32_t advance_template_text(ceqn& eqn, const ceq* left, const ceq* right) {
  return template_then_char(eqn, left, right, char_kind::text);
}

std::int32_t advance_template_wide(ceqn& eqn, const ceq* left, const ceq* right) {
  return template_then_char(eqn, left, right, char_kind::wide);
}

std::int32_t advance_template_symbol(ceqn& eqn, const ceq* left, const ceq* right) {
  return template_then_char(eqn, left, right, char_kind::symbol);
}

// Advance between two templates. The cases are tried in order: touching frames, transparent
// templates, a subscript before a superscript, and last the class space with script adjustments.
std::int32_t advance_template_template(ceqn& eqn, const ceq* left, const ceq* right) {
  if (left == nullptr || right == nullptr || left->parent == nullptr) return 0;
  // The advance is exactly the left width, so the two boxes share an edge with no gap between
  // them.
  if (is_template(left, template_box) && is_template(right, template_box) &&
      frame_style(left) < touching_frame_styles && frame_style(right) < touching_frame_styles) {
    return width(left);
  }
  const pair_sizes sizes = sizes_of_row(eqn, left);
  const auto setting = [&](std::int32_t index) { return rounded_setting(eqn, sizes, index); };

  const ceq* inner_left = left;
  const ceq* inner_right = right;
  // Only one side is opened, the left one first. If both are transparent, the right template goes
  // whole into the pair measured below.
  if (is_spacing_transparent_template_left(eqn, left)) {
    inner_left = last_base_child(left);
  } else if (is_spacing_transparent_template(eqn, right)) {
    inner_right = first_base_child(right);
  }
  // A transparent template without a usable char leaves a null here, and the pair is then spaced
  // like ordinary templates.
  if (inner_left != nullptr && inner_right != nullptr && (inner_left != left || inner_right != right)) {
    const std::int32_t adv = celem_box::pair_advance(eqn, inner_left, inner_right);
    const std::int32_t off = offset_within(inner_left, left);
    const std::int32_t acc = left->subtype == template_right_accent && right->subtype != template_subscript
                                 ? setting(spacing_prime_after_gap)
                                 : 0;
    // When only the right side was opened, the offset and acc are 0, so the result is the larger
    // of the left width and the inner advance.
    return adv <= width(left) - off ? width(left) + acc : off + acc + adv;
  }

  if (left->subtype == template_subscript && right->subtype == template_superscript) {
    const std::int32_t e = setting(spacing_sub_superscript_gap);
    // The setting may be negative and draw the superscript back over the subscript: width 10 and
    // -4 give 6. With -12 the sum is below 1 and becomes 0, so the superscript never starts left
    // of the subscript.
    return width(left) + e < 1 ? 0 : width(left) + e;
  }

  const std::int32_t right_of_left = template_right_class(left);
  const std::int32_t code = pair_code(eqn, right_of_left, template_left_class(right), left->size_index());
  celem_space_font space_font;
  std::int32_t gap = round_to_int(space_width(code, sizes.view_size, sizes.view_rate, space_font));
  if (left->subtype == template_subscript) gap += setting(spacing_subscript_after_gap);
  if (left->subtype == template_superscript) gap += setting(spacing_superscript_after_gap);
  if (left->subtype == template_subscript_superscript) {
    gap += std::max(setting(spacing_subscript_after_gap), setting(spacing_superscript_after_gap));
  }
  const bool curved = ends_with_curved_fence(left);
  const std::int32_t before_sup =
      curved ? setting(spacing_template_superscript_fence_gap) : setting(spacing_template_superscript_before_gap);
  const std::int32_t before_sub =
      curved ? setting(spacing_template_subscript_fence_gap) : setting(spacing_template_subscript_before_gap);
  // Assigned, not added: a script on the right discards the class space and the after-gaps
  // gathered above. This must therefore stay below those additions and above the accent
  // corrections, which have to survive.
  if (right->subtype == template_superscript || right->subtype == template_lsuperscript) gap = before_sup;
  if (right->subtype == template_subscript || right->subtype == template_lsubscript) gap = before_sub;
  if (right->subtype == template_subscript_superscript || right->subtype == template_lsubscript_lsuperscript) {
    gap = std::max(before_sup, before_sub);
  }
  if (left->subtype == template_right_accent && right->subtype != template_subscript) {
    gap += setting(spacing_prime_after_gap);
  }
  gap += accent_overhang(eqn, left);

  // Shrinking covers the whole gap, script settings and overhang included, and not just the class
  // space. A left class of 0, or a row of a size that does not shrink, keeps the gap as it is.
  if (right_of_left == 0 || !shrinks_spaces(sizes.row_index)) return width(left) + gap;
  return width(left) + round_to_int(shrunk(sizes, static_cast<float>(gap)));
}
