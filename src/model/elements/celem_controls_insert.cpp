/*
 * Builds a node and a cinfo_do_insert record, hands the node to insert_node_at_caret together with
 * the record's deletion part, and passes the record to info once that has succeeded. A refused
 * insert therefore leaves info as it was. The struts share insert_strut, while the align mark and
 * the space first take their level and flags from the editor's current format.
 */
#include <memory>
#include <utility>

#include "model/editstate/caret_insert.h"
#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/editstate/cinfo_do_insert.h"

namespace {

// Format bits a new space does not take from the current format: style, face, point size, font
// style and colour.
constexpr std::uint32_t mask_space_drops = 0x874;

// The strut inserts share everything but the node.
bool insert_strut(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node) {
  if (!node) return false;
  auto record = std::make_unique<cinfo_do_insert>();
  // Taken before the move empties the owning pointer, because the record must still name the node
  // afterwards.
  ceq* const inserted = node.get();
  if (!insert_node_at_caret(editor, std::move(node), record->deletion)) return false;
  record->inserted = inserted;
  // Struts are recorded through set_phantom, the align mark and the space through set_symbol.
  info.set_phantom(std::move(record));
  editor.format_stale = 1;
  return true;
}

bool is_align_mark(const ceq* node) { return node != nullptr && node->kind == kind_align; }

}  // namespace

bool celem_align::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) {
  // The node that would follow the mark: the caret node's successor, or the box's first child when
  // there is no caret node.
  const ceq* const after = editor.caret_node != nullptr ? editor.caret_node->next
                           : editor.caret_box != nullptr ? editor.caret_box->child
                                                         : nullptr;
  if (is_align_mark(editor.caret_node) || is_align_mark(after)) return false;
  auto record = std::make_unique<cinfo_do_insert>();
  ceq_ptr owned(create());
  ceq* const node = owned.get();
  node->style = 0;
  node->level = static_cast<std::uint32_t>(editor.format_size_level);
  // Keeps a single bit of the current format, the one for an explicit level.
  node->flags = static_cast<std::uint32_t>(editor.format_attributes) & flag_explicit_level;
  if (!insert_node_at_caret(editor, std::move(owned), record->deletion)) return false;
  record->inserted = node;
  info.set_symbol(std::move(record));
  return true;
}

bool celem_space::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t type) {
  // A type beyond the table would be written as a space that no reader takes back.
  if (type >= type_count) return false;
  auto record = std::make_unique<cinfo_do_insert>();
  ceq_ptr owned(create(type));
  ceq* const node = owned.get();
  node->style = 0;
  node->level = static_cast<std::uint32_t>(editor.format_size_level);
  // Works the other way round from the align mark: every format bit stays except the masked ones,
  // so 0x875 leaves 0x001.
  node->flags = static_cast<std::uint32_t>(editor.format_attributes) & ~mask_space_drops;
  if (!insert_node_at_caret(editor, std::move(owned), record->deletion)) return false;
  // Set after the insertion, so the node counts as new and not laid out whatever the format bits
  // held.
  node->set_flags(flag_laid_out, false);
  node->set_flags(flag_new | flag_changed, true);
  record->inserted = node;
  info.set_symbol(std::move(record));
  return true;
}

bool celem_mathstrut::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) {
  return insert_strut(editor, info, ceq_ptr(create()));
}

bool celem_mathstrut_ascent::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) {
  return insert_strut(editor, info, ceq_ptr(create()));
}

bool celem_mathstrut_descent::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) {
  return insert_strut(editor, info, ceq_ptr(create()));
}

bool celem_mathstrut_h::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::uint32_t code) {
  // The reader refuses any other code, so such a strut would make the whole text unreadable.
  if (code != align_centre && code != align_left && code != align_right) return false;
  return insert_strut(editor, info, ceq_ptr(create(code)));
}
