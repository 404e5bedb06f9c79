/*
 * Builds, inserts, reads, writes and resizes the arrow templates, whose node holds one or two
 * slots followed by the arrow as its last child. That child order is the contract here: creation
 * and reading produce it, while stamping and resizing find the arrow by position alone. An insert
 * first creates a detached node, then stamps levels and the current format on it, and only then
 * hands it over to the caret insert. Which arrow codes a template accepts comes from the arrow
 * code table.
 */
#include "templates/ctempl_arrow.h"

#include <cstdint>
#include <span>

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/owntext/qjf_errors.h"
#include "stretchy/cvariable_arrow.h"
#include "templates/ctempl_arrow_codes.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_read.h"
#include "templates/ctempl_size_rules.h"
#include "templates/template_alignment.h"

namespace {

constexpr std::uint32_t slot_main = 0;
constexpr std::uint32_t slot_under = 1;
constexpr std::uint32_t slot_over = 2;

// What a slot box is created with: its subtype and its size level.
struct slot_role {
  std::uint32_t subtype;
  std::uint32_t level;
};

// The template with its slots in order, the arrow of the code last, and the template-alignment
// setting as the second alignment value. Null for a code the template does not make.
ceq_ptr create_arrow_template(std::uint32_t id, std::span<const slot_role> slots, std::int32_t arrow_code) {
  // The table check runs before anything is built. Code 45, for example, carries only the bits of
  // templates 40 to 42, so the underarrow template gets null for it.
  const arrow_code_row* const row = find_arrow_code(arrow_code);
  if (row == nullptr || (row->made_by & arrow_template_mask(id)) == 0) return nullptr;
  ceq_ptr node(ceq::create(kind_template, id, 0));
  for (const slot_role& role : slots) ceq_append_child(node.get(), celem_box::create(role.subtype, role.level));
  // The arrow goes in after the slots, because its place as last child is how the rest of the code
  // recognises it.
  ceq* const arrow = ceq_append_child(node.get(), row->arrow->create());
  if (arrow == nullptr) return nullptr;
  attach_ralign(node.get());
  return node;
}

// Stamps an arrow template for an insert: the template at the current level, its slots at
// slot_level and the arrow (its last child) at the operator level, all in the current format.
void stamp_arrow_template(const ceqn_edit_state& editor, ceq* node, std::uint32_t level, std::uint32_t slot_level) {
  stamp_insert_format(editor, node, level);
  // The child without a successor is the arrow, so one loop serves templates with one slot and
  // with two.
  for (ceq* child = node->child; child != nullptr; child = child->next) {
    stamp_insert_format(editor, child, child->next != nullptr ? slot_level : operator_size_level(level));
  }
}

}  // namespace

// The id goes into the created node and also selects the template's bit in the arrow code table;
// an id without a bit there would make create return null for every code.
const ctempl_arrow_under_over_box ctempl_arrow_under_over_box_behaviour{40, arrow_labels::under_and_over};
const ctempl_arrow_under_box ctempl_arrow_under_box_behaviour{41, arrow_labels::under};
const ctempl_arrow_over_box ctempl_arrow_over_box_behaviour{42, arrow_labels::over};
const ctempl_underarrow ctempl_underarrow_behaviour{43, arrow_placement::under};
const ctempl_overarrow ctempl_overarrow_behaviour{44, arrow_placement::over};
const ctempl_centerarrow ctempl_centerarrow_behaviour{63, arrow_placement::center};

ceq_ptr ctempl_labelled_arrow::create(std::int32_t arrow_code) const {
  // Labels start at the script level of level 0; an insert stamps them again from the level at the
  // caret.
  const std::uint32_t level = script_size_level(0);
  switch (labels_) {
    case arrow_labels::under: {
      const slot_role slots[] = {{slot_under, level}};
      return create_arrow_template(id_, slots, arrow_code);
    }
    case arrow_labels::over: {
      const slot_role slots[] = {{slot_over, level}};
      return create_arrow_template(id_, slots, arrow_code);
    }
    case arrow_labels::under_and_over: {
      // Under stands before over, the order that set_size_level, read_body and layout rely on.
      const slot_role slots[] = {{slot_under, level}, {slot_over, level}};
      return create_arrow_template(id_, slots, arrow_code);
    }
  }
  return nullptr;
}

bool ctempl_labelled_arrow::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t arrow_code) const {
  // An unlisted code ends here, before the editor is used.
  ceq_ptr node = create(arrow_code);
  if (node == nullptr) return false;
  const std::uint32_t level = insert_format_level(editor);
  stamp_arrow_template(editor, node.get(), level, script_size_level(level));
  return insert_template_at_caret(editor, info, std::move(node));
}

void ctempl_labelled_arrow::set_size_level(ceq* node, std::uint32_t level) const {
  if (node == nullptr || node->child == nullptr) return;
  ceq* const first = node->child;
  ceq* const second = first->next;
  // With two labels the arrow is the third child, with one label the second.
  ceq* const arrow = has_under() && has_over() ? (second != nullptr ? second->next : nullptr) : second;
  // A node with too few children is left wholly unchanged, not half resized.
  if (arrow == nullptr) return;
  set_slot_size_level(first, script_size_level(level));
  // The arrow differs from the second child only when there are two labels; otherwise the second
  // child is the arrow and must not get a label's level.
  if (arrow != second) set_slot_size_level(second, script_size_level(level));
  arrow->reset_format(level);
}

ceq_ptr ctempl_labelled_arrow::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                         std::uint32_t level) const {
  // Each read consumes text from the reader, so the calls must keep this order: brace, under
  // label, over label, arrow, brace. The template's labels decide which slots are expected, not
  // the text.
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id_, level);
  attach_alignment(node.get(), read_alignment(items));
  const std::uint32_t label_level = script_size_level(level);
  if (has_under()) ceq_append_child(node.get(), read_template_slot(reader, slot_under, label_level));
  if (has_over()) ceq_append_child(node.get(), read_template_slot(reader, slot_over, label_level));
  ceq_append_child(node.get(), read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_labelled_arrow::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, alignment_argument(node).items());
}

ceq_ptr ctempl_slot_arrow::create(std::int32_t arrow_code) const {
  // Unlike a label, the slot holds full-size content and therefore starts at level 0 itself, not
  // at its script level.
  const slot_role slots[] = {{slot_main, 0}};
  return create_arrow_template(id_, slots, arrow_code);
}

bool ctempl_slot_arrow::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t arrow_code) const {
  ceq_ptr node = create(arrow_code);
  if (node == nullptr) return false;
  const std::uint32_t level = insert_format_level(editor);
  // The level is passed twice because the slot shares the template's level; only the arrow gets
  // the operator level.
  stamp_arrow_template(editor, node.get(), level, level);
  return insert_template_at_caret(editor, info, std::move(node));
}

void ctempl_slot_arrow::set_size_level(ceq* node, std::uint32_t level) const {
  // Each step tolerates a missing node or child, so a template without its arrow is left as it is.
  ceq* const slot = node != nullptr ? node->child : nullptr;
  ceq* const arrow = slot != nullptr ? slot->next : nullptr;
  if (arrow == nullptr) return;
  arrow->reset_format(level);
  set_slot_size_level(slot, level);
}

ceq_ptr ctempl_slot_arrow::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                     std::uint32_t level) const {
  // Here too the calls follow the order of the text, with a single slot that keeps the template's
  // level.
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id_, level);
  attach_alignment(node.get(), read_alignment(items));
  ceq_append_child(node.get(), read_template_slot(reader, slot_main, level));
  ceq_append_child(node.get(), read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_slot_arrow::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, alignment_argument(node).items());
}
