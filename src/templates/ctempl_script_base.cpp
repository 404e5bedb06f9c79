/*
 * Makes script templates empty, at the caret or from text, and writes them back to text, for
 * scripts on either side of a base. The box subtypes come from the roles given to the constructor,
 * so the derived classes add only their layout. Reading and writing agree on defaults: an argument
 * that is left out stands for the automatic mode or a shift of 0.
 */
#include "templates/ctempl_script_base.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/tree/cinfo.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_lexer.h"
#include "model/settings/script_alignment.h"
#include "model/settings/size_levels.h"
#include "platform/app_settings.h"
#include "platform/services.h"
#include "templates/ctempl_insert.h"
#include "templates/ctempl_read.h"
#include "templates/ctempl_script_place.h"

namespace {

// The script box size whose alignment default serves a template inserted at the level: 1 for
// the subscript levels, 2 for the sub-subscript ones, 0 for every other level.
std::int32_t script_box_size(std::uint32_t level) {
  switch (level) {
    case 1:
    case 4:
    case 9:
      return 1;
    case 2:
    case 10:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

ceq_ptr ctempl_script_base::create() const {
  ceq_ptr node(ceq::create(kind_template, id_, 0));
  // The zero mode of a new record is script_auto, so the template is placed automatically unless a
  // caller changes it.
  node->set_info(std::make_unique<cinfo_align>());
  for (std::uint32_t i = 0; i < slot_count(); ++i) {
    ceq_append_child(node.get(), celem_box::create(roles_.made[i], level_subscript));
  }
  return node;
}

bool ctempl_script_base::insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const {
  ceq_ptr node = create();
  const std::uint32_t level = insert_format_level(editor);
  const script_alignment_keys keys = *script_alignment_profile_keys(script_box_size(level));
  const platform::profile& profile = platform::current_services().app_profile;
  // The cast relies on create() having attached a cinfo_align.
  auto& align = static_cast<cinfo_align&>(*node->info());
  align.first = profile.get_int(platform::settings_section, keys.mode, script_auto);
  align.third = profile.get_int(platform::settings_section, keys.shift, 0);
  stamp_insert_format(editor, node.get(), level);
  for (ceq* slot = node->child; slot != nullptr; slot = slot->next) {
    stamp_insert_format(editor, slot, script_size_level(level));
  }
  return insert_template_at_caret(editor, info, std::move(node));
}

ceq_ptr ctempl_script_base::read_body(ceqn_import_mgr& reader, const qjf_list& items,
                                      std::uint32_t level) const {
  // The list's item 0 is the id: (16,5,30) gives mode 5 and shift 30, while (16) gives mode 0 and
  // shift 0.
  const std::int32_t mode = items.has(1) ? template_argument(items, 1) : script_auto;
  const std::int32_t shift = items.has(2) ? template_argument(items, 2) : 0;
  expect_template_byte(reader, '{');
  ceq_ptr node = new_template_node(id_, level);
  auto* const align = new cinfo_align;
  node->set_info(std::unique_ptr<ceq_info>(align));
  align->first = mode;
  align->third = shift;
  const std::uint32_t slot_level = script_size_level(level);
  // A slot's role comes from its position, not from the text, so the text must hold the slots in
  // child order.
  for (std::uint32_t i = 0; i < slot_count(); ++i) {
    ceq_ptr slot = read_template_slot(reader, roles_.read[i], slot_level);
    ceq_append_child(node.get(), std::move(slot));
  }
  expect_template_byte(reader, '}');
  return node;
}

ceq* ctempl_script_base::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  const auto* const align = ceq_info_as<cinfo_align>(node);
  // A node without a record counts as automatic, which also keeps the shift branch below from
  // reading a null record.
  const std::int32_t mode = align != nullptr ? align->first : script_auto;
  std::array<std::int32_t, 2> arguments{mode, 0};
  std::size_t count = 0;
  // Mode 0 writes no argument, mode 3 writes one, and mode 5 with shift 30 writes 5 and 30. A
  // shift stored under another mode is not written and reads back as 0.
  if (mode != script_auto) count = 1;
  if (mode == script_baseline_shifted) {
    arguments[1] = align->third;
    count = 2;
  }
  return write_template(writer, text, node, std::span<const std::int32_t>(arguments.data(), count));
}
