/*
 * Creates, inserts, reads and writes templates that stack limits or a stretchy symbol around a
 * main slot. The main slot is the first child and the others follow as siblings, in the order that
 * layout and the size rules expect. Insertion goes through create and then insert_stacked, which
 * replaces the starting levels by those at the caret. Reading takes the slots in child order and
 * leaves the closing brace to each read_body. Where a template has an alignment record, create or
 * read_body attaches it and write turns it back into an argument.
 */
#include "templates/ctempl_underover.h"

#include <initializer_list>
#include <memory>

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/settings/size_levels.h"
#include "platform/services.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy/cvariable_rule.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_read.h"
#include "templates/ctempl_under_symbols.h"
#include "templates/template_alignment.h"

namespace {

constexpr std::uint32_t slot_main = 0;
constexpr std::uint32_t slot_under = 1;
constexpr std::uint32_t slot_over = 2;

std::unique_ptr<cinfo_align> new_alignment(std::int32_t second) {
  auto align = std::make_unique<cinfo_align>();
  align->second = second;
  return align;
}

std::unique_ptr<cinfo_align> default_alignment() {
  // The setting is read when the template is made and its value goes into the new record, so a
  // later change of ralign leaves existing templates as they are.
  return new_alignment(platform::current_services().state.settings.ralign);
}

// A new template with its main slot and the limit slots of the roles at the limit level.
ceq_ptr new_stacked(std::uint32_t id, std::initializer_list<std::uint32_t> limit_roles) {
  ceq_ptr node(ceq::create(kind_template, id, 0));
  ceq* const main = ceq_set_children(node.get(), celem_box::create(slot_main, 0));
  // The order of limit_roles becomes the child order: {slot_under, slot_over} yields main, under,
  // over. An empty list leaves the main slot alone, ready for a symbol to be added.
  for (const std::uint32_t role : limit_roles) ceq_append_siblings(main, celem_box::create(role, level_subscript));
  return node;
}

// "{", the main slot at the level and the limit slots of the roles at the script level; the
// caller reads the rest of the body.
ceq_ptr read_stacked(ceqn_import_mgr& reader, std::uint32_t id, std::uint32_t level,
                             std::initializer_list<std::uint32_t> limit_roles) {
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id, level);
  // The main slot has to be read first: the reader consumes the text in order, and the limits are
  // linked on to this node.
  ceq* const main = ceq_set_children(node.get(), read_template_slot(reader, slot_main, level));
  for (const std::uint32_t role : limit_roles) {
    ceq_append_siblings(main, read_template_slot(reader, role, script_size_level(level)));
  }
  return node;
}

// read_stacked for a template whose id is followed by an alignment argument, which it takes.
ceq_ptr read_aligned_stacked(ceqn_import_mgr& reader, const qjf_list& items, std::uint32_t id,
                                     std::uint32_t level, std::initializer_list<std::uint32_t> limit_roles) {
  const std::int32_t alignment = read_alignment(items);
  ceq_ptr node = read_stacked(reader, id, level, limit_roles);
  // A record is attached for alignment 0 as well; it is the writing side that leaves a 0 out.
  node->set_info(new_alignment(alignment));
  return node;
}

// Gives a new template the current format (its main slot and symbol the level, its limits the
// script size of it) and inserts it at the caret.
bool insert_stacked(ceqn_edit_state& editor, ceqn_do_info& info, ceq_ptr node) {
  // ctempl_under::create returns null for a symbol code outside its table. This test turns that
  // into false before the editor or the undo information is touched.
  if (node == nullptr) return false;
  const std::uint32_t level = insert_format_level(editor);
  stamp_insert_format(editor, node.get(), level);
  for (ceq* child = node->child; child != nullptr; child = child->next) {
    // Everything but the first child and a stretchy symbol counts as a limit. At level L the
    // children of id 21 get L, script size of L, script size of L; both children of id 45 get L,
    // which agrees with box_and_symbol.
    const bool limit = child != node->child && child->kind != kind_stretchy;
    stamp_insert_format(editor, child, limit ? script_size_level(level) : level);
  }
  return insert_template_at_caret(editor, info, std::move(node));
}

}  // namespace

const ctempl_under_over_script ctempl_under_over_script_behaviour{0, 0, ctempl_size_rule::base_and_two_scripts};
const ctempl_under_script ctempl_under_script_behaviour{0, 0, ctempl_size_rule::base_and_script};
const ctempl_over_script ctempl_over_script_behaviour{0, 0, ctempl_size_rule::base_and_script};
const ctempl_under ctempl_under_behaviour{0, 0, ctempl_size_rule::box_and_symbol};

ceq_ptr ctempl_under_over_script::create() const {
  return new_stacked(template_under_over_script, {slot_under, slot_over});
}

ceq_ptr ctempl_under_script::create() const {
  ceq_ptr node = new_stacked(template_under_script, {slot_under});
  node->set_info(default_alignment());
  return node;
}

ceq_ptr ctempl_over_script::create() const { return new_stacked(template_over_script, {slot_over}); }

ceq_ptr ctempl_under::create(std::int32_t symbol_code) const {
  const under_symbol* const kind = under_symbol_of(symbol_code);
  if (kind == nullptr) return nullptr;
  ceq_ptr node = new_stacked(template_under, {});
  // The symbol becomes the main slot's next sibling, the second position, where layout and the
  // box_and_symbol rule look for it.
  ceq* const symbol = ceq_append_siblings(node->child, kind->brace != nullptr ? kind->brace->create() : kind->rule->create());
  // Leaving here also releases the node and main slot built so far, since ceq_ptr still owns them.
  if (symbol == nullptr) return nullptr;
  node->set_info(default_alignment());
  return node;
}

bool ctempl_under_over_script::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_stacked(editor, info, create());
}

bool ctempl_under_script::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_stacked(editor, info, create());
}

bool ctempl_over_script::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  return insert_stacked(editor, info, create());
}

bool ctempl_under::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t symbol_code) const {
  return insert_stacked(editor, info, create(symbol_code));
}

ceq_ptr ctempl_under_over_script::read_body(ceqn_import_mgr& reader, const qjf_list& /*items*/,
                                            std::uint32_t level) const {
  ceq_ptr node = read_stacked(reader, template_under_over_script, level, {slot_under, slot_over});
  expect_template_byte(reader, '}');
  return node;
}

ceq_ptr ctempl_under_script::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                       std::uint32_t level) const {
  ceq_ptr node = read_aligned_stacked(reader, items, template_under_script, level, {slot_under});
  expect_template_byte(reader, '}');
  return node;
}

// Stored files give the over limit the under limit's role.
ceq_ptr ctempl_over_script::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                      std::uint32_t level) const {
  // A limit read here has the subtype slot_under, while create gives it slot_over. Code that must
  // tell an over limit from an under limit has to go by the template id, not by the child's
  // subtype.
  ceq_ptr node = read_aligned_stacked(reader, items, template_over_script, level, {slot_under});
  expect_template_byte(reader, '}');
  return node;
}

ceq_ptr ctempl_under::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                std::uint32_t level) const {
  ceq_ptr node = read_aligned_stacked(reader, items, template_under, level, {});
  // No limit roles are passed above, so the symbol is what follows the main slot in the text, and
  // it is read at the full level rather than the script size.
  ceq_append_siblings(node->child, read_template_symbol(reader, level));
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_under_script::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, alignment_argument(node).items());
}

ceq* ctempl_over_script::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, alignment_argument(node).items());
}

ceq* ctempl_under::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  return write_template(writer, text, node, alignment_argument(node).items());
}
