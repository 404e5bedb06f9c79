/*
 * Builds, reads, writes and inserts the four frame and overlay templates. Each factory returns a
 * node whose first child is a content slot and whose second is a stretchy symbol or, for the
 * stacked relation, another slot. The insert methods hand such a node to insert_stamped, which
 * formats both children and links the template at the caret. The read_body methods rebuild the
 * same child order from text, and the layout methods depend on that order.
 */
#include "templates/ctempl_frame.h"

#include <array>

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/tree/stretchy_codes.h"
#include "model/owntext/qjf_errors.h"
#include "platform/services.h"
#include "stretchy/cvariable.h"
#include "stretchy/cvariable_bar.h"
#include "stretchy/cvariable_box.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy/cvariable_rule.h"
#include "stretchy/cvariable_slash.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_read.h"
#include "templates/template_alignment.h"

namespace {

// Both slots of ctempl_buildrel carry this role too, so its insert can exchange them without
// changing either box.
constexpr std::uint32_t slot_main = 0;

// One row of a symbol table: a code that a factory accepts and the shared behaviour object, not
// owned here, whose create() makes the node.
struct symbol_class {
  std::int32_t code;
  const cvariable* behaviour;
};

// A code added here also needs a row in over_sizings, because size_over_symbol leaves a symbol it
// does not find there unsized.
constexpr std::array<symbol_class, 7> over_symbols = {{
    {stretchy_overbrace, &cvariable_overbrace_behaviour},
    {stretchy_overbracket, &cvariable_overbracket_behaviour},
    {stretchy_overparen, &cvariable_overparen_behaviour},
    {stretchy_horizontal_line, &cvariable_horizontal_line_behaviour},
    {stretchy_horizontal_double_line, &cvariable_horizontal_double_line_behaviour},
    {stretchy_overtilde, &cvariable_overtilde_behaviour},
    {stretchy_overhat, &cvariable_overhat_behaviour},
}};

// Each code also needs a row in stroke_shapes, since ctempl_negate::layout sizes and places only
// strokes found there. The horizontal lines appear in over_symbols as well; the template id alone
// tells a line over the slot from a line through it.
constexpr std::array<symbol_class, 7> negation_strokes = {{
    {stretchy_slash, &cvariable_slash_behaviour},
    {stretchy_vertical_line, &cvariable_vertical_line_behaviour},
    {stretchy_horizontal_line, &cvariable_horizontal_line_behaviour},
    {stretchy_vertical_double_line, &cvariable_vertical_double_line_behaviour},
    {stretchy_horizontal_double_line, &cvariable_horizontal_double_line_behaviour},
    {stretchy_backslash, &cvariable_backslash_behaviour},
    {stretchy_cross, &cvariable_cross_behaviour},
}};

// A new symbol of a listed code; null for a code not in the list.
ceq_ptr create_listed(const std::array<symbol_class, 7>& list, std::int32_t code) {
  for (const symbol_class& entry : list) {
    if (entry.code == code) return entry.behaviour->create();
  }
  return nullptr;
}

// The template with its content slot.
ceq_ptr with_content_slot(std::uint32_t id) {
  // Level 0 is only a start: on an insert, insert_stamped gives the node and its children the
  // editor's level.
  ceq_ptr node(ceq::create(kind_template, id, 0));
  ceq_set_children(node.get(), celem_box::create(slot_main, 0));
  return node;
}

// A template of a content slot and a second child, aligned by the "ralign" setting.
ceq_ptr create_aligned(std::uint32_t id, ceq_ptr second_child) {
  ceq_ptr node = with_content_slot(id);
  // The second child must follow the slot, because the layouts take node->child as the content and
  // its next sibling as the symbol.
  ceq_append_child(node.get(), std::move(second_child));
  attach_ralign(node.get());
  return node;
}

}  // namespace

// For ctempl_over and ctempl_box the first value is the id that the shared read_body gives to new
// nodes, followed by the left and right class. The other two take ctempl's constructor, which has
// no id, and name theirs in read_body.
const ctempl_over ctempl_over_behaviour{template_over, 0, 0};
const ctempl_buildrel ctempl_buildrel_behaviour{0, 0};
const ctempl_negate ctempl_negate_behaviour{0, 0, ctempl_size_rule::box_and_symbol};
const ctempl_box ctempl_box_behaviour{template_box, 8, 8};

// The alignment comes from the argument items, the children from the text between the braces. For
// "(46,1){slot symbol}" the node gets id 46 and alignment 1, then the slot, then the symbol.
ceq_ptr ctempl_slot_and_symbol::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                          std::uint32_t level) const {
  const std::int32_t alignment = read_alignment(items);
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id_, level);
  attach_alignment(node.get(), alignment);
  ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  // Works only after the slot is set, since node->child is the sibling to which the symbol is
  // appended.
  ceq_append_siblings(node->child, read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_slot_and_symbol::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  // The temporary argument object lives until write_template returns, so its items stay valid for
  // the whole call.
  return write_template(writer, text, node, alignment_argument(node).items());
}

ceq_ptr ctempl_over::create(std::int32_t symbol_code) {
  ceq_ptr symbol = create_listed(over_symbols, symbol_code);
  // An unlisted code ends here, before a template is built, and insert_stamped turns the null into
  // false.
  if (symbol == nullptr) return nullptr;
  return create_aligned(template_over, std::move(symbol));
}

ceq_ptr ctempl_box::create(std::int32_t box_style) {
  return create_aligned(template_box, cvariable_box_behaviour.create(box_style));
}

ceq_ptr ctempl_negate::create(std::int32_t stroke_code) {
  ceq_ptr stroke = create_listed(negation_strokes, stroke_code);
  if (stroke == nullptr) return nullptr;
  // Built without create_aligned, so no alignment is attached; the layout takes the content's
  // baseline directly.
  ceq_ptr node = with_content_slot(template_negate);
  ceq_append_child(node.get(), std::move(stroke));
  return node;
}

ceq_ptr ctempl_negate::read_body(ceqn_import_mgr& reader, const qjf_list& /*items*/,
                                 std::uint32_t level) const {
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(template_negate, level);
  ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  ceq_append_siblings(node->child, read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq_ptr ctempl_buildrel::create() {
  return create_aligned(template_buildrel, celem_box::create(slot_main, 0));
}

void ctempl_buildrel::set_size_level(ceq* node, std::uint32_t level) const {
  ceq* const upper = node != nullptr ? node->child : nullptr;
  // With fewer than two slots neither is changed, so the pair never ends up at different levels
  // through this call.
  if (upper == nullptr || upper->next == nullptr) return;
  set_slot_size_level(upper, level);
  set_slot_size_level(upper->next, level);
}

ceq_ptr ctempl_buildrel::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                   std::uint32_t level) const {
  const std::int32_t alignment = read_alignment(items);
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(template_buildrel, level);
  attach_alignment(node.get(), alignment);
  // The first slot in the text becomes the upper box and the second the lower one, as the layout
  // expects.
  ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  ceq_append_siblings(node->child, read_template_slot(reader, slot_main, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_buildrel::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, alignment_argument(node).items());
}

bool ctempl_over::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t symbol_code) const {
  return insert_stamped(editor, info, ceq_ptr(create(symbol_code)));
}

bool ctempl_box::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t box_style) const {
  return insert_stamped(editor, info, create(box_style));
}

bool ctempl_negate::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t stroke_code) const {
  return insert_stamped(editor, info, create(stroke_code));
}

bool ctempl_buildrel::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  ceq_ptr owned = create();
  // Kept because ownership moves into insert_stamped. It may be used only after success, when the
  // node is linked into the equation; on false it has been freed.
  ceq* const node = owned.get();
  if (!insert_stamped(editor, info, std::move(owned))) return false;
  if (platform::current_services().state.settings.western == 1) return true;
  // The shared steps fill the first box; both boxes were made alike, so once it is filled the two
  // change places and the caret and the kept selection stand in the lower box.
  ceq* const filled = node->child;
  // Fetched before the detach unlinks the filled box. The children go from filled, other to other,
  // filled, and the caret stays right because it refers to the box and not to its position.
  ceq* const other = filled->next;
  ceq_insert_after(other, ceq_detach(filled));
  return true;
}
