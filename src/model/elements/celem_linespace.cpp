/*
 * Builds a line-space node from its three-item text form. Everything is read and the type checked
 * before the node is created, so a syntax error leaves no half-filled node.
 */
#include "model/elements/celem_control_reading.h"
#include "model/elements/celem_controls.h"
#include "model/tree/ceq.h"
#include "model/owntext/ceqn_import_mgr.h"

namespace {

// An empty item reads as 0.
std::int32_t integer_item(const qjf_list& items, std::uint32_t i) {
  const std::string_view item = items[i];
  return ceqn_import_mgr::is_blank(item) ? 0 : ceqn_import_mgr::read_integer(item);
}

float real_item(const qjf_list& items, std::uint32_t i) {
  const std::string_view item = items[i];
  return ceqn_import_mgr::is_blank(item) ? 0.0f : ceqn_import_mgr::read_real(item);
}

}  // namespace

ceq_ptr celem_linespace::create(std::uint32_t type) { return ceq::create(kind_linespace, type, 0); }

// "\LS[...](type,value,amount)"; the attribute list is read but not applied.
ceq_ptr celem_linespace::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  return read_control_element([&] {
    read_optional_attributes(reader, flag_explicit_level);
    const qjf_list items = read_control_items(reader, 3);
    const std::int32_t type = integer_item(items, 0);
    // The sign is tested while the type is still signed, ahead of the cast to unsigned in the
    // create call. The type is also an upper-bounded code: type_count itself is refused. Items
    // that are blank, 5 and blank give type 0, value 5 and amount 0.
    if (type < 0 || type >= static_cast<std::int32_t>(type_count)) throw qjf_error_syntax;
    const std::int32_t value = integer_item(items, 1);
    const float amount = real_item(items, 2);
    ceq_ptr node = create(static_cast<std::uint32_t>(type));
    node->level = level;
    node->set_value(value);
    node->set_amount(amount);
    return node;
  });
}
