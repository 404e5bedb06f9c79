/*
 * Creates, inserts, reads and writes the fence templates: delimiters beside one slot, or a bar
 * between two slots. In the child list the slots come first and the delimiters or the bar after
 * them, and the resizing methods depend on that order. A new fence takes its alignment mode from
 * the profile, while a read one takes it from its arguments; both keep it in a cinfo_align record,
 * from which the writer rebuilds the arguments. The insert methods build a node with create and
 * pass it to insert_in_current_format.
 */
#include "templates/ctempl_fence.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/cinfo.h"
#include "model/owntext/qjf_errors.h"
#include "platform/app_settings.h"
#include "platform/services.h"
#include "stretchy/cvariable.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_read.h"
#include "templates/fence_delimiters.h"

const ctempl_left_right ctempl_left_right_behaviour;
const ctempl_left ctempl_left_behaviour;
const ctempl_right ctempl_right_behaviour;
const ctempl_mid ctempl_mid_behaviour;

namespace {

constexpr std::uint32_t slot_main = 0;
// The alignment mode of a new fence when the profile holds none: centred, height adjusted.
constexpr int default_valign = 2;

// A new fence's alignment record: the mode "valign" of the profile, level 0.
std::unique_ptr<cinfo_align> new_fence_align() {
  // The profile is asked each time a fence is created, so a changed setting reaches later fences
  // and leaves existing ones alone.
  auto align = std::make_unique<cinfo_align>();
  align->first = platform::current_services().app_profile.get_int(platform::settings_section, "valign",
                                                                    default_valign);
  return align;
}

// The alignment record of a read fence: the mode and the height level from the optional
// argument items 1 and 2.
std::unique_ptr<cinfo_align> read_fence_align(const qjf_list& items) {
  auto align = std::make_unique<cinfo_align>();
  // Item 0 is the template id. An absent item keeps the record's initial value, and the profile's
  // mode is not consulted for a fence that is read.
  if (items.count() > 1) align->first = template_argument(items, 1);
  if (items.count() > 2) align->third = template_argument(items, 2);
  return align;
}

// The arguments a fence writes after its id: the mode, then the height level only when it is not 0.
// Both are written signed, so that a negative mode read from a file reads back.
struct fence_arguments {
  // The count starts at 1, so a node without an alignment record still writes a mode, 0. A mode of
  // 2 with level 0 writes one value, and with level 3 it writes 2 and 3.
  std::array<std::int32_t, 2> values{};
  std::size_t count = 1;

  explicit fence_arguments(const ceq* node) {
    const auto* const align = ceq_info_as<cinfo_align>(node);
    if (align == nullptr) return;
    values = {align->first, align->third};
    if (align->third != 0) count = 2;
  }

  // The span points into this object's own array, so it is valid only while the object lives. The
  // write methods use it inside the full expression that creates the temporary.
  std::span<const std::int32_t> span() const { return {values.data(), count}; }
};

// A delimiter node of the code; a code no fence accepts gives the placeholder.
ceq_ptr new_delimiter(std::int32_t code) {
  const fence_delimiter* const row = fence_delimiter_of(code);
  return (row != nullptr ? *row : unknown_fence_delimiter()).behaviour->create();
}

// Stamps the template and every child with the editor's current format, then inserts it.
bool insert_in_current_format(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node) {
  // ctempl_mid::create answers null for a bar code it refuses, and the insertion then fails before
  // the editor is used.
  if (node == nullptr) return false;
  // One level is read for the template and its children, so they cannot differ. The stamping has
  // to come before the move below, which gives the node away.
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node.get(), level);
  for (ceq* child = node->child; child != nullptr; child = child->next) stamp_insert_format(editor, child, level);
  return insert_template_at_caret(editor, info, std::move(node));
}

}  // namespace

std::uint32_t ctempl_fence_sides::id() const {
  switch (sides_) {
    case fence_sides::pair: return 0;
    case fence_sides::left: return 1;
    case fence_sides::right: return 2;
  }
  // Each enumerator returns above; this line only gives the function a result for other values.
  return 0;
}

ceq_ptr ctempl_fence_sides::create_with(std::int32_t first_code, std::int32_t second_code) const {
  ceq_ptr node(ceq::create(kind_template, id(), 0));
  ceq* const slot = ceq_set_children(node.get(), celem_box::create(slot_main, 0));
  // A lone fence uses just the first code, so its second argument has no effect.
  const std::size_t count = sides_ == fence_sides::pair ? 2 : 1;
  const std::array<std::int32_t, 2> codes = {first_code, second_code};
  for (std::size_t i = 0; i < count; ++i) {
    // If a delimiter cannot be appended, the whole template is dropped rather than returned
    // incomplete; the owning pointer releases what was built so far.
    if (ceq_append_siblings(slot, new_delimiter(codes[i])) == nullptr) return nullptr;
  }
  node->set_info(new_fence_align());
  return node;
}

ceq_ptr ctempl_fence_sides::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                      std::uint32_t level) const {
  // The id and the mode are both required, so a list with the id alone is refused before the body
  // is read. ctempl_mid::read_body has no such test and accepts the id alone.
  if (items.count() < 2) throw qjf_error_syntax;
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id(), level);
  node->set_info(read_fence_align(items));
  ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  const int count = sides_ == fence_sides::pair ? 2 : 1;
  // The pair reads its left delimiter first, the same order in which create_with appends them.
  for (int i = 0; i < count; ++i) ceq_append_siblings(node->child, read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_fence_sides::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, fence_arguments(node).span());
}

ceq_ptr ctempl_left_right::create(std::int32_t left_code, std::int32_t right_code) const {
  return create_with(left_code, right_code);
}

void ctempl_left_right::set_size_level(ceq* node, std::uint32_t level) const {
  ceq* const slot = node != nullptr ? node->child : nullptr;
  ceq* const left = slot != nullptr ? slot->next : nullptr;
  ceq* const right = left != nullptr ? left->next : nullptr;
  // The right delimiter is the last child looked up, so this one test also covers a null node, a
  // missing slot and a missing left delimiter. An incomplete pair keeps its sizes.
  if (right == nullptr) return;
  left->reset_format(level);
  set_slot_size_level(slot, level);
  right->reset_format(level);
}

bool ctempl_left_right::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t left_code,
                                        std::int32_t right_code) const {
  return insert_in_current_format(editor, info, create(left_code, right_code));
}

// The 0 only fills the second parameter, which a lone fence does not use.
ceq_ptr ctempl_left::create(std::int32_t code) const { return create_with(code, 0); }

bool ctempl_left::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t code) const {
  return insert_in_current_format(editor, info, create(code));
}

ceq_ptr ctempl_right::create(std::int32_t code) const { return create_with(code, 0); }

bool ctempl_right::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t code) const {
  return insert_in_current_format(editor, info, create(code));
}

ceq_ptr ctempl_mid::create(std::int32_t bar_code) const {
  const mid_bar* const bar_row = mid_bar_of(bar_code);
  // Unlike the side fences, which fall back to a placeholder delimiter, a middle bar of an
  // unlisted code is not built at all.
  if (bar_row == nullptr) return nullptr;
  ceq_ptr node(ceq::create(kind_template, template_mid, 0));
  // The flags give the child order: two slots, then the bar. set_size_level finds the bar as the
  // third child.
  for (const bool is_slot : {true, true, false}) {
    ceq_ptr child = is_slot ? celem_box::create(slot_main, 0) : bar_row->behaviour->create();
    if (child == nullptr) return nullptr;
    ceq_append_child(node.get(), std::move(child));
  }
  node->set_info(new_fence_align());
  return node;
}

bool ctempl_mid::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t bar_code) const {
  return insert_in_current_format(editor, info, create(bar_code));
}

void ctempl_mid::set_size_level(ceq* node, std::uint32_t level) const {
  ceq* const first = node != nullptr ? node->child : nullptr;
  ceq* const second = first != nullptr ? first->next : nullptr;
  ceq* const bar = second != nullptr ? second->next : nullptr;
  // Nothing is resized unless both slots and the bar are there.
  if (bar == nullptr) return;
  set_slot_size_level(first, level);
  bar->reset_format(level);
  set_slot_size_level(second, level);
}

ceq_ptr ctempl_mid::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                              std::uint32_t level) const {
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(template_mid, level);
  // Mode and level are both optional here, so the record may keep its initial values.
  node->set_info(read_fence_align(items));
  ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  // Both slots are read before the bar, which gives the same child order as create.
  ceq_append_siblings(node->child, read_template_slot(reader, slot_main, level));
  ceq_append_siblings(node->child, read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_mid::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, fence_arguments(node).span());
}
