/*
 * Turns an accent request into a node hanging on a char. The position picks the attach function
 * before the accent is built, so a refused position allocates nothing; the accent is then created,
 * coloured, attached, given the char's size level and recorded.
 */
#include <memory>
#include <utility>

#include "model/elements/celem_accent.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_free.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/editstate/cinfo_do_insert.h"

namespace {

using attach_function = ceq_ptr (*)(ceq*, ceq_ptr);

// Position 3 has no attach here: an accent made for it would hang on nothing.
attach_function attach_for(std::uint32_t position) {
  switch (position) {
    case accent_left: return &ceq_attach_accent_left;
    case accent_right: return &ceq_attach_accent_right;
    case accent_above: return &ceq_attach_accent_above;
    case accent_overlay: return &ceq_attach_accent_overlay;
    default: return nullptr;
  }
}

}  // namespace

bool celem_accent::append_to_char(ceqn_edit_state& editor, ceqn_do_info& info, ceq* chr, std::uint32_t position,
                                  std::int32_t type) {
  if (editor.has_selection != 0 || chr == nullptr || chr->kind != kind_char) return false;
  const attach_function attach = attach_for(position);
  if (attach == nullptr) return false;
  auto record = std::make_unique<cinfo_do_append_accent>();
  ceq_ptr accent = create(position, type);
  accent->set_color(static_cast<std::uint32_t>(editor.format_color));
  // Taken before the move below empties the owner; the record and the redraw still need the node.
  ceq* const attached = accent.get();
  // A non-null answer means the attach failed: what came back is freed with the temporary, and
  // info stays untouched.
  if (attach(chr, std::move(accent)) != nullptr) return false;
  attached->level = chr->size_index();
  record->character = chr;
  record->accent = attached;
  info.set_append_accent(std::move(record));
  editor.invalidate(attached);
  return true;
}
