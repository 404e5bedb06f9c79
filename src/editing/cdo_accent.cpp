// The accent and strike-through groups: most items act on the element before the caret.
#include <array>
#include <memory>
#include <utility>

#include "editing/cdo_rules.h"
#include "editing/cdo_tables.h"
#include "editing/cdo_templates.h"
#include "editing/ceqn_editor.h"
#include "model/elements/celem_accent.h"
#include "model/tree/ceq.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/editstate/cinfo_do_insert.h"
#include "model/tree/stretchy_codes.h"
#include "templates/ctempl_kinds.h"

namespace {

// An accent on the character before the caret, or around a template before it.
template <std::uint32_t position, std::int32_t type, const auto* wrapper>
bool accent(ceqn_editor& editor, ceqn_do_info& out) {
  ceq* const node = cdo_element_before_caret(editor);
  if (node != nullptr && node->kind == kind_char) return celem_accent::append_to_char(editor, out, node, position, type);
  if (node != nullptr && node->kind == kind_template) return wrapper->insert_at_caret(editor, out, type);
  cdo_beep();
  return false;
}

bool is_accent_template(const ceq* node) {
  return node->kind == kind_template && (node->subtype == template_left_accent ||
                                         node->subtype == template_upper_accent ||
                                         node->subtype == template_right_accent);
}

// Takes every accent off the character before the caret in one step; an accent template before
// the caret goes through Backspace, which records its own step.
bool remove_accents(ceqn_editor& editor, ceqn_do_info& out) {
  ceq* const node = cdo_element_before_caret(editor);
  if (node != nullptr && node->kind == kind_char) {
    auto* const chr = ceq_info_as<cinfo_char>(node);
    if (chr == nullptr || chr->first_attached == nullptr) return false;
    auto record = std::make_unique<cinfo_do_delete_accent>();
    record->character = node;
    record->accents = chr->accents;
    record->first_attached = chr->first_attached;
    chr->accents.fill(nullptr);
    chr->first_attached = nullptr;
    out.set_delete_accent(std::move(record));
    return true;
  }
  if (node != nullptr && is_accent_template(node)) {
    editor.delete_backward();
    return false;
  }
  cdo_beep();
  return false;
}

template <std::int32_t type>
bool strike(ceqn_editor& editor, ceqn_do_info& out) {
  return cdo_strike(editor, out, type);
}

template <std::int32_t stroke>
constexpr cdo_item negate_template = cdo_template<&ctempl_negate_behaviour, stroke>;

constexpr auto left = &ctempl_left_accent_behaviour;
constexpr auto above = &ctempl_upper_accent_behaviour;
constexpr auto right = &ctempl_right_accent_behaviour;

constexpr std::array<cdo_item, 24> accent_items = {
    remove_accents,
    accent<accent_right, 21, right>,  // degree
    accent<accent_above, 20, above>,  // circled dot
    accent<accent_above, 2, above>,   // bar
    accent<accent_above, 3, above>,   // vector
    accent<accent_above, 26, above>,  // left-right vector
    accent<accent_right, 5, right>,   // prime
    accent<accent_right, 6, right>,   // double prime
    accent<accent_right, 7, right>,   // triple prime
    accent<accent_above, 8, above>,   // dot
    accent<accent_above, 9, above>,   // two dots
    accent<accent_above, 10, above>,  // three dots
    accent<accent_above, 11, above>,  // check
    accent<accent_above, 12, above>,  // hat
    accent<accent_above, 13, above>,  // breve
    accent<accent_above, 14, above>,  // acute
    accent<accent_above, 19, above>,  // double prime above
    accent<accent_above, 16, above>,  // back prime above
    accent<accent_left, 16, left>,    // back prime on the left
    accent<accent_above, 4, above>,   // tilde
    accent<accent_above, 25, above>,  // frown
    accent<accent_above, 27, above>,  // right vector
    accent<accent_above, 28, above>,  // right harpoon
    accent<accent_above, 29, above>,  // left harpoon
};

constexpr std::array<cdo_item, 14> negate_items = {
    strike<1>, strike<18>, strike<0>, strike<17>, strike<22>, strike<23>, strike<24>,
    negate_template<stretchy_horizontal_line>, negate_template<stretchy_cross>, negate_template<stretchy_slash>,
    negate_template<stretchy_backslash>, negate_template<stretchy_horizontal_double_line>,
    negate_template<stretchy_vertical_line>, negate_template<stretchy_vertical_double_line>,
};

}  // namespace

const std::span<const cdo_item> cdo_accent_items = accent_items;
const std::span<const cdo_item> cdo_negate_items = negate_items;
